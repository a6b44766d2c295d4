/*
 * Turns the user's actions on the service settings into calls on ServiceSettings, and their
 * outcomes into a status kind and a translated message. Each action checks its input, sets a
 * Working status, then passes a callback made by startAction(), which ends the action and reports
 * the result. A key that no secret store could take is held in m_keyAwaitingFile until the user
 * accepts or declines the private file, or another valid save or a removal clears it. Tests run on
 * a separate service and save nothing.
 */
#include "settings/ServiceSettingsViewModel.h"

#include "assistant/OpenAIService.h"
#include "platform/AppInfo.h"

#include <QCoreApplication>

#include <chrono>

namespace {

// Thirty seconds, given to the test service when it is created.
constexpr std::chrono::milliseconds testTimeout{30000};

} // namespace

ServiceSettingsViewModel::ServiceSettingsViewModel(ServiceSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    // Forwards changes from any origin, so a key loaded or saved elsewhere also refreshes what is
    // shown here.
    connect(&m_settings, &ServiceSettings::configurationChanged, this, &ServiceSettingsViewModel::stateChanged);
}

// Defined here, where OpenAIService is a complete type, as the unique_ptr to the test service
// needs for deletion.
ServiceSettingsViewModel::~ServiceSettingsViewModel() = default;

QString ServiceSettingsViewModel::keyState() const
{
    // A saved key is described first, even when the environment overrides it; environmentNote()
    // tells the user about the override. The checks after the switch are reached only when nothing
    // is saved.
    switch (m_settings.savedKeySource()) {
    case ServiceSettings::KeySource::secretStore:
        return tr("A key is saved in the desktop's secret store.");
    case ServiceSettings::KeySource::privateFile:
        return tr("A key is saved in a file in the configuration folder that only you can read.");
    default:
        break;
    }
    if (m_settings.keySource() == ServiceSettings::KeySource::infoFile)
        return tr("The key comes from Info.json in the configuration folder.");
    if (m_settings.keySource() == ServiceSettings::KeySource::environment)
        return tr("The key comes from the environment.");
    return tr("No key is saved. Paste your OpenAI API key to start checking texts.");
}

QString ServiceSettingsViewModel::serviceAddress() const
{
    // The address in effect, not only the saved one: with the environment setting it, that value
    // is shown even after the user saves another.
    return m_settings.configuration().baseURL.toString();
}

QString ServiceSettingsViewModel::model() const
{
    return m_settings.configuration().model;
}

QString ServiceSettingsViewModel::defaultAddress() const
{
    return AppInfo::defaultValue(QString::fromLatin1(AppInfo::openAIBaseURL));
}

QString ServiceSettingsViewModel::defaultModel() const
{
    return AppInfo::defaultValue(QString::fromLatin1(AppInfo::openAIModel));
}

QString ServiceSettingsViewModel::environmentNote() const
{
    QStringList names;
    // Each value is checked separately, since the environment may set just one of them; the names
    // found are joined by commas in the note.
    if (ServiceSettings::environmentSetsKey())
        names << QString::fromLatin1(AppInfo::openAIAPIKey);
    if (ServiceSettings::environmentSetsAddress())
        names << QString::fromLatin1(AppInfo::openAIBaseURL);
    if (ServiceSettings::environmentSetsModel())
        names << QString::fromLatin1(AppInfo::openAIModel);
    if (names.isEmpty())
        return {};
    return tr("Set in the environment, which comes first: %1. What you save here applies once it is unset.")
        .arg(names.join(QStringLiteral(", ")));
}

// The return type is deduced, so this definition must stay above its first use. The wrapped
// callback takes `const auto &`, which lets one helper serve both secret store results and service
// outcomes.
template <typename Report> auto ServiceSettingsViewModel::startAction(Report report)
{
    return m_action.start().wrap([this, report](const auto &answer) {
        // The action ends before the report, so whoever reacts to the new status no longer finds
        // it running.
        m_action.finish(true);
        report(answer);
    });
}

void ServiceSettingsViewModel::setStatus(StatusKind kind, const QString &text)
{
    // Kind and text are both set before the signal, so a listener never reads a new kind with an
    // old message.
    m_statusKind = kind;
    m_status = text;
    emit statusChanged();
}

void ServiceSettingsViewModel::saveKey(const QString &text)
{
    const auto key = ServiceSettings::normalizedKey(text);
    // Refused before any action starts, so a key still waiting for the private file is kept.
    if (!key)
        return setStatus(StatusKind::Problem, key.error());
    // A new valid key replaces an older one on offer; otherwise keepKeyInPrivateFile() could store
    // the wrong key.
    m_keyAwaitingFile.clear();
    // Set before the call, because a store that answers at once would otherwise have its result
    // overwritten by "Saving".
    setStatus(StatusKind::Working, tr("Saving the key…"));
    const QString &typed = *key;
    m_settings.saveKey(
        typed, startAction([this, typed](const SecretStore::Result &result) {
            // Only `unavailable` leads to the offer of the private file. A store that answered but
            // failed is reported as an ordinary problem by reportSaved().
            if (result.status == SecretStore::Status::unavailable) {
                // Stored before the status changes, so a listener reacting to the message can
                // already accept the offer.
                m_keyAwaitingFile = typed;
                setStatus(StatusKind::Problem,
                          tr("No secret store answered, so the key could not be saved there. You can keep it in a file "
                             "in the configuration folder that only your user account can read, or set OPENAI_API_KEY "
                             "in the environment instead."));
                return;
            }
            reportSaved(result, false);
        }));
}

void ServiceSettingsViewModel::keepKeyInPrivateFile()
{
    if (m_keyAwaitingFile.isEmpty())
        return;
    // Takes the key and clears the offer in one step, so a second call while the file is being
    // written does nothing. After a failed write the key has to be submitted through saveKey()
    // again.
    const QString key = std::exchange(m_keyAwaitingFile, QString());
    setStatus(StatusKind::Working, tr("Saving the key…"));
    m_settings.saveKeyToPrivateFile(
        key, startAction([this](const SecretStore::Result &result) { reportSaved(result, true); }));
}

void ServiceSettingsViewModel::declinePrivateFile()
{
    m_keyAwaitingFile.clear();
    setStatus(StatusKind::None, {});
}

void ServiceSettingsViewModel::reportSaved(const SecretStore::Result &result, bool inPrivateFile)
{
    if (result.status != SecretStore::Status::ok) {
        setStatus(StatusKind::Problem,
                  inPrivateFile ? tr("The key could not be written to the configuration folder. "
                                     "Check that the disk is not full and try again.")
                                : tr("The secret store refused to keep the key. Unlock it and try again."));
        return;
    }
    // Emitted only after a successful save to either place, and before the status changes.
    emit keySaved();
    setStatus(StatusKind::Success,
              ServiceSettings::environmentSetsKey()
                  ? tr("Key saved. OPENAI_API_KEY in the environment still comes first.")
                  : tr("Key saved. Press Test to try it."));
}

void ServiceSettingsViewModel::removeKey()
{
    // Drops a pending offer as well, so a key cannot be written to the file after the user asked
    // for removal.
    m_keyAwaitingFile.clear();
    setStatus(StatusKind::Working, tr("Removing the key…"));
    m_settings.removeKey(startAction([this](const SecretStore::Result &result) {
        if (result.status == SecretStore::Status::ok)
            setStatus(StatusKind::Success, tr("The key was removed."));
        else
            setStatus(StatusKind::Problem, tr("The key could not be removed. Unlock the secret store and try again."));
    }));
}

void ServiceSettingsViewModel::test(const QString &typedKey)
{
    // Starts from the configuration in effect and replaces only the key, so a typed key is tried
    // against the current address and model.
    OpenAIService::Configuration configuration = m_settings.configuration();
    // White space alone counts as nothing typed and tests the current key; it is not refused as an
    // invalid one.
    if (!typedKey.trimmed().isEmpty()) {
        const auto key = ServiceSettings::normalizedKey(typedKey);
        if (!key)
            return setStatus(StatusKind::Problem, key.error());
        configuration.apiKey = *key;
    }
    if (configuration.apiKey.isEmpty())
        return setStatus(StatusKind::Problem, tr("There is no key to test. Paste your OpenAI API key first."));

    setStatus(StatusKind::Working, tr("Testing…"));
    // A service of its own, so that the test never cancels a request of the app's shared service;
    // a second test supersedes the first, whose answer (its cancellation) is dropped.
    if (!m_testService)
        m_testService = std::make_unique<OpenAIService>(configuration, &m_session, testTimeout);
    else
        m_testService->setConfiguration(configuration);
    // Only this flag goes into the callback, not the key: it decides whether the success message
    // reminds the user to save.
    const bool untypedKey = typedKey.trimmed().isEmpty();
    m_testService->sendText(
        QStringLiteral("Reply with the single word OK."), {}, QStringLiteral("You are a connection test."),
        startAction([this, untypedKey](const OpenAIServiceProtocol::TextOutcome &outcome) {
            // Any successful outcome counts as working; the text of the reply is not compared with
            // "OK".
            if (outcome)
                setStatus(StatusKind::Success,
                          untypedKey ? tr("It works: the service answered.")
                                     : tr("It works: the service answered. Save the key to use it."));
            else
                setStatus(StatusKind::Problem, testFailureText(outcome.error()));
        }));
}

QString ServiceSettingsViewModel::testFailureText(const ServiceFailure &failure)
{
    if (const auto *transport = std::get_if<TransportError>(&failure)) {
        switch (transport->code) {
        case QNetworkReply::TimeoutError:
        // Qt can report an expired transfer timeout as a cancelled operation, so both codes get
        // the same message.
        case QNetworkReply::OperationCanceledError:
            return tr("The service did not answer in time. Try again later.");
        case QNetworkReply::SslHandshakeFailedError:
            return tr("A secure connection to the service could not be made. Check the service address.");
        default:
            return tr(
                "No connection to the service. Check your network connection and the service address, then try again.");
        }
    }
    // A failure that is not a TransportError must hold an OpenAIError, since std::get would throw
    // otherwise.
    const OpenAIError &error = std::get<OpenAIError>(failure);
    switch (error.kind()) {
    case OpenAIError::Case::unauthorized:
        return tr("The service refused the key. Check that it is complete and still valid, then save it again.");
    case OpenAIError::Case::rateLimited:
        return tr("The key works, but the service is rate limiting it or its quota is used up. Try again later.");
    case OpenAIError::Case::invalidURL:
        return tr("The service address cannot be used. Use https, or http on this computer only.");
    case OpenAIError::Case::serverError:
        // The order matters: 404 gets its own text, 503 is blamed on the service, and what
        // remains, such as 400, points to the request.
        if (error.statusCode() == 404)
            return tr("The service does not know this address or model (status 404). Check both.");
        if (error.statusCode() >= 500)
            return tr("The service has a problem of its own (status %1). Try again later.").arg(error.statusCode());
        return tr("The service turned the request down (status %1). Check the model name.").arg(error.statusCode());
    case OpenAIError::Case::decodingFailed:
    case OpenAIError::Case::invalidResponse:
        return tr(
            "Something answered at this address, but not in the way the service does. Check the service address.");
    // These leave the switch for the general message. Without a default branch, a compiler can
    // warn when a new case is added.
    case OpenAIError::Case::cancelled:
    case OpenAIError::Case::unknown:
        break;
    }
    return tr("The test failed for an unknown reason. Check the service address and try again.");
}

bool ServiceSettingsViewModel::saveServiceAddress(const QString &text)
{
    const auto saved = m_settings.saveAddress(text);
    // After a refusal the earlier saved address still applies, and false tells the caller that the
    // text was not taken.
    if (!saved) {
        setStatus(StatusKind::Problem, saved.error());
        return false;
    }
    setStatus(StatusKind::Success,
              text.trimmed().isEmpty() ? tr("The default service address applies again.")
                                       : tr("Service address saved."));
    return true;
}

bool ServiceSettingsViewModel::saveModel(const QString &text)
{
    const auto saved = m_settings.saveModel(text);
    if (!saved) {
        setStatus(StatusKind::Problem, saved.error());
        return false;
    }
    // Text of white space alone was saved as no model, so the message tests the trimmed text to
    // match.
    setStatus(StatusKind::Success,
              text.trimmed().isEmpty() ? tr("The default model applies again.") : tr("Model saved."));
    return true;
}
