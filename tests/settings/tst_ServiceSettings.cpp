#include "StandInResponsesServer.h"
#include "TemporaryPreferences.h"
#include "platform/AppInfo.h"
#include "platform/KeychainSecretStore.h"
#include "platform/PrivateFileSecretStore.h"
#include "settings/ServiceSettings.h"
#include "settings/ServiceSettingsViewModel.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Everything the code under test logs, to prove that no key ever reaches it.
QStringList capturedLog;
// Messages are kept here and not passed on to the previous handler, so nothing logged while this
// is installed shows up in the test output.
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}

// cleanup() and cleanupTestCase() look for exactly these two strings. A test that uses another key
// literal is not covered by the leak checks unless that literal is added there.
const QString firstKey = QStringLiteral("sk-test-first-4f2a9c");
const QString secondKey = QStringLiteral("sk-test-second-81be07");

// Turns a callback operation into a blocking call by running the event loop until the callback has
// stored a result. A callback that fires at once works too, because the condition is checked
// before any waiting. The callback writes to a local by reference, so this must not return before
// it has run; on a timeout qFatal ends the process. QVERIFY would not compile here, since it
// returns without a value.
SecretStore::Result waitFor(const std::function<void(SecretStore::Done)> &operation)
{
    std::optional<SecretStore::Result> result;
    operation([&](const SecretStore::Result &r) { result = r; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 30000))
        qFatal("the secret store never answered");
    return *result;
}

// Any value other than "keyring" means the session without a secret store. An empty value never
// gets this far, because initTestCase() skips the run.
bool withKeyring()
{
    return qgetenv("QUELMARK_TEST_SECRET_STORE") == "keyring";
}

// Used both as the root of the private file store and as the folder precedence() creates before it
// writes Info.json.
QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quelmark");
}

} // namespace

// Runs twice from CTest through secret-store-session.sh: once inside a private D-Bus session with an
// unlocked gnome-keyring, once with no D-Bus session at all.
class ServiceSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void keyIsStoredReadReplacedAndRemovedInTheKeyring();
    void withoutASecretStoreTheKeyGoesToAPrivateFileOnlyWhenChosen();
    // Qt Test pairs a slot with the slot of the same name plus _data and runs it once per row,
    // with init() and cleanup() around each row.
    void precedence_data();
    void precedence();
    void changesReachTheRunningServiceWithoutARestart();
    void pastedKeys_data();
    void pastedKeys();
    void serviceAddresses_data();
    void serviceAddresses();
    void testButtonSaysHowItWent_data();
    void testButtonSaysHowItWent();
    void aSecondTestSupersedesTheFirst();

private:
    std::unique_ptr<ServiceSettings> makeSettings();

    // The stores are handed to each ServiceSettings by reference. The tests keep their settings in
    // local variables, which are gone before cleanup() resets these.
    std::unique_ptr<TemporaryPreferences> m_preferences;
    std::unique_ptr<KeychainSecretStore> m_keychain;
    std::unique_ptr<PrivateFileSecretStore> m_privateFile;
    QtMessageHandler m_previousHandler = nullptr;
};

// A skip at this point makes Qt Test pass over all the test functions, not just this one.
void ServiceSettingsTest::initTestCase()
{
    // Only ever run inside the throwaway home of secret-store-session.sh: these tests write to
    // the secret store and the configuration folder.
    if (qEnvironmentVariableIsEmpty("QUELMARK_TEST_SECRET_STORE"))
        QSKIP("run through secret-store-session.sh (ctest does)");
    m_previousHandler = qInstallMessageHandler(captureLog);
}

void ServiceSettingsTest::init()
{
    // Environment values outrank saved ones, so variables inherited from the shell would otherwise
    // decide the results of nearly every test.
    for (const char *key : {AppInfo::openAIAPIKey, AppInfo::openAIBaseURL, AppInfo::openAIModel})
        qunsetenv(key);
    QFile::remove(AppInfo::infoFilePath());
    m_preferences = std::make_unique<TemporaryPreferences>();
    m_keychain = std::make_unique<KeychainSecretStore>(QStringLiteral("QuelmarkTest"), 10s);
    m_privateFile = std::make_unique<PrivateFileSecretStore>(configFolder());
    // The results are dropped on purpose of the wait alone: there may be no key to remove, or no
    // secret store to answer, and neither should fail the test here.
    waitFor([&](auto done) { m_keychain->remove(ServiceSettings::keyName, done); });
    waitFor([&](auto done) { m_privateFile->remove(ServiceSettings::keyName, done); });
}

// The log is never emptied, so a key logged in one test fails this check for every later test as
// well; the first failure points to the culprit. A failed check returns before the resets, which
// does no harm because init() replaces all three objects.
void ServiceSettingsTest::cleanup()
{
    for (const QString &key : {firstKey, secondKey}) {
        for (const QString &line : std::as_const(capturedLog))
            QVERIFY2(!line.contains(key), "a key reached the log");
    }
    m_keychain.reset();
    m_privateFile.reset();
    m_preferences.reset();
}

void ServiceSettingsTest::cleanupTestCase()
{
    qInstallMessageHandler(m_previousHandler);
    // No file that the app wrote holds a key, apart from the private file the user chose, which the
    // tests removed again (the keyring's own files are encrypted by the daemon).
    for (const QString &root : {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)}) {
        // Hidden files have to be asked for, or dot files and their contents would be passed over.
        QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            // The search is for the plain UTF-8 bytes, so a key stored in another encoding would
            // not be found.
            QVERIFY2(!bytes.contains(firstKey.toUtf8()) && !bytes.contains(secondKey.toUtf8()),
                     qPrintable(file.fileName()));
        }
    }
}

// Each call gives an instance with no memory of earlier ones, over the same three stores. A stored
// key is picked up through loadAndWait(), so tests that check what was persisted call that first.
std::unique_ptr<ServiceSettings> ServiceSettingsTest::makeSettings()
{
    return std::make_unique<ServiceSettings>(*m_preferences->store, *m_keychain, *m_privateFile);
}

void ServiceSettingsTest::keyIsStoredReadReplacedAndRemovedInTheKeyring()
{
    if (!withKeyring())
        QSKIP("needs the keyring session");
    auto settings = makeSettings();
    settings->loadAndWait();
    QCOMPARE(settings->keySource(), ServiceSettings::KeySource::none);

    QCOMPARE(waitFor([&](auto done) { settings->saveKey(firstKey, done); }).status, SecretStore::Status::ok);
    // The instance that saved the key uses it straight away, without loading again.
    QCOMPARE(settings->configuration().apiKey, firstKey);

    // A second instance (a restart of the app, or the command line) reads it back from the daemon.
    auto restarted = makeSettings();
    restarted->loadAndWait();
    QCOMPARE(restarted->keySource(), ServiceSettings::KeySource::secretStore);
    QCOMPARE(restarted->configuration().apiKey, firstKey);

    // Saving under the same key name replaces the old entry; the third instance below must read
    // the second key, not the first.
    QCOMPARE(waitFor([&](auto done) { restarted->saveKey(secondKey, done); }).status, SecretStore::Status::ok);
    auto again = makeSettings();
    again->loadAndWait();
    QCOMPARE(again->configuration().apiKey, secondKey);
    // With a keyring at hand, neither save may have left a copy in the private file.
    QVERIFY(!QFile::exists(m_privateFile->filePath(ServiceSettings::keyName)));

    QCOMPARE(waitFor([&](auto done) { again->removeKey(done); }).status, SecretStore::Status::ok);
    QCOMPARE(again->configuration().apiKey, QString());
    auto afterRemoval = makeSettings();
    afterRemoval->loadAndWait();
    QCOMPARE(afterRemoval->keySource(), ServiceSettings::KeySource::none);
    // Asks the store directly. The status notFound, as opposed to an error, shows that the keyring
    // answered and holds no such entry.
    QCOMPARE(waitFor([&](auto done) { m_keychain->read(ServiceSettings::keyName, done); }).status,
             SecretStore::Status::notFound);
}

void ServiceSettingsTest::withoutASecretStoreTheKeyGoesToAPrivateFileOnlyWhenChosen()
{
    if (withKeyring())
        QSKIP("needs a run without a D-Bus session");
    auto settings = makeSettings();
    ServiceSettingsViewModel viewModel(*settings);
    QSignalSpy saved(&viewModel, &ServiceSettingsViewModel::keySaved);

    // The blanks and the line break imitate a sloppy paste. The file written further down must
    // hold the bare key.
    viewModel.saveKey(QStringLiteral("  ") + firstKey + QStringLiteral("\n"));
    QVERIFY(QTest::qWaitFor([&] { return !viewModel.isBusy(); }, 30000));
    QVERIFY(viewModel.offersPrivateFile());
    QCOMPARE(viewModel.statusKind(), ServiceSettingsViewModel::StatusKind::Problem);
    QVERIFY(viewModel.status().contains(QStringLiteral("No secret store answered")));
    QVERIFY(!viewModel.status().contains(firstKey));
    // Nothing is written until the user chooses the file.
    const QString path = m_privateFile->filePath(ServiceSettings::keyName);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(settings->configuration().apiKey, QString());

    // No key is passed here: the view model has to remember the one from the failed saveKey()
    // call, already trimmed.
    viewModel.keepKeyInPrivateFile();
    QVERIFY(QTest::qWaitFor([&] { return !viewModel.isBusy(); }, 30000));
    QCOMPARE(viewModel.statusKind(), ServiceSettingsViewModel::StatusKind::Success);
    // One signal across both attempts, so the failed save must not have announced a saved key.
    QCOMPARE(saved.count(), 1);
    QFile file(path);
    // Qt reports the current user's rights next to the owner's, so the user bits are masked out
    // first. What remains must be exactly owner read and write, mode 0600; any group or other bit
    // fails the comparison.
    QCOMPARE(file.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), firstKey.toUtf8()); // trimmed
    QCOMPARE(settings->configuration().apiKey, firstKey);

    auto restarted = makeSettings();
    restarted->loadAndWait();
    QCOMPARE(restarted->keySource(), ServiceSettings::KeySource::privateFile);
    QCOMPARE(restarted->configuration().apiKey, firstKey);

    // Removal goes through a view model that never saved anything itself, so it must work on a key
    // that was only loaded.
    ServiceSettingsViewModel afterRestart(*restarted);
    afterRestart.removeKey();
    QVERIFY(QTest::qWaitFor([&] { return !afterRestart.isBusy(); }, 30000));
    QCOMPARE(afterRestart.statusKind(), ServiceSettingsViewModel::StatusKind::Success);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(restarted->configuration().apiKey, QString());
}

// The first three columns hold a tag for each source, not the values themselves; an empty tag
// means that the source is absent. precedence() builds the key, address and model from the tag.
void ServiceSettingsTest::precedence_data()
{
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("infoFile");
    QTest::addColumn<int>("expected"); // 0 environment, 1 saved, 2 Info.json, 3 default

    QTest::newRow("default only") << QString() << QString() << QString() << 3;
    QTest::newRow("Info.json over default") << QString() << QString() << QStringLiteral("file") << 2;
    QTest::newRow("saved over Info.json") << QString() << QStringLiteral("saved") << QStringLiteral("file") << 1;
    QTest::newRow("environment over all")
        << QStringLiteral("env") << QStringLiteral("saved") << QStringLiteral("file") << 0;
    QTest::newRow("environment over default") << QStringLiteral("env") << QString() << QString() << 0;
}

void ServiceSettingsTest::precedence()
{
    QFETCH(QString, environment);
    QFETCH(QString, saved);
    QFETCH(QString, infoFile);
    QFETCH(int, expected);

    // The key's saved place is the private file here, so that the table runs in both sessions;
    // the keyring's own round trip is covered above.
    const auto value = [](const QString &kind, const QString &field) {
        if (field == u"key")
            return QStringLiteral("sk-%1").arg(kind);
        if (field == u"address")
            return QStringLiteral("https://%1.example.org/v1").arg(kind);
        return QStringLiteral("model-%1").arg(kind);
    };
    if (!infoFile.isEmpty()) {
        // Opening a file for writing does not create its folder, which may not exist yet in a
        // fresh home.
        QVERIFY(QDir().mkpath(configFolder()));
        QFile file(AppInfo::infoFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral(R"({"OPENAI_API_KEY": "%1", "OPENAI_BASE_URL": "%2", "OPENAI_MODEL": "%3"})")
                       .arg(value(infoFile, QStringLiteral("key")), value(infoFile, QStringLiteral("address")),
                            value(infoFile, QStringLiteral("model")))
                       .toUtf8());
    }
    // The variables are set before any settings object exists, so both the saving instance and the
    // restarted one see them.
    if (!environment.isEmpty()) {
        qputenv(AppInfo::openAIAPIKey, value(environment, QStringLiteral("key")).toUtf8());
        qputenv(AppInfo::openAIBaseURL, value(environment, QStringLiteral("address")).toUtf8());
        qputenv(AppInfo::openAIModel, value(environment, QStringLiteral("model")).toUtf8());
    }
    auto settings = makeSettings();
    if (!saved.isEmpty()) {
        // In the row "environment over all" this runs with the variables set: saving must still
        // succeed although the saved values will not be the ones used.
        QCOMPARE(waitFor([&](auto done) {
                     settings->saveKeyToPrivateFile(value(saved, QStringLiteral("key")), done);
                 }).status,
                 SecretStore::Status::ok);
        QVERIFY(settings->saveAddress(value(saved, QStringLiteral("address"))).has_value());
        QVERIFY(settings->saveModel(value(saved, QStringLiteral("model"))).has_value());
    }
    // A new instance, so that the values come from the stores and not from what the saving
    // instance remembers.
    auto restarted = makeSettings();
    restarted->loadAndWait();
    const OpenAIService::Configuration configuration = restarted->configuration();
    // The list follows the numbering of the expected column: 0 picks the environment tag, 1 the
    // saved one, 2 the Info.json one. The empty fourth entry only keeps index 3 valid for the
    // default row.
    const QString source = QStringList{environment, saved, infoFile, QString()}.at(expected);
    if (expected == 3) {
        QCOMPARE(configuration.apiKey, QString());
        QCOMPARE(configuration.baseURL, QUrl(QStringLiteral("https://api.openai.com/v1")));
        QCOMPARE(configuration.model, QStringLiteral("gpt-4o-mini"));
        QCOMPARE(restarted->keySource(), ServiceSettings::KeySource::none);
    } else {
        QCOMPARE(configuration.apiKey, value(source, QStringLiteral("key")));
        QCOMPARE(configuration.baseURL, QUrl(value(source, QStringLiteral("address"))));
        QCOMPARE(configuration.model, value(source, QStringLiteral("model")));
        // Same order as the expected column, without an entry for 3, which the branch above
        // handles. A saved key counts as privateFile because that is where this test put it.
        const ServiceSettings::KeySource sources[]
            = {ServiceSettings::KeySource::environment, ServiceSettings::KeySource::privateFile,
               ServiceSettings::KeySource::infoFile};
        QCOMPARE(restarted->keySource(), sources[expected]);
    }
    // A failed comparison returns before this point; init() clears the same things before the next
    // row.
    for (const char *key : {AppInfo::openAIAPIKey, AppInfo::openAIBaseURL, AppInfo::openAIModel})
        qunsetenv(key);
    waitFor([&](auto done) { m_privateFile->remove(ServiceSettings::keyName, done); });
    QFile::remove(AppInfo::infoFilePath());
}

// The service starts with a key and address that differ from everything saved later, so a value
// that failed to reach it would show. It is declared before the settings and therefore outlives
// them.
void ServiceSettingsTest::changesReachTheRunningServiceWithoutARestart()
{
    StandInResponsesServer server;
    QNetworkAccessManager session;
    OpenAIService service(QStringLiteral("sk-at-start"), &session, QUrl(QStringLiteral("https://api.openai.com/v1")));
    auto settings = makeSettings();
    // Called before anything is saved, so the saves below have to reach the service as they
    // happen.
    settings->keepApplied(service);
    QVERIFY(settings->saveAddress(server.baseURL().toString()).has_value());
    // The blanks are there to be trimmed: the request further down must name "local-model".
    QVERIFY(settings->saveModel(QStringLiteral("  local-model ")).has_value());
    QCOMPARE(waitFor([&](auto done) { settings->saveKeyToPrivateFile(firstKey, done); }).status,
             SecretStore::Status::ok);

    server.enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("OK"))));
    std::optional<OpenAIServiceProtocol::TextOutcome> outcome;
    service.sendText(QStringLiteral("Hi"), {}, QStringLiteral("Reply."), [&](auto result) { outcome = result; });
    QVERIFY(QTest::qWaitFor([&] { return outcome.has_value(); }, 10000));
    QCOMPARE(outcome->value(), QStringLiteral("OK"));
    // The header is what actually went over the wire, so it proves that the saved key took the
    // place of sk-at-start.
    QCOMPARE(server.requests().first().header("Authorization"), "Bearer " + firstKey.toUtf8());
    QVERIFY(server.requests().first().json()["model"] == "local-model");

    // Removing the saved values goes back to the defaults at once.
    QVERIFY(settings->saveAddress(QString()).has_value());
    QVERIFY(settings->saveModel(QString()).has_value());
    QCOMPARE(service.endpoint(), QUrl(QStringLiteral("https://api.openai.com/v1/responses")));
    QCOMPARE(service.defaultModel(), QStringLiteral("gpt-4o-mini"));
    waitFor([&](auto done) { settings->removeKey(done); });
    // The key ends up empty; the service does not fall back to the sk-at-start it was constructed
    // with.
    QCOMPARE(service.configuration().apiKey, QString());
}

void ServiceSettingsTest::pastedKeys_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expected"); // empty: refused

    QTest::newRow("plain") << QStringLiteral("sk-proj-AbC_123") << QStringLiteral("sk-proj-AbC_123");
    QTest::newRow("spaces and line breaks around") << QStringLiteral(" \t sk-1\r\n") << QStringLiteral("sk-1");
    QTest::newRow("space inside") << QStringLiteral("sk-1 2") << QString();
    // The key is sent in a header line, where a line break would start a further header. Only
    // breaks at the ends are trimmed; one inside refuses the whole key.
    QTest::newRow("line break inside") << QStringLiteral("sk-1\nX-Injected: yes") << QString();
    QTest::newRow("non-ASCII inside") << QStringLiteral("sk-ü1") << QString();
    // U+200B is a zero-width space. Someone pasting it cannot see it, so the key is refused with a
    // message rather than failing later at the service.
    QTest::newRow("invisible character inside") << QStringLiteral("sk-\u200b1") << QString();
    QTest::newRow("nothing") << QStringLiteral("  \n") << QString();
}

void ServiceSettingsTest::pastedKeys()
{
    QFETCH(QString, pasted);
    QFETCH(QString, expected);
    const auto key = ServiceSettings::normalizedKey(pasted);
    // A refusal is folded into an empty string to match the expected column.
    QCOMPARE(key.value_or(QString()), expected);
    if (!key) {
        QVERIFY(!key.error().isEmpty());
        // The error must not repeat what was pasted. For the blank row the trimmed text is empty,
        // and every string contains the empty string, so the check would fail there whatever the
        // message says.
        if (!pasted.trimmed().isEmpty())
            QVERIFY(!key.error().contains(pasted.trimmed()));
    }
    // The screen refuses it with a message and saves nothing.
    auto settings = makeSettings();
    ServiceSettingsViewModel viewModel(*settings);
    viewModel.saveKey(pasted);
    // A refusal is settled within saveKey() itself, so the status is read without waiting.
    if (!key) {
        QCOMPARE(viewModel.statusKind(), ServiceSettingsViewModel::StatusKind::Problem);
        QCOMPARE(viewModel.status(), key.error());
    } else {
        // The outcome of an accepted save is not compared, because it depends on the session:
        // without a secret store the same call ends in a problem. Waiting still matters, so that
        // the save is over before the key is removed.
        QVERIFY(QTest::qWaitFor([&] { return !viewModel.isBusy(); }, 30000));
        waitFor([&](auto done) { settings->removeKey(done); });
    }
}

void ServiceSettingsTest::serviceAddresses_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("https") << QStringLiteral("https://api.openai.com/v1") << true;
    QTest::newRow("https with port, blanks around") << QStringLiteral(" https://llm.example.org:8443/v1 ") << true;
    // Plain http is accepted only for the computer itself, by name or loopback address. The
    // 192.168 row below shows that a machine on the local network does not qualify.
    QTest::newRow("http to this computer") << QStringLiteral("http://localhost:11434/v1") << true;
    QTest::newRow("http to loopback address") << QStringLiteral("http://127.0.0.1:8080/v1") << true;
    QTest::newRow("http elsewhere") << QStringLiteral("http://192.168.1.5:8080/v1") << false;
    QTest::newRow("other scheme") << QStringLiteral("ftp://example.org/v1") << false;
    // The third slash already begins the path, which leaves the host empty.
    QTest::newRow("no host") << QStringLiteral("https:///v1") << false;
    QTest::newRow("credentials") << QStringLiteral("https://user:pw@example.org/v1") << false;
    QTest::newRow("query") << QStringLiteral("https://example.org/v1?x=1") << false;
    QTest::newRow("not an address") << QStringLiteral("api key here") << false;
}

// An accepted address takes effect trimmed, while a refused one leaves the default in place.
void ServiceSettingsTest::serviceAddresses()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    auto settings = makeSettings();
    const auto saved = settings->saveAddress(typed);
    QCOMPARE(saved.has_value(), accepted);
    if (accepted)
        QCOMPARE(settings->configuration().baseURL, QUrl(typed.trimmed()));
    else
        QCOMPARE(settings->configuration().baseURL, QUrl(QStringLiteral("https://api.openai.com/v1")));
}

// Each row gives the server's answer, the kind of status it must lead to and a fragment of the
// message. Matching a fragment leaves the rest of the wording free to change.
void ServiceSettingsTest::testButtonSaysHowItWent_data()
{
    QTest::addColumn<StandInAnswer>("answer");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("words");

    using Kind = ServiceSettingsViewModel::StatusKind;
    QTest::newRow("works") << StandInAnswer::json(ResponsesBody::withText(QStringLiteral("OK"))) << int(Kind::Success)
                           << QStringLiteral("It works");
    QTest::newRow("key refused") << StandInAnswer::status(401) << int(Kind::Problem)
                                 << QStringLiteral("refused the key");
    QTest::newRow("rate limited") << StandInAnswer::status(429) << int(Kind::Problem)
                                  << QStringLiteral("rate limiting");
    QTest::newRow("no connection") << StandInAnswer::closedBeforeHeaders() << int(Kind::Problem)
                                   << QStringLiteral("No connection");
    QTest::newRow("server trouble") << StandInAnswer::status(503) << int(Kind::Problem) << QStringLiteral("status 503");
    // The body is not JSON although it is sent as such, as when the address leads to some ordinary
    // web page.
    QTest::newRow("not the service") << StandInAnswer::json("<html>hello</html>") << int(Kind::Problem)
                                     << QStringLiteral("not in the way the service does");
}

void ServiceSettingsTest::testButtonSaysHowItWent()
{
    QFETCH(StandInAnswer, answer);
    QFETCH(int, kind);
    QFETCH(QString, words);
    StandInResponsesServer server;
    server.enqueue(answer);
    // Qt sends a request once more when the connection closed before any answer.
    if (answer.ending == StandInAnswer::Ending::closedBeforeHeaders)
        server.enqueue(answer);
    auto settings = makeSettings();
    // Only the address is saved. The key is left out, so the one in the request can only come from
    // the argument of test().
    QVERIFY(settings->saveAddress(server.baseURL().toString()).has_value());
    ServiceSettingsViewModel viewModel(*settings);

    // The typed key is tested as it is, before it is saved.
    viewModel.test(QStringLiteral(" ") + secondKey + QStringLiteral("\n"));
    // Checked before the event loop runs again, so test() itself must set the working status.
    QCOMPARE(viewModel.statusKind(), ServiceSettingsViewModel::StatusKind::Working);
    QVERIFY(QTest::qWaitFor([&] { return !viewModel.isBusy(); }, 20000));
    QCOMPARE(int(viewModel.statusKind()), kind);
    QVERIFY2(viewModel.status().contains(words), qPrintable(viewModel.status()));
    QVERIFY(!viewModel.status().contains(secondKey));
    // Without this check, an empty list would let the loop below pass without comparing anything.
    QVERIFY(!server.requests().isEmpty());
    for (const StandInRequest &request : server.requests())
        QCOMPARE(request.header("Authorization"), "Bearer " + secondKey.toUtf8());
}

// A test pressed again while the first still waits: only the second one's outcome is told, never the
// first one's cancellation.
void ServiceSettingsTest::aSecondTestSupersedesTheFirst()
{
    StandInResponsesServer server;
    // The queue is used up in order: the first request gets silence and stays pending, the second
    // gets the good answer.
    server.enqueue(StandInAnswer::silent());
    server.enqueue(StandInAnswer::json(ResponsesBody::withText(QStringLiteral("OK"))));
    auto settings = makeSettings();
    QVERIFY(settings->saveAddress(server.baseURL().toString()).has_value());
    ServiceSettingsViewModel viewModel(*settings);
    QList<ServiceSettingsViewModel::StatusKind> told;
    // Records the status at each change, so a short-lived message between the two tests would be
    // caught and not just the final state.
    connect(&viewModel, &ServiceSettingsViewModel::statusChanged, this, [&] { told << viewModel.statusKind(); });

    viewModel.test(firstKey);
    // The first request must have reached the server before the second test starts. Otherwise it
    // could be cancelled unsent, and the second request would be met with the silent answer.
    QVERIFY(server.waitForRequests(1));
    viewModel.test(secondKey);
    QVERIFY(QTest::qWaitFor([&] { return !viewModel.isBusy(); }, 20000));
    // The first request's cancellation is handed back before the second request is even answered.
    using Kind = ServiceSettingsViewModel::StatusKind;
    // One Working for each press and one Success for the second answer. A reported cancellation
    // would add a Problem entry between them.
    QCOMPARE(told, (QList<Kind>{Kind::Working, Kind::Working, Kind::Success}));
    QCOMPARE(server.requests().size(), 2);
    QCOMPARE(server.requests().last().header("Authorization"), "Bearer " + secondKey.toUtf8());
}

// The event loop is needed for the waits and the network, but no GUI is. The moc file has to be
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(ServiceSettingsTest)
#include "tst_ServiceSettings.moc"
