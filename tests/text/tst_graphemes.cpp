/*
 * Checks counting, cutting and edit limiting of text by user-perceived characters (grapheme
 * clusters), where one character may take several UTF-16 units. Fixed rows cover chosen cases; two
 * further tests build long texts, one comparing the prefix with boundaries found over the whole
 * text, the other counting what the prefix returned. Limits are in characters, while QString sizes
 * and positions are in UTF-16 units.
 */
#include "text/Graphemes.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextBoundaryFinder>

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
        // Three emoji of two units each and two joiners make 8 units, but one character.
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
        // The limit of 2 keeps 4 units, since each accent stays with its letter.
        QTest::newRow("cut after combining")
            << QStringLiteral("e\u0301e\u0301e\u0301") << 2 << QStringLiteral("e\u0301e\u0301");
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

    // Typing and pasting keep the first characters up to the limit; a longer text that came from
    // elsewhere is kept whole and only cannot grow.
    void anEditIsHeldToTheLimit_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        const QString thumbsUp = QStringLiteral("\U0001F44D\U0001F3FD");
        const QString stored = QString(3000, u'a');
        QTest::newRow("typing under the limit")
            << QStringLiteral("ab") << QStringLiteral("abX") << 3 << QStringLiteral("abX");
        // The text is cut at its end, not where the edit was made: the new X stays and the old c
        // falls off.
        QTest::newRow("typing at the limit keeps the first characters")
            << QStringLiteral("abc") << QStringLiteral("abXc") << 3 << QStringLiteral("abX");
        QTest::newRow("paste cut at the limit")
            << QStringLiteral("ab") << QStringLiteral("abXYZ") << 4 << QStringLiteral("abXY");
        QTest::newRow("paste in the middle")
            << QStringLiteral("abcd") << QStringLiteral("abXYZcd") << 5 << QStringLiteral("abXYZ");
        QTest::newRow("never splits a character") << QStringLiteral("ab") << QStringLiteral("ab") + thumbsUp + thumbsUp
                                                  << 3 << QStringLiteral("ab") + thumbsUp;
        // 2999 characters still exceed the limit of 2000, but the edit made the text shorter, so
        // it is kept as it is.
        QTest::newRow("a long text loses what is deleted") << stored << stored.left(2999) << 2000 << stored.left(2999);
        QTest::newRow("a long text cannot grow")
            << QStringLiteral("aaaa") << QStringLiteral("aaXaa") << 2 << QStringLiteral("aaaa");
        // The old length of 4 is the ceiling here, as it exceeds the limit. The untouched "aa"
        // takes two of the four places, so only "XY" of the new "XYZ" fits. Unlike in a text
        // within the limit, the surplus comes out of the insertion, not off the end.
        QTest::newRow("a selection replaced within the room")
            << QStringLiteral("aaaa") << QStringLiteral("XYZaa") << 2 << QStringLiteral("XYaa");
    }
    void anEditIsHeldToTheLimit()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(Graphemes::limitEdit(before, after, limit), expected);
    }

    // The cut must agree with the boundaries of the whole text wherever the stretch it examines
    // happens to end, also between the two UTF-16 halves of an emoji or its skin-tone modifier:
    // texts of emoji, mostly with modifiers, cut at many limits.
    void prefixAgreesWithTheWholeText()
    {
        const QString grinning = QStringLiteral("\U0001F600"); // 2 units
        const QString thumbsUp = QStringLiteral("\U0001F44D\U0001F3FD"); // 4 units
        const QString technologist = QStringLiteral("\U0001F469\U0001F3FD\u200D\U0001F4BB"); // 7 units
        // The fixed seed repeats the same texts on each run, so the sample number in a failure
        // message is enough to find the case again.
        QRandomGenerator random(29);
        for (int sample = 0; sample < 3000; ++sample) {
            const qsizetype limit = 5 + random.bounded(200);
            QString text;
            // The picks average about 4 units a character, so 6 units for each character of the
            // limit normally leave text beyond the cut.
            while (text.size() < 6 * limit) {
                const int pick = random.bounded(10);
                text += pick < 8 ? thumbsUp : pick == 8 ? grinning : technologist;
            }
            QTextBoundaryFinder whole(QTextBoundaryFinder::Grapheme, text);
            // The finder starts at 0 and each call moves one character on, so after limit calls
            // end is the UTF-16 position where the prefix must stop.
            qsizetype end = 0;
            for (qsizetype n = 0; n < limit; ++n)
                end = whole.toNextBoundary();
            QVERIFY2(Graphemes::prefix(text, limit) == text.left(end),
                     qPrintable(QStringLiteral("sample %1, limit %2").arg(sample).arg(limit)));
        }
    }

    // A multi-megabyte paste is cut to its first characters, including long clusters at the cut.
    void prefixOfHugeText()
    {
        QString text;
        // Each round adds two characters in 6 units: a letter with four accents, then a space.
        // That makes 2.4 million units, of which the first 1000 characters are 500 rounds.
        for (int i = 0; i < 400000; ++i)
            text += QStringLiteral("a\u0301\u0302\u0303\u0304 ");
        const QString cut = Graphemes::prefix(text, 1000);
        QCOMPARE(Graphemes::count(cut), 1000);
        QVERIFY(text.startsWith(cut));
        // Every second character is a space, so the 1000th must be one; a cut inside a cluster
        // would end in a letter or an accent.
        QVERIFY(cut.endsWith(QLatin1Char(' ')));
    }
};

QTEST_GUILESS_MAIN(GraphemesTest)
#include "tst_graphemes.moc"
