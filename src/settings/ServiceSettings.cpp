/*
 * Resolves the key, address and model of the assistant service, and saves or removes the user's
 * own values. The saved key is held in memory and changes only through setSavedKey(), after a
 * store has answered; address and model are read from the preferences at each use. Until load()
 * has finished, a stored key is unknown and configuration() passes over it. Changes to saved
 * values end in configurationChanged, which keepApplied() uses to pass a freshly resolved
 * configuration to the service. Store callbacks hold a QPointer, because the answer may come after
 * this object is gone.
 */
#include "settings/ServiceSettings.h"
#include "platform/LogCategories.h"

#include "platform/AppInfo.h"
#include "platform/PreferencesStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QPointer>

namespace {

QString appInfoKey(const char *key)
{
    return QString::fromLatin1(key);
}

// Printable ASCII without the space: what a bearer token can be.
bool isHeaderSafe(const QString &text)
{
    // Accepts 0x21 to 0x7e, so "sk-1" passes while a space (0x20) or "é" (0xe9) fails. Empty text
    // passes too, which is why normalizedKey() tests for it first.
    for (const QChar c : text) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    }
    return true;
}

} // namespace

// The preferences and both stores are kept by reference, so they must outlive this object.
ServiceSettings::ServiceSettings(PreferencesStore &preferences, SecretStore &secretStore, SecretStore &privateFile,
                                 QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_secretStore(secretStore)
    , m_privateFile(privateFile)
{
}

void ServiceSettings::load(const std::function<void()> &done)
{
    // If this object is destroyed before the answer arrives, the callback returns early and `done`
    // is not run.
    QPointer<ServiceSettings> self(this);
    m_secretStore.read(keyName, [self, done](const SecretStore::Result &stored) {
        if (!self)
            return;
        // An empty secret counts as no key, so the private file is still consulted.
        if (stored.status == SecretStore::Status::ok && !stored.secret.isEmpty()) {
            self->setSavedKey(KeySource::secretStore, stored.secret);
            if (done)
                done();
            return;
        }
        // These two are only logged. Whatever kept the secret store from giving a key, the private
        // file is read next.
        if (stored.status == SecretStore::Status::unavailable || stored.status == SecretStore::Status::failed)
            qCInfo(lcSettings).noquote() << "ServiceSettings: the secret store could not be read:" << stored.problem;
        self->m_privateFile.read(keyName, [self, done](const SecretStore::Result &filed) {
            if (!self)
                return;
            // The file's text is trimmed, so "sk-1" followed by a line break loads as "sk-1", and
            // a file of white space alone counts as no key.
            if (filed.status == SecretStore::Status::ok && !filed.secret.trimmed().isEmpty())
                self->setSavedKey(KeySource::privateFile, filed.secret.trimmed());
            else
                self->setSavedKey(KeySource::none, {});
            if (filed.status == SecretStore::Status::failed)
                qCInfo(lcSettings).noquote() << "ServiceSettings: the key file could not be read:" << filed.problem;
            // Runs after setSavedKey(), so the caller already sees the final key and source.
            if (done)
                done();
        });
    });
}

void ServiceSettings::loadAndWait()
{
    QEventLoop loop;
    bool finished = false;
    load([&] {
        finished = true;
        loop.quit();
    });
    // The callback may run inside load() itself. A quit() before exec() has no effect, so without
    // the flag this would wait forever.
    if (!finished)
        loop.exec();
}

OpenAIService::Configuration ServiceSettings::configuration() const
{
    OpenAIService::Configuration configuration;
    // The order here must match keySource(), otherwise the screen would name a different source
    // from the one in use.
    if (auto key = AppInfo::environmentValue(appInfoKey(AppInfo::openAIAPIKey)))
        configuration.apiKey = *key;
    else if (hasSavedKey())
        configuration.apiKey = m_savedKey;
    else
        configuration.apiKey = AppInfo::fileOrDefaultValue(appInfoKey(AppInfo::openAIAPIKey));

    // An empty saved text means nothing is saved, so the value from Info.json or the built-in
    // default is used. The model below follows the same rule.
    const QString address = savedAddress();
    if (auto fromEnvironment = AppInfo::environmentValue(appInfoKey(AppInfo::openAIBaseURL)))
        configuration.baseURL = QUrl(*fromEnvironment);
    else
        configuration.baseURL
            = QUrl(address.isEmpty() ? AppInfo::fileOrDefaultValue(appInfoKey(AppInfo::openAIBaseURL)) : address);

    const QString model = savedModel();
    if (auto fromEnvironment = AppInfo::environmentValue(appInfoKey(AppInfo::openAIModel)))
        configuration.model = *fromEnvironment;
    else
        configuration.model = model.isEmpty() ? AppInfo::fileOrDefaultValue(appInfoKey(AppInfo::openAIModel)) : model;
    return configuration;
}

ServiceSettings::KeySource ServiceSettings::keySource() const
{
    if (environmentSetsKey())
        return KeySource::environment;
    // Only a saved key can have secretStore or privateFile as its source, and m_savedKeySource
    // remembers which.
    if (hasSavedKey())
        return m_savedKeySource;
    if (!AppInfo::fileOrDefaultValue(appInfoKey(AppInfo::openAIAPIKey)).isEmpty())
        return KeySource::infoFile;
    return KeySource::none;
}

bool ServiceSettings::environmentSetsKey()
{
    return AppInfo::environmentValue(appInfoKey(AppInfo::openAIAPIKey)).has_value();
}

bool ServiceSettings::environmentSetsAddress()
{
    return AppInfo::environmentValue(appInfoKey(AppInfo::openAIBaseURL)).has_value();
}

bool ServiceSettings::environmentSetsModel()
{
    return AppInfo::environmentValue(appInfoKey(AppInfo::openAIModel)).has_value();
}

std::expected<QString, QString> ServiceSettings::normalizedKey(const QString &text)
{
    // Only the ends are trimmed: " sk-1 " becomes "sk-1", but "sk 1" is refused below.
    const QString key = text.trimmed();
    if (key.isEmpty())
        return std::unexpected(tr("Paste your API key first."));
    if (!isHeaderSafe(key))
        return std::unexpected(tr("This key contains spaces, line breaks or other characters that cannot be sent. "
                                  "Copy the key again and paste it."));
    return key;
}

std::expected<QUrl, QString> ServiceSettings::normalizedAddress(const QString &text)
{
    // Typed without a scheme, "api.openai.com/v1" parses as a mere path with no host and is
    // refused. The last test judges the full responses endpoint built from the address, with the
    // service's own check, so an address accepted here is one the service can use.
    const QUrl address(text.trimmed(), QUrl::StrictMode);
    if (!address.isValid() || address.host().isEmpty() || !address.userInfo().isEmpty() || address.hasQuery()
        || address.hasFragment() || !OpenAIService::isUsableEndpoint(OpenAIService::responsesEndpoint(address)))
        return std::unexpected(tr("Use an https address, or an http address on this computer, such as "
                                  "https://api.openai.com/v1 or http://localhost:8080/v1."));
    return address;
}

std::expected<QString, QString> ServiceSettings::normalizedModel(const QString &text)
{
    const QString model = text.trimmed();
    for (const QChar c : model) {
        // Catches characters that cannot be seen in the field, such as a line break or a
        // zero-width space inside the name. Ordinary spaces inside are allowed, and empty text
        // passes, which saveModel() relies on.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return std::unexpected(tr("The model name contains characters that cannot be sent."));
    }
    // Counts UTF-16 units after trimming: 200 are accepted, 201 refused.
    if (model.size() > 200)
        return std::unexpected(tr("The model name is too long."));
    return model;
}

void ServiceSettings::saveKey(const QString &key, const SecretStore::Done &done)
{
    QPointer<ServiceSettings> self(this);
    m_secretStore.write(keyName, key, [self, key, done](const SecretStore::Result &result) {
        if (!self)
            return;
        // On failure the key in memory and the private file both stay as they were.
        if (result.status != SecretStore::Status::ok) {
            qCInfo(lcSettings).noquote() << "ServiceSettings: the secret store did not keep the key:" << result.problem;
            if (done)
                done(result);
            return;
        }
        self->setSavedKey(KeySource::secretStore, key);
        // One saved key only: a copy in the private file would outlive a later removal.
        self->m_privateFile.remove(keyName, [done, result](const SecretStore::Result &) {
            // Reports the result of the write, not of the file removal. `self` is not needed here,
            // so `done` runs even if this object is gone by now.
            if (done)
                done(result);
        });
    });
}

void ServiceSettings::saveKeyToPrivateFile(const QString &key, const SecretStore::Done &done)
{
    QPointer<ServiceSettings> self(this);
    m_privateFile.write(keyName, key, [self, key, done](const SecretStore::Result &result) {
        if (!self)
            return;
        // The key in memory changes only once the file is written, so after a failure the earlier
        // key stays in use.
        if (result.status == SecretStore::Status::ok)
            self->setSavedKey(KeySource::privateFile, key);
        else
            qCInfo(lcSettings).noquote() << "ServiceSettings: the key file could not be written:" << result.problem;
        if (done)
            done(result);
    });
}

void ServiceSettings::removeKey(const SecretStore::Done &done)
{
    QPointer<ServiceSettings> self(this);
    m_privateFile.remove(keyName, [self, done](const SecretStore::Result &fileResult) {
        if (!self)
            return;
        if (fileResult.status != SecretStore::Status::ok)
            qCInfo(lcSettings).noquote() << "ServiceSettings: the key file could not be removed:" << fileResult.problem;
        // Read before anything resets the source, because it decides how an unreachable secret
        // store is judged below.
        const bool onlyInFile = self->m_savedKeySource == KeySource::privateFile;
        self->m_secretStore.remove(
            keyName, [self, done, fileResult, onlyInFile](const SecretStore::Result &storeResult) {
                if (!self)
                    return;
                // A secret store that cannot be reached cannot hold a key this app saved in the file.
                const bool storeIsClear = storeResult.status == SecretStore::Status::ok
                    || (onlyInFile && storeResult.status == SecretStore::Status::unavailable);
                // The key is forgotten only when both places are clear. For a key kept in the
                // file, a removed file and an `unavailable` store count as success; for a key from
                // the secret store, the same answers leave it in memory.
                if (storeIsClear && fileResult.status == SecretStore::Status::ok) {
                    self->setSavedKey(KeySource::none, {});
                    if (done)
                        done({SecretStore::Status::ok, {}, {}});
                    return;
                }
                if (!storeIsClear)
                    qCInfo(lcSettings).noquote()
                        << "ServiceSettings: the secret store did not remove the key:" << storeResult.problem;
                // The store's problem takes precedence; the file's result is reported only when
                // the store is clear.
                if (done)
                    done(storeIsClear ? fileResult : storeResult);
            });
    });
}

QString ServiceSettings::savedText(const QString &key) const
{
    const auto values = m_preferences.blobList(key);
    // The value is stored as a list of exactly one blob; a missing entry or another length reads
    // as nothing saved.
    if (!values || values->size() != 1)
        return {};
    return QString::fromUtf8(values->first());
}

void ServiceSettings::setSavedText(const QString &key, const QString &value)
{
    // Removing the entry keeps "empty" and "not saved" the same state. The signal below is emitted
    // even when the value is unchanged.
    if (value.isEmpty())
        m_preferences.remove(key);
    else
        m_preferences.setBlobList(key, {value.toUtf8()});
    emit configurationChanged();
}

QString ServiceSettings::savedAddress() const
{
    return savedText(addressPreferenceKey);
}

QString ServiceSettings::savedModel() const
{
    return savedText(modelPreferenceKey);
}

std::expected<void, QString> ServiceSettings::saveAddress(const QString &text)
{
    // Handled first, because normalizedAddress() would refuse empty text for having no host.
    if (text.trimmed().isEmpty()) {
        setSavedText(addressPreferenceKey, {});
        return {};
    }
    const auto address = normalizedAddress(text);
    if (!address)
        return std::unexpected(address.error());
    setSavedText(addressPreferenceKey, address->toString());
    return {};
}

std::expected<void, QString> ServiceSettings::saveModel(const QString &text)
{
    const auto model = normalizedModel(text);
    if (!model)
        return std::unexpected(model.error());
    // An empty model needs no branch of its own: setSavedText() removes the entry.
    setSavedText(modelPreferenceKey, *model);
    return {};
}

void ServiceSettings::setSavedKey(KeySource source, const QString &key)
{
    // Compared before the members are overwritten. Loading the same key from the same place again
    // emits nothing, but the same key moving from file to secret store does.
    const bool changed = source != m_savedKeySource || key != m_savedKey;
    m_savedKeySource = source;
    m_savedKey = key;
    if (changed)
        emit configurationChanged();
}

void ServiceSettings::keepApplied(OpenAIService &service)
{
    service.setConfiguration(configuration());
    // The service is the context object, so the connection ends with it and the captured reference
    // is not used afterwards.
    connect(this, &ServiceSettings::configurationChanged, &service,
            [this, &service] { service.setConfiguration(configuration()); });
}
