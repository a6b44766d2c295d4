// The check of another application's selection, on a real X11 display with a window manager: a
// GTK text window started by the test holds the text, the desktop's request brings up the compact
// window, which is driven as a screen reader drives it against the stand-in service, and Replace
// pastes the reviewed text into the other window while its clipboard comes back as it was.
// Run under xvfb-run and tests/support/with-window-manager (see CMakeLists.txt).
#include "AppWindowRun.h"
#include "LineProcess.h"
#include "SelectionCheckWindow.h"
#include "TemporaryPreferences.h"
#include "desktop/SelectionPaster.h"
#include "desktop/X11Display.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QtTest>

namespace {

const QString textWindowScript = QStringLiteral(QUELMARK_TEST_SUPPORT_DIR "/text_window.py");
const QString notificationServerScript = QStringLiteral(QUELMARK_TEST_SUPPORT_DIR "/notification_server.py");
const QString mistakes = QStringLiteral("I has teh cat");
constexpr X11Display::KeySym superKey = 0xffeb; // XK_Super_L
constexpr X11Display::KeySym shiftKey = 0xffe1; // XK_Shift_L
constexpr X11Display::KeySym kKey = 0x006b; // XK_k

QByteArray checkAnswer()
{
    const nlohmann::ordered_json answer = {{"language", "en"},
                                           {"corrected", "I have the cat"},
                                           {"issues",
                                            {{{"original", "has"},
                                              {"replacement", "have"},
                                              {"occurrence", 1},
                                              {"type", "grammar"},
                                              {"explanation", "“I” takes “have”."}},
                                             {{"original", "teh"},
                                              {"replacement", "the"},
                                              {"occurrence", 1},
                                              {"type", "spelling"},
                                              {"explanation", "A misspelling of “the”."}}}}};
    return ResponsesBody::withText(QString::fromStdString(answer.dump()));
}

// Every accessible node under `node` with that name, as a screen reader finds them.
void collect(QAccessibleInterface *node, const QString &name, QList<QAccessibleInterface *> &found)
{
    if (!node || node->state().invisible)
        return;
    if (node->text(QAccessible::Name) == name)
        found.append(node);
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), name, found);
}

// The shown controls a screen reader can press that have no name.
void collectUnnamed(QAccessibleInterface *node, QStringList &unnamed)
{
    if (!node || node->state().invisible)
        return;
    if (node->role() == QAccessible::Button && node->text(QAccessible::Name).isEmpty())
        unnamed.append(node->object() ? node->object()->objectName() : QStringLiteral("?"));
    for (int i = 0; i < node->childCount(); ++i)
        collectUnnamed(node->child(i), unnamed);
}

QAccessibleInterface *shownNamed(QQuickWindow *window, const QString &name)
{
    QList<QAccessibleInterface *> found;
    collect(QAccessible::queryAccessibleInterface(window), name, found);
    return found.isEmpty() ? nullptr : found.first();
}

// Presses the control of that name through its accessible action, as a screen reader does.
bool press(QQuickWindow *window, const QString &name)
{
    QAccessibleInterface *node = shownNamed(window, name);
    if (!node || !node->actionInterface())
        return false;
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// The app with its compact window, on the display, as main() builds them.
struct SelectionRun {
    TemporaryPreferences preferences;
    AppRun run{*preferences.store};
    SelectionCheckWindow host{run.parts->selectionCheck, run.mainViewModel(), run.engine,
                              [this] { run.parts->windowPresence.present(); }};
    SelectionCheck &check = run.parts->selectionCheck;

    SelectionRun()
    {
        run.parts->windowPresence.follow(run.window(), false, false);
        run.notifications.post(QStringLiteral("OnboardingCompleted"));
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    }
    QQuickWindow *compact() const { return host.window(); }
    bool compactIsActive() const { return compact() && compact()->isVisible() && compact()->isActive(); }
    bool shows(const QString &name) const { return compact() && shownNamed(compact(), name) != nullptr; }
    int historyCount() { return int(run.history().dataset().size()); }
};

// A text window that has the keyboard, its text all selected.
std::unique_ptr<LineProcess> textWindow(const QStringList &arguments)
{
    auto window = std::make_unique<LineProcess>(textWindowScript, arguments);
    if (window->waitFor(QStringLiteral("ready")).isEmpty())
        return nullptr;
    return window;
}

QString lastText(const LineProcess &window)
{
    for (auto line = window.lines().crbegin(); line != window.lines().crend(); ++line) {
        if (line->contains(QStringLiteral("text")))
            return line->value(QStringLiteral("text")).toString();
    }
    return {};
}

} // namespace

class SelectionCheckX11Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    // Select, check, review, Replace: the other window holds the reviewed text, in a terminal
    // through Ctrl+Shift+V, and its clipboard holds what it held before.
    void replace_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("chord");
        QTest::addColumn<bool>("byShortcut");
        QTest::newRow("text window") << QStringList{} << QString() << false;
        QTest::newRow("terminal") << QStringList{QStringLiteral("--class"), QStringLiteral("XTerm"),
                                                 QStringLiteral("--terminal")}
                                  << QStringLiteral("ctrl+shift+v") << false;
        // The default Check Selection shortcut, Meta+Shift+K, pressed on the keyboard (XTest).
        QTest::newRow("by the shortcut") << QStringList{} << QString() << true;
    }
    void replace()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, chord);
        QFETCH(bool, byShortcut);
        SelectionRun app;
        auto other
            = textWindow(QStringList{mistakes, QStringLiteral("--clipboard"), QStringLiteral("kept before")} + options);
        QVERIFY(other);
        app.run.server.enqueue(StandInAnswer::json(checkAnswer()));

        if (byShortcut)
            QVERIFY(X11Display::ofApplication()->typeChord({superKey, shiftKey, kKey}));
        else
            emit app.run.parts->desktopRequests.checkSelectionRequested();
        QTRY_VERIFY_WITH_TIMEOUT(app.compactIsActive(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(app.shows(QStringLiteral("Accept All")), 10000);
        QCOMPARE(app.run.server.requests().size(), 1);
        QVERIFY(app.run.server.requests().first().body.contains("I has teh cat"));
        QCOMPARE(app.historyCount(), 1);

        QStringList unnamed;
        collectUnnamed(QAccessible::queryAccessibleInterface(app.compact()), unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
        QVERIFY(press(app.compact(), QStringLiteral("Accept All")));
        QTRY_VERIFY(app.shows(QStringLiteral("Replace")));
        collectUnnamed(QAccessible::queryAccessibleInterface(app.compact()), unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
        QTRY_VERIFY(app.compact()->activeFocusItem()
                    && app.compact()->activeFocusItem()->objectName() == QStringLiteral("selectionReplace"));
        // Tab goes round the window's controls, from Replace on, with the focus ring shown.
        QStringList tabbed;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(app.compact(), Qt::Key_Tab);
            QQuickItem *focused = app.compact()->activeFocusItem();
            QVERIFY(focused);
            tabbed << focused->objectName();
            auto *ring = focused->findChild<QQuickItem *>(QStringLiteral("focusRing"));
            QVERIFY2(ring && ring->isVisible(), qPrintable(focused->objectName()));
        }
        QCOMPARE(tabbed,
                 (QStringList{QStringLiteral("selectionCopy"), QStringLiteral("selectionOpen"),
                              QStringLiteral("selectionClose"), QStringLiteral("selectionReplace")}));
        QSignalSpy restored(&app.run.parts->paster, &SelectionPaster::clipboardRestored);
        QVERIFY(press(app.compact(), QStringLiteral("Replace")));

        QTRY_COMPARE_WITH_TIMEOUT(lastText(*other), QStringLiteral("I have the cat"), 10000);
        QVERIFY(!app.compact()->isVisible());
        if (!chord.isEmpty())
            QCOMPARE(other->waitFor(QStringLiteral("chord")).value(QStringLiteral("chord")).toString(), chord);
        QVERIFY(restored.wait(10000) || restored.size() == 1);
        QCOMPARE(other->ask("clipboard", QStringLiteral("clipboard")).value(QStringLiteral("clipboard")).toString(),
                 QStringLiteral("kept before"));
        // The review went into the entry like any other.
        QCOMPARE(app.run.history().dataset().first().steps.last().text, QStringLiteral("I have the cat"));
    }

    // Nothing selected, nothing copied: the desktop's notification says so, or, without a
    // notification server, the compact window does.
    void nothingSelected_data()
    {
        QTest::addColumn<bool>("withServer");
        QTest::newRow("notification server") << true;
        QTest::newRow("no notification server") << false;
    }
    void nothingSelected()
    {
        QFETCH(bool, withServer);
        std::unique_ptr<LineProcess> server;
        if (withServer) {
            server = std::make_unique<LineProcess>(notificationServerScript, QStringList{});
            QVERIFY(!server->waitFor(QStringLiteral("ready")).isEmpty());
        }
        SelectionRun app;
        auto other = textWindow({QString()});
        QVERIFY(other);

        emit app.run.parts->desktopRequests.checkSelectionRequested();
        const QString message = QStringLiteral("Select some text first, then check it again.");
        if (withServer) {
            const QJsonObject sent = server->waitFor(QStringLiteral("body"));
            QCOMPARE(sent.value(QStringLiteral("body")).toString(), message);
            QCOMPARE(sent.value(QStringLiteral("summary")).toString(), QStringLiteral("Nothing to check"));
            QVERIFY(!app.compact() || !app.compact()->isVisible());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(app.compactIsActive(), 10000);
            QTRY_VERIFY(app.shows(message));
            QTest::keyClick(app.compact(), Qt::Key_Escape);
            QTRY_VERIFY(!app.compact()->isVisible());
        }
        QCOMPARE(app.run.server.requests().size(), 0);
        QCOMPARE(app.historyCount(), 0);
    }

    // A refused key shows in the compact window with Try Again and the way to the settings.
    void refusedKey()
    {
        SelectionRun app;
        auto other = textWindow({mistakes});
        QVERIFY(other);
        app.run.server.enqueue(StandInAnswer::status(401));
        emit app.run.parts->desktopRequests.checkSelectionRequested();
        QTRY_VERIFY_WITH_TIMEOUT(app.shows(QStringLiteral("Try Again")), 10000);
        QVERIFY(app.shows(QStringLiteral("The OpenAI API key is missing or invalid.")));
        QVERIFY(app.shows(QStringLiteral("Open Settings")));
        QCOMPARE(app.historyCount(), 0);

        app.run.server.enqueue(StandInAnswer::json(checkAnswer()));
        QVERIFY(press(app.compact(), QStringLiteral("Try Again")));
        QTRY_VERIFY_WITH_TIMEOUT(app.shows(QStringLiteral("Accept All")), 10000);
        QCOMPARE(app.run.server.requests().size(), 2);

        app.run.server.enqueue(StandInAnswer::status(401));
        emit app.run.parts->desktopRequests.checkSelectionRequested();
        QTRY_VERIFY_WITH_TIMEOUT(app.shows(QStringLiteral("Open Settings")), 10000);
        QVERIFY(press(app.compact(), QStringLiteral("Open Settings")));
        QTRY_VERIFY(!app.compact()->isVisible());
        QTRY_VERIFY(app.run.mainViewModel().showSettings());
        QVERIFY(app.run.window()->isVisible());
    }

    // Escape while the check runs stops it: nothing is recorded, the other window keeps its text.
    void cancel()
    {
        SelectionRun app;
        auto other = textWindow({mistakes});
        QVERIFY(other);
        app.run.server.enqueue(StandInAnswer::silent());
        emit app.run.parts->desktopRequests.checkSelectionRequested();
        QTRY_VERIFY_WITH_TIMEOUT(app.compactIsActive(), 10000);
        QTRY_VERIFY(app.compact()->activeFocusItem()
                    && app.compact()->activeFocusItem()->objectName() == QStringLiteral("selectionCancel"));
        QVERIFY(app.check.check()->isRunning());
        QTest::keyClick(app.compact(), Qt::Key_Escape);
        QTRY_VERIFY(!app.compact()->isVisible());
        QVERIFY(!app.check.check()->isRunning());
        QCOMPARE(app.historyCount(), 0);
        QCOMPARE(other->ask("text", QStringLiteral("text")).value(QStringLiteral("text")).toString(), mistakes);
    }

    // Open in Quelmark: the main window shows the entry's result screen, with its tools.
    void openInQuelmark()
    {
        SelectionRun app;
        auto other = textWindow({mistakes});
        QVERIFY(other);
        app.run.server.enqueue(StandInAnswer::json(checkAnswer()));
        emit app.run.parts->desktopRequests.checkSelectionRequested();
        QTRY_VERIFY_WITH_TIMEOUT(app.shows(QStringLiteral("Accept All")), 10000);
        QVERIFY(press(app.compact(), QStringLiteral("Accept All")));
        QTRY_VERIFY(app.shows(QStringLiteral("Open in Quelmark")));
        const QString entryId = app.check.entryId();
        QVERIFY(press(app.compact(), QStringLiteral("Open in Quelmark")));
        QTRY_VERIFY(!app.compact()->isVisible());
        QVERIFY(app.run.mainViewModel().resultPresentation()->isPresented());
        QCOMPARE(app.run.mainViewModel().resultPresentation()->payload().toString(), entryId);
        QTRY_VERIFY(app.run.item("resultTools") && app.run.item("resultTools")->isVisible());
    }
};

QTEST_MAIN(SelectionCheckX11Test)
#include "tst_selection_check_x11.moc"
