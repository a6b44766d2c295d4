#pragma once

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The kit's copy of the other-apps loader. Unlike the app's own: the cache is set after any
// "success" answer (even an empty one) and then always used; only one request is in flight in the
// process; the list is published in one step; an answer whose view model is gone is dropped.
class TamoOtherAppsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList otherAppsDataset READ otherAppsRows NOTIFY otherAppsDatasetChanged)
public:
    struct Entry {
        QString id;
        QString name;
        QString imgUrl;
        bool operator==(const Entry &) const = default;
    };

    explicit TamoOtherAppsViewModel(QObject *parent = nullptr);

    const QList<Entry> &otherAppsDataset() const { return m_dataset; }
    QVariantList otherAppsRows() const;
    Q_INVOKABLE void download(int index);

    // Process-wide state, exposed for the host's tests.
    static std::optional<QList<Entry>> &cache();
    static bool &requestInFlight();
    static QNetworkAccessManager &session();

    // Steps of the catalogue answer; nothing when it is not a "success" catalogue.
    static std::optional<QList<Entry>> parse(const QByteArray &body, const QString &hostIdentifier);

signals:
    void otherAppsDatasetChanged();

private:
    void fetch();

    QList<Entry> m_dataset;
};
