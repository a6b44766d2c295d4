#include "SettingsScreenHost.h"

#include <QFile>

#include "platform/AppInfo.h"
#include "platform/SystemClipboard.h"
#include "settings/OtherAppsCatalogue.h"

#include <QEventLoop>

SettingsScreenHost::SettingsScreenHost(StandInPlatform &platform)
    : m_platform(platform)
{
}

void SettingsScreenHost::reset(bool configured)
{
    for (const char *key : {AppInfo::openAIAPIKey, AppInfo::openAIBaseURL, AppInfo::openAIModel})
        qunsetenv(key);
    const std::pair<const char *, QByteArray> outreach[] = {
        {AppInfo::storeAppPageURL, "https://store.test/app/"},
        {AppInfo::appStoreIdentifier, "id42"},
        {AppInfo::developerPageURL, "https://store.test/developer/makers"},
        {AppInfo::supportMailAddress, "support@makers.test"},
        {AppInfo::catalogueBaseURL, m_server.url(QStringLiteral("/")).toString().toUtf8()},
    };
    for (const auto &[key, value] : outreach) {
        if (configured)
            qputenv(key, value);
        else
            qunsetenv(key);
    }
    QEventLoop loop;
    m_platform.settings.removeKey([&](const SecretStore::Result &) { loop.quit(); });
    loop.exec();
    (void)m_platform.settings.saveAddress(m_server.baseURL().toString());
    (void)m_platform.settings.saveModel(QString());
    OtherAppsCatalogue::cache().clear();
    m_platform.openedUrls.clear();
    m_platform.desktopOpensUrls = true;
    m_platform.clipboard.setText(QString());
}

QStringList SettingsScreenHost::openedUrls() const
{
    QStringList urls;
    for (const QUrl &url : m_platform.openedUrls)
        urls.append(url.toString(QUrl::FullyEncoded));
    return urls;
}

void SettingsScreenHost::answerNext(const QString &json, int status)
{
    m_server.enqueue(StandInAnswer::json(json.toUtf8(), status));
}

QString SettingsScreenHost::lastAuthorization() const
{
    return m_server.requests().isEmpty() ? QString()
                                         : QString::fromUtf8(m_server.requests().last().header("Authorization"));
}

QString SettingsScreenHost::clipboardText() const
{
    return m_platform.clipboard.text();
}

QString SettingsScreenHost::autostartEntry() const
{
    QFile file(m_platform.folder.filePath(QStringLiteral("autostart/app.quelmark.Quelmark.desktop")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
