#pragma once
// The settings screen's world for the QML tests: real service settings on a temporary preferences
// file, private-file secret stores in a temporary folder, the offscreen clipboard, a stand-in
// server on 127.0.0.1 for the Test button and the catalogue, and a recording URL opener.

#include "SettingsScreenContext.h"
#include "StandInResponsesServer.h"
#include "TemporaryPreferences.h"
#include "platform/PrivateFileSecretStore.h"
#include "platform/TextSharer.h"
#include "settings/ServiceSettings.h"

#include <QObject>
#include <QUrl>

class SettingsScreenHost : public QObject {
    Q_OBJECT
public:
    SettingsScreenHost();

    SettingsScreenContext &context() { return m_context; }

    // Configured outreach addresses and catalogue on the stand-in, or the built-in placeholders.
    Q_INVOKABLE void reset(bool configured);
    Q_INVOKABLE QStringList openedUrls() const;
    // The next answer of the stand-in (catalogue or service), as JSON with the given status.
    Q_INVOKABLE void answerNext(const QString &json, int status = 200);
    Q_INVOKABLE int requestCount() const { return int(m_server.requests().size()); }
    Q_INVOKABLE QString lastAuthorization() const;
    Q_INVOKABLE QString clipboardText() const;
    Q_INVOKABLE bool hasSavedKey() const { return m_settings.hasSavedKey(); }
    Q_INVOKABLE QString effectiveKey() const { return m_settings.configuration().apiKey; }

private:
    TemporaryPreferences m_preferences;
    PrivateFileSecretStore m_secretStore{m_preferences.folder.filePath(QStringLiteral("secrets"))};
    PrivateFileSecretStore m_privateFile{m_preferences.folder.filePath(QStringLiteral("config"))};
    ServiceSettings m_settings{*m_preferences.store, m_secretStore, m_privateFile};
    StandInResponsesServer m_server;
    QList<QUrl> m_opened;
    TextSharer m_sharer;
    SettingsScreenContext m_context;
};
