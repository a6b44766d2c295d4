#include "SettingsScreenHost.h"

#include "platform/AppInfo.h"
#include "platform/SystemClipboard.h"
#include "settings/OtherAppsCatalogue.h"

#include <QEventLoop>
#include <QFile>

namespace {

bool recordInto(QList<QUrl> &opened, const QUrl &url)
{
    opened.append(url);
    return true;
}

} // namespace

SettingsScreenHost::SettingsScreenHost()
    : m_sharer(SystemClipboard::shared(), [this](const QUrl &url) { return recordInto(m_opened, url); })
    , m_context(m_settings, m_sharer, [this](const QUrl &url) { return recordInto(m_opened, url); })
{
    // Info.json is looked for in a folder of the test's own, never the user's.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_preferences.folder.filePath(QStringLiteral("config-home"))));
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
    m_settings.removeKey([&](const SecretStore::Result &) { loop.quit(); });
    loop.exec();
    (void)m_settings.saveAddress(m_server.baseURL().toString());
    (void)m_settings.saveModel(QString());
    OtherAppsCatalogue::cache().clear();
    m_opened.clear();
    SystemClipboard::shared().setText(QString());
}

QStringList SettingsScreenHost::openedUrls() const
{
    QStringList urls;
    for (const QUrl &url : m_opened)
        urls.append(url.toString(QUrl::FullyEncoded));
    return urls;
}

void SettingsScreenHost::answerNext(const QString &json, int status)
{
    m_server.enqueue(StandInAnswer::json(json.toUtf8(), status));
}

QString SettingsScreenHost::lastAuthorization() const
{
    return m_server.requests().isEmpty() ? QString() : QString::fromUtf8(m_server.requests().last().header("Authorization"));
}

QString SettingsScreenHost::clipboardText() const
{
    return SystemClipboard::shared().text();
}
