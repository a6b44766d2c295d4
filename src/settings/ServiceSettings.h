#pragma once

#include "assistant/OpenAIService.h"
#include "platform/SecretStore.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <expected>
#include <functional>

class PreferencesStore;

// Where the assistant service's key, address and model come from, and how the user changes them.
// Each value is taken from the first place that has it: the environment, then what the user saved
// (the key in the secret store, or in the private file the user chose instead; address and model
// in the preferences), then Info.json, then the built-in default.
class ServiceSettings : public QObject {
    Q_OBJECT
public:
    enum class KeySource { none, environment, secretStore, privateFile, infoFile };

    static inline const QString keyName = QStringLiteral("OPENAI_API_KEY");
    static inline const QString addressPreferenceKey = QStringLiteral("serviceAddress");
    static inline const QString modelPreferenceKey = QStringLiteral("serviceModel");

    ServiceSettings(PreferencesStore &preferences, SecretStore &secretStore, SecretStore &privateFile,
                    QObject *parent = nullptr);

    // Reads the saved key (secret store first, then the private file); `done` runs once it is known.
    void load(const std::function<void()> &done = {});
    // The same, waiting for the answer; for start-up and the command line.
    void loadAndWait();

    OpenAIService::Configuration configuration() const;
    KeySource keySource() const;
    // A key the user saved in the app (whether or not the environment overrides it).
    bool hasSavedKey() const { return m_savedKeySource != KeySource::none; }
    KeySource savedKeySource() const { return m_savedKeySource; }
    // Whether the environment sets the value, so that what the user saves does not apply.
    static bool environmentSetsKey();
    static bool environmentSetsAddress();
    static bool environmentSetsModel();

    // The key as typed or pasted: white space around it is dropped; a key with anything inside
    // that cannot travel in a request header (white space, control or non-ASCII characters) is
    // refused with a message for the user.
    static std::expected<QString, QString> normalizedKey(const QString &text);
    // An address the service accepts (https, or http to this computer), or a message for the user.
    static std::expected<QUrl, QString> normalizedAddress(const QString &text);
    // A model name without white space around it and without control characters.
    static std::expected<QString, QString> normalizedModel(const QString &text);

    // Stores the key in the secret store and drops a private-file copy. On `unavailable` nothing
    // changed: the caller may offer the private file instead.
    void saveKey(const QString &key, const SecretStore::Done &done);
    // Stores the key in the private file (the user's explicit choice).
    void saveKeyToPrivateFile(const QString &key, const SecretStore::Done &done);
    // Removes the saved key from both places.
    void removeKey(const SecretStore::Done &done);

    // The saved address and model; empty when none is saved. Saving an empty text drops the saved
    // value, so Info.json or the default applies again.
    QString savedAddress() const;
    QString savedModel() const;
    std::expected<void, QString> saveAddress(const QString &text);
    std::expected<void, QString> saveModel(const QString &text);

    // Keeps `service` on this configuration from now on.
    void keepApplied(OpenAIService &service);

signals:
    void configurationChanged();

private:
    QString savedText(const QString &key) const;
    void setSavedText(const QString &key, const QString &value);
    void setSavedKey(KeySource source, const QString &key);

    PreferencesStore &m_preferences;
    SecretStore &m_secretStore;
    SecretStore &m_privateFile;
    KeySource m_savedKeySource = KeySource::none;
    QString m_savedKey;
};
