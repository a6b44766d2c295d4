// A real editor against the real server: Debian's Neovim, headless, with its built-in client.

#include "StandInResponsesServer.h"
#include "lsp/ProseExtraction.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using json = nlohmann::json;

class LspNeovimTest : public QObject {
    Q_OBJECT

private slots:
    void editorChecksFixesAndWrites_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("fileType");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<int>("checkLine");
        QTest::newRow("plain text") << "notes.txt"
                                    << "plaintext" << QByteArray("This sentense has a mistake.\n\nShe go home.\n")
                                    << QByteArray("This sentence has a mistake.\n\nShe went home.\n") << 2;
        QTest::newRow("markdown with code")
            << "notes.md"
            << "" << QByteArray("# Notes\n\nThis sentense has a mistake.\n\n```\nteh code blok\n```\n\nShe go home.\n")
            << QByteArray("# Notes\n\nThis sentence has a mistake.\n\n```\nteh code blok\n```\n\nShe went home.\n")
            << 8;
    }
    void editorChecksFixesAndWrites()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, fileType);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, written);
        QFETCH(int, checkLine);
        if (QStandardPaths::findExecutable(QStringLiteral("nvim")).isEmpty())
            QFAIL("Neovim is not installed (scripts/install-deps installs it)");
        if (fileType.isEmpty()
            && ProseExtraction::documentKind(QStringLiteral("markdown"), {})
                == ProseExtraction::DocumentKind::Unsupported)
            QSKIP("Markdown is not read as prose yet");

        QTemporaryDir home;
        StandInResponsesServer service;
        const json issue = {{"original", "go"},
                            {"replacement", "went"},
                            {"occurrence", 1},
                            {"type", "grammar"},
                            {"explanation", "Past tense."}};
        const json answer = {{"language", "en"}, {"corrected", "She went home."}, {"issues", {issue}}};
        service.enqueue(StandInAnswer::json(ResponsesBody::withText(QString::fromStdString(answer.dump()))));

        const QString notes = home.filePath(fileName);
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *folder : {"DATA", "CONFIG", "CACHE", "STATE"})
            env.insert(QStringLiteral("XDG_%1_HOME").arg(QLatin1String(folder)), home.filePath(QLatin1String(folder)));
        env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        for (const char *name : {"OPENAI_MODEL", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY"})
            env.remove(QString::fromLatin1(name));
        env.insert("OPENAI_API_KEY", "neovim-test-key");
        env.insert("OPENAI_BASE_URL", service.baseURL().toString());
        env.insert("QUELMARK_CLI", QStringLiteral(QUELMARK_CLI_PATH));
        env.insert("NOTES_FILE", notes);
        env.insert("REPORT_FILE", home.filePath("report.json"));
        env.insert("FIX_WORD", "sentense");
        env.insert("FIX_TO", "sentence");
        env.insert("CHECK_LINE", QString::number(checkLine));
        env.insert("FILETYPE", fileType);

        QProcess neovim;
        neovim.setProcessEnvironment(env);
        const QString script = QStringLiteral("luafile ") + QStringLiteral(NEOVIM_SESSION_SCRIPT);
        neovim.start(QStringLiteral("nvim"), {"--headless", "--clean", "-n", "-c", script});
        QVERIFY(neovim.waitForStarted());
        QElapsedTimer timer;
        timer.start();
        // The stand-in service answers on this event loop meanwhile.
        while (neovim.state() != QProcess::NotRunning && timer.elapsed() < 240000)
            QTest::qWait(20);
        if (neovim.state() != QProcess::NotRunning) {
            neovim.kill();
            neovim.waitForFinished();
            QFAIL("Neovim did not finish");
        }

        QFile reportFile(home.filePath("report.json"));
        QVERIFY2(reportFile.open(QIODevice::ReadOnly), neovim.readAllStandardError().constData());
        const json report = json::parse(reportFile.readAll().toStdString());
        QVERIFY2(report["errors"].empty(), report.dump().c_str());
        // Only the prose was diagnosed: nothing in the code block.
        for (const json &diagnostic : report["diagnostics"])
            QVERIFY2(diagnostic["message"].get<std::string>().find("blok") == std::string::npos, report.dump().c_str());
        QVERIFY2(report["diagnostics"].size() == 1, report.dump().c_str());
        QVERIFY2(report["model"].size() == 1 && report["model"][0]["message"] == "Past tense.", report.dump().c_str());
        // The paragraph alone went to the model.
        QCOMPARE(service.requests().size(), 1);
        QVERIFY(service.requests().at(0).body.contains("She go home."));

        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), written);
    }
};

QTEST_GUILESS_MAIN(LspNeovimTest)
#include "tst_lsp_neovim.moc"
