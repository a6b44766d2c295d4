#include "offline/OfflineCheckSettings.h"

#include "platform/PreferencesStore.h"

#include <QCoreApplication>
#include <QString>

OfflineCheckSettings::OfflineCheckSettings(PreferencesStore &preferences, std::function<bool()> hasKey)
    : m_preferences(preferences)
    , m_hasKey(std::move(hasKey))
{
}

bool OfflineCheckSettings::alwaysOffline() const
{
    return m_preferences.boolValue(QString::fromLatin1(alwaysOfflineKey)).value_or(false);
}

void OfflineCheckSettings::setAlwaysOffline(bool offline)
{
    m_preferences.setBool(QString::fromLatin1(alwaysOfflineKey), offline);
}

OfflineCheckSettings::Reason OfflineCheckSettings::reason() const
{
    if (alwaysOffline())
        return Reason::setting;
    if (!m_hasKey || !m_hasKey())
        return Reason::noKey;
    return Reason::none;
}

QString OfflineCheckSettings::modelUnavailableReason() const
{
    switch (reason()) {
    case Reason::noKey:
        return QCoreApplication::translate("OfflineCheckSettings",
                                           "The text tools need an API key. Add one in Settings.");
    case Reason::setting:
        return QCoreApplication::translate(
            "OfflineCheckSettings",
            "Checks stay on this computer, so the text tools are off. Turn this off in Settings.");
    case Reason::none:
        break;
    }
    return {};
}
