#include "text/Graphemes.h"

#include <QTest>

class GraphemesTest : public QObject {
    Q_OBJECT
private slots:
    void countsUserPerceivedCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("ascii") << QStringLiteral("hello") << 5;
        QTest::newRow("combining accent") << QStringLiteral("cafe\u0301") << 4;
        QTest::newRow("emoji outside the BMP") << QStringLiteral("\U0001F600\U0001F600") << 2;
        QTest::newRow("family ZWJ sequence") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467") << 1;
        QTest::newRow("flag pairs") << QStringLiteral("\U0001F1F9\U0001F1F7\U0001F1E9\U0001F1EA") << 2;
        QTest::newRow("CRLF is one") << QStringLiteral("a\r\nb") << 3;
    }
    void countsUserPerceivedCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(Graphemes::count(text), expected);
    }

    void prefixNeverSplitsACharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        QTest::newRow("shorter than limit") << QStringLiteral("abc") << 5 << QStringLiteral("abc");
        QTest::newRow("cut ascii") << QStringLiteral("abcdef") << 3 << QStringLiteral("abc");
        QTest::newRow("cut after combining") << QStringLiteral("e\u0301e\u0301e\u0301") << 2 << QStringLiteral("e\u0301e\u0301");
        QTest::newRow("cut after ZWJ family") << family + family + family << 2 << family + family;
        QTest::newRow("zero") << QStringLiteral("abc") << 0 << QString();
    }
    void prefixNeverSplitsACharacter()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(Graphemes::prefix(text, limit), expected);
    }

    // A multi-megabyte paste is cut to its first characters, including long clusters at the cut.
    void prefixOfHugeText()
    {
        QString text;
        for (int i = 0; i < 400000; ++i)
            text += QStringLiteral("a\u0301\u0302\u0303\u0304 ");
        const QString cut = Graphemes::prefix(text, 1000);
        QCOMPARE(Graphemes::count(cut), 1000);
        QVERIFY(text.startsWith(cut));
        QVERIFY(cut.endsWith(QLatin1Char(' ')));
    }
};

QTEST_GUILESS_MAIN(GraphemesTest)
#include "tst_graphemes.moc"
