/*
 * Checks which words of a text a search marks and how it cuts an excerpt around the first match.
 * Qt Test runs the data slot first, then its namesake once for each row, which compares both the
 * marked ranges and whether every typed word was found. Ranges are start and length in UTF-16
 * units of the text searched, not of the typed one.
 */
#include "text/WordSearch.h"

#include <QTest>

using Ranges = QList<WordSearch::Range>;

// Where a row marks the words a search found, and the piece of text it shows around them.
class WordSearchTest : public QObject {
    Q_OBJECT

private slots:
    void marksTheWordsThatMatch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Ranges>("marked");
        QTest::addColumn<bool>("holdsEvery");
        QTest::newRow("whole word") << "cat"
                                    << "a cat, cats" << Ranges{{2, 3}, {7, 4}} << true;
        // Only the last typed word may be the start of a longer one: "dog" marks all four units of
        // "dogs" at 5, while "cat" leaves "cats" unmarked and so makes the result false.
        QTest::newRow("only the last word as a start") << "cat dog"
                                                       << "cats dogs" << Ranges{{5, 4}} << false;
        QTest::newRow("case and accents") << "KOLN"
                                          << "Köln und KÖLN" << Ranges{{0, 4}, {9, 4}} << true;
        QTest::newRow("decomposed accents") << "été"
                                            << "e\u0301te\u0301!" << Ranges{{0, 5}} << true;
        // The apostrophe separates words on both sides, so "don" and "t" are marked and the
        // apostrophe at 5 is not.
        QTest::newRow("punctuation inside a typed word") << "don't"
                                                         << "I don't" << Ranges{{2, 3}, {6, 1}} << true;
        QTest::newRow("query syntax is text") << "\"a*\" OR"
                                              << "a OR b" << Ranges{{0, 1}, {2, 2}} << true;
        QTest::newRow("a missing word") << "cat bird"
                                        << "cat" << Ranges{{0, 3}} << false;
        // With no words typed the answer is false, although no typed word is missing.
        QTest::newRow("no words") << " -- "
                                  << "-- x" << Ranges{} << false;
        // The first letter is a surrogate pair, so "𝒜bc" starts at 2 and spans 4 units.
        QTest::newRow("beyond the basic plane") << "𝒜b"
                                                << "x 𝒜bc" << Ranges{{2, 4}} << true;
    }
    void marksTheWordsThatMatch()
    {
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(Ranges, marked);
        QFETCH(bool, holdsEvery);
        const WordSearch search(WordSearch::wordsOf(typed));
        QCOMPARE(search.matches(text), marked);
        QCOMPARE(search.matchesAll(text), holdsEvery);
    }

    void excerptShowsTheFirstMatchInContext()
    {
        const WordSearch search({"needle"});
        QString text
            = QString("word ").repeated(40) + "one two three four needle\nafter" + QString(" tail").repeated(40);
        const WordSearch::Excerpt excerpt = search.excerptOf(text, 60);
        QVERIFY(excerpt.text.startsWith(QChar(0x2026)));
        QVERIFY(excerpt.text.endsWith(QChar(0x2026)));
        QVERIFY(excerpt.text.contains("two three four needle after")); // leading words, one line
        QCOMPARE(excerpt.matches.size(), 1);
        // Match positions count from the start of the excerpt, its leading ellipsis included.
        QCOMPARE(excerpt.text.mid(excerpt.matches[0].start, excerpt.matches[0].length), "needle");
        // The bound leaves room for 60 units and an ellipsis at each end.
        QVERIFY(excerpt.text.size() <= 62);

        const WordSearch::Excerpt whole = search.excerptOf("needle", 60);
        QCOMPARE(whole.text, "needle");
        QCOMPARE(whole.matches, Ranges({{0, 6}}));
        QVERIFY(search.excerptOf("nothing here", 60).text.isEmpty());
    }
};

QTEST_APPLESS_MAIN(WordSearchTest)
#include "tst_WordSearch.moc"
