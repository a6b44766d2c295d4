// The Check Selection shortcut's setting: which key presses make a combination, and what the
// preferences keep of it across a restart.

#include "TemporaryPreferences.h"
#include "settings/CheckSelectionShortcut.h"

#include <QSignalSpy>
#include <QtTest>

class CheckSelectionShortcutTest : public QObject {
    Q_OBJECT
private slots:
    void combinationOf_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("combination");
        const int ctrlAlt = int(Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("Ctrl+Alt with a letter") << int(Qt::Key_J) << ctrlAlt << "Ctrl+Alt+J";
        QTest::newRow("Super+Shift with a letter")
            << int(Qt::Key_K) << int(Qt::MetaModifier | Qt::ShiftModifier) << "Meta+Shift+K";
        QTest::newRow("a function key alone") << int(Qt::Key_F9) << 0 << "F9";
        QTest::newRow("Shift+Tab comes as Backtab")
            << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << "Ctrl+Shift+Tab";
        QTest::newRow("the keypad flag is dropped")
            << int(Qt::Key_5) << int(Qt::AltModifier | Qt::KeypadModifier) << "Alt+5";
        QTest::newRow("a letter alone is typing") << int(Qt::Key_J) << 0 << "";
        QTest::newRow("Shift alone is typing") << int(Qt::Key_J) << int(Qt::ShiftModifier) << "";
        QTest::newRow("modifiers alone are no combination yet") << int(Qt::Key_Alt) << ctrlAlt << "";
        QTest::newRow("Super alone") << int(Qt::Key_Super_L) << int(Qt::MetaModifier) << "";
        QTest::newRow("a lock key") << int(Qt::Key_NumLock) << ctrlAlt << "";
    }
    void combinationOf()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, combination);
        QCOMPARE(CheckSelectionShortcut::combinationOf(key, modifiers), combination);
    }

    void heldModifiersReadAsTheStartOfACombination()
    {
        QCOMPARE(CheckSelectionShortcut::heldModifiers(int(Qt::ControlModifier | Qt::AltModifier)),
                 QStringLiteral("Ctrl+Alt+"));
        QCOMPARE(CheckSelectionShortcut::heldModifiers(0), QString());
    }

    // The default until the user records another; what is recorded or cleared is what the next
    // start reads; a text that is no single combination is refused and changes nothing.
    void theCombinationIsKeptAcrossARestart()
    {
        TemporaryPreferences preferences;
        {
            CheckSelectionShortcut shortcut(*preferences.store);
            QCOMPARE(shortcut.sequence(), CheckSelectionShortcut::defaultSequence);
            QVERIFY(shortcut.isDefault());
            QSignalSpy changed(&shortcut, &CheckSelectionShortcut::sequenceChanged);
            shortcut.setRecording(true);
            QVERIFY(shortcut.setSequence(QStringLiteral("Ctrl+Alt+J")));
            QVERIFY2(!shortcut.recording(), "saving ends the recording");
            QVERIFY(!shortcut.setSequence(QStringLiteral("Ctrl+Alt+J, Ctrl+Alt+K")));
            QVERIFY(!shortcut.setSequence(QStringLiteral("no such key")));
            QCOMPARE(shortcut.sequence(), QStringLiteral("Ctrl+Alt+J"));
            QCOMPARE(changed.count(), 1);
        }
        {
            CheckSelectionShortcut shortcut(preferences.reopen());
            QCOMPARE(shortcut.sequence(), QStringLiteral("Ctrl+Alt+J"));
            shortcut.clear();
        }
        {
            CheckSelectionShortcut shortcut(preferences.reopen());
            QCOMPARE(shortcut.sequence(), QString());
            QVERIFY2(shortcut.keySequence().isEmpty(), "cleared stays cleared, not the default again");
            shortcut.restoreDefault();
        }
        QCOMPARE(CheckSelectionShortcut(preferences.reopen()).sequence(), CheckSelectionShortcut::defaultSequence);
    }

    // What the settings say names the combination in the desktop's words, or the desktop's own key.
    void theStateIsSaidInPlainWords()
    {
        TemporaryPreferences preferences;
        CheckSelectionShortcut shortcut(*preferences.store);
        QVERIFY(shortcut.setSequence(QStringLiteral("Ctrl+Alt+J")));
        QSignalSpy changed(&shortcut, &CheckSelectionShortcut::stateChanged);
        shortcut.setState(CheckSelectionShortcut::Taken);
        QCOMPARE(shortcut.stateText(),
                 QStringLiteral("Another program already uses Ctrl+Alt+J. Record a different combination."));
        shortcut.setState(CheckSelectionShortcut::HeldByDesktop, QStringLiteral("Super+Shift+K"));
        QCOMPARE(shortcut.stateText(),
                 QStringLiteral(
                     "The desktop holds this shortcut: Super+Shift+K. Change it in the desktop's keyboard settings."));
        shortcut.setState(CheckSelectionShortcut::HeldByDesktop, QStringLiteral("Super+Shift+K"));
        QCOMPARE(changed.count(), 2);
    }
};

QTEST_GUILESS_MAIN(CheckSelectionShortcutTest)
#include "tst_CheckSelectionShortcut.moc"
