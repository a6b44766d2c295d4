/*
 * Holds the one configuration that C++ and QML share, with desktop handlers as defaults, and
 * builds store page addresses from it. Both page methods go through appStorePage, so its checks
 * apply to the host's page and to other apps alike.
 */
#include "TamoKitConfiguration.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QRegularExpression>

TamoKitConfiguration::TamoKitConfiguration()
    : openURL([](const QUrl &url) { return QDesktopServices::openUrl(url); })
    , copyText([](const QString &text) {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    })
{
}

TamoKitConfiguration &TamoKitConfiguration::shared()
{
    // Never deleted, so references to it stay valid through the end of the process.
    static auto *configuration = new TamoKitConfiguration;
    return *configuration;
}

TamoKitConfiguration *TamoKitConfiguration::create(QQmlEngine *, QJSEngine *)
{
    // Without C++ ownership the QML engine could delete the object that C++ still uses.
    QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
    return &shared();
}

void TamoKitConfiguration::setHostIdentifier(const QString &identifier)
{
    if (identifier == m_hostIdentifier)
        return;
    m_hostIdentifier = identifier;
    emit changed();
}

void TamoKitConfiguration::setHostName(const QString &name)
{
    if (name == m_hostName)
        return;
    m_hostName = name;
    emit changed();
}

QUrl TamoKitConfiguration::appStorePage(const QString &identifier) const
{
    // Slash, question mark and percent are excluded, so an identifier cannot add path segments or
    // a query to the configured base.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._-]{1,100}$"));
    if (storeAppPageURL.isEmpty() || !plain.match(identifier).hasMatch())
        return {};
    const QUrl url(storeAppPageURL + identifier, QUrl::StrictMode);
    const bool web = url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http") && !url.host().isEmpty();
    return web ? url : QUrl();
}

QUrl TamoKitConfiguration::hostStorePage(bool forReview) const
{
    QUrl url = appStorePage(m_hostIdentifier);
    if (forReview && url.isValid())
        url.setQuery(QStringLiteral("action=write-review"));
    return url;
}
