/*
 * Checks the key table, the value semantics of its model and the sounds tied to key names. Keys
 * are looked up by name and come back as variant maps, singly through key or in rows through grid,
 * while digit and tripleZero return the typed model that can be compared and hashed. The sound
 * test installs a recording player through a static setter, so it has to uninstall it again before
 * the player goes out of scope.
 */
#include "KeyboardKeys.h"
#include "TamoKeySound.h"
#include "TamoKit/SilentKeySoundPlayer.h"

#include <QSet>
#include <QtTest>

class KeyboardKeysTest : public QObject {
    Q_OBJECT
private slots:
    void keysCarryTheirTable_data()
    {
        // An invalid QVariant in the num column stands for a key that carries no number, which
        // differs from the number 0 that "000" carries.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("num");
        QTest::addColumn<QString>("symbolName");
        QTest::addColumn<QString>("textColor");
        QTest::addColumn<bool>("isBasicOperator");

        QTest::newRow("dot") << "·" << QVariant() << ""
                             << "text" << false;
        QTest::newRow("000") << "000" << QVariant(0) << ""
                             << "text" << false;
        QTest::newRow("7") << "7" << QVariant(7) << ""
                           << "text" << false;
        QTest::newRow("Sat") << "Sat" << QVariant() << ""
                             << "tint" << false;
        QTest::newRow("AC") << "AC" << QVariant() << ""
                            << "tint" << false;
        QTest::newRow("delete") << "delete" << QVariant() << "delete.left"
                                << "tint" << false;
        QTest::newRow("down") << "down" << QVariant() << "keyboard.chevron.compact.down"
                              << "tint" << false;
        QTest::newRow("=") << "=" << QVariant() << "equal"
                           << "sub" << true;
        QTest::newRow("÷") << "÷" << QVariant() << "divide"
                           << "sub" << true;
        QTest::newRow("×") << "×" << QVariant() << "multiply"
                           << "sub" << true;
        QTest::newRow("-") << "-" << QVariant() << "minus"
                           << "sub" << true;
        QTest::newRow("+") << "+" << QVariant() << "plus"
                           << "sub" << true;
    }
    void keysCarryTheirTable()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, num);
        QFETCH(QString, symbolName);
        QFETCH(QString, textColor);
        QFETCH(bool, isBasicOperator);

        const QVariantMap key = KeyboardKeys().key(name);
        QCOMPARE(key.value("name").toString(), name);
        // Presence is compared before the value, because toInt on a missing entry also gives 0 and
        // would make a key without a number look like "000".
        QCOMPARE(key.contains("num"), num.isValid());
        if (num.isValid())
            QCOMPARE(key.value("num").toInt(), num.toInt());
        QCOMPARE(key.value("symbolName").toString(), symbolName);
        QCOMPARE(key.value("bgColor").toString(), QStringLiteral("slave"));
        QCOMPARE(key.value("textColor").toString(), textColor);
        QCOMPARE(key.value("isBasicOperator").toBool(), isBasicOperator);
    }

    void equalityAndHashingCoverEveryField()
    {
        TamoKeyboardModel key = KeyboardKeys::digit(3);
        QCOMPARE(key, KeyboardKeys::digit(3));
        // Two separately built but equal keys must collapse into one element, which needs equal
        // hashes as well as equality.
        QSet<TamoKeyboardModel> set{key, KeyboardKeys::digit(3)};
        QCOMPARE(set.size(), 1);

        // Each copy differs from key in a single field, so a comparison that ignored that field
        // would fail the check below. The set then grows from 1 to 4 elements, as the copies also
        // differ from each other.
        TamoKeyboardModel otherColour = key;
        otherColour.textColor = QStringLiteral("tint");
        TamoKeyboardModel noNumber = key;
        noNumber.num.reset();
        TamoKeyboardModel operatorFlag = key;
        operatorFlag.isBasicOperator = true;
        for (const TamoKeyboardModel &changed : {otherColour, noNumber, operatorFlag}) {
            QVERIFY(!(changed == key));
            set.insert(changed);
        }
        QCOMPARE(set.size(), 4);
        // "000" and "0" share the digit value but are different keys.
        QVERIFY(!(KeyboardKeys::tripleZero() == KeyboardKeys::digit(0)));
    }

    void unknownNamesAreLeftOutOfAGrid()
    {
        // The unknown name shortens its row from three entries to two without leaving a gap, so
        // "+" moves to index 1. The empty row stays as an empty list, which keeps row positions
        // intact.
        const QVariantList grid = KeyboardKeys().grid({QVariantList{"1", "nope", "+"}, QVariantList{}});
        QCOMPARE(grid.size(), 2);
        const QVariantList first = grid[0].toList();
        QCOMPARE(first.size(), 2);
        QCOMPARE(first[1].toMap().value("name").toString(), QStringLiteral("+"));
        QVERIFY(grid[1].toList().isEmpty());
        // A name is looked up as a whole: "12" is not read as the digits 1 and 2, and an unknown
        // name gives an empty map.
        QVERIFY(KeyboardKeys().key("12").isEmpty());
    }

    void keySoundsUseThePlatformNumbers()
    {
        SilentKeySoundPlayer player;
        TamoKeySound sound;
        sound.playFor("delete"); // nothing installed yet: silently nothing
        // The player is set on the class, not on the instance, yet the existing sound object uses
        // it from here on.
        TamoKeySound::setPlayer(&player);
        for (const char *name : {"delete", "7", "AC", "down"})
            sound.playFor(QString::fromUtf8(name));
        // Clears the shared pointer while player still exists, so nothing is left pointing at a
        // destroyed local.
        TamoKeySound::setPlayer(nullptr);
        // Four entries for five calls: the one made before a player was installed is not replayed
        // later. Here "delete" has a number of its own, while the digit, "AC" and "down" share
        // one.
        QCOMPARE(player.playedSounds(), (QList<int>{1155, 1123, 1123, 1123}));
    }
};

QTEST_GUILESS_MAIN(KeyboardKeysTest)
#include "tst_keyboard_keys.moc"
