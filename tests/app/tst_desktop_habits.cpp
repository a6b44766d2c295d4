// What a desktop application does, in the composed window: keyboard shortcuts pressed as a user
// does (with what they open stacked over the screens), the window coming back where it was closed,
// and text dropped on the text field.

#include "ResultWindow.h"
#include "WindowPlacement.h"

#include <QAccessible>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

namespace {

// "I has two apple." with two issues, as a check gives it: the review starts on the first.
ResultHistoryModel entryWithTwoIssues()
{
    const QString sent = QStringLiteral("I has two apple.");
    const QString corrected = QStringLiteral("I have two apples.");
    const QList<SpellIssue> issues{
        {QStringLiteral("has"), QStringLiteral("have"), 1, SpellIssue::Kind::grammar, QStringLiteral("Agreement.")},
        {QStringLiteral("apple"), QStringLiteral("apples"), 1, SpellIssue::Kind::grammar, QStringLiteral("Plural.")}};
    return ResultHistoryModel::created(sent, corrected,
                                       {ResultHistoryStepModel{sent, QStringLiteral("Orjinal"), {}, {}},
                                        ResultHistoryStepModel{corrected, QStringLiteral("Spell Check"), {}, issues}});
}

void press(AppRun &run, const QKeySequence &keys)
{
    run.window()->requestActivate();
    QTest::keySequence(run.window(), keys);
}

QString accessibleDescription(QQuickItem *item)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(item);
    return face ? face->text(QAccessible::Description) : QString();
}

} // namespace

class DesktopHabitsTest : public QObject {
    Q_OBJECT
private slots:
    // Alt+R, Alt+A and Alt+Shift+A work the review as its buttons do; the buttons tell their keys
    // to a screen reader and in their tooltips; under a cover the keys do nothing.
    void theReviewIsWorkedWithItsShortcuts()
    {
        ResultWindow window(entryWithTwoIssues());
        QVERIFY(window.openEntry());
        AppRun &run = *window.run;
        QVERIFY(window.waitUntilUsable("acceptButton"));
        QVERIFY(accessibleDescription(run.item("acceptButton")).endsWith(QStringLiteral("Shortcut: Alt+A")));
        QVERIFY(accessibleDescription(run.item("rejectButton")).endsWith(QStringLiteral("Shortcut: Alt+R")));
        QCOMPARE(accessibleDescription(run.item("acceptAllButton")), QStringLiteral("Shortcut: Alt+Shift+A"));

        QQuickItem *reviewText = run.item("reviewText");
        QVERIFY(reviewText);
        // Settings over the result screen: the review's keys do not reach beneath it.
        press(run, QKeySequence(QStringLiteral("Ctrl+,")));
        QTRY_VERIFY(run.mainViewModel().showSettings());
        press(run, QKeySequence(QStringLiteral("Alt+A")));
        press(run, QKeySequence(QStringLiteral("Alt+Shift+A")));
        QTest::qWait(50);
        QCOMPARE(window.stored().steps.size(), 2);
        press(run, QKeySequence(Qt::Key_Escape));
        QTRY_VERIFY(!run.mainViewModel().showSettings());
        QVERIFY(window.waitUntilUsable("acceptButton"));

        press(run, QKeySequence(QStringLiteral("Alt+R"))); // keeps "has"
        press(run, QKeySequence(QStringLiteral("Alt+A"))); // takes "apples"
        QTRY_COMPARE(window.stored().steps.last().text, QStringLiteral("I has two apples."));
    }

    void acceptAllHasItsShortcut()
    {
        ResultWindow window(entryWithTwoIssues());
        QVERIFY(window.openEntry());
        AppRun &run = *window.run;
        QVERIFY(window.waitUntilUsable("acceptAllButton"));
        press(run, QKeySequence(QStringLiteral("Alt+Shift+A")));
        QTRY_COMPARE(window.stored().steps.last().text, QStringLiteral("I have two apples."));
    }

    // Ctrl+Shift+C copies the result shown; Ctrl+H and Ctrl+, open their screens from the main
    // screen, and F1 lists every shortcut over whatever is shown; Escape closes each in turn.
    void theScreensHaveTheirShortcuts()
    {
        ResultWindow window(plainEntry(QStringLiteral("A short text.")));
        AppRun &run = *window.run;
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));

        press(run, QKeySequence(QStringLiteral("Ctrl+H")));
        QTRY_VERIFY(isUsable(run.item("historyList")));
        press(run, QKeySequence(QStringLiteral("Ctrl+,")));
        QTRY_VERIFY(run.mainViewModel().showSettings());
        press(run, QKeySequence(Qt::Key_F1));
        QTRY_VERIFY(isUsable(run.item("shortcutList")));
        QTRY_VERIFY(run.item("shortcutList")->hasActiveFocus());
        const QStringList names = run.accessibleNames();
        QVERIFY2(names.contains(QStringLiteral("Accept the marked change: Alt+A")), qPrintable(names.join(u'|')));
        QVERIFY(names.contains(QStringLiteral("Show the keyboard shortcuts: F1, Ctrl+?")));
        // The settings beneath the list are not read meanwhile.
        QVERIFY(!names.contains(QStringLiteral("Service")));

        press(run, QKeySequence(Qt::Key_Escape)); // the list
        QTRY_VERIFY(!isUsable(run.item("shortcutList")));
        press(run, QKeySequence(Qt::Key_Escape)); // the settings
        QTRY_VERIFY(!run.mainViewModel().showSettings());
        QTRY_VERIFY(isUsable(run.item("historyList")));
        press(run, QKeySequence(Qt::Key_Escape)); // the history
        QTRY_VERIFY(!isUsable(run.item("historyList")));

        QVERIFY(window.openEntry());
        run.clipboard.setText(QString());
        press(run, QKeySequence(QStringLiteral("Ctrl+Shift+C")));
        QTRY_COMPARE(run.clipboard.text(), QStringLiteral("A short text."));
        QVERIFY2(run.warnings.isEmpty(), qPrintable(run.warnings.join('\n')));
    }

    // Ctrl+Z and Ctrl+Shift+Z undo and redo typing in the text field.
    void theTextFieldUndoesAndRedoes()
    {
        ResultWindow window(plainEntry(QStringLiteral("x")));
        AppRun &run = *window.run;
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        run.window()->requestActivate();
        QTRY_VERIFY(run.item("spellCheckerEditor")->hasActiveFocus());
        for (const char letter : QByteArrayView("Hello"))
            QTest::keyClick(run.window(), letter);
        QCOMPARE(run.mainViewModel().text(), QStringLiteral("Hello"));
        press(run, QKeySequence(QStringLiteral("Ctrl+Z")));
        QCOMPARE(run.mainViewModel().text(), QString());
        press(run, QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
        QCOMPARE(run.mainViewModel().text(), QStringLiteral("Hello"));
    }

    // Ctrl+Q closes the window as closing it does: the next start finds it where it was, and
    // maximised when it was.
    void theWindowComesBackWhereItWasClosed()
    {
        TemporaryPreferences preferences;
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        const QRect placed(40, 30, 700, 600);
        {
            AppRun run(*preferences.store);
            QVERIFY(QTest::qWaitForWindowExposed(run.window()));
            run.window()->setGeometry(placed);
            QTRY_COMPARE(run.window()->geometry(), placed);
            press(run, QKeySequence(QStringLiteral("Ctrl+Q")));
            QTRY_VERIFY(!run.window()->isVisible());
        }
        {
            AppRun run(*preferences.store);
            QVERIFY(QTest::qWaitForWindowExposed(run.window()));
            QCOMPARE(run.window()->geometry(), placed);
            run.window()->showMaximized();
            QTRY_VERIFY(run.window()->windowStates().testFlag(Qt::WindowMaximized));
            run.window()->close();
        }
        {
            AppRun run(*preferences.store);
            QVERIFY(QTest::qWaitForWindowExposed(run.window()));
            QTRY_VERIFY(run.window()->windowStates().testFlag(Qt::WindowMaximized));
            run.window()->close();
        }
        // Closed maximised twice, it still knows the size to come back to from maximised (the
        // window manager restores it; this offscreen platform does not).
        const auto saved = WindowPlacement(*preferences.store).saved();
        QVERIFY(saved && saved->maximized);
        QCOMPARE(saved->normalGeometry, placed);
    }

    // A plain-text file dropped on the text field goes in where it is dropped, cut to the limit
    // with the notice; a file that is not text is refused in words, and the field keeps its text.
    void aFileDroppedOnTheFieldGoesIn()
    {
        ResultWindow window(plainEntry(QStringLiteral("x")));
        AppRun &run = *window.run;
        QVERIFY(QTest::qWaitForWindowExposed(run.window()));
        QTemporaryDir folder;
        const auto write = [&folder](const QString &name, const QByteArray &bytes) {
            QFile file(folder.filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            return QUrl::fromLocalFile(file.fileName());
        };
        const auto drop = [&run](const QList<QUrl> &urls) {
            QQuickItem *field = run.item("spellCheckerField");
            const QPoint at = field->mapToScene(QPointF(field->width() / 2, field->height() / 2)).toPoint();
            QMimeData data;
            data.setUrls(urls);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(run.window(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(run.window(), &move);
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(run.window(), &dropped);
        };

        drop({write(QStringLiteral("notes.txt"), "Dropped words.\n")});
        QTRY_COMPARE(run.mainViewModel().text(), QStringLiteral("Dropped words.\n"));

        run.mainViewModel().setText(QString());
        drop({write(QStringLiteral("long.md"), QByteArray("0123456789").repeated(150))});
        QTRY_COMPARE(run.mainViewModel().text(), QStringLiteral("0123456789").repeated(100));
        QTRY_VERIFY(isUsable(run.item("shortenedNotice")));

        drop({write(QStringLiteral("picture.png"), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0'))});
        QTRY_COMPARE(run.item("shortenedNoticeText")->property("text").toString(),
                     QStringLiteral("“picture.png” is not a plain-text file."));
        QCOMPARE(run.mainViewModel().text(), QStringLiteral("0123456789").repeated(100));
    }

    // A saved place is fitted to the screens of this start.
    void aSavedPlaceIsFittedToTheScreens_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("on the screen") << QRect(100, 100, 800, 600) << QRect(100, 100, 800, 600);
        QTest::newRow("larger than the screen") << QRect(0, 0, 2500, 1400) << QRect(0, 0, 1920, 1080);
        QTest::newRow("on no screen") << QRect(4000, 100, 800, 600) << QRect(560, 240, 800, 600);
        QTest::newRow("title bar above the top") << QRect(100, -300, 800, 600) << QRect(560, 240, 800, 600);
        QTest::newRow("partly off, top still there") << QRect(1500, 900, 800, 600) << QRect(1500, 900, 800, 600);
        QTest::newRow("on the second screen") << QRect(2000, 50, 800, 600) << QRect(2000, 50, 800, 600);
    }
    void aSavedPlaceIsFittedToTheScreens()
    {
        QFETCH(QRect, saved);
        QFETCH(QRect, expected);
        // The primary screen first, a second one to its right.
        const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
        QCOMPARE(WindowPlacement::fitted(saved, screens), expected);
    }
};

QTEST_MAIN(DesktopHabitsTest)
#include "tst_desktop_habits.moc"
