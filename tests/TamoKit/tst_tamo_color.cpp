/*
 * Checks how hex text becomes a color, how a named palette picks its light or dark variant, and
 * whether the application's own palette is complete and readable. The first two tests use inline
 * data, while the last reads the JSON asset from the source tree and so depends on its contents.
 */
#include "NamedColors.h"
#include "TamoColor.h"

#include <QSignalSpy>
#include <QtTest>

class TamoColorTest : public QObject {
    Q_OBJECT
private slots:
    void fromHex_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QColor>("expected");
        // Nearly transparent and unlike the other expected colors, so a rejected text can be told
        // from one that was read as zero, such as "ZZZ".
        const QColor fallback = QColor::fromRgb(1, 1, 0, 1);

        QTest::newRow("six digits with #") << "#4F5BD5" << QColor::fromRgb(0x4F, 0x5B, 0xD5, 255);
        QTest::newRow("six digits lower case") << "ff8000" << QColor::fromRgb(255, 128, 0, 255);
        QTest::newRow("eight digits are ARGB") << "#80FF0000" << QColor::fromRgb(255, 0, 0, 0x80);
        // Each digit is spread over a full channel: F is 15 * 17 = 255 and 8 is 8 * 17 = 136.
        QTest::newRow("three digits times 17") << "#F80" << QColor::fromRgb(255, 136, 0, 255);
        QTest::newRow("punctuation is dropped") << " #12-34-56 " << QColor::fromRgb(0x12, 0x34, 0x56, 255);
        // All six characters count towards the length, but the value ends at the G: 0x12 is left,
        // which falls into the blue channel.
        QTest::newRow("count includes non-hex letters") << "12G456" << QColor::fromRgb(0, 0, 0x12, 255);
        QTest::newRow("no hex digits read as 0") << "ZZZ" << QColor::fromRgb(0, 0, 0, 255);
        // Eight characters select ARGB, and reading stops at the x with the value 0, so alpha is 0
        // too.
        QTest::newRow("0x prefix is two more characters") << "0xFFFFFF" << QColor::fromRgb(0, 0, 0, 0);
        QTest::newRow("empty text") << "" << fallback;
        QTest::newRow("four digits") << "#ABCD" << fallback;
        QTest::newRow("seven digits") << "#1234567" << fallback;
        QTest::newRow("twenty digits") << "12345678901234567890" << fallback;
    }
    void fromHex()
    {
        QFETCH(QString, hex);
        QFETCH(QColor, expected);
        const QColor actual = TamoColor::fromHex(hex);
        QCOMPARE(actual.rgba(), expected.rgba());
        // rgba() converts from other color models, so the comparison above would not notice a
        // color kept in one of them.
        QCOMPARE(actual.spec(), QColor::Rgb);
    }

    void namedColorsFollowTheAppearance()
    {
        const QByteArray asset = R"({
            "main": { "light": "#FFFFFF", "dark": "#000000" },
            "tint": { "light": "#112233" },
            "broken": 5
        })";
        NamedColors colors(asset, false);
        QSignalSpy changed(&colors, &NamedColors::paletteChanged);

        QCOMPARE(colors.main(), QColor(Qt::white));
        QCOMPARE(colors.color("tint"), QColor::fromRgb(0x11, 0x22, 0x33));

        colors.setDark(true);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(colors.main(), QColor(Qt::black));
        // A name with one variant keeps it in the other appearance.
        QCOMPARE(colors.color("tint"), QColor::fromRgb(0x11, 0x22, 0x33));
        QCOMPARE(colors.color("broken"), QColor(Qt::transparent));
        QCOMPARE(colors.color("missing"), QColor(Qt::transparent));

        // Setting the same appearance again must not signal; the count stays at 1.
        colors.setDark(true);
        QCOMPARE(changed.count(), 1);
    }

    void appAssetDefinesEveryNameInBothAppearances()
    {
        QFile file(QStringLiteral(QUELMARK_SOURCE_DIR "/assets/NamedColors.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray asset = file.readAll();
        const QStringList names
            = {"main",     "slave",   "text",  "textLight", "textInverse", "tint",       "tint3",      "sub",
               "wrongRed", "myGreen", "error", "line",      "shadowColor", "checkGreen", "placeholder"};
        for (const bool dark : {false, true}) {
            NamedColors colors(asset, dark);
            for (const QString &name : names) {
                const QColor color = colors.color(name);
                // A missing name gives a transparent color, so full opacity also shows that the
                // name is defined. The message tells which name failed.
                QVERIFY2(color.alpha() == 255, qPrintable(name));
            }
            // Text must stand out from the background it is drawn on.
            QVERIFY(qAbs(colors.text().lightness() - colors.main().lightness()) > 150);
            QVERIFY(qAbs(colors.textInverse().lightness() - colors.tint().lightness()) > 60);
        }
    }
};

QTEST_GUILESS_MAIN(TamoColorTest)
#include "tst_tamo_color.moc"
