#include "settings/RunInBackgroundSetting.h"

#include "platform/LogCategories.h"
#include "platform/PreferencesStore.h"

#include <utility>

RunInBackgroundSetting::RunInBackgroundSetting(PreferencesStore &preferences, AutostartEntry autostart, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_autostart(std::move(autostart))
{
}

bool RunInBackgroundSetting::isOn() const
{
    return m_preferences.boolValue(QString::fromLatin1(preferenceKey)).value_or(false);
}

bool RunInBackgroundSetting::setOn(bool on)
{
    if (on == isOn())
        return true;
    QString error;
    if (!(on ? m_autostart.write(error) : m_autostart.remove(error))) {
        qCWarning(lcSettings, "Run in background: %s", qPrintable(error));
        m_error = error;
        emit changed();
        return false;
    }
    m_error.clear();
    m_preferences.setBool(QString::fromLatin1(preferenceKey), on);
    emit changed();
    return true;
}
