// Combinations in the desktop's words: the X keysym a key is grabbed by, and the portal's text for
// the key the desktop should suggest.

#include "desktop/ShortcutKeys.h"

#include <QtTest>

class ShortcutKeysTest : public QObject {
    Q_OBJECT
private slots:
    void keysAndTriggers_data()
    {
        QTest::addColumn<QString>("combination");
        QTest::addColumn<uint>("keysym");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("a letter is its lower-case keysym") << "Meta+Shift+K" << 0x6bU << "SHIFT+LOGO+k";
        QTest::newRow("a digit") << "Ctrl+Alt+7" << 0x37U << "CTRL+ALT+7";
        QTest::newRow("a function key") << "Ctrl+F12" << 0xffc9U << "CTRL+F12";
        QTest::newRow("an arrow") << "Alt+Left" << 0xff51U << "ALT+Left";
        QTest::newRow("space") << "Ctrl+Alt+Space" << 0x20U << "CTRL+ALT+space";
        QTest::newRow("Page Down by its keysym's name") << "Meta+PgDown" << 0xff56U << "LOGO+Next";
        QTest::newRow("punctuation is grabbed, left to the desktop to name") << "Ctrl+Alt+/" << 0x2fU << "";
    }
    void keysAndTriggers()
    {
        QFETCH(QString, combination);
        QFETCH(uint, keysym);
        QFETCH(QString, trigger);
        const QKeyCombination keys = QKeySequence(combination, QKeySequence::PortableText)[0];
        QCOMPARE(ShortcutKeys::keysym(keys.key()), std::optional<std::uint32_t>(keysym));
        QCOMPARE(ShortcutKeys::triggerText(keys), trigger);
    }

    void aKeyWithoutAKeysymHasNeither()
    {
        QCOMPARE(ShortcutKeys::keysym(Qt::Key_LaunchMail), std::nullopt);
        QCOMPARE(ShortcutKeys::triggerText(QKeyCombination(Qt::ControlModifier, Qt::Key_LaunchMail)), QString());
    }
};

QTEST_GUILESS_MAIN(ShortcutKeysTest)
#include "tst_shortcut_keys.moc"
