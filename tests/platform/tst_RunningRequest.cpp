#include "platform/RunningRequest.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

enum class Ending { finishedWithOutcome, finishedWithout, cancelled, superseded, ownerGone };

} // namespace

Q_DECLARE_METATYPE(Ending)

class RunningRequestTest : public QObject {
    Q_OBJECT
private slots:
    // Every way a request ends: its answers are dropped from then on, it is announced once, and
    // only a cancelled or superseded one is stopped where it runs.
    void everyEndingDropsLaterAnswers_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::addColumn<QList<bool>>("announced"); // finished() of the first request
        QTest::addColumn<int>("aborts");
        QTest::addColumn<bool>("outlivedOwner");

        QTest::newRow("finished with its outcome") << Ending::finishedWithOutcome << QList<bool>{true} << 0 << false;
        QTest::newRow("finished without") << Ending::finishedWithout << QList<bool>{false} << 0 << false;
        QTest::newRow("cancelled") << Ending::cancelled << QList<bool>{false} << 1 << false;
        QTest::newRow("superseded by a new start") << Ending::superseded << QList<bool>{false} << 1 << false;
        QTest::newRow("owner destroyed") << Ending::ownerGone << QList<bool>{} << 0 << true;
    }

    void everyEndingDropsLaterAnswers()
    {
        QFETCH(Ending, ending);
        QFETCH(QList<bool>, announced);
        QFETCH(int, aborts);
        QFETCH(bool, outlivedOwner);

        auto request = std::make_unique<RunningRequest>();
        QSignalSpy running(request.get(), &RunningRequest::isRunningChanged);
        QSignalSpy finished(request.get(), &RunningRequest::finished);
        int aborted = 0;
        QStringList answers;
        const RunningRequest::Token first = request->start([&] { ++aborted; });
        auto answer = first.wrap([&](const QString &text, int number) { answers << text + QString::number(number); });
        QVERIFY(request->isRunning());
        QCOMPARE(running.size(), 1);
        QVERIFY(first.isCurrent());
        answer(QStringLiteral("early "), 1);
        QCOMPARE(answers, QStringList{QStringLiteral("early 1")});

        RunningRequest::Token second;
        switch (ending) {
        case Ending::finishedWithOutcome:
            request->finish(true);
            break;
        case Ending::finishedWithout:
            request->finish(false);
            break;
        case Ending::cancelled:
            QVERIFY(request->cancel());
            break;
        case Ending::superseded:
            second = request->start();
            break;
        case Ending::ownerGone:
            request.reset();
            break;
        }

        answer(QStringLiteral("late "), 2);
        QCOMPARE(answers, QStringList{QStringLiteral("early 1")});
        QVERIFY(!first.isCurrent());
        QCOMPARE(first.outlivedOwner(), outlivedOwner);
        QCOMPARE(aborted, aborts);
        QList<bool> outcomes;
        for (const QList<QVariant> &signal : std::as_const(finished))
            outcomes << signal.first().toBool();
        QCOMPARE(outcomes, announced);
        if (ending == Ending::ownerGone) {
            QCOMPARE(running.size(), 1); // a destroyed owner announces nothing
            return;
        }
        // The newer request is the one that runs now; the first one's state turned twice.
        QCOMPARE(request->isRunning(), ending == Ending::superseded);
        QCOMPARE(second.isCurrent(), ending == Ending::superseded);
        QCOMPARE(running.size(), ending == Ending::superseded ? 3 : 2);
        // Nothing more ends: a second finish or cancel of the same request changes nothing.
        if (ending != Ending::superseded) {
            request->finish(true);
            QVERIFY(!request->cancel());
            QCOMPARE(finished.size(), 1);
            QCOMPARE(running.size(), 2);
            QCOMPARE(aborted, aborts);
        }
    }

    // The abort may hand back the aborted answer at once (as a stopped reply can); it is dropped.
    void anAnswerDeliveredByTheAbortIsDropped()
    {
        RunningRequest request;
        std::function<void(int)> answer;
        int answered = 0;
        answer = request.start([&] { answer(0); }).wrap([&](int) { ++answered; });
        QVERIFY(request.cancel());
        QCOMPARE(answered, 0);
    }

    // The wrap-up of a finished request runs once it no longer counts as running, and its result
    // is what finished() announces.
    void finishRunsTheWrapUpBetweenTheTwoAnnouncements()
    {
        RunningRequest request;
        QSignalSpy finished(&request, &RunningRequest::finished);
        const RunningRequest::Token token = request.start();
        bool runningDuringWrapUp = true;
        bool currentDuringWrapUp = true;
        qsizetype announcedBeforeWrapUp = -1;
        request.finish([&] {
            runningDuringWrapUp = request.isRunning();
            currentDuringWrapUp = token.isCurrent();
            announcedBeforeWrapUp = finished.size();
            return true;
        });
        QVERIFY(!runningDuringWrapUp);
        QVERIFY(!currentDuringWrapUp);
        QCOMPARE(announcedBeforeWrapUp, 0);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toBool(), true);

        // With nothing running there is nothing to wrap up.
        bool wrappedUp = false;
        request.finish([&] { return wrappedUp = true; });
        QVERIFY(!wrappedUp);
        QCOMPARE(finished.size(), 1);
    }

    // A cancelled request stays cancelled when its owner goes afterwards: its answer is not kept
    // elsewhere either. A finished one likewise.
    void anEndedRequestDoesNotOutliveItsOwner()
    {
        auto request = std::make_unique<RunningRequest>();
        const RunningRequest::Token cancelled = request->start();
        request->cancel();
        const RunningRequest::Token finished = request->start();
        request->finish(true);
        request.reset();
        QVERIFY(!cancelled.outlivedOwner());
        QVERIFY(!finished.outlivedOwner());
        QVERIFY(!RunningRequest::Token().isCurrent());
    }
};

QTEST_GUILESS_MAIN(RunningRequestTest)
#include "tst_RunningRequest.moc"
