#pragma once

#include "platform/Presentation.h"

#include <QObject>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <QtQml/qqmlregistration.h>

// The About page: Quelmark's version, licence (with its full text on a sheet of its own) and home
// page, and the credits of what it is built with. Addresses leave the app through the opener the
// settings screen has; when no program takes one, `openFailedAddress` says which, so the page can
// show it for copying.
class AboutViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each About page has its view model made for it.")
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString license READ license CONSTANT)
    Q_PROPERTY(QUrl homepage READ homepage CONSTANT)
    Q_PROPERTY(QVariantList credits READ credits CONSTANT)
    Q_PROPERTY(Presentation *licenseSheet READ licenseSheet CONSTANT)
    Q_PROPERTY(QString licenseText READ licenseText CONSTANT)
    Q_PROPERTY(QString openFailedAddress READ openFailedAddress NOTIFY openFailedAddressChanged)
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    explicit AboutViewModel(UrlOpener openURL, QObject *parent = nullptr);

    static QString version();
    static QString license();
    static QUrl homepage();
    // One map per credit: name, role (English, for the "ThirdPartyCredits" context), holders
    // (joined), license, address (empty where none).
    static QVariantList credits();
    // The GNU General Public License as the project ships it (LICENSE), read once, each prose
    // paragraph on one line for the view to wrap.
    static QString licenseText();

    Presentation *licenseSheet() { return &m_licenseSheet; }
    QString openFailedAddress() const { return m_openFailedAddress; }

    // Opens the home page, or a credit's address; anything but a web address is refused.
    Q_INVOKABLE bool openAddress(const QUrl &address);
    Q_INVOKABLE void openHomepage() { openAddress(homepage()); }

signals:
    void openFailedAddressChanged();

private:
    UrlOpener m_openURL;
    Presentation m_licenseSheet;
    QString m_openFailedAddress;
};
