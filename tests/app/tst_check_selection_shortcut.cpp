// The Check Selection shortcut where the user meets it: its row in the settings of the composed
// window, worked by keyboard alone. On a real X server (Xvfb) the recorded combination is grabbed,
// and one a second X client holds is reported as taken; on a session that lets no app hold a key
// (Wayland without the desktop's service) the settings give the command to bind instead.

#include "AppWindowRun.h"
#include "TemporaryPreferences.h"
#include "X11TestClient.h"
#include "ShortcutText.h"

#include <QGuiApplication>

namespace {

// The window over a fresh store with the settings open.
struct SettingsWindow {
    TemporaryPreferences preferences;
    std::unique_ptr<AppRun> run;

    explicit SettingsWindow(const DesktopSession &session = DesktopSession::current())
    {
        preferences.store->setBool(QuelmarkApp::onboardingFlagKey, true);
        run = std::make_unique<AppRun>(*preferences.store, true, session);
    }

    CheckSelectionShortcut &shortcut() const { return run->parts->checkSelectionShortcut; }
    QQuickItem *focused() const { return run->window()->activeFocusItem(); }
    QString text(const char *name) const { return run->item(name)->property("text").toString(); }

    bool open()
    {
        if (!QTest::qWaitForWindowExposed(run->window()))
            return false;
        run->window()->requestActivate();
        run->mainViewModel().setShowSettings(true);
        // Once the settings have slid in, the focus is on their first control.
        return QTest::qWaitFor(
            [&] { return focused() && focused()->objectName() == QStringLiteral("titleViewClose"); });
    }
    // Tab from the first control until `name` has the focus, as a keyboard user gets there.
    bool tabTo(const char *name)
    {
        for (int presses = 0; presses < 40; ++presses) {
            if (focused() && focused()->objectName() == QLatin1String(name))
                return true;
            QTest::keyClick(run->window(), Qt::Key_Tab);
        }
        return false;
    }
    // Whether `item` lies wholly inside the settings' scrolling area, where the user sees it.
    bool inView(const char *name) const
    {
        QQuickItem *scroller = run->item("settingsScroller");
        const QRectF shown = run->item(name)->mapRectToItem(scroller, QRectF(QPointF(), run->item(name)->size()));
        return shown.top() >= 0 && shown.bottom() <= scroller->height();
    }
    std::optional<QList<QByteArray>> saved() const
    {
        return preferences.store->blobList(CheckSelectionShortcut::preferenceKey);
    }
};

} // namespace

class CheckSelectionShortcutTest : public QObject {
    Q_OBJECT
private slots:
    // Reached by Tab, Enter records: Escape cancels without closing the settings, a combination
    // another program holds is saved and reported as taken, a free one is held, Backspace clears.
    void theRowRecordsByKeyboardAndSaysWhatBecameOfTheCombination()
    {
        X11TestClient other;
        QVERIFY(other.grab('j', XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
        SettingsWindow window;
        QVERIFY(window.open());
        AppRun &run = *window.run;
        QVERIFY(window.tabTo("shortcutRecorder"));
        QQuickItem *recorder = run.item("shortcutRecorder");
        QVERIFY(recorder->property("visualFocus").toBool());
        QTRY_VERIFY2(window.inView("shortcutRecorder"), "the settings scroll to the focused control");
        QVERIFY(run.accessibleNames().contains(QStringLiteral("Check Selection shortcut")));
        QTRY_COMPARE(window.shortcut().state(), CheckSelectionShortcut::Held);
        QCOMPARE(window.text("shortcutRecorder"), ShortcutText::native(CheckSelectionShortcut::defaultSequence));

        QTest::keyClick(run.window(), Qt::Key_Return);
        QVERIFY(window.shortcut().recording());
        QVERIFY(run.item("shortcutHint")->isVisible());
        QTest::keyClick(run.window(), Qt::Key_Escape);
        QVERIFY(!window.shortcut().recording());
        QVERIFY2(run.mainViewModel().showSettings(), "Escape ends the recording, not the settings");
        QCOMPARE(window.shortcut().sequence(), CheckSelectionShortcut::defaultSequence);
        QVERIFY(recorder->hasActiveFocus());

        // A plain key makes no shortcut of the whole desktop: recording goes on and says why.
        QTest::keyClick(run.window(), Qt::Key_Return);
        QTest::keyClick(run.window(), Qt::Key_J);
        QVERIFY(window.shortcut().recording());
        QCOMPARE(window.text("shortcutHint"), QStringLiteral("Use Ctrl, Alt or Super with the key."));
        QTest::keyClick(run.window(), Qt::Key_J, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(!window.shortcut().recording());
        QCOMPARE(window.saved(), std::optional<QList<QByteArray>>({"Ctrl+Alt+J"}));
        QTRY_COMPARE(window.shortcut().state(), CheckSelectionShortcut::Taken);
        QVERIFY(run.item("shortcutState")->isVisible());
        QCOMPARE(window.text("shortcutState"),
                 QStringLiteral("Another program already uses Ctrl+Alt+J. Record a different combination."));

        // The modifiers held so far show as they go down.
        QTest::keyClick(run.window(), Qt::Key_Return);
        QTest::keyPress(run.window(), Qt::Key_Control, Qt::ControlModifier);
        QTest::keyPress(run.window(), Qt::Key_Alt, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(window.text("shortcutRecorder"), QStringLiteral("Ctrl+Alt+"));
        QTest::keyClick(run.window(), Qt::Key_M, Qt::ControlModifier | Qt::AltModifier);
        QTRY_COMPARE(window.shortcut().state(), CheckSelectionShortcut::Held);
        QCOMPARE(window.text("shortcutRecorder"), QStringLiteral("Ctrl+Alt+M"));
        QCOMPARE(window.text("shortcutState"),
                 QStringLiteral("Press Ctrl+Alt+M in any application to check the text selected there."));
        QVERIFY2(!other.grab('m', XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1), "the app holds what it recorded");
        // The list of shortcuts (F1) names it while the app holds it.
        QTest::keyClick(run.window(), Qt::Key_F1);
        QTRY_VERIFY(run.item("shortcutList") && run.item("shortcutList")->isVisible());
        QTRY_VERIFY(run.accessibleNames().contains(QStringLiteral("Check the selected text: Ctrl+Alt+M")));
        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(recorder->hasActiveFocus());

        QTest::keyClick(run.window(), Qt::Key_Return);
        QTest::keyClick(run.window(), Qt::Key_Backspace);
        QCOMPARE(window.text("shortcutRecorder"), QStringLiteral("None"));
        QCOMPARE(window.saved(), std::optional<QList<QByteArray>>({""}));
        QTRY_COMPARE(window.shortcut().state(), CheckSelectionShortcut::Off);
        QTest::keyClick(run.window(), Qt::Key_F1);
        QTRY_VERIFY(run.item("shortcutList") && run.item("shortcutList")->isVisible());
        QTRY_VERIFY(run.accessibleNames().contains(QStringLiteral("Quit: Ctrl+Q")));
        QVERIFY(!run.accessibleNames().join(u'|').contains(QStringLiteral("Check the selected text")));
        QTest::keyClick(run.window(), Qt::Key_Escape);
        QTRY_VERIFY(recorder->hasActiveFocus());

        // Saved, it is what the next start holds.
        QVERIFY(window.tabTo("defaultShortcutButton"));
        QTest::keyClick(run.window(), Qt::Key_Return);
        QCOMPARE(window.shortcut().sequence(), CheckSelectionShortcut::defaultSequence);
        window.run.reset();
        CheckSelectionShortcut reread(*window.preferences.store);
        QCOMPARE(reread.sequence(), CheckSelectionShortcut::defaultSequence);
    }

    // Where the session lets no application hold a key, the row gives the command to bind, a Copy
    // button that puts it on the clipboard, and where GNOME and KDE bind it; there is no recorder.
    void withoutAGrabTheRowGivesTheCommandToBind()
    {
        SettingsWindow window(DesktopSession::withoutBus(QStringLiteral("wayland")));
        QVERIFY(window.open());
        AppRun &run = *window.run;
        QTRY_COMPARE(window.shortcut().state(), CheckSelectionShortcut::BoundInDesktopSettings);
        QVERIFY(!run.item("shortcutRecorder")->isVisible());
        QVERIFY(run.item("shortcutCommand")->isVisible());
        QCOMPARE(window.text("shortcutCommand"), QStringLiteral("quelmark --check-selection"));
        QVERIFY(window.text("shortcutState").startsWith(QStringLiteral("This desktop does not let applications")));
        const QString help = window.text("shortcutDesktopHelp");
        QVERIFY(help.contains(QStringLiteral("Settings → Keyboard → View and Customise Shortcuts → Custom Shortcuts")));
        QVERIFY(help.contains(QStringLiteral("System Settings → Shortcuts → Add New → Command or Script")));

        QVERIFY(window.tabTo("copyCommandButton"));
        QTRY_VERIFY(window.inView("copyCommandButton"));
        QVERIFY(run.accessibleNames().contains(QStringLiteral("Copy the command")));
        QTest::keyClick(run.window(), Qt::Key_Return);
        QCOMPARE(run.clipboard.text(), QStringLiteral("quelmark --check-selection"));
        QCOMPARE(window.text("copyCommandButton"), QStringLiteral("Copied"));
    }
};

int main(int argc, char **argv)
{
    // A real X server, so that the combination is grabbed as on the desktop.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    CheckSelectionShortcutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_check_selection_shortcut.moc"
