#include "offline/AffixWordList.h"
#include "offline/SpellingSuggester.h"
#include "offline/SuggestionIndex.h"
#include "offline/WordFrequencies.h"

#include <nuspell/dictionary.hxx>

#include <QtTest>

#include <memory>

// How suggestions are ranked, on the English dictionary Debian installs: the word a writer most
// likely meant comes first, and how common words are weighs only where the language has a list.
class TestSpellingSuggester : public QObject {
    Q_OBJECT

    static constexpr auto affPath = "/usr/share/hunspell/en_US.aff";
    static constexpr auto dicPath = "/usr/share/hunspell/en_US.dic";
    nuspell::Dictionary dictionary;
    std::unique_ptr<SpellingSuggester> english;
    // The same word list ranked as a language without a frequency list would rank it.
    std::unique_ptr<SpellingSuggester> typingOnly;

private slots:
    void initTestCase()
    {
        if (!QFile::exists(QLatin1String(affPath)))
            QSKIP("the English dictionary is not installed (apt-get install hunspell-en-us)");
        dictionary.load_aff_dic(affPath);
        const AffixWordList words = AffixWordList::read(QLatin1String(affPath), QLatin1String(dicPath));
        const QLocale en(QLocale::English, QLocale::UnitedStates);
        const QLocale other(QLocale::Dutch);
        english = std::make_unique<SpellingSuggester>(dictionary, SuggestionIndex::build(words, en), en);
        typingOnly = std::make_unique<SpellingSuggester>(dictionary, SuggestionIndex::build(words, other), other);
    }

    void commonWordFirst_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("meant");
        struct Case {
            const char *name, *typed, *meant;
        };
        const Case cases[] = {
            {"letters swapped", "teh", "the"},
            {"first letters swapped", "hte", "the"},
            {"last letters swapped", "wiht", "with"},
            {"i before e", "recieve", "receive"},
            {"sound-alike vowel", "definately", "definitely"},
            {"silent h left out", "wich", "which"},
            {"rare word nearer: cucullate", "caculate", "calculate"},
            {"rare word nearer: aromatically", "atomatically", "automatically"},
            {"doubled letter dropped", "tomorow", "tomorrow"},
            {"contraction without apostrophe", "dont", "don't"},
            {"capital kept", "Recieve", "Receive"},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << QString::fromLatin1(c.typed) << QString::fromLatin1(c.meant);
    }
    void commonWordFirst()
    {
        QFETCH(QString, typed);
        QFETCH(QString, meant);
        const QStringList suggestions = english->suggest(typed);
        QVERIFY2(!suggestions.isEmpty(), qPrintable(typed));
        QCOMPARE(suggestions.front(), meant);
    }

    // Without a frequency list the typing-error cost alone decides, as it did before there was
    // one: the rare "cucullate" is the nearer spelling of "caculate" and stays first.
    void otherLanguagesRankByTypingAlone()
    {
        QVERIFY(!WordFrequencies::forLanguage(QStringLiteral("nl")));
        QVERIFY(!WordFrequencies::forLanguage(QStringLiteral("tr")));
        QCOMPARE(typingOnly->suggest(QStringLiteral("caculate")).mid(0, 2), (QStringList{"cucullate", "calculate"}));
        // Nor are the English slips tried: "dont" is not offered "don't".
        QVERIFY(!typingOnly->suggest(QStringLiteral("dont")).contains(QStringLiteral("don't")));
        QCOMPARE(english->suggest(QStringLiteral("dont")).front(), QStringLiteral("don't"));
    }

    void frequencyClasses()
    {
        const auto list = WordFrequencies::forLanguage(QStringLiteral("en"));
        QVERIFY(list);
        QVERIFY(list->size() > 50000);
        QVERIFY(list->classOf(QStringLiteral("the")) > list->classOf(QStringLiteral("ten")));
        QVERIFY(list->classOf(QStringLiteral("ten")) > list->classOf(QStringLiteral("tench")));
        QCOMPARE(list->classOf(QStringLiteral("qzxv")), 0);
        // Contractions weigh as their first part, which is how the list counts them.
        QCOMPARE(list->classOf(QStringLiteral("don't")), list->classOf(QStringLiteral("don")));

        const WordFrequencies parsed = WordFrequencies::fromText("# comment\n12 the of\n\nx broken\n3 rare\n");
        QCOMPARE(parsed.size(), 3);
        QCOMPARE(parsed.classOf(QStringLiteral("of")), 12);
        QCOMPARE(parsed.classOf(QStringLiteral("rare")), 3);
        QCOMPARE(parsed.classOf(QStringLiteral("broken")), 0);
    }
};

QTEST_GUILESS_MAIN(TestSpellingSuggester)
#include "tst_SpellingSuggester.moc"
