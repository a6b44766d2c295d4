#pragma once

#include <QString>

#include <functional>

class PreferencesStore;

// Whether a check goes to the model or stays on this computer: offline when the user asked
// for every check to be, or when there is no API key to ask the model with.
class OfflineCheckSettings {
public:
    static constexpr auto alwaysOfflineKey = "checkOffline";

    enum class Reason {
        none, // the model checks
        noKey, // no API key is configured
        setting, // the user turned on offline checks
    };

    OfflineCheckSettings(PreferencesStore &preferences, std::function<bool()> hasKey);

    bool alwaysOffline() const;
    void setAlwaysOffline(bool offline);

    Reason reason() const;
    // Why the text tools (which need the model) are off, for the window; empty while they work.
    QString modelUnavailableReason() const;

private:
    PreferencesStore &m_preferences;
    std::function<bool()> m_hasKey;
};
