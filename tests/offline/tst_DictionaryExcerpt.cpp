#include "offline/AffixWordList.h"
#include "offline/DictionaryExcerpt.h"
#include "offline/HunspellDictionaries.h"
#include "offline/SuggestionIndex.h"

#include <nuspell/dictionary.hxx>

#include <QtTest>

// An excerpt of a dictionary must judge a word exactly as the whole dictionary does, on the
// dictionaries the Debian packages installed: words it accepts in every case they may be written
// in, words one slip away from them, compounds, hyphenated and elided words. Each word is judged
// on an excerpt made for it alone, so that no other word's stems can stand in for a missing one.
class TestDictionaryExcerpt : public QObject {
    Q_OBJECT

    // Every `step`-th form of the index, as written, capitalised and in capitals, and each with
    // one letter changed, doubled or dropped.
    static QStringList sampleWords(const SuggestionIndex &index, const QLocale &locale, std::size_t step)
    {
        QStringList words;
        for (std::size_t i = step / 2; i < index.formCount(); i += step) {
            const QString form = index.form(i);
            if (form.size() < 2)
                continue;
            const qsizetype middle = form.size() / 2;
            words << form << locale.toUpper(form.first(1)) + form.sliced(1) << locale.toUpper(form)
                  << QString(form).replace(middle, 1, form[middle] == QLatin1Char('e') ? u'a' : u'e')
                  << QString(form).insert(middle, form[middle]) << QString(form).remove(middle, 1);
        }
        return words;
    }

private slots:
    void judgesAsTheWholeDictionary_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("en") << "en" << QStringList{"don't",  "Don't", "DON'T",  "well-known", "teh",    "potatos",
                                                   "e-mail", "1st",   "NASA's", "runners",    "unkind", "re-enter"};
        QTest::newRow("tr") << "tr"
                            << QStringList{"içinde",          "kapi", "kapı",        "Işık", "IŞIK", "İstanbul'da",
                                           "kitaplarımızdan", "ılık", "evlerimizde", "var"};
        QTest::newRow("de")
            << "de"
            << QStringList{
                   "Haustürschlüssel",         "Donaudampfschifffahrt", "STRASSE",        "Straße", "E-Mail", "Hauss",
                   "Fußballweltmeisterschaft", "Arbeitszimmer",         "unbeschreiblich"};
        QTest::newRow("fr") << "fr" << QStringList{"l'homme",       "qu'il", "aujourd'hui", "fautte", "Œuvre",
                                                   "porte-monnaie", "s'est", "chez-soi",    "ŒUVRE"};
        QTest::newRow("es") << "es" << QStringList{"errror", "dámelo", "corriéndose", "niño", "NIÑO", "hispano-árabe"};
        QTest::newRow("it") << "it" << QStringList{"erore", "dell'anno", "perché", "PERCHÉ", "l'ho", "portabagagli"};
        QTest::newRow("pt") << "pt" << QStringList{"caza", "guarda-chuva", "dá-lo", "ação", "AÇÃO", "fizéssemos"};
    }
    void judgesAsTheWholeDictionary()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, extra);
        const auto files = HunspellDictionaries({QStringLiteral("/usr/share/hunspell")}).find(language);
        if (!files)
            QSKIP("the dictionary is not installed");
        const QLocale locale(files->name);
        const SuggestionIndex index
            = SuggestionIndex::build(AffixWordList::read(files->affPath, files->dicPath), locale);
        QVERIFY(index.excerpts.usable);
        nuspell::Dictionary whole;
        whole.load_aff_dic(files->affPath.toStdString());

        const QStringList words = sampleWords(index, locale, index.formCount() / 12) + extra;
        int accepted = 0;
        for (const QString &word : words) {
            DictionaryExcerpt excerpt(index, files->affPath);
            const auto spelled = excerpt.spells(word);
            QVERIFY(spelled);
            const bool expected = whole.spell(word.toStdString());
            accepted += expected;
            if (*spelled != expected)
                QFAIL(qPrintable(
                    QStringLiteral("%1: the excerpt says %2, the dictionary %3")
                        .arg(word, *spelled ? "correct" : "misspelled", expected ? "correct" : "misspelled")));
            QVERIFY(excerpt.lineCount() < index.excerpts.stemLines.size() / 10);
        }
        // The sample holds both kinds, so each verdict was put to the test.
        QVERIFY(accepted > 3 && accepted < words.size() - 3);

        // One excerpt for them all gives the same verdicts.
        DictionaryExcerpt shared(index, files->affPath);
        QVERIFY(shared.expect(words));
        for (const QString &word : words)
            QCOMPARE(*shared.spells(word), whole.spell(word.toStdString()));
    }

    // A dictionary whose .aff file looks at text beyond a word's own stems is never excerpted.
    void unsupportedDirectivesRuleExcerptsOut()
    {
        QTemporaryDir folder;
        const QString base = folder.filePath(QStringLiteral("xx"));
        QFile aff(base + QStringLiteral(".aff"));
        QFile dic(base + QStringLiteral(".dic"));
        QVERIFY(aff.open(QIODevice::WriteOnly) && dic.open(QIODevice::WriteOnly));
        aff.write("SET UTF-8\nIGNORE ~\nSFX A Y 1\nSFX A 0 s .\n");
        dic.write("1\ncat/A\n");
        aff.close();
        dic.close();
        const SuggestionIndex index
            = SuggestionIndex::build(AffixWordList::read(base + QStringLiteral(".aff"), base + QStringLiteral(".dic")),
                                     QLocale(QLocale::English));
        QVERIFY(!index.excerpts.usable);
        DictionaryExcerpt excerpt(index, base + QStringLiteral(".aff"));
        QVERIFY(!excerpt.spells(QStringLiteral("cats")));
    }
};

QTEST_GUILESS_MAIN(TestDictionaryExcerpt)
#include "tst_DictionaryExcerpt.moc"
