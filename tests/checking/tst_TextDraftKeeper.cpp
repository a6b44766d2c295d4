#include "CheckFlowFixture.h"
#include "TemporaryPreferences.h"

#include "text/Graphemes.h"
#include "checking/MainViewModel.h"
#include "checking/TextDraftKeeper.h"

#include <QTest>

// The text being written outlives the window: a keeper on a real preferences file, restarted by
// reopening the file as the next start of the app would.
class TextDraftKeeperTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TemporaryPreferences> files;
    std::unique_ptr<ResultHistoryManager> history;
    StandInResponsesServer server;
    QNetworkAccessManager session;
    OpenAIService service{QStringLiteral("test-key"), &session, server.baseURL()};

    // One run of the app: a view model and its keeper on the preferences as they are now.
    struct Run {
        MainViewModel viewModel;
        TextDraftKeeper keeper;
        Run(OpenAIService &service, ResultHistoryManager &history, PreferencesStore &store)
            : viewModel(service, history, store)
            , keeper(viewModel, store)
        {
        }
    };
    std::unique_ptr<Run> start()
    {
        history = std::make_unique<ResultHistoryManager>(store());
        return std::make_unique<Run>(service, *history, store());
    }
    std::unique_ptr<Run> restart(std::unique_ptr<Run> run)
    {
        run.reset(); // the window closes right after the last keystroke
        history.reset();
        files->reopen();
        return start();
    }
    SqlitePreferencesStore &store() { return *files->store; }

private slots:
    void init() { files = std::make_unique<TemporaryPreferences>(); }
    void cleanup()
    {
        history.reset();
        files.reset();
    }

    void textIsRestoredExactlyAtTheNextStart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a sentence") << QStringLiteral("Their going to the park.");
        QTest::newRow("lines and spaces kept as typed") << QStringLiteral("  first\r\nsecond\n\n  ");
        QTest::newRow("emoji and accents")
            << QStringLiteral("cafe\u0301 \U0001F468\u200D\U0001F469\u200D\U0001F467 \u00e7\u0131");
    }
    void textIsRestoredExactlyAtTheNextStart()
    {
        QFETCH(QString, text);
        auto run = start();
        QCOMPARE(run->viewModel.text(), QString());
        run->viewModel.setText(text);
        run = restart(std::move(run));
        QCOMPARE(run->viewModel.text(), text);
        QCOMPARE(run->viewModel.textCount(), int(Graphemes::count(text)));
    }

    void aPauseInTypingWritesWithoutWaitingForTheClose()
    {
        auto run = start();
        for (const QString &typed : {QStringLiteral("H"), QStringLiteral("He"), QStringLiteral("Hello")})
            run->viewModel.setText(typed);
        QCOMPARE(store().blobList(TextDraftKeeper::draftKey), std::nullopt); // not at every keystroke
        QTRY_COMPARE_WITH_TIMEOUT(store().blobList(TextDraftKeeper::draftKey),
                                  std::optional<QList<QByteArray>>({QByteArray("Hello")}), 5000);
    }

    void anEmptiedFieldStartsEmpty()
    {
        auto run = start();
        run->viewModel.setText(QStringLiteral("soon gone"));
        run->keeper.flush();
        QVERIFY(store().blobList(TextDraftKeeper::draftKey));
        run->viewModel.setText(QString());
        run = restart(std::move(run));
        QCOMPARE(run->viewModel.text(), QString());
        QCOMPARE(store().blobList(TextDraftKeeper::draftKey), std::nullopt);
    }

    // A file edited by hand or by another version never opens the field beyond its limit.
    void anOverlongStoredTextIsCutToTheLimit()
    {
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        store().setBlobList(TextDraftKeeper::draftKey, {family.repeated(1200).toUtf8()});
        auto run = start();
        QCOMPARE(run->viewModel.textCount(), MainViewModel::textLimit);
        QVERIFY(run->viewModel.text() == family.repeated(MainViewModel::textLimit));
    }
};

QTEST_GUILESS_MAIN(TextDraftKeeperTest)
#include "tst_TextDraftKeeper.moc"
