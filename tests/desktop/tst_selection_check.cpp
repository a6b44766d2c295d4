// The selection's check without a display: which text is checked, what the user is told, what
// Replace and Copy do where no window can be pasted into, and where the compact window goes.
#include "CheckFlowFixture.h"

#include "desktop/DesktopNotifier.h"
#include "desktop/NearPointer.h"
#include "desktop/PasteBack.h"
#include "desktop/SelectionCheck.h"
#include "desktop/TerminalWindowClasses.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

struct RecordingNotifier : DesktopNotifier {
    bool answers = true;
    QStringList bodies;
    bool notify(const QString &, const QString &body) override
    {
        bodies.append(body);
        return answers;
    }
};

struct RecordingPasteBack : PasteBack {
    bool intoWindow = true;
    int remembered = 0;
    QStringList replaced;
    QStringList copied;
    void rememberTarget() override { ++remembered; }
    bool pastesIntoWindow() const override { return intoWindow; }
    void replace(const QString &text) override { replaced.append(text); }
    void copy(const QString &text) override { copied.append(text); }
};

struct Flow {
    CheckFlowFixture fixture;
    QString selection;
    QString clipboard;
    QList<SelectionCheck::Source> reads;
    RecordingNotifier notifier;
    RecordingPasteBack pasteBack;
    SelectionCheck check{fixture.service,
                         *fixture.history,
                         *fixture.store,
                         {[this](SelectionCheck::Source source) {
                              reads.append(source);
                              return source == SelectionCheck::Source::selection ? selection : clipboard;
                          },
                          notifier, pasteBack}};

    // Answers the next check with `corrected` and no issues, and waits for the entry.
    bool checked(const char *corrected)
    {
        fixture.server.enqueue(
            StandInAnswer::json(CheckFlowFixture::checkAnswer(CheckFlowFixture::checkJson(corrected))));
        QSignalSpy finished(check.check(), &MainViewModel::checkFinished);
        return finished.wait(5000) && finished.first().first().toBool();
    }
    QString sentText() const
    {
        const auto requests = fixture.server.requests();
        return requests.isEmpty() ? QString() : QString::fromUtf8(requests.last().body);
    }
};

} // namespace

class SelectionCheckTest : public QObject {
    Q_OBJECT

private slots:
    // Check Selection takes the selection, else the clipboard; Check Clipboard the clipboard only.
    void whichTextIsChecked_data()
    {
        QTest::addColumn<bool>("clipboardOnly");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("checked");
        QTest::newRow("the selection") << false << "Selected txt"
                                       << "Copied txt"
                                       << "Selected txt";
        QTest::newRow("blank selection: the clipboard") << false << " \n "
                                                        << "Copied txt"
                                                        << "Copied txt";
        QTest::newRow("clipboard only") << true << "Selected txt"
                                        << "Copied txt"
                                        << "Copied txt";
    }
    void whichTextIsChecked()
    {
        QFETCH(bool, clipboardOnly);
        QFETCH(QString, selection);
        QFETCH(QString, clipboard);
        QFETCH(QString, checked);
        Flow flow;
        flow.selection = selection;
        flow.clipboard = clipboard;
        QSignalSpy presented(&flow.check, &SelectionCheck::presented);
        clipboardOnly ? flow.check.checkClipboard() : flow.check.checkSelection();
        QVERIFY(flow.check.isShown());
        QCOMPARE(presented.size(), 1);
        QCOMPARE(flow.pasteBack.remembered, 1);
        QVERIFY(flow.check.check()->isRunning());
        QVERIFY(flow.checked("Fixed."));
        QVERIFY2(flow.sentText().contains(checked), qPrintable(flow.sentText()));
        if (clipboardOnly)
            QCOMPARE(flow.reads, QList{SelectionCheck::Source::clipboard});
        // Recorded as any check is, and the window's review is of that entry.
        QCOMPARE(flow.fixture.storedHistory().size(), 1);
        QCOMPARE(flow.check.entryId(), flow.fixture.storedHistory().first().idText());
    }

    // Nothing to check: the notification says so; where no server takes it, the window does.
    void nothingToCheck_data()
    {
        QTest::addColumn<bool>("serverAnswers");
        QTest::newRow("notification") << true;
        QTest::newRow("no notification server") << false;
    }
    void nothingToCheck()
    {
        QFETCH(bool, serverAnswers);
        Flow flow;
        flow.notifier.answers = serverAnswers;
        flow.check.checkSelection();
        const QString message = QStringLiteral("Select some text first, then check it again.");
        QCOMPARE(flow.notifier.bodies, QStringList{message});
        QCOMPARE(flow.check.isShown(), !serverAnswers);
        QCOMPARE(flow.check.notice(), serverAnswers ? QString() : message);
        QVERIFY(!flow.check.check()->isRunning());
        QCOMPARE(flow.fixture.server.requests().size(), 0);
        // As a notification would, the window's message goes by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!flow.check.isShown(), 20000);

        flow.check.checkClipboard();
        QCOMPARE(flow.notifier.bodies.last(), QStringLiteral("Copy some text first, then check it again."));
    }

    // A selection over the limit is checked as a paste would be: shortened, with the notice.
    void overTheLimitIsShortened()
    {
        Flow flow;
        flow.selection = QString(MainViewModel::textLimit, u'a') + QStringLiteral("TAIL");
        flow.check.checkSelection();
        QCOMPARE(flow.check.check()->textCount(), MainViewModel::textLimit);
        QCOMPARE(flow.check.notice(), QStringLiteral("The selected text was shortened to 1000 characters."));
        QVERIFY(flow.checked("a"));
        QVERIFY(!flow.sentText().contains(QStringLiteral("TAIL")));
    }

    // Replace pastes where it can and closes; where it cannot (Wayland), it copies and says so.
    void replaceAndCopy_data()
    {
        QTest::addColumn<bool>("intoWindow");
        QTest::newRow("X11") << true;
        QTest::newRow("Wayland") << false;
    }
    void replaceAndCopy()
    {
        QFETCH(bool, intoWindow);
        Flow flow;
        flow.pasteBack.intoWindow = intoWindow;
        flow.selection = QStringLiteral("I has teh cat");
        flow.check.checkSelection();
        QVERIFY(flow.checked("I have the cat"));

        flow.check.replace(QStringLiteral("I have the cat"));
        QCOMPARE(flow.pasteBack.replaced, intoWindow ? QStringList{"I have the cat"} : QStringList{});
        QCOMPARE(flow.pasteBack.copied, intoWindow ? QStringList{} : QStringList{"I have the cat"});
        QCOMPARE(flow.check.isShown(), !intoWindow);
        QCOMPARE(flow.check.notice(),
                 intoWindow ? QString() : QStringLiteral("Copied: press Ctrl+V to replace the selection."));

        flow.check.checkSelection();
        QVERIFY(flow.checked("I have the cat"));
        flow.check.copy(QStringLiteral("I have the cat"));
        QCOMPARE(flow.pasteBack.copied.last(), QStringLiteral("I have the cat"));
        QVERIFY(!flow.check.isShown());
    }

    // A new request while a check runs replaces it: the first answer is not recorded.
    void aNewRequestReplacesTheRunningCheck()
    {
        Flow flow;
        flow.fixture.server.enqueue(StandInAnswer::silent());
        flow.selection = QStringLiteral("First txt");
        flow.check.checkSelection();
        QTRY_COMPARE(flow.fixture.server.requests().size(), 1);
        flow.selection = QStringLiteral("Second txt");
        flow.check.checkSelection();
        QVERIFY(flow.checked("Second text"));
        const auto stored = flow.fixture.storedHistory();
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().orjinal, QStringLiteral("Second txt"));

        flow.check.close();
        QVERIFY(!flow.check.isShown());
    }

    void terminalsAreKnownByTheirClass_data()
    {
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("terminal");
        QTest::newRow("xterm") << "xterm"
                               << "XTerm" << true;
        QTest::newRow("urxvt") << "urxvt"
                               << "URxvt" << true;
        QTest::newRow("gnome-terminal") << "gnome-terminal-server"
                                        << "Gnome-terminal" << true;
        QTest::newRow("konsole") << "konsole"
                                 << "konsole" << true;
        QTest::newRow("xfce4-terminal") << "xfce4-terminal"
                                        << "Xfce4-terminal" << true;
        QTest::newRow("Alacritty") << "Alacritty"
                                   << "Alacritty" << true;
        QTest::newRow("kitty") << "kitty"
                               << "kitty" << true;
        QTest::newRow("tilix") << "tilix"
                               << "Tilix" << true;
        QTest::newRow("terminator") << "terminator"
                                    << "Terminator" << true;
        QTest::newRow("a text editor") << "gedit"
                                       << "Gedit" << false;
        QTest::newRow("a browser") << "Navigator"
                                   << "firefox-esr" << false;
        QTest::newRow("a name holding a terminal's") << "xterminal-notes"
                                                     << "Notes" << false;
        QTest::newRow("no class") << ""
                                  << "" << false;
    }
    void terminalsAreKnownByTheirClass()
    {
        QFETCH(QString, instance);
        QFETCH(QString, className);
        QFETCH(bool, terminal);
        QCOMPARE(TerminalWindowClasses::isTerminal(instance, className), terminal);
    }

    // The compact window opens beside the pointer and lies whole on the screen.
    void placedByThePointer_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        const QRect screen(0, 0, 1280, 1024);
        QTest::newRow("middle") << QPoint(400, 300) << screen << QRect(412, 312, 440, 400);
        QTest::newRow("right edge") << QPoint(1200, 300) << screen << QRect(748, 312, 440, 400);
        QTest::newRow("bottom edge") << QPoint(400, 1000) << screen << QRect(412, 588, 440, 400);
        QTest::newRow("beside a panel") << QPoint(5, 5) << QRect(0, 32, 1280, 992) << QRect(17, 32, 440, 400);
        QTest::newRow("second screen") << QPoint(1300, 100) << QRect(1280, 0, 800, 600) << QRect(1312, 112, 440, 400);
        QTest::newRow("screen smaller than the window")
            << QPoint(10, 10) << QRect(0, 0, 300, 300) << QRect(0, 0, 300, 300);
    }
    void placedByThePointer()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(NearPointer::place(pointer, QSize(440, 400), available), placed);
    }
};

QTEST_MAIN(SelectionCheckTest)
#include "tst_selection_check.moc"
