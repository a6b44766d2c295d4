#pragma once

#include "settings/CheckSelectionShortcut.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QUrl>

#include <functional>

class AboutViewModel;
class OfflineCheckSettings;
class OtherAppsViewModel;
class RunInBackgroundSetting;
class ServiceSettings;
class ServiceSettingsViewModel;
class SettingsViewModel;
class TextSharer;

// What the settings screen's view models are built on, set once by the application (tests and
// the screenshot renderer bring their own): the service settings, the share actions, the
// catalogue's HTTP session and the way URLs leave the app. Each settings screen has it make its
// own view models.
class SettingsScreenContext : public QObject {
    Q_OBJECT
    // Whether the user keeps every check on this computer; offered once offline checks are set up.
    Q_PROPERTY(bool offersOfflineChecks READ offersOfflineChecks NOTIFY checksStayOfflineChanged)
    Q_PROPERTY(bool checksStayOffline READ checksStayOffline WRITE setChecksStayOffline NOTIFY checksStayOfflineChanged)
    // The Check Selection shortcut, set by the composition.
    Q_PROPERTY(
        CheckSelectionShortcut *checkSelectionShortcut READ checkSelectionShortcut NOTIFY checkSelectionShortcutChanged)
    // Whether closing the window leaves the app running and the session starts it; offered where
    // the app can run in the background. The error says why the last change could not be made.
    Q_PROPERTY(bool offersRunInBackground READ offersRunInBackground NOTIFY runsInBackgroundChanged)
    Q_PROPERTY(bool runsInBackground READ runsInBackground WRITE setRunsInBackground NOTIFY runsInBackgroundChanged)
    Q_PROPERTY(QString runInBackgroundError READ runInBackgroundError NOTIFY runsInBackgroundChanged)
    // While it runs in the background, the desktop is known to show no tray icons (set by the app).
    Q_PROPERTY(bool lacksTray READ lacksTray NOTIFY lacksTrayChanged)
public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    SettingsScreenContext(ServiceSettings &serviceSettings, TextSharer &sharer, UrlOpener openURL,
                          QObject *parent = nullptr);

    ServiceSettings &serviceSettings() const { return m_serviceSettings; }
    TextSharer &sharer() const { return m_sharer; }
    QNetworkAccessManager &catalogueSession() { return m_catalogueSession; }
    const UrlOpener &openURL() const { return m_openURL; }

    // Fresh view models for one settings screen, owned by `owner` (the screen).
    Q_INVOKABLE SettingsViewModel *createSettings(QObject *owner);
    Q_INVOKABLE ServiceSettingsViewModel *createServiceSettings(QObject *owner);
    Q_INVOKABLE OtherAppsViewModel *createOtherApps(QObject *owner);
    Q_INVOKABLE AboutViewModel *createAbout(QObject *owner);

    void setOfflineSettings(OfflineCheckSettings *settings);
    bool offersOfflineChecks() const { return m_offlineSettings != nullptr; }
    bool checksStayOffline() const;
    void setChecksStayOffline(bool offline);

    CheckSelectionShortcut *checkSelectionShortcut() const { return m_checkSelectionShortcut; }
    void setCheckSelectionShortcut(CheckSelectionShortcut *shortcut);

    void setRunInBackgroundSetting(RunInBackgroundSetting *setting);
    bool offersRunInBackground() const { return m_runInBackground != nullptr; }
    bool runsInBackground() const;
    void setRunsInBackground(bool on);
    QString runInBackgroundError() const;
    bool lacksTray() const { return m_lacksTray; }
    void setLacksTray(bool lacks);

signals:
    void checksStayOfflineChanged();
    void checkSelectionShortcutChanged();
    void runsInBackgroundChanged();
    void lacksTrayChanged();

private:
    ServiceSettings &m_serviceSettings;
    TextSharer &m_sharer;
    UrlOpener m_openURL;
    QNetworkAccessManager m_catalogueSession;
    OfflineCheckSettings *m_offlineSettings = nullptr;
    CheckSelectionShortcut *m_checkSelectionShortcut = nullptr;
    RunInBackgroundSetting *m_runInBackground = nullptr;
    QMetaObject::Connection m_runInBackgroundConnection;
    bool m_lacksTray = false;
};
