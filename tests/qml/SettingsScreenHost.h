#pragma once
// Drives and inspects the settings screen for the QML tests, over the app's parts as the window
// builds them on a stand-in platform (real service settings on a temporary preferences file,
// private-file secret stores, the offscreen clipboard, a recording URL opener), with a stand-in
// server of its own on 127.0.0.1 for the Test button and the catalogue.

#include "StandInPlatform.h"
#include "StandInResponsesServer.h"

#include <QObject>
#include <QUrl>

class SettingsScreenHost : public QObject {
    Q_OBJECT
public:
    explicit SettingsScreenHost(StandInPlatform &platform);

    // Configured outreach addresses and catalogue on the stand-in, or the built-in placeholders.
    Q_INVOKABLE void reset(bool configured);
    Q_INVOKABLE QStringList openedUrls() const;
    // Whether a program takes what the screen opens; reset() makes it true.
    Q_INVOKABLE void setDesktopOpensUrls(bool opens) { m_platform.desktopOpensUrls = opens; }
    // The next answer of the stand-in (catalogue or service), as JSON with the given status.
    Q_INVOKABLE void answerNext(const QString &json, int status = 200);
    Q_INVOKABLE int requestCount() const { return int(m_server.requests().size()); }
    Q_INVOKABLE QString lastAuthorization() const;
    Q_INVOKABLE QString clipboardText() const;
    Q_INVOKABLE bool hasSavedKey() const { return m_platform.settings.hasSavedKey(); }
    Q_INVOKABLE QString effectiveKey() const { return m_platform.settings.configuration().apiKey; }
    // The session's autostart entry that Run in background writes; empty while there is none.
    Q_INVOKABLE QString autostartEntry() const;

private:
    StandInPlatform &m_platform;
    StandInResponsesServer m_server;
};
