#include "SettingsScreenContext.h"

#include "offline/OfflineCheckSettings.h"
#include "settings/CheckSelectionShortcut.h"
#include "settings/AboutViewModel.h"
#include "settings/OtherAppsViewModel.h"
#include "settings/RunInBackgroundSetting.h"
#include "settings/ServiceSettingsViewModel.h"
#include "settings/SettingsViewModel.h"

#include <QQmlEngine>

SettingsScreenContext::SettingsScreenContext(ServiceSettings &serviceSettings, TextSharer &sharer, UrlOpener openURL,
                                             QObject *parent)
    : QObject(parent)
    , m_serviceSettings(serviceSettings)
    , m_sharer(sharer)
    , m_openURL(std::move(openURL))
{
}

namespace {

// Made for a screen that holds it: QML must not collect it while the screen lives.
template <typename ViewModel> ViewModel *heldBy(ViewModel *viewModel)
{
    QQmlEngine::setObjectOwnership(viewModel, QQmlEngine::CppOwnership);
    return viewModel;
}

} // namespace

SettingsViewModel *SettingsScreenContext::createSettings(QObject *owner)
{
    return heldBy(new SettingsViewModel(m_sharer, m_openURL, owner));
}

ServiceSettingsViewModel *SettingsScreenContext::createServiceSettings(QObject *owner)
{
    return heldBy(new ServiceSettingsViewModel(m_serviceSettings, owner));
}

OtherAppsViewModel *SettingsScreenContext::createOtherApps(QObject *owner)
{
    return heldBy(new OtherAppsViewModel(m_catalogueSession, m_openURL, owner));
}

AboutViewModel *SettingsScreenContext::createAbout(QObject *owner)
{
    return heldBy(new AboutViewModel(m_openURL, owner));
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

void SettingsScreenContext::setCheckSelectionShortcut(CheckSelectionShortcut *shortcut)
{
    m_checkSelectionShortcut = shortcut;
    emit checkSelectionShortcutChanged();
}

void SettingsScreenContext::setRunInBackgroundSetting(RunInBackgroundSetting *setting)
{
    disconnect(m_runInBackgroundConnection);
    m_runInBackground = setting;
    if (setting)
        m_runInBackgroundConnection
            = connect(setting, &RunInBackgroundSetting::changed, this, &SettingsScreenContext::runsInBackgroundChanged);
    emit runsInBackgroundChanged();
}

bool SettingsScreenContext::runsInBackground() const
{
    return m_runInBackground && m_runInBackground->isOn();
}

void SettingsScreenContext::setRunsInBackground(bool on)
{
    if (m_runInBackground)
        m_runInBackground->setOn(on);
}

QString SettingsScreenContext::runInBackgroundError() const
{
    return m_runInBackground ? m_runInBackground->error() : QString();
}

void SettingsScreenContext::setLacksTray(bool lacks)
{
    if (m_lacksTray == lacks)
        return;
    m_lacksTray = lacks;
    emit lacksTrayChanged();
}
