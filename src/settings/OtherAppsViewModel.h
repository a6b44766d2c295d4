#pragma once

#include "settings/OtherAppsModel.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <QtQml/qqmlregistration.h>

// The "More Applications" section: the catalogue's entries, taken from the process-wide cache
// when it holds any, otherwise requested once at creation. Nothing is requested while the
// catalogue address is not configured.
class OtherAppsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each settings screen has its view model made for it.")
    // Each row: id, name, imgUrl, iconSource (the icon's address when it is http(s), else empty)
    // and canDownload.
    Q_PROPERTY(QVariantList otherAppsDataset READ otherAppsRows NOTIFY otherAppsDatasetChanged)
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    OtherAppsViewModel(QNetworkAccessManager &session, UrlOpener openURL, QObject *parent = nullptr);

    const QList<OtherAppsModel> &otherAppsDataset() const { return m_dataset; }
    QVariantList otherAppsRows() const;

    // Sends the catalogue request; the answer is read on the main thread into the dataset and
    // the cache. Failures are only logged.
    void fetch();
    // Opens the store page of the row at `index`, when one can be built.
    Q_INVOKABLE void download(int index);

    // An icon address the screen may load: http or https only.
    static QUrl iconSource(const QString &imgUrl);

signals:
    void otherAppsDatasetChanged();

private:
    void append(const OtherAppsModel &model);

    QNetworkAccessManager &m_session;
    UrlOpener m_openURL;
    QList<OtherAppsModel> m_dataset;
};
