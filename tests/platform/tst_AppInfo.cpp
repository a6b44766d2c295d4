/*
 * Tests how a configuration value is chosen: the environment variable first, then a string in
 * Info.json, then the built-in default, and an empty string for a key that none of them has.
 * init() points XDG_CONFIG_HOME at a new temporary folder, clears the listed variables and diverts
 * Qt's log into capturedLog, and cleanup() puts the log handler back and clears the variables
 * again. Within a test, writeInfo() creates or replaces the file, and the lookups that follow must
 * see its present contents.
 */
#include "platform/AppInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Global because a Qt message handler is a plain function with no object to keep state in; init()
// empties it for each test.
QStringList capturedLog;

void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog.append(message);
}

} // namespace

class AppInfoTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void defaultsWhenNothingIsConfigured();
    void infoFileOverridesDefaults();
    void environmentOverridesInfoFile();
    void nonStringValuesCountAsAbsent();
    void malformedInfoFileIsReportedOnceWithoutItsText_data();
    void malformedInfoFileIsReportedOnceWithoutItsText();
    void changedInfoFileIsReadAgain();
    void placeholdersAreNotConfiguredValues();

private:
    void writeInfo(const QByteArray &contents);

    std::unique_ptr<QTemporaryDir> m_config;
    // The handler that init() replaced, kept so that cleanup() can put it back.
    QtMessageHandler m_previousHandler = nullptr;
};

void AppInfoTest::init()
{
    // Assigning a new folder destroys the previous one and removes it from disk, so no Info.json
    // carries over between tests or data rows.
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    // Has to be set before the first lookup of a test, since the path of Info.json is derived from
    // it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
    // A variable set in the shell that runs the tests would otherwise win over both the file and
    // the defaults.
    for (const QString &key : AppInfo::keys())
        qunsetenv(key.toLatin1().constData());
    capturedLog.clear();
    m_previousHandler = qInstallMessageHandler(captureLog);
}

void AppInfoTest::cleanup()
{
    qInstallMessageHandler(m_previousHandler);
    for (const QString &key : AppInfo::keys())
        qunsetenv(key.toLatin1().constData());
}

void AppInfoTest::placeholdersAreNotConfiguredValues()
{
    const QString store = QString::fromLatin1(AppInfo::storeAppPageURL);
    const QString token = QString::fromLatin1(AppInfo::catalogueAccessToken);
    // Built-in placeholder: no value; a real default (the token) stays.
    QCOMPARE(AppInfo::configuredValue(store), QString());
    QCOMPARE(AppInfo::configuredValue(token), AppInfo::defaultValue(token));
    writeInfo(R"({"STORE_APP_PAGE_URL": "https://store.test/app/"})");
    QCOMPARE(AppInfo::configuredValue(store), QStringLiteral("https://store.test/app/"));
    qputenv("STORE_APP_PAGE_URL", AppInfo::defaultValue(store).toUtf8()); // set back to the placeholder
    // The environment outranks the file even when it holds a placeholder: the result is empty and
    // does not fall back to the store.test address. The two calls below look at the layers
    // separately and show that both values are still there.
    QCOMPARE(AppInfo::configuredValue(store), QString());
    QCOMPARE(AppInfo::environmentValue(store), AppInfo::defaultValue(store));
    QCOMPARE(AppInfo::fileOrDefaultValue(store), QStringLiteral("https://store.test/app/"));
}

void AppInfoTest::writeInfo(const QByteArray &contents)
{
    // mkpath() also succeeds when the folder exists, so a test can call this more than once.
    QVERIFY(QDir().mkpath(m_config->path() + QStringLiteral("/Quelmark")));
    QFile file(m_config->path() + QStringLiteral("/Quelmark/Info.json"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The destructor flushes and closes the file on return, before the caller looks up a value.
    file.write(contents);
}

void AppInfoTest::defaultsWhenNothingIsConfigured()
{
    QCOMPARE(AppInfo::infoFilePath(), m_config->path() + QStringLiteral("/Quelmark/Info.json"));
    QCOMPARE(AppInfo::value(QString::fromLatin1(AppInfo::openAIAPIKey)), QString());
    QCOMPARE(AppInfo::value(QStringLiteral("OPENAI_BASE_URL")), QStringLiteral("https://api.openai.com/v1"));
    QCOMPARE(AppInfo::value(QStringLiteral("CATALOGUE_ACCESS_TOKEN")),
             QStringLiteral("Vb3Qe*Ws7Tn&Hy1Ku^Zp9Rd!Mx4Lc6Jf2Ga8Xo*Ni5Sh&Yt0Wq"));
    QCOMPARE(AppInfo::value(QStringLiteral("NO_SUCH_KEY")), QString());
    // The API key is the one listed key allowed to have no default; a new key without one fails
    // here, with its name in the message.
    for (const QString &key : AppInfo::keys()) {
        if (key != QLatin1String(AppInfo::openAIAPIKey))
            QVERIFY2(!AppInfo::value(key).isEmpty(), qPrintable(key));
    }
    QVERIFY(capturedLog.isEmpty()); // a missing Info.json is normal
}

void AppInfoTest::infoFileOverridesDefaults()
{
    writeInfo(R"({"OPENAI_API_KEY": "sk-from-file", "OPENAI_BASE_URL": "http://127.0.0.1:9/v1", "EXTRA": "x"})");
    QCOMPARE(AppInfo::value(QStringLiteral("OPENAI_API_KEY")), QStringLiteral("sk-from-file"));
    QCOMPARE(AppInfo::value(QStringLiteral("OPENAI_BASE_URL")), QStringLiteral("http://127.0.0.1:9/v1"));
    // A key that the file leaves out keeps its default, so a partial file is enough.
    QCOMPARE(AppInfo::value(QStringLiteral("SUPPORT_MAIL_ADDRESS")),
             AppInfo::defaultValue(QStringLiteral("SUPPORT_MAIL_ADDRESS")));
    QCOMPARE(AppInfo::value(QStringLiteral("EXTRA")), QStringLiteral("x"));
}

void AppInfoTest::environmentOverridesInfoFile()
{
    writeInfo(R"({"OPENAI_API_KEY": "sk-from-file", "OPENAI_BASE_URL": "http://file/v1"})");
    qputenv("OPENAI_API_KEY", "sk-from-env");
    qputenv("OPENAI_BASE_URL", ""); // set, even if empty, is a setting
    QCOMPARE(AppInfo::value(QStringLiteral("OPENAI_API_KEY")), QStringLiteral("sk-from-env"));
    QCOMPARE(AppInfo::value(QStringLiteral("OPENAI_BASE_URL")), QString());
    // Once the variable is gone the file's value shows again, so the environment has to be read at
    // each lookup and not remembered.
    qunsetenv("OPENAI_API_KEY");
    QCOMPARE(AppInfo::value(QStringLiteral("OPENAI_API_KEY")), QStringLiteral("sk-from-file"));
}

void AppInfoTest::nonStringValuesCountAsAbsent()
{
    // The file is valid JSON, so nothing is logged, but a number, a null and an object are each
    // passed over for the default. The 42 is not turned into the text "42": the API key comes out
    // empty, having no default. The proper string beside them still counts.
    writeInfo(
        R"({"OPENAI_API_KEY": 42, "OPENAI_BASE_URL": null, "SUPPORT_MAIL_ADDRESS": {"a": "b"}, "DEVELOPER_PAGE_URL": "https://dev.example/"})");
    QCOMPARE(AppInfo::value(QStringLiteral("OPENAI_API_KEY")), QString());
    QCOMPARE(AppInfo::value(QStringLiteral("OPENAI_BASE_URL")), QStringLiteral("https://api.openai.com/v1"));
    QCOMPARE(AppInfo::value(QStringLiteral("SUPPORT_MAIL_ADDRESS")),
             AppInfo::defaultValue(QStringLiteral("SUPPORT_MAIL_ADDRESS")));
    QCOMPARE(AppInfo::value(QStringLiteral("DEVELOPER_PAGE_URL")), QStringLiteral("https://dev.example/"));
    QVERIFY(capturedLog.isEmpty());
}

void AppInfoTest::malformedInfoFileIsReportedOnceWithoutItsText_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("unquoted value") << QByteArray(R"({"OPENAI_API_KEY": sk-secret-123})");
    QTest::newRow("cut off") << QByteArray(R"({"OPENAI_API_KEY": "sk-secret-123)");
    // Valid JSON, but not an object, so it has no keys to look up and is reported like broken
    // text.
    QTest::newRow("array") << QByteArray(R"(["sk-secret-123"])");
    QTest::newRow("empty file") << QByteArray();
    // 1e999 is beyond the largest double, about 1.8e308, and the whole file is refused for it,
    // including the well-formed key in front.
    QTest::newRow("number beyond a double") << QByteArray(R"({"OPENAI_API_KEY": "sk-secret-123", "RETRIES": 1e999})");
}

void AppInfoTest::malformedInfoFileIsReportedOnceWithoutItsText()
{
    // Runs once for each row of the _data function, with init() and cleanup() around each run, so
    // the log starts empty every time.
    QFETCH(QByteArray, contents);
    writeInfo(contents);
    QCOMPARE(AppInfo::value(QStringLiteral("OPENAI_API_KEY")), QString());
    QCOMPARE(AppInfo::value(QStringLiteral("OPENAI_BASE_URL")), QStringLiteral("https://api.openai.com/v1"));
    // Two lookups met the same bad file, yet there must be one message: a report for each lookup
    // would make this 2.
    QCOMPARE(capturedLog.size(), 1);
    QVERIFY(capturedLog.first().contains(QStringLiteral("Info.json")));
    // The file may hold keys, so the message can name the file but must not quote its contents.
    QVERIFY2(!capturedLog.first().contains(QStringLiteral("sk-secret")), qPrintable(capturedLog.first()));
}

void AppInfoTest::changedInfoFileIsReadAgain()
{
    writeInfo(R"({"APP_STORE_IDENTIFIER": "id1"})");
    QCOMPARE(AppInfo::value(QStringLiteral("APP_STORE_IDENTIFIER")), QStringLiteral("id1"));
    // This text is two bytes longer than the first, so the file's size differs even if both writes
    // fall within the same tick of its timestamp.
    writeInfo(R"({"APP_STORE_IDENTIFIER": "id222"})");
    QCOMPARE(AppInfo::value(QStringLiteral("APP_STORE_IDENTIFIER")), QStringLiteral("id222"));
    // Removal has to be noticed as well: the lookup goes back to the default and not to the id222
    // read before.
    QVERIFY(QFile::remove(AppInfo::infoFilePath()));
    QCOMPARE(AppInfo::value(QStringLiteral("APP_STORE_IDENTIFIER")),
             AppInfo::defaultValue(QStringLiteral("APP_STORE_IDENTIFIER")));
}

QTEST_GUILESS_MAIN(AppInfoTest)
#include "tst_AppInfo.moc"
