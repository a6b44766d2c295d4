// The Check Selection shortcut on a real X server (the test runs under Xvfb with Qt's xcb
// platform): keys pressed through XTest by a second client reach checkSelectionRequested, a
// combination that client holds already is reported as taken, and a change moves the grab.

#include "TemporaryPreferences.h"
#include "X11TestClient.h"
#include "desktop/DesktopRequests.h"
#include "desktop/GlobalShortcut.h"
#include "settings/CheckSelectionShortcut.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr xcb_keysym_t keyK = 'k';
constexpr xcb_keysym_t keyJ = 'j';
constexpr xcb_keysym_t keyM = 'm';
constexpr std::uint16_t ctrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
constexpr std::uint16_t superShift = XCB_MOD_MASK_4 | XCB_MOD_MASK_SHIFT;

// The key releases that reach the app's connection, read before the app's own filter: the release
// of a held combination arrives after its press, so once it is seen every press before it was handled.
struct ReleasesSeen : QAbstractNativeEventFilter {
    int count = 0;
    ReleasesSeen() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~ReleasesSeen() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    ReleasesSeen(const ReleasesSeen &) = delete;
    ReleasesSeen &operator=(const ReleasesSeen &) = delete;
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type == "xcb_generic_event_t"
            && (static_cast<xcb_generic_event_t *>(message)->response_type & ~0x80) == XCB_KEY_RELEASE)
            ++count;
        return false;
    }
};

// The app's side: the saved shortcut, held for the display as the app holds it.
struct App {
    TemporaryPreferences preferences;
    CheckSelectionShortcut shortcut{*preferences.store};
    DesktopRequests requests;
    GlobalShortcut global{shortcut, requests, DesktopSession::current()};
    QSignalSpy checks{&requests, &DesktopRequests::checkSelectionRequested};
};

} // namespace

class X11ShortcutGrabTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(X11TestClient().connected());
    }

    // The default combination is held at start; pressed by a keyboard, with Num Lock off and on,
    // it asks for one check each time; other combinations do nothing.
    void theDefaultCombinationStartsACheck()
    {
        X11TestClient keyboard;
        App app;
        QCOMPARE(app.shortcut.sequence(), CheckSelectionShortcut::defaultSequence);
        QTRY_COMPARE(app.shortcut.state(), CheckSelectionShortcut::Held);
        QVERIFY(app.shortcut.stateText().contains(app.shortcut.keySequence().toString(QKeySequence::NativeText)));

        keyboard.press({X11TestClient::superKey, X11TestClient::shiftKey, keyK});
        QTRY_COMPARE(app.checks.count(), 1);

        keyboard.press({X11TestClient::numLockKey});
        keyboard.press({X11TestClient::superKey, X11TestClient::shiftKey, keyK});
        QTRY_COMPARE(app.checks.count(), 2);
        keyboard.press({X11TestClient::numLockKey});

        // Without Shift it is another combination, which the app does not hold: once the full
        // combination pressed after it is through, there was one check more, not two.
        ReleasesSeen releases;
        keyboard.press({X11TestClient::superKey, keyK});
        keyboard.press({X11TestClient::superKey, X11TestClient::shiftKey, keyK});
        QTRY_VERIFY(releases.count > 0);
        QCOMPARE(app.checks.count(), 3);
    }

    // A combination another program holds is reported in plain words and starts nothing; once
    // the app moves to a free one, the old grab is let go (the other program can take it) and the
    // new one works.
    void aTakenCombinationIsReportedAndAChangeMovesTheGrab()
    {
        X11TestClient other;
        QVERIFY(other.grab(keyJ, ctrlAlt));
        App app;
        QTRY_COMPARE(app.shortcut.state(), CheckSelectionShortcut::Held);

        QVERIFY(app.shortcut.setSequence(QStringLiteral("Ctrl+Alt+J")));
        QTRY_COMPARE(app.shortcut.state(), CheckSelectionShortcut::Taken);
        QVERIFY2(app.shortcut.stateText().startsWith(QStringLiteral("Another program already uses Ctrl+Alt+J.")),
                 qPrintable(app.shortcut.stateText()));
        // The old combination went with the change.
        QVERIFY(other.grab(keyK, superShift));
        other.ungrab(keyK, superShift);

        QVERIFY(app.shortcut.setSequence(QStringLiteral("Ctrl+Alt+M")));
        QTRY_COMPARE(app.shortcut.state(), CheckSelectionShortcut::Held);
        other.ungrab(keyJ, ctrlAlt);
        X11TestClient keyboard;
        ReleasesSeen releases;
        keyboard.press({X11TestClient::controlKey, X11TestClient::altKey, keyJ});
        keyboard.press({X11TestClient::controlKey, X11TestClient::altKey, keyM});
        QTRY_VERIFY(releases.count > 0);
        QCOMPARE(app.checks.count(), 1);
        QVERIFY2(!other.grab(keyM, ctrlAlt), "the app holds the new combination");
    }

    // While settings record a new combination the old one is let go, so that pressing it reaches
    // the recorder; cleared, nothing is held.
    void recordingAndClearingLetTheCombinationGo()
    {
        X11TestClient other;
        App app;
        QTRY_COMPARE(app.shortcut.state(), CheckSelectionShortcut::Held);
        QVERIFY(!other.grab(keyK, superShift));

        app.shortcut.setRecording(true);
        QVERIFY(other.grab(keyK, superShift));
        other.ungrab(keyK, superShift);
        app.shortcut.setRecording(false);
        QTRY_COMPARE(app.shortcut.state(), CheckSelectionShortcut::Held);
        QVERIFY(!other.grab(keyK, superShift));

        app.shortcut.clear();
        QTRY_COMPARE(app.shortcut.state(), CheckSelectionShortcut::Off);
        QVERIFY(other.grab(keyK, superShift));
        other.ungrab(keyK, superShift);
    }

    // The app's end lets go of the grab.
    void quittingLetsTheCombinationGo()
    {
        X11TestClient other;
        {
            App app;
            QTRY_COMPARE(app.shortcut.state(), CheckSelectionShortcut::Held);
        }
        QVERIFY(other.grab(keyK, superShift));
        other.ungrab(keyK, superShift);
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    X11ShortcutGrabTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11_shortcut_grab.moc"
