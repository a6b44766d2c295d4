/*
 * Turns configured text into addresses the app can open, or into an empty result when the text
 * does not qualify. Values are trimmed first, and the page addresses are then parsed strictly and
 * checked to be web pages. The review page is derived from the app's own page, which takes the
 * same path as any other app's page.
 */
#include "settings/StoreLinks.h"

#include "platform/AppInfo.h"

#include <QRegularExpression>

namespace {

QString configured(const char *key)
{
    return AppInfo::configuredValue(QString::fromLatin1(key)).trimmed();
}

} // namespace

bool StoreLinks::isWebPage(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty();
}

bool StoreLinks::isPlainIdentifier(const QString &identifier)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]{1,100}$"));
    // The pattern alone would accept "." and "..", which are path steps in a URL and would lead to
    // a folder instead of an app.
    return plain.match(identifier).hasMatch() && identifier != u"." && identifier != u"..";
}

QUrl StoreLinks::appPage(const QString &storeIdentifier)
{
    const QString storePage = configured(AppInfo::storeAppPageURL);
    if (storePage.isEmpty() || !isPlainIdentifier(storeIdentifier))
        return {};
    // The two texts are joined with nothing between them, so the configured address must bring its
    // own separator. StrictMode makes a malformed address invalid instead of letting QUrl repair
    // it.
    const QUrl url(storePage + storeIdentifier, QUrl::StrictMode);
    return isWebPage(url) ? url : QUrl();
}

QUrl StoreLinks::ownAppPage()
{
    return appPage(configured(AppInfo::appStoreIdentifier));
}

QUrl StoreLinks::reviewPage()
{
    QUrl url = ownAppPage();
    if (!url.isValid())
        return {};
    url.setQuery(QStringLiteral("action=write-review"));
    return url;
}

QUrl StoreLinks::developerPage()
{
    const QString page = configured(AppInfo::developerPageURL);
    if (page.isEmpty())
        return {};
    const QUrl url(page, QUrl::StrictMode);
    return isWebPage(url) ? url : QUrl();
}

QString StoreLinks::supportAddress()
{
    const QString address = configured(AppInfo::supportMailAddress);
    // One plain address: no second recipient, no header of its own in the mailto: link.
    static const QRegularExpression plain(QStringLiteral(R"(^[^\s@,;:?&<>"()\[\]\\/]+@[A-Za-z0-9.-]+$)"));
    return plain.match(address).hasMatch() ? address : QString();
}

QUrl StoreLinks::catalogueEndpoint()
{
    QString base = configured(AppInfo::catalogueBaseURL);
    if (base.isEmpty())
        return {};
    // The configured base may be written with or without its final slash; both give the same
    // endpoint.
    if (!base.endsWith(u'/'))
        base += u'/';
    const QUrl url(base + QStringLiteral("api/v1/more-app.php"), QUrl::StrictMode);
    return isWebPage(url) ? url : QUrl();
}
