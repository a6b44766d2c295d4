#include "SettingsScreenContext.h"

#include "offline/OfflineCheckSettings.h"

#include <QQmlEngine>

SettingsScreenContext::SettingsScreenContext(ServiceSettings &serviceSettings, TextSharer &sharer, UrlOpener openURL,
                                             QObject *parent)
    : QObject(parent)
    , m_serviceSettings(serviceSettings)
    , m_sharer(sharer)
    , m_openURL(std::move(openURL))
{
}

void SettingsScreenContext::setOfflineSettings(OfflineCheckSettings *settings)
{
    m_offlineSettings = settings;
    emit checksStayOfflineChanged();
}

bool SettingsScreenContext::checksStayOffline() const
{
    return m_offlineSettings && m_offlineSettings->alwaysOffline();
}

void SettingsScreenContext::setChecksStayOffline(bool offline)
{
    if (!m_offlineSettings || offline == checksStayOffline())
        return;
    m_offlineSettings->setAlwaysOffline(offline);
    emit checksStayOfflineChanged();
}
