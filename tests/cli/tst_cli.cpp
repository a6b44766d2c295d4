// quelmark-cli end to end: the real binary, a temporary data folder and the stand-in server.

#include "StandInResponsesServer.h"
#include "checking/ResultToolCatalogue.h"
#include "platform/PrivateFileSecretStore.h"
#include "platform/SqlitePreferencesStore.h"
#include "settings/ServiceSettings.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sqlite3.h>
#include <sys/resource.h>

namespace {

// What one finished run of the CLI left behind. The exit code stays -1 if the program could not be
// started, a value that no test expects, so such a run fails the first comparison.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The model's structured answer travels as a string inside the response body, so the result is
// serialised first and then wrapped as ordinary answer text.
QByteArray checkAnswer(const nlohmann::ordered_json &result)
{
    return ResponsesBody::withText(QString::fromStdString(result.dump()));
}

// The correction shared by most tests. Put in braces of its own, as in {"issues", {teaIssue}}, it
// becomes an array with one element.
const nlohmann::ordered_json teaIssue
    = {{"original", "teh"}, {"replacement", "the"}, {"occurrence", 1}, {"type", "spelling"}, {"explanation", "Typo."}};

} // namespace

// Each call of cli() is a separate process, so commands of one test share only the files under
// `home` and the server in the test's own process. Both are made anew for each test and each data
// row, which lets the tests expect an empty history and count requests from zero.
class CliTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> home;
    // Answers are handed out in the order they were queued, so a test queues them before it starts
    // the command that will ask for them.
    std::unique_ptr<StandInResponsesServer> server;

    // Besides authorising requests, this is the text that cli() looks for in the output and
    // cleanup() looks for in the files. A test that saves a key on purpose has to use another one.
    static constexpr auto apiKey = "cli-test-key";
    // Runs in the CLI's process before it starts (limits for fault tests).
    std::function<void()> childSetup;

    // The CLI's environment: a temporary data and configuration folder, no desktop session, and
    // the key and the stand-in server, unless `serviceFromEnvironment` is false: then the CLI finds
    // the key, address and model only where the app's settings saved them (no D-Bus session: the
    // private file stands in for the secret store).
    void prepare(QProcess &process, const QProcessEnvironment &extra = {}, bool serviceFromEnvironment = true)
    {
        // Starts from the real environment, so that things such as the library path and locale
        // still work, and then replaces the folders the CLI would read or write.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", home->filePath("data"));
        env.insert("XDG_CONFIG_HOME", home->filePath("config"));
        env.insert("XDG_RUNTIME_DIR", home->filePath("runtime"));
        env.insert("XDG_CACHE_HOME", home->filePath("cache"));
        // Removed whatever the caller's shell has set. Otherwise a developer's own key or model
        // would reach the CLI, and a running session bus or display would change which secret
        // store it can ask.
        for (const char *name :
             {"OPENAI_API_KEY", "OPENAI_BASE_URL", "OPENAI_MODEL", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY"})
            env.remove(QString::fromLatin1(name));
        if (serviceFromEnvironment) {
            env.insert("OPENAI_API_KEY", apiKey);
            env.insert("OPENAI_BASE_URL", server->baseURL().toString());
        }
        // Inserted last, so a value given by a test wins over everything set above.
        env.insert(extra);
        process.setProcessEnvironment(env);
    }

    // Runs the CLI while the event loop keeps serving the stand-in server. Whatever it prints
    // never shows the key.
    Run cli(const QStringList &args, const QByteArray &input = {}, const QProcessEnvironment &extra = {},
            bool serviceFromEnvironment = true)
    {
        QProcess process;
        prepare(process, extra, serviceFromEnvironment);
        // The modifier runs in the child between fork and exec, so a limit set there affects the
        // CLI and not this test program.
        if (childSetup)
            process.setChildProcessModifier(childSetup);
        // Created before the start, so that a command which ends very quickly cannot finish
        // unnoticed.
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(QStringLiteral(QUELMARK_CLI_PATH), args);
        if (!process.waitForStarted())
            return {};
        process.write(input);
        // Closing the channel gives the CLI its end of input. Without it, a check that reads
        // standard input would wait until the time limit.
        process.closeWriteChannel();
        // Waits in the event loop. The server lives in this same thread, so a blocking
        // waitForFinished() here would keep it from answering while the CLI waits for that answer.
        if (!finished.wait(20000)) {
            process.kill();
            process.waitForFinished();
        }
        Run run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
        // QVERIFY returns without a value and so cannot be used in a function that returns a Run;
        // qFatal ends the whole test program instead. The output itself is not repeated in the
        // message.
        if (run.out.contains(apiKey) || run.err.contains(apiKey))
            qFatal("the CLI printed the API key");
        return run;
    }

    // Reads the entry through the CLI rather than from the database. If the id is missing the
    // result is a JSON null, whose "steps" are null as well and so match no expected steps.
    nlohmann::json storedEntry(const QString &id)
    {
        for (const auto &entry : nlohmann::json::parse(cli({"history", "--json"}).out.toStdString())) {
            if (QString::fromStdString(entry["id"].get<std::string>()) == id)
                return entry;
        }
        return nullptr;
    }

    // Checks a text and returns the new entry's stored JSON.
    nlohmann::ordered_json checked(const QString &text)
    {
        // The answer is fixed, so the text passed in should be "teh cat sat" for the issue and the
        // corrected text to fit it.
        server->enqueue(StandInAnswer::json(
            checkAnswer({{"language", "en"}, {"corrected", "the cat sat"}, {"issues", {teaIssue}}})));
        const Run run = cli({"check", "--json", text});
        // A failed run leaves nothing to parse and the parse below throws; the warning keeps the
        // reason visible in the log.
        if (run.exitCode != 0)
            qWarning() << run.err;
        // An ordered_json keeps the keys as the CLI printed them, which checkJsonIsTheStoredObject
        // relies on; a plain json would sort them by name.
        return nlohmann::ordered_json::parse(run.out.toStdString());
    }

private slots:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        // A new server also drops answers that an earlier test left in the queue, so
        // requests().at(0) is the first request of the current test.
        server = std::make_unique<StandInResponsesServer>();
    }

    // Whatever a test did, no file the CLI wrote (history, preferences, analytics, anything set
    // aside) holds the key.
    void cleanup()
    {
        // Hidden files have to be asked for, or a dot file holding the key would be passed over.
        QDirIterator files(home->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Names the file on failure and not its contents.
            QVERIFY2(!file.readAll().contains(apiKey), qPrintable(file.fileName()));
        }
    }

    void checkRecordsAndPrints()
    {
        server->enqueue(StandInAnswer::json(
            checkAnswer({{"language", "en"}, {"corrected", "the cat sat"}, {"issues", {teaIssue}}})));
        // The text comes through standard input, since the command has no text argument.
        const Run run = cli({"check"}, "teh cat sat\n");
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains("the cat sat"), qPrintable(run.out));
        QVERIFY(run.out.contains("[spelling] \"teh\" -> \"the\": Typo."));
        // Standard input is sent as read, trailing line break included.
        QCOMPARE(server->requests().at(0).json()["input"][0]["content"][0]["text"].get<std::string>(),
                 std::string("teh cat sat\n"));
        QCOMPARE(server->requests().at(0).header("Authorization"), QByteArray("Bearer cli-test-key"));

        // A second process reads the entry back, so it must have reached the file and not only the
        // memory of the first one.
        const Run history = cli({"history", "--json"});
        QCOMPARE(history.exitCode, 0);
        const auto entries = nlohmann::json::parse(history.out.toStdString());
        QCOMPARE(entries.size(), size_t(1));
        // The key is spelled "orjinal" in the stored format, and changing it would make entries
        // already saved unreadable under the new name.
        QCOMPARE(entries[0]["orjinal"].get<std::string>(), std::string("teh cat sat\n"));
        QCOMPARE(entries[0]["steps"][1]["process"].get<std::string>(), std::string("Spell Check"));
    }

    void checkUsesWhatTheSettingsSaved()
    {
        {
            // The inner block closes the preferences before the CLI opens the same file, so the
            // CLI finds what was saved and no connection of this process is still in its way.
            SqlitePreferencesStore preferences(home->filePath("data/Quelmark/Preferences.sqlite"));
            // Takes the place of the desktop's secret store when the settings are built. The key
            // is saved to the other store, whose folder is where the CLI looks for it.
            PrivateFileSecretStore secretStore(home->filePath("no-secret-store"));
            PrivateFileSecretStore privateFile(home->filePath("config/Quelmark"));
            ServiceSettings settings(preferences, secretStore, privateFile);
            bool saved = false;
            // A different key from apiKey. It shows which source the CLI used, and cleanup() would
            // fail if the saved file held apiKey.
            settings.saveKeyToPrivateFile(QStringLiteral("sk-saved-in-settings"), [&](const SecretStore::Result &r) {
                saved = r.status == SecretStore::Status::ok;
            });
            // The result arrives through a callback, possibly after the call has returned, so the
            // test lets the event loop run until it does.
            QTRY_VERIFY(saved);
            QVERIFY(settings.saveAddress(server->baseURL().toString()).has_value());
            QVERIFY(settings.saveModel(QStringLiteral("local-model")).has_value());
        }
        server->enqueue(StandInAnswer::json(
            checkAnswer({{"language", "en"}, {"corrected", "the cat sat"}, {"issues", {teaIssue}}})));
        // The last argument leaves the key and the address out of the environment. That the
        // request reaches the server at all shows the saved address was used.
        const Run run = cli({"check"}, "teh cat sat", {}, false);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(server->requests().size(), 1);
        QCOMPARE(server->requests().at(0).header("Authorization"), QByteArray("Bearer sk-saved-in-settings"));
        QVERIFY(server->requests().at(0).json()["model"] == "local-model");
        // cli() looks only for apiKey in the output, so the saved key needs its own two checks.
        QVERIFY(!run.err.contains("sk-saved-in-settings"));
        QVERIFY(!run.out.contains("sk-saved-in-settings"));
    }

    void checkJsonIsTheStoredObject()
    {
        const auto entry = checked("teh cat sat");
        std::vector<std::string> keys;
        for (const auto &item : entry.items())
            keys.push_back(item.key());
        // The order of the keys is part of the comparison, not just their names.
        QCOMPARE(keys, (std::vector<std::string>{"id", "orjinal", "corrected", "steps", "createdOn"}));
        const QString id = QString::fromStdString(entry["id"].get<std::string>());
        // Ids are written in upper case; toolAddsAStepToTheEntry passes one in lower case to show
        // that both find the entry.
        QCOMPARE(id, id.toUpper());
        QCOMPARE(entry["steps"][1]["issues"][0]["original"].get<std::string>(), std::string("teh"));
    }

    // The rows end with status 2, for a command that was given wrongly, as opposed to 1 for one
    // that was tried and failed. No answer is queued, since none of them may send a request.
    void checkFailureAndUsageExitCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("1001 characters") << QStringList{"check", QString(1001, 'a')} << 2 << "at most 1000"
                                         << QByteArray();
        // Includes a no-break space and a line separator: these also count as blank, not only the
        // ASCII spaces.
        QTest::newRow("blank argument") << QStringList{"check", " \n\t\u00a0\u2028 "} << 2 << "nothing to check"
                                        << QByteArray();
        QTest::newRow("blank standard input")
            << QStringList{"check"} << 2 << "nothing to check" << QByteArray("\r\n  \n");
        // The argument "-" stands for standard input, which is closed at once here.
        QTest::newRow("empty standard input") << QStringList{"check", "-"} << 2 << "nothing to check" << QByteArray();
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "unknown command" << QByteArray();
        QTest::newRow("unknown option") << QStringList{"check", "--fast", "x"} << 2 << "unknown option" << QByteArray();
        // The history is empty, so no entry has this id. The message is about the tool all the
        // same, which shows that the arguments are checked before the entry is looked up; the rows
        // below rely on the same order.
        QTest::newRow("unknown tool") << QStringList{"tool", "00000000-0000-0000-0000-000000000000", "poem"} << 2
                                      << "unknown tool" << QByteArray();
        // The message has to list the languages that are offered, so one of them is looked for
        // instead of the rejected name.
        QTest::newRow("language not offered")
            << QStringList{"tool", "00000000-0000-0000-0000-000000000000", "translator", "--language", "Klingon"} << 2
            << "German (Germany)" << QByteArray();
        QTest::newRow("tool without its option")
            << QStringList{"tool", "00000000-0000-0000-0000-000000000000", "changeTone"} << 2 << "needs --tone"
            << QByteArray();
        QTest::newRow("tool of the window only") << QStringList{"tool", "00000000-0000-0000-0000-000000000000", "copy"}
                                                 << 2 << "unknown tool 'copy'" << QByteArray();
        // An option that belongs to another tool does not count as the one this tool needs, so the
        // missing one is named.
        QTest::newRow("option of another tool")
            << QStringList{"tool", "00000000-0000-0000-0000-000000000000", "translator", "--tone", "Humorous"} << 2
            << "translator needs --language" << QByteArray();
        QTest::newRow("option for a tool without")
            << QStringList{"tool", "00000000-0000-0000-0000-000000000000", "summarize", "--style", "Poetic"} << 2
            << "summarize takes no --style" << QByteArray();
        // changeTone would accept the first option alone; it is the second that makes the command
        // wrong.
        QTest::newRow("two options") << QStringList{"tool",       "00000000-0000-0000-0000-000000000000",
                                                    "changeTone", "--tone",
                                                    "Humorous",   "--style",
                                                    "Poetic"}
                                     << 2 << "give at most one of --language, --style and --tone" << QByteArray();
        // Decisions are one letter for each issue. 'x' is neither of the two letters, and this too
        // is found before the entry is looked up.
        QTest::newRow("bad decisions") << QStringList{"review", "00000000-0000-0000-0000-000000000000", "ax"} << 2
                                       << "string of 'a' and 'r'" << QByteArray();
        // Here the arguments are in order, so the lookup itself is what fails. That still counts
        // as wrong usage, with status 2.
        QTest::newRow("no such entry") << QStringList{"review", "00000000-0000-0000-0000-000000000000", "all"} << 2
                                       << "no history entry" << QByteArray();
    }
    void checkFailureAndUsageExitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(QByteArray, input);
        const Run run = cli(args, input);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(server->requests().size(), 0);
    }

    void exactlyThousandCharactersAreChecked()
    {
        // 1000 user-perceived characters, each of several code units.
        QString text;
        // Gives 2000 code units, twice the limit if units were counted. Together with the row of
        // 1001 characters above, this fixes the limit from both sides.
        for (int i = 0; i < 1000; ++i)
            text += QStringLiteral("e\u0301");
        // The empty list needs json::array(); empty braces would not give an array.
        server->enqueue(StandInAnswer::json(
            checkAnswer({{"language", "fr"}, {"corrected", "ok"}, {"issues", nlohmann::json::array()}})));
        QCOMPARE(cli({"check", text}).exitCode, 0);
    }

    void checkThatGetsNoAnswerExitsOne()
    {
        // The first failure is tried again, which uses up the second answer. The message names the
        // status of the last attempt, 503.
        server->enqueue(StandInAnswer::status(500));
        server->enqueue(StandInAnswer::status(503));
        const Run run = cli({"check", "text"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Error: OpenAI server error (status 503)."), qPrintable(run.err));
        QVERIFY(!run.err.contains("cli-test-key"));
        // A check without an answer must leave no entry behind, not even one with just the text.
        QCOMPARE(cli({"history", "--json"}).out.trimmed(), QStringLiteral("[]"));
    }

    void toolAddsAStepToTheEntry()
    {
        const auto entry = checked("teh cat sat");
        const QString id = QString::fromStdString(entry["id"].get<std::string>());

        // The translator is answered in plain text, unlike a check, whose answer is JSON inside
        // the text.
        server->enqueue(StandInAnswer::json(ResponsesBody::withText("Die Katze sa\u00DF")));
        const Run run = cli({"tool", id.toLower(), "translator", "--language", "German (Germany)", "--json"});
        QCOMPARE(run.exitCode, 0);
        const auto updated = nlohmann::json::parse(run.out.toStdString());
        // The first two steps come from the check, so the tool's step is the third, at index 2.
        QCOMPARE(updated["steps"].size(), size_t(3));
        QCOMPARE(updated["steps"][2]["process"].get<std::string>(), std::string("Translate"));
        QCOMPARE(updated["steps"][2]["subProcess"].get<std::string>(), std::string("German (Germany)"));
        // The tool works on the entry's last step.
        QCOMPARE(server->requests().last().json()["input"][0]["content"][0]["text"].get<std::string>(),
                 std::string("the cat sat"));

        server->enqueue(StandInAnswer::json(ResponsesBody::withText("\"Neutral and calm.\"")));
        // Run on the same entry after the translation, so three steps are already there and an
        // added one would show as a fourth.
        const Run analysis = cli({"tool", id, "sentimentAnalysis"});
        QCOMPARE(analysis.exitCode, 0);
        QVERIFY2(analysis.out.contains("Neutral and calm."), qPrintable(analysis.out));
        const auto history = nlohmann::json::parse(cli({"history", "--json"}).out.toStdString());
        QCOMPARE(history[0]["steps"].size(), size_t(3)); // an analysis adds no step
    }

    // A plain answer is printed while it streams in (the rest of the stream is still on its way)
    // and ends as the step that is recorded.
    void toolPrintsAPlainAnswerAsItArrives()
    {
        const auto entry = checked("teh cat sat");
        const QString id = QString::fromStdString(entry["id"].get<std::string>());
        ResponsesEvents first;
        first.created().delta("\"Die ");
        // Copying the first part and adding to it makes the whole stream start with the same
        // bytes. Cutting those off below leaves exactly the remainder, as it would have followed
        // in one unbroken stream.
        ResponsesEvents rest = first;
        rest.delta("Katze\"").completed();
        server->enqueue(StandInAnswer::eventStreamInParts(
            {first.toBytes(), rest.toBytes().sliced(first.toBytes().size())}, std::chrono::milliseconds(3000)));

        // Uses its own process, because cli() returns only when the command has ended and the
        // output has to be looked at before that.
        QProcess process;
        prepare(process, {}, true);
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(QStringLiteral(QUELMARK_CLI_PATH), {"tool", id, "translator", "--language", "German (Germany)"});
        process.closeWriteChannel();
        QByteArray out;
        // Polls while the event loop runs, since the server can send its parts only then. The
        // output is collected in `out`, because each read takes away what it returns.
        QVERIFY(QTest::qWaitFor(
            [&] {
                out += process.readAllStandardOutput();
                return out.contains("Die ");
            },
            10000));
        QCOMPARE(process.state(), QProcess::Running); // the answer's end has not been sent yet
        // The heading is there and the opening quotation mark is already gone, although the
        // closing one has not arrived. Output that waited for the whole answer would show nothing
        // yet.
        QCOMPARE(out, QByteArray("Translate - German (Germany):\nDie "));
        QVERIFY(finished.wait(20000));
        out += process.readAllStandardOutput();
        QCOMPARE(process.exitCode(), 0);
        // The closing quotation mark is dropped and a line break added. What was printed earlier
        // stays in place and is not printed a second time.
        QCOMPARE(out, QByteArray("Translate - German (Germany):\nDie Katze\n"));
        QCOMPARE(storedEntry(id)["steps"][2]["text"].get<std::string>(), std::string("Die Katze"));
    }

    // A command that never speaks leaves the speech engines alone: loading them talks to the
    // speech and audio servers, which write their own complaints to standard error.
    void toolDoesNotStartSpeech()
    {
        const auto entry = checked("teh cat sat");
        const QString id = QString::fromStdString(entry["id"].get<std::string>());
        // summarize is answered in the JSON form of a check, not in plain text as the translator
        // is.
        server->enqueue(StandInAnswer::json(
            checkAnswer({{"language", "en"}, {"corrected", "A cat sat."}, {"issues", nlohmann::json::array()}})));
        QProcessEnvironment pluginLog;
        // Makes Qt write each plug-in it looks for to standard error, where the folder name of the
        // speech engines would show up. The listing of voices at the end confirms that this log
        // would reveal them.
        pluginLog.insert("QT_DEBUG_PLUGINS", "1");
        const Run run = cli({"tool", id, "summarize"}, {}, pluginLog);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(!run.err.contains("texttospeech"), qPrintable(run.err));
        // The plug-in log does name the engines when a command needs them.
        QVERIFY(cli({"speak", "--voices"}, {}, pluginLog).err.contains("texttospeech"));
    }

    // Killed at any moment of a tool run or a review, the entry keeps the steps it had or those
    // the command wrote, never anything in between, and the file is never set aside as damaged.
    void killedToolOrReviewLeavesOldOrNewEntry_data()
    {
        QTest::addColumn<QStringList>("command"); // "ID" stands for the entry's id
        QTest::newRow("tool") << QStringList{"tool", "ID", "rewrite"};
        QTest::newRow("review") << QStringList{"review", "ID", "all"};
    }
    void killedToolOrReviewLeavesOldOrNewEntry()
    {
        QFETCH(QStringList, command);
        // Accepting both issues gives "the cat sat on the mat", without the capital letter and the
        // full stop of the corrected text. A review therefore changes the stored step, which the
        // comparison of `after` and `before` below needs.
        const nlohmann::ordered_json answer
            = {{"language", "en"},
               {"corrected", "The cat sat on the mat."}, // differs from the reviewed text
               {"issues",
                {teaIssue,
                 {{"original", "teh"},
                  {"replacement", "the"},
                  {"occurrence", 2},
                  {"type", "spelling"},
                  {"explanation", "Typo."}}}}};
        const QString text = QStringLiteral("teh cat sat on teh mat");
        // Every request, check or tool, gets this answer, so one left over by a killed run does no harm.
        const auto freshEntry = [&] {
            server->enqueue(StandInAnswer::json(checkAnswer(answer)));
            // One answer is for the check and the other for a tool run that follows. A review asks
            // nothing and leaves the second in the queue.
            server->enqueue(StandInAnswer::json(checkAnswer(answer)));
            const Run run = cli({"check", "--json", text});
            return QString::fromStdString(nlohmann::json::parse(run.out.toStdString())["id"].get<std::string>());
        };
        const auto withId = [&](const QString &id) {
            // Works on a copy, so the placeholder "ID" at index 1 is still there for the next
            // round.
            QStringList args = command;
            args.replace(1, id);
            return args;
        };

        // One undisturbed run gives the steps before and after, and how long a run takes.
        const QString firstId = freshEntry();
        // Also serves for the later entries: they come from the same text and answer, and their
        // steps are compared with these as a whole.
        const nlohmann::json before = storedEntry(firstId)["steps"];
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(cli(withId(firstId)).exitCode, 0);
        // Includes the start of the process, so the delays taken from it also cover the time
        // before the command does any work.
        const qint64 runTime = clock.elapsed();
        const nlohmann::json after = storedEntry(firstId)["steps"];
        QVERIFY(after != before);

        const int rounds = 10;
        int killedBeforeTheEnd = 0;
        for (int round = 0; round < rounds; ++round) {
            const QString id = freshEntry();
            QProcess process;
            prepare(process);
            process.start(QStringLiteral(QUELMARK_CLI_PATH), withId(id));
            QVERIFY(process.waitForStarted());
            // Spreads the kills over the run: if it took 200 ms, the rounds wait 0, 20, 40 and so
            // on up to 180 ms. Waiting in the event loop also lets the server answer in the
            // meantime.
            QTest::qWait(int(runTime * round / rounds));
            // A run can be quicker than the measured one and already be over. It is then not
            // killed, and its steps must simply be the new ones.
            if (process.state() == QProcess::Running) {
                ++killedBeforeTheEnd;
                process.kill(); // SIGKILL: no chance to finish anything
                QVERIFY(process.waitForFinished(20000));
            }

            // Reading the entry starts the CLI once more on the file the killed process left, so
            // it also tests that the file can be opened and recovered.
            const nlohmann::json steps = storedEntry(id)["steps"];
            QVERIFY2(steps == before || steps == after, steps.dump().c_str());
        }
        // If no run was caught while still going, the rounds would have tested nothing.
        QVERIFY(killedBeforeTheEnd > 0);
        QVERIFY(
            QDir(home->filePath("data/Quelmark")).entryList({"Preferences.sqlite.damaged-*"}, QDir::Files).isEmpty());
    }

    // --offline checks spelling on this computer even with a key: nothing is sent, and the entry's
    // check step says Offline; a language without a dictionary names the package to install.
    void offlineCheckSendsNothing()
    {
        // The key and the server address are in the environment as usual, so it is the option
        // alone that keeps the request from being sent.
        const Run run = cli({"check", "--offline", "--json", "teh cat sat"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(server->requests().isEmpty());
        const auto entry = nlohmann::json::parse(run.out.toStdString());
        QCOMPARE(entry["steps"][1]["subProcess"].get<std::string>(), std::string("Offline"));
        QCOMPARE(entry["steps"][1]["issues"][0]["original"].get<std::string>(), std::string("teh"));
        QCOMPARE(entry["corrected"].get<std::string>(), std::string("the cat sat"));

        const Run missing = cli({"check", "--offline", "--language", "xx", "teh cat sat"});
        // Status 1, not 2: the command is well formed, but this computer cannot carry it out.
        QCOMPARE(missing.exitCode, 1);
        QVERIFY2(missing.err.contains("dictionary"), qPrintable(missing.err));
        QVERIFY(server->requests().isEmpty());
    }

    // A full disk: the check says the history could not be written and fails; what was saved
    // before stays, nothing is moved aside, and once writing works again checks are saved.
    void aFullDiskIsSaidAndLosesNothingSavedBefore()
    {
        const std::string firstId = checked("teh cat sat")["id"].get<std::string>();
        childSetup = [] {
            // Stands in for a full disk. A process under this limit cannot write to a file beyond
            // its first 1024 bytes, so storing the entry fails while reading still works.
            const rlimit oneKilobyte{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &oneKilobyte);
        };
        // The check itself gets its answer; only saving the result goes wrong. The command must
        // still end with a failure status.
        server->enqueue(StandInAnswer::json(
            checkAnswer({{"language", "en"}, {"corrected", "the cat sat"}, {"issues", {teaIssue}}})));
        const Run full = cli({"check", "teh cat sat"});
        // Cleared right after the one run, since init() does not reset it and the calls below have
        // to be able to write.
        childSetup = {};
        QCOMPARE(full.exitCode, 1);
        QVERIFY2(full.err.contains("could not be written"), qPrintable(full.err));

        auto stored = nlohmann::json::parse(cli({"history", "--json"}).out.toStdString());
        QCOMPARE(stored.size(), size_t(1));
        QCOMPARE(stored[0]["id"].get<std::string>(), firstId);
        QVERIFY(
            QDir(home->filePath("data/Quelmark")).entryList({"Preferences.sqlite.damaged-*"}, QDir::Files).isEmpty());

        // Two entries afterwards: the one from the start and this one. The failed check adds
        // nothing later.
        checked("teh cat sat");
        stored = nlohmann::json::parse(cli({"history", "--json"}).out.toStdString());
        QCOMPARE(stored.size(), size_t(2));
    }

    // Another program holds the file's write lock past the wait: the check says so and fails,
    // and the entry saved before stays.
    void aLockHeldPastTheWaitIsSaid()
    {
        const std::string firstId = checked("teh cat sat")["id"].get<std::string>();
        // A connection of the test's own, which plays the other program.
        sqlite3 *other = nullptr;
        QCOMPARE(
            sqlite3_open(QFile::encodeName(home->filePath("data/Quelmark/Preferences.sqlite")).constData(), &other),
            SQLITE_OK);
        // EXCLUSIVE takes the lock at once, whereas a plain BEGIN would take none until its first
        // statement.
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        server->enqueue(StandInAnswer::json(
            checkAnswer({{"language", "en"}, {"corrected", "the cat sat"}, {"issues", {teaIssue}}})));
        const Run held = cli({"check", "teh cat sat"});
        // Released only after the command has ended, so the lock outlasts any wait the CLI makes.
        // It has to be gone before the history is read below.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(held.exitCode, 1);
        QVERIFY2(held.err.contains("could not be written"), qPrintable(held.err));

        const auto stored = nlohmann::json::parse(cli({"history", "--json"}).out.toStdString());
        QCOMPARE(stored.size(), size_t(1));
        QCOMPARE(stored[0]["id"].get<std::string>(), firstId);
    }

    void reviewAppliesDecisionsAndStores()
    {
        server->enqueue(StandInAnswer::json(checkAnswer({{"language", "en"},
                                                         {"corrected", "the cat sat on the mat"},
                                                         {"issues",
                                                          {teaIssue,
                                                           {{"original", "teh"},
                                                            {"replacement", "the"},
                                                            {"occurrence", 2},
                                                            {"type", "spelling"},
                                                            {"explanation", "Typo."}}}}})));
        const Run check = cli({"check", "--json", "teh cat sat on teh mat"});
        QCOMPARE(check.exitCode, 0);
        const QString id
            = QString::fromStdString(nlohmann::json::parse(check.out.toStdString())["id"].get<std::string>());

        // One letter for two issues leaves the second undecided. The command refuses to store a
        // partial review, and the next one still finds both issues open.
        const Run partial = cli({"review", id, "r"});
        QCOMPARE(partial.exitCode, 1);
        QVERIFY(partial.err.contains("still open"));

        // Rejects the first issue and accepts the second, so the first "teh" stays in the text.
        const Run run = cli({"review", id, "ra", "--json"});
        QCOMPARE(run.exitCode, 0);
        const auto updated = nlohmann::json::parse(run.out.toStdString());
        QCOMPARE(updated["steps"][1]["text"].get<std::string>(), std::string("teh cat sat on the mat"));
        // Only the accepted issue is kept with the step. It still has occurrence 2, counted in the
        // text that was checked, though it is now the only one.
        QCOMPARE(updated["steps"][1]["issues"].size(), size_t(1));
        QCOMPARE(updated["steps"][1]["issues"][0]["occurrence"].get<int>(), 2);
    }

    // An entry whose stored bytes are damaged (what the history shows of it is intact): `tool`
    // and `review` refuse it with a plain message and a failure status, send nothing, and leave
    // its bytes as they were.
    void aDamagedEntryIsRefusedAndKept_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("tool") << "tool";
        QTest::newRow("review") << "review";
    }
    void aDamagedEntryIsRefusedAndKept()
    {
        QFETCH(QString, command);
        const QString id = QString::fromStdString(checked("teh cat sat")["id"].get<std::string>());
        const QString file = home->filePath("data/Quelmark/Preferences.sqlite");
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        // A failed QCOMPARE returns from this lambda only and the test goes on, so the size of the
        // cut blob is checked separately below.
        const auto exec
            = [&](const char *sql) { QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK); };
        const auto storedBytes = [&] {
            sqlite3_stmt *query = nullptr;
            sqlite3_prepare_v2(db, "SELECT blob FROM list_element", -1, &query, nullptr);
            QByteArray bytes;
            // The bytes are copied while the statement stands on the row, because the memory
            // SQLite returns is no longer valid after the statement is finalised.
            if (sqlite3_step(query) == SQLITE_ROW)
                bytes = QByteArray(static_cast<const char *>(sqlite3_column_blob(query, 0)),
                                   sqlite3_column_bytes(query, 0));
            sqlite3_finalize(query);
            return bytes;
        };
        // Cuts the stored object to its first 40 bytes. The companion values are copied aside
        // first and put back afterwards, so that only the blob differs from what the CLI wrote,
        // whatever the first update does to them. The table is temporary and belongs to this
        // connection, so the CLI does not see it.
        exec("CREATE TEMP TABLE kept AS SELECT id, companion FROM list_element;"
             "UPDATE list_element SET blob = substr(blob, 1, 40);"
             "UPDATE list_element SET companion = (SELECT companion FROM kept WHERE kept.id = list_element.id);");
        const QByteArray damaged = storedBytes();
        // Shows that the cut took effect and that there were at least 40 bytes to keep.
        QCOMPARE(damaged.size(), 40);

        // The check that made the entry has already sent a request, so the count is compared with
        // this number and not with zero.
        const qsizetype requests = server->requests().size();
        // Stays unused if the command refuses the entry. With an answer waiting, a tool that went
        // ahead would succeed and fail the status check below.
        server->enqueue(StandInAnswer::json(
            checkAnswer({{"language", "en"}, {"corrected", "Short."}, {"issues", nlohmann::json::array()}})));
        const Run run
            = cli(command == "tool" ? QStringList{"tool", id, "summarize"} : QStringList{"review", id, "all"});
        QCOMPARE(run.exitCode, 1);
        // The whole of standard error is compared, so a second message or a parser's own wording
        // would fail too.
        QCOMPARE(
            run.err,
            QStringLiteral("quelmark-cli %1: the history entry '%2' could not be read; it is kept as it was stored "
                           "and nothing was changed\n")
                .arg(command, id));
        QCOMPARE(server->requests().size(), requests);
        QCOMPARE(storedBytes(), damaged);

        // The history lists it as damaged, and leaves it out of the stored objects.
        const Run listed = cli({"history"});
        QCOMPARE(listed.exitCode, 0);
        QVERIFY2(listed.out.startsWith(id + "  ")
                     && listed.out.contains("  could not be read (kept as stored)  the cat sat"),
                 qPrintable(listed.out));
        // Leaving an entry out is not a failure: the status is 0, standard output stays valid
        // JSON, and the notice goes to standard error where it cannot disturb a program reading
        // the list.
        const Run json = cli({"history", "--json"});
        QCOMPARE(json.exitCode, 0);
        QCOMPARE(json.out, QStringLiteral("[]\n"));
        QCOMPARE(json.err,
                 QStringLiteral("quelmark-cli history: the entry '%1' could not be read; it is left out and kept "
                                "as it was stored\n")
                     .arg(id));
        // Listing must not write either, for example to repair or drop the entry.
        QCOMPARE(storedBytes(), damaged);
        sqlite3_close(db);
    }

    // `history --search` lists what the history screen's search finds: the same rows as
    // `history`, only those holding every word, in the same order; also as JSON.
    void historySearchListsTheMatchesAsHistoryDoes()
    {
        // The answer repeats the text without issues, so each entry holds exactly the words given
        // here.
        const auto check = [&](const QString &text) {
            server->enqueue(StandInAnswer::json(checkAnswer(
                {{"language", "en"}, {"corrected", text.toStdString()}, {"issues", nlohmann::json::array()}})));
            const Run run = cli({"check", "--json", text});
            return QString::fromStdString(nlohmann::json::parse(run.out.toStdString())["id"].get<std::string>());
        };
        const QString cat = check("a cat on the mat");
        const QString dog = check("a dog in the fog");
        const QString cats = check("Çatı and cats");
        // One line for each entry. These lines are the reference for the searches below, whose
        // rows must equal them character by character.
        QStringList listed = cli({"history"}).out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(listed.size(), 3);
        // Picks the reference rows by id, in the order the ids are given. An id that is not listed
        // gives an empty line, which no search result would match.
        const auto rowsOf = [&](const QStringList &ids) {
            QString rows;
            for (const QString &id : ids)
                rows += listed.filter(QRegularExpression("^" + id)).value(0) + '\n';
            return ids.isEmpty() ? QString() : rows;
        };

        // The newer entry comes first, as in the full history.
        QCOMPARE(cli({"history", "--search", "cat"}).out, rowsOf({cats, cat})); // "Çatı" starts like "cat"
        // All the words must occur: "the" is also in the cat entry, but "fog" is not. Separate
        // arguments and one quoted argument, as on the next line, mean the same search.
        QCOMPARE(cli({"history", "--search", "the", "fog"}).out, rowsOf({dog}));
        QCOMPARE(cli({"history", "--search", "the fog"}).out, rowsOf({dog}));
        // The quotation marks, the star and the words OR and NOT belong to the search syntax of a
        // full-text index. Here they are ordinary words to find, and as no entry has an "or" or a
        // "not", nothing is listed.
        QCOMPARE(cli({"history", "--search", "\"a*\"", "OR", "NOT", "cat"}).out, rowsOf({}));
        QCOMPARE(cli({"history", "--search", "MAT"}).out, rowsOf({cat}));
        const auto json = nlohmann::json::parse(cli({"history", "--json", "--search", "cat"}).out.toStdString());
        QCOMPARE(json.size(), 2);
        QCOMPARE(QString::fromStdString(json[0]["id"].get<std::string>()), cats);

        // An empty search is wrong usage with status 2, rather than a list of everything or of
        // nothing.
        const Run blank = cli({"history", "--search", " "});
        QCOMPARE(blank.exitCode, 2);
        QVERIFY2(blank.err.contains("--search needs the words"), qPrintable(blank.err));
    }

    void helpForEveryCommand_data()
    {
        QTest::addColumn<QString>("command");
        // A command missing from this list would not be tested, so a new one has to be added by
        // hand.
        for (const char *command : {"check", "history", "tool", "review", "speak"})
            QTest::newRow(command) << QString::fromLatin1(command);
    }
    void helpForEveryCommand()
    {
        QFETCH(QString, command);
        const Run run = cli({command, "--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("Usage: quelmark-cli " + command));
    }

    // The tool command offers what the result screen offers: every tool that asks the model, under
    // its name, with the option that picks its language, style or tone.
    void toolHelpNamesEveryToolThatAsksTheModel()
    {
        const Run run = cli({"tool", "--help"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith(
                     "Usage: quelmark-cli tool ENTRY_ID TOOL [--language L | --style S | --tone T] [--json]\n"),
                 qPrintable(run.out));
        // Goes through the catalogue instead of a fixed list, so a tool added there is checked
        // without a change here.
        for (const ResultTool &tool : ResultToolCatalogue::tools()) {
            const QString key = tool.optionKey();
            // A tool with an option is looked for together with it, such as "translator
            // --language", so a help text that names the tool but not its option fails.
            const QString named = key.isEmpty() ? tool.id : QStringLiteral("%1 --%2 ").arg(tool.id, key);
            // The word boundaries keep an id from being found inside a longer word, and escaping
            // keeps characters in it from acting as a pattern.
            const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(named.trimmed())));
            // Compares in both directions: a tool that asks the model must be named, and one that
            // does not, such as copy, must be absent.
            QVERIFY2(run.out.contains(word) == tool.needsModel(), qPrintable(tool.id));
        }
    }

    // Without a desktop session (no D-Bus, no display), a command that sends no request, or finds
    // the key in the environment, asks no secret store and so prints nothing about one.
    void commandsWithoutNeedAskNoSecretStore_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("keyInEnvironment");
        QTest::addColumn<int>("exitCode");
        // Compared as a whole and not searched for a phrase, so any complaint about a secret store
        // fails the row, whatever its wording.
        QTest::addColumn<QString>("expectedErr"); // the whole of standard error
        const QString noEntry = QStringLiteral("00000000-0000-0000-0000-000000000000");
        QTest::newRow("help") << QStringList{"--help"} << false << 0 << QString();
        for (const char *command : {"check", "tool", "review"})
            QTest::newRow(qPrintable(QStringLiteral("%1 --help").arg(QLatin1String(command))))
                << QStringList{QString::fromLatin1(command), "--help"} << false << 0 << QString();
        // The history is empty, so the only output is the message about the missing entry.
        QTest::newRow("review")
            << QStringList{"review", noEntry, "all"} << false << 2
            << QStringLiteral("quelmark-cli review: no history entry with the id '%1'\n").arg(noEntry);
        // The language is given, so the result does not depend on the locale of the computer the
        // test runs on. Without a key the check still succeeds.
        QTest::newRow("check on this computer")
            << QStringList{"check", "--offline", "--language", "en", "teh cat"} << false << 0 << QString();
        QTest::newRow("check with the key in the environment")
            << QStringList{"check", "teh cat sat"} << true << 0 << QString();
    }
    void commandsWithoutNeedAskNoSecretStore()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, keyInEnvironment);
        QFETCH(int, exitCode);
        QFETCH(QString, expectedErr);
        // Queued for each row, but only the check with the key in the environment uses it.
        server->enqueue(StandInAnswer::json(
            checkAnswer({{"language", "en"}, {"corrected", "the cat sat"}, {"issues", {teaIssue}}})));
        const Run run = cli(args, {}, {}, keyInEnvironment);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.err, expectedErr);
    }
};

// The event loop of this QCoreApplication carries both the server's connections and the signals of
// the child processes, and it needs no display.
QTEST_GUILESS_MAIN(CliTest)
#include "tst_cli.moc"
