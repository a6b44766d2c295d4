#include "FakeLanguageIdentifier.h"
#include "TemporaryPreferences.h"

#include "checking/SpellReviewSession.h"
#include "offline/OfflineSpellChecker.h"
#include "offline/PersonalDictionary.h"

#include <QTemporaryDir>
#include <QtTest>

// The offline check on the dictionaries the Debian packages installed.
class TestOfflineSpellChecker : public QObject {
    Q_OBJECT

    FakeLanguageIdentifier identifier;
    // Loaded once: a dictionary costs a moment to load, and every check after that reuses it.
    QTemporaryDir cache;
    OfflineSpellChecker checker{identifier, HunspellDictionaries({QStringLiteral("/usr/share/hunspell")}),
                                cache.path()};

    static QStringList originals(const SpellCheckResult &result)
    {
        QStringList list;
        for (const SpellIssue &issue : result.issues)
            list << issue.original;
        return list;
    }

    static QStringList ids(const SpellCheckResult &result)
    {
        QStringList list;
        for (const SpellIssue &issue : result.issues)
            list << issue.id();
        return list;
    }

private slots:
    void flagsMisspellingsAndLeavesNonWordsAlone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("flagged");
        QTest::newRow("misspelled words") << "I recieve teh letter." << QStringList{"recieve", "teh"};
        QTest::newRow("correct prose") << "The quick brown fox doesn't jump over well-known dogs." << QStringList{};
        QTest::newRow("sentence-start capital") << "Teh end." << QStringList{"Teh"};
        QTest::newRow("web address") << "See https://example.com/teh/recieve?x=wrng now" << QStringList{};
        QTest::newRow("bare www address") << "Visit www.exmaple.org today" << QStringList{};
        QTest::newRow("e-mail address") << "Write to teh.person@exmaple.com please" << QStringList{};
        QTest::newRow("numbers") << "It costs 1,250.50 or 3/4 of 100%" << QStringList{};
        QTest::newRow("words with digits") << "The 3rd mp3 on the A4 shet" << QStringList{"shet"};
        QTest::newRow("abbreviations in capitals") << "NASA and the WHO use PDF and HTMLX" << QStringList{};
        QTest::newRow("dotted and underscored names") << "Use e.g. config.yaml, my_varible or tset.py" << QStringList{};
        QTest::newRow("a capital word among lower-case is checked") << "This is Wrnog" << QStringList{"Wrnog"};
        QTest::newRow("typographic apostrophe") << "It doesn’t matter, it dosen’t" << QStringList{"dosen’t"};
        QTest::newRow("punctuation around a word") << "(teh) \"recieve\"" << QStringList{"teh", "recieve"};
    }
    void flagsMisspellingsAndLeavesNonWordsAlone()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, flagged);
        const auto result = checker.check(text, QStringLiteral("en"));
        QVERIFY2(result, qPrintable(result.error()));
        QCOMPARE(originals(*result), flagged);
        for (const SpellIssue &issue : result->issues)
            QCOMPARE(issue.type, SpellIssue::Kind::spelling);
    }

    void issuesCarryTheBestSuggestionAndAnExplanation()
    {
        const QString text = QStringLiteral("Teh commitee will recieve it tommorow.");
        const auto result = checker.check(text, QStringLiteral("en"));
        QVERIFY(result);
        QCOMPARE(ids(*result),
                 (QStringList{"Teh#1#The", "commitee#1#committee", "recieve#1#receive", "tommorow#1#tomorrow"}));
        QCOMPARE(result->issues.front().explanation, QStringLiteral("“Teh” is not in the English dictionary."));
        QCOMPARE(result->corrected, QStringLiteral("The committee will receive it tomorrow."));
        QCOMPARE(result->language, QStringLiteral("en"));
    }

    // Repeated words are counted the way the review counts them, so every issue lands on its
    // own word, also where the word appears inside another one first.
    // What editors are given: each finding by place, the rule that found it, and for a misspelling
    // up to the asked number of replacements, the first being the one the check proposes.
    void findingsArePlacedAndNamed()
    {
        const QString text = QStringLiteral("I saw teh the cat recieve a a letter.");
        const auto findings = checker.findings(text, QStringLiteral("en"), {}, 3);
        QVERIFY(findings.has_value());
        const auto result = checker.check(text, QStringLiteral("en"));
        QVERIFY(result.has_value());
        QCOMPARE(findings->size(), result->issues.size());
        QStringList rules;
        for (qsizetype i = 0; i < findings->size(); ++i) {
            const OfflineSpellChecker::Finding &found = findings->at(i);
            rules << found.finding.rule;
            QCOMPARE(text.sliced(found.finding.start, found.finding.end - found.finding.start),
                     result->issues.at(i).original);
            QCOMPARE(found.replacements.first(), result->issues.at(i).replacement);
            QVERIFY(found.replacements.size() <= (found.finding.rule == u"spelling" ? 3 : 1));
        }
        QCOMPARE(rules, (QStringList{"spelling", "spelling", "repeated-word"}));
        QVERIFY(findings->at(0).replacements.size() > 1); // "teh" has several near words
    }

    void repeatedWordsGetTheirOwnOccurrence()
    {
        const QString text = QStringLiteral("tehm said teh cat and teh dog, teh end");
        const auto result = checker.check(text, QStringLiteral("en"));
        QVERIFY(result);
        QCOMPARE(ids(*result), (QStringList{"tehm#1#them", "teh#2#the", "teh#3#the", "teh#4#the"}));
        const qsizetype expectedStarts[] = {0, 10, 22, 31};
        for (qsizetype i = 0; i < result->issues.size(); ++i) {
            const auto range = result->issues[i].locate(text);
            QVERIFY(range);
            QCOMPARE(range->start, expectedStarts[i]);
            QCOMPARE(text.sliced(range->start, range->end - range->start), result->issues[i].original);
        }
        // The review keeps every one of them.
        QCOMPARE(SpellReviewSession(text, *result).issues().size(), 4);
        QCOMPARE(result->corrected, QStringLiteral("them said the cat and the dog, the end"));
    }

    void turkishDottedAndDotlessI_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expectedIds");
        QTest::newRow("correct, both i's in both cases")
            << "Işık ılık. İstanbul'da kapı iyi; IŞIK değil." << QStringList{};
        QTest::newRow("dotless i typed as dotted") << "Bu kapi çok büyük." << QStringList{"kapi#1#kapı"};
        QTest::newRow("dotless i and cedilla-less c") << "Hava çok sicak." << QStringList{"sicak#1#sıcak"};
        QTest::newRow("dotted capital typed as plain I") << "Istanbul güzel." << QStringList{"Istanbul#1#İstanbul"};
        QTest::newRow("dropped dotless i") << "Kitabı okudum ama anlamadm." << QStringList{"anlamadm#1#anlamadım"};
    }
    void turkishDottedAndDotlessI()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expectedIds);
        const auto result = checker.check(text, QStringLiteral("tr"));
        QVERIFY2(result, qPrintable(result.error()));
        QCOMPARE(ids(*result), expectedIds);
        QCOMPARE(result->language, QStringLiteral("tr"));
    }

    // Misspellings and rule findings together, each on its exact span and counted as the review
    // counts ("it" is first found inside "comittee"), taken through the review as the user takes them.
    void ruleFindingsAreReviewedLikeSpellingIssues()
    {
        const QString text
            = QStringLiteral("We saw the the comittee. it met for a hour and did alot (sadly , nobody came.We left.");
        const auto result = checker.check(text, QStringLiteral("en"));
        QVERIFY(result);
        QCOMPARE(ids(*result),
                 (QStringList{"the the#1#the", "comittee#1#committee", "it#2#It", "a hour#1#an hour", "alot#1#a lot",
                              "(#1#(", "sadly ,#1#sadly,", "came.We#1#came. We"}));
        QList<SpellIssue::Kind> kinds;
        for (const SpellIssue &issue : result->issues)
            kinds << issue.type;
        using Kind = SpellIssue::Kind;
        QCOMPARE(kinds,
                 (QList<Kind>{Kind::grammar, Kind::spelling, Kind::capitalization, Kind::grammar, Kind::wordChoice,
                              Kind::punctuation, Kind::punctuation, Kind::punctuation}));
        QCOMPARE(result->issues[5].explanation,
                 QStringLiteral("This “(” is never closed. Nothing is changed here: add its “)” where it ends."));
        const QString expected
            = QStringLiteral("We saw the committee. It met for an hour and did a lot (sadly, nobody came. We left.");
        QCOMPARE(result->corrected, expected);

        SpellReviewSession all(text, *result);
        QCOMPARE(all.issues().size(), result->issues.size());
        all.acceptAll();
        QCOMPARE(all.workingText(), expected);

        // One by one, the first rejected: the rest still land on their own places.
        SpellReviewSession oneByOne(text, *result);
        oneByOne.rejectFocused();
        while (oneByOne.hasFocusedIssue())
            oneByOne.acceptFocused();
        QCOMPARE(
            oneByOne.workingText(),
            QStringLiteral("We saw the the committee. It met for an hour and did a lot (sadly, nobody came. We left."));
    }

    // Where a misspelling and a rule finding share text, one issue stays: the misspelling, unless
    // the rule names the intended words ("alot"), so the review never meets overlapping issues.
    void overlappingFindingsLeaveOneIssue()
    {
        const QString text = QStringLiteral("I saw teh teh cat and alot more.");
        const auto result = checker.check(text, QStringLiteral("en"));
        QVERIFY(result);
        QCOMPARE(ids(*result), (QStringList{"teh#1#the", "teh#2#the", "alot#1#a lot"}));
        SpellReviewSession review(text, *result);
        review.acceptAll();
        QCOMPARE(review.workingText(), result->corrected);
    }

    void turkishParticlesWrittenApart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expectedIds");
        // The installed Turkish dictionary decides, so every word here is one it knows.
        QTest::newRow("question particle") << "Sen geliyormusun?" << QStringList{"geliyormusun#1#geliyor musun"};
        QTest::newRow("bare question particle") << "Bu ev güzelmi?" << QStringList{"güzelmi#1#güzel mi"};
        QTest::newRow("conjunction de/da") << "Ben kitabıda okudum." << QStringList{"kitabıda#1#kitabı da"};
        QTest::newRow("correct particles") << "Sen de gel. Evde misin? Bu kitap çok iyi." << QStringList{};
        QTest::newRow("a locative is no conjunction") << "Bende ev, onlarda kitap." << QStringList{};
        QTest::newRow("voiceless consonant: a misspelled locative, not split")
            << "Bu sokakda ev." << QStringList{"sokakda#1#sokakta"};
        QTest::newRow("Turkish doubles words on purpose") << "Çok çok iyi." << QStringList{};
    }
    void turkishParticlesWrittenApart()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expectedIds);
        const auto result = checker.check(text, QStringLiteral("tr"));
        QVERIFY2(result, qPrintable(result.error()));
        QCOMPARE(ids(*result).join(QStringLiteral(" | ")), expectedIds.join(QStringLiteral(" | ")));
    }

    // A checker started on a current cache judges a word the dictionary accepted when the cache
    // was made from the cache alone, and the others (and its suggestions' candidates) on an
    // excerpt of the dictionary: its results must be those of a checker that asks the whole
    // dictionary about every word.
    void cachedAndUncachedChecksAgree_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("misspelled");
        QTest::newRow("Turkish suffixes")
            << "tr"
            << "Kitaplarımızdan birini evlerimizde okuduk; çocuklarınızın gözlükleri." << false;
        QTest::newRow("Turkish i's in both cases")
            << "tr"
            << "Işık ılık. İstanbul'da kapı iyi; IŞIK değil, KİTAPLAR ılıktı." << false;
        QTest::newRow("Turkish apostrophes") << "tr"
                                             << "Ankara’da ve İzmir'de kitaplar okuduk." << false;
        QTest::newRow("Turkish misspelled i's")
            << "tr"
            << "Bu kapi çok büyük, Istanbul sicak, ıyi İşik kitaplarımızdn." << true;
        QTest::newRow("English") << "en"
                                 << "The runners don’t jump; NASA's well-known dogs ran quickly." << false;
        QTest::newRow("English misspelled") << "en"
                                            << "Teh commitee will recieve it tommorow, Tommorow." << true;
        QTest::newRow("German compounds misspelled")
            << "de"
            << "Der Haustürschlüsel liegt im Arbeitszimmer, die STRASSE ist nass." << true;
        QTest::newRow("French misspelled") << "fr"
                                           << "Aujourd'hui, l'homme a fait une fautte dans sa letre." << true;
        QTest::newRow("Portuguese misspelled") << "pt"
                                               << "Um texto curto com um erro: caza, e o guarda-chuva." << true;
    }
    void cachedAndUncachedChecksAgree()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(bool, misspelled);
        const HunspellDictionaries dictionaries({QStringLiteral("/usr/share/hunspell")});
        QVERIFY(checker.prepare(language)); // the cache is current from here on
        OfflineSpellChecker fromCache(identifier, dictionaries, cache.path());
        OfflineSpellChecker uncached(identifier, dictionaries, QString());
        const auto cachedResult = fromCache.check(text, language);
        const auto uncachedResult = uncached.check(text, language);
        QVERIFY(cachedResult && uncachedResult);
        QCOMPARE(ids(*cachedResult), ids(*uncachedResult));
        QCOMPARE(cachedResult->corrected, uncachedResult->corrected);
        QCOMPARE(!cachedResult->issues.isEmpty(), misspelled);
    }

    void missingDictionaryNamesThePackage()
    {
        QTemporaryDir empty;
        OfflineSpellChecker withoutDictionaries(identifier, HunspellDictionaries({empty.path()}), QString());
        const auto english = withoutDictionaries.check(QStringLiteral("teh"), QStringLiteral("en"));
        QVERIFY(!english);
        QCOMPARE(
            english.error(),
            QStringLiteral(
                "No English spelling dictionary is installed. Install the package hunspell-en-us and check again."));
        const auto turkish = withoutDictionaries.check(QStringLiteral("sinif"), QStringLiteral("tr"));
        QVERIFY(!turkish);
        QVERIFY(turkish.error().contains(QStringLiteral("hunspell-tr")));
        // A language nobody packages a dictionary for is not a silent pass either.
        QVERIFY(!checker.check(QStringLiteral("teh"), QStringLiteral("tlh")));
    }

    void languageComesFromChoiceThenText()
    {
        identifier.answer = QStringLiteral("tr");
        QCOMPARE(checker.languageFor(QStringLiteral("Bu bir deneme"), QStringLiteral("en-GB")),
                 QStringLiteral("en-GB"));
        QCOMPARE(checker.languageFor(QStringLiteral("Bu bir deneme")), QStringLiteral("tr"));
        identifier.answer.reset();
        QVERIFY(!checker.languageFor(QStringLiteral("ok")).isEmpty());
    }

    void personalDictionarySurvivesRestartPerLanguage()
    {
        TemporaryPreferences preferences;
        PersonalDictionary(*preferences.store).add(QStringLiteral("en-US"), QStringLiteral("Quelmark"));
        PersonalDictionary(*preferences.store).add(QStringLiteral("en"), QStringLiteral("frobnicate"));
        PersonalDictionary(*preferences.store).add(QStringLiteral("en"), QStringLiteral("frobnicate"));

        PersonalDictionary reopened(preferences.reopen());
        QCOMPARE(reopened.words(QStringLiteral("en-GB")), (QStringList{"Quelmark", "frobnicate"}));
        QVERIFY(reopened.words(QStringLiteral("tr")).isEmpty());

        const QStringList english = reopened.words(QStringLiteral("en"));
        const QSet<QString> personal(english.begin(), english.end());
        const auto result = checker.check(QStringLiteral("Frobnicate the Quelmark, not quelmark or teh."),
                                          QStringLiteral("en"), personal);
        QVERIFY(result);
        // A capital at the start of a sentence is fine; a name added with its capital stays one.
        QCOMPARE(originals(*result), (QStringList{"quelmark", "teh"}));
    }
};

QTEST_GUILESS_MAIN(TestOfflineSpellChecker)
#include "tst_OfflineSpellChecker.moc"
