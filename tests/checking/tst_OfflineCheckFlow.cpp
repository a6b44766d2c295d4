/*
 * Runs checks through MainViewModel with an offline checker attached and shows which of them reach
 * the server. The route depends on three things: whether a key is configured, the setting to stay
 * offline and the force flag on the view model. A test sets these, calls runCheck() and compares
 * the requests, the stored entry and the notice. The checker uses the Hunspell dictionaries
 * installed on the machine, so an English one must be present for the tests that expect
 * corrections.
 */
#include "CheckFlowFixture.h"
#include "FakeLanguageIdentifier.h"

#include "checking/MainViewModel.h"
#include "offline/OfflineCheckSettings.h"
#include "offline/OfflineSpellChecker.h"
#include "offline/PersonalDictionary.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Checks that stay on this computer: with no key, or when the user asks for them, the check
// runs on the installed dictionaries and is recorded like any other, marked "Offline".
class OfflineCheckFlowTest : public QObject {
    Q_OBJECT

    FakeLanguageIdentifier identifier{QStringLiteral("en")};
    QTemporaryDir cache;
    // Takes the identifier and the cache folder, so both are declared above it and exist first.
    // The checker is shared by the test functions, while the view model and the settings are made
    // anew.
    OfflineSpellChecker checker{identifier, HunspellDictionaries({QStringLiteral("/usr/share/hunspell")}),
                                cache.path()};
    std::unique_ptr<CheckFlowFixture> f;
    // The settings ask for this through a callback, so a test can change it after init() and the
    // next check follows.
    bool keyConfigured = false;
    std::unique_ptr<OfflineCheckSettings> settings;
    std::unique_ptr<MainViewModel> vm;

    // False covers a check that did not start, ran out of time or failed; the tests that expect it
    // look at the message too.
    bool runCheck(const QString &text)
    {
        vm->setText(text);
        QSignalSpy finished(vm.get(), &MainViewModel::checkFinished);
        vm->check();
        if (!vm->isRunning() || !finished.wait(20000))
            return false;
        return finished.first().first().toBool();
    }

    const QString notice = QStringLiteral(
        "Checked offline: spelling and a few common mistakes. Add an API key in Settings for grammar, style and the tools.");

private slots:
    void init()
    {
        f = std::make_unique<CheckFlowFixture>();
        keyConfigured = false;
        settings = std::make_unique<OfflineCheckSettings>(*f->store, [this] { return keyConfigured; });
        vm = std::make_unique<MainViewModel>(f->service, *f->history, *f->store);
        // Hands over plain pointers, so the checker and the settings have to outlive the view
        // model.
        vm->setOfflineChecking(&checker, settings.get());
    }
    void cleanup()
    {
        // Reverse order of creation: the view model uses the settings, and the settings use the
        // fixture's store.
        vm.reset();
        settings.reset();
        f.reset();
    }

    void withoutKeyChecksOfflineAndSaysSoOnce()
    {
        QVERIFY(runCheck(QStringLiteral("I recieve teh letter.")));
        // No answer was queued, and none is needed: without a key nothing may be sent.
        QVERIFY(f->server.requests().isEmpty());
        QCOMPARE(vm->offlineNotice(), notice);

        const QList<ResultHistoryModel> stored = f->storedHistory();
        QCOMPARE(stored.size(), 1);
        const ResultHistoryModel &entry = stored.front();
        QCOMPARE(entry.orjinal, QStringLiteral("I recieve teh letter."));
        QCOMPARE(entry.corrected, QStringLiteral("I receive the letter."));
        QCOMPARE(entry.steps.size(), 2);
        QCOMPARE(entry.steps[0].process, QStringLiteral("Orjinal"));
        QVERIFY(!entry.steps[0].subProcess);
        QCOMPARE(entry.steps[1].process, QStringLiteral("Spell Check"));
        // The sub-process is what marks an offline entry; an entry checked by the model has none.
        QCOMPARE(entry.steps[1].subProcess, std::optional<QString>(QStringLiteral("Offline")));
        QVERIFY(entry.steps[1].issues);
        QCOMPARE(entry.steps[1].issues->size(), 2);
        // The issues follow the order of the text: "recieve" comes first and "teh" second.
        QCOMPARE(entry.steps[1].issues->at(1).id(), QStringLiteral("teh#1#the"));
        QCOMPARE(f->store->integerValue(QString::fromLatin1(MainViewModel::queryCountKey)),
                 std::optional<std::int64_t>(1));
        QVERIFY(vm->showResult());

        // Once per run: dismissed, it does not come back with the next offline check.
        vm->dismissOfflineNotice();
        // Created after the dismissal, so the signal for that change is not counted and the
        // expected number is zero.
        QSignalSpy noticeChanges(vm.get(), &MainViewModel::offlineNoticeChanged);
        QVERIFY(runCheck(QStringLiteral("Anothr one.")));
        QVERIFY(vm->offlineNotice().isEmpty());
        QCOMPARE(noticeChanges.count(), 0);
        QCOMPARE(f->storedHistory().size(), 2);
    }

    void settingKeepsChecksOfflineWithAKey()
    {
        // With a key present the setting alone decides, so this shows that it outweighs the key.
        keyConfigured = true;
        settings->setAlwaysOffline(true);
        QVERIFY(runCheck(QStringLiteral("Teh end.")));
        QVERIFY(f->server.requests().isEmpty());
        QVERIFY(vm->offlineNotice().isEmpty()); // chosen by the user: nothing to explain
        QCOMPARE(f->storedHistory().front().steps[1].subProcess, std::optional<QString>(QStringLiteral("Offline")));
        QCOMPARE(f->storedHistory().front().corrected, QStringLiteral("The end."));
    }

    void withKeyAndSettingOffTheModelChecks()
    {
        keyConfigured = true;
        f->server.enqueue(StandInAnswer::json(CheckFlowFixture::checkAnswer(CheckFlowFixture::checkJson("The end."))));
        QVERIFY(runCheck(QStringLiteral("Teh end.")));
        QCOMPARE(f->server.requests().size(), 1);
        // The same text as in the offline test, but the missing mark and the single request show
        // that the model answered.
        QVERIFY(!f->storedHistory().front().steps[1].subProcess);
        QVERIFY(vm->offlineNotice().isEmpty());
    }

    void forcedOfflineIgnoresTheKey()
    {
        keyConfigured = true;
        // The setting is left untouched here; the flag on the view model is enough to keep the
        // check offline.
        vm->setForceOffline(true);
        QVERIFY(runCheck(QStringLiteral("Teh end.")));
        QVERIFY(f->server.requests().isEmpty());
        QVERIFY(vm->offlineNotice().isEmpty());
    }

    void personalWordsAreNotFlagged()
    {
        // The dictionary object is gone after this line, but the word stays in the store, filed
        // under the language the fake identifier is set up with.
        PersonalDictionary(*f->store).add(QStringLiteral("en"), QStringLiteral("Quelmark"));
        QVERIFY(runCheck(QStringLiteral("Quelmark checks teh text.")));
        const auto issues = *f->storedHistory().front().steps[1].issues;
        QCOMPARE(issues.size(), 1);
        QCOMPARE(issues.front().original, QStringLiteral("teh"));
    }

    void missingDictionaryIsShownAndNothingIsRecorded()
    {
        QTemporaryDir empty;
        // Looks in a folder without dictionaries, so the check has to fail. It is a local and ends
        // before cleanup(), hence the view model gets the shared checker back further down.
        OfflineSpellChecker withoutDictionaries(identifier, HunspellDictionaries({empty.path()}), QString());
        vm->setOfflineChecking(&withoutDictionaries, settings.get());
        // The log line and the message shown carry the same advice, naming the package to install.
        QTest::ignoreMessage(
            QtInfoMsg,
            "Error: No English spelling dictionary is installed. Install the package hunspell-en-us and check again.");
        QVERIFY(!runCheck(QStringLiteral("Teh end.")));
        QVERIFY(!vm->isRunning());
        QCOMPARE(
            vm->failure()->message(),
            QStringLiteral(
                "No English spelling dictionary is installed. Install the package hunspell-en-us and check again."));
        QVERIFY(f->storedHistory().isEmpty());
        // A check that could not run is not counted, and the counter is not even created.
        QVERIFY(!f->store->integerValue(QString::fromLatin1(MainViewModel::queryCountKey)));
        QVERIFY(!vm->showResult());
        // The notice says that a text was checked offline, which would be untrue after this
        // failure.
        QVERIFY(vm->offlineNotice().isEmpty());

        // The next check starts clean.
        vm->setOfflineChecking(&checker, settings.get());
        QVERIFY(runCheck(QStringLiteral("Teh end.")));
        QVERIFY(!vm->failure()->isShown());
    }
};

QTEST_GUILESS_MAIN(OfflineCheckFlowTest)
#include "tst_OfflineCheckFlow.moc"
