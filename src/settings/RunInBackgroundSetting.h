#pragma once

#include "settings/AutostartEntry.h"

#include <QObject>

class PreferencesStore;

// "Run in background": when on, closing the window leaves Quelmark running (in the tray where the
// desktop has one) and the session starts it hidden, through the autostart entry this writes; when
// off, the entry is removed and closing the window quits. Off until the user turns it on.
class RunInBackgroundSetting : public QObject {
    Q_OBJECT
public:
    static constexpr auto preferenceKey = "runInBackground";

    RunInBackgroundSetting(PreferencesStore &preferences, AutostartEntry autostart, QObject *parent = nullptr);

    bool isOn() const;
    // The autostart entry first, then the preference: when the entry cannot be written or removed,
    // nothing changes and error() says why.
    bool setOn(bool on);
    const QString &error() const { return m_error; }
    const AutostartEntry &autostart() const { return m_autostart; }

signals:
    void changed();

private:
    PreferencesStore &m_preferences;
    AutostartEntry m_autostart;
    QString m_error;
};
