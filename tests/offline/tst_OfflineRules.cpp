#include "lsp/ProseExtraction.h"
#include "offline/rules/OfflineRules.h"

#include <QFile>
#include <QtTest>

// The rules beyond spelling, on their own: what each must flag and, as much, what it must not.
class TestOfflineRules : public QObject {
    Q_OBJECT

    // Every English rule's findings, overlaps settled as the check settles them, as
    // "original -> replacement".
    static QStringList englishFindings(const QString &text)
    {
        QStringList found;
        for (const TextFinding &finding :
             TextFindings::combined({}, OfflineRules::check(text, QStringLiteral("en"), nullptr)))
            found << text.sliced(finding.start, finding.end - finding.start) + QStringLiteral(" -> ")
                    + finding.replacement;
        return found;
    }

    static void addRow(const char *name, const QString &text, const QStringList &flagged)
    {
        QTest::newRow(name) << text << flagged;
    }

private slots:
    void englishRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("flagged");

        addRow("repeated: the the", "I saw the the cat.", {"the the -> the"});
        addRow("repeated: three times, any case", "The the the end.", {"The the the -> The"});
        addRow("repeated: across a line break", "Over the\nthe hill", {"the\nthe -> the"});
        addRow("repeated: not had had", "She had had enough.", {});
        addRow("repeated: not that that", "He said that that was wrong.", {});
        addRow("repeated: not across punctuation", "Stop, stop. It is done. Done!", {});
        addRow("repeated: not a name", "They went to Walla Walla.", {});
        addRow("repeated: not numbers", "Dial 55 55 now.", {});

        addRow("article: a before vowel", "It was a apple and a honest man.",
               {"a apple -> an apple", "a honest -> an honest"});
        addRow("article: an before consonant", "An unique and an one-time offer.",
               {"An unique -> A unique", "an one-time -> a one-time"});
        addRow("article: abbreviations", "She has a MBA, an USB stick and an HTML page.", {"a MBA -> an MBA"});
        addRow(
            "article: the usual exceptions",
            "An hour, a university, a one-time fee, an MBA, an FAQ, a FAQ, a European, an X-ray, a U-turn, an uninformed guess, a user.",
            {});
        addRow("article: in doubt, left alone",
               "An historic day, a herb, an herb, a SQL query, an SQL query, an hotel, a Uber, an Uber.", {});
        addRow("article: not a label or a list", "Vitamin A is in plan A. Option a) apples, a. b. c.", {});
        addRow("article: not before numbers", "It was a 8 hour day and an 1800s house.", {});

        addRow("capital: sentence start", "It rained. the streets were wet! they ran? yes.",
               {"the -> The", "they -> They", "yes -> Yes"});
        addRow("capital: text start", "we met at noon.", {"we -> We"});
        addRow("capital: lone i", "Yes, i think i'm right, and so am i.", {"i -> I", "i -> I"});
        addRow(
            "capital: abbreviations and initials",
            "Use tools, e.g. the spell checker, i.e. this one, etc. and more, vs. them. J. smith came at 3 p.m. today.",
            {});
        addRow("capital: decimals, numbering and ellipses",
               "It is 3.5 m long.\n1. install it\n2. run it\nWait... then go. Fine… then.", {});
        addRow("capital: lettered lists", "It has parts.\na. one part\nb) another.\nii. the last", {});
        addRow("capital: dialogue", "“Where?” he asked. “Now!” she said.", {});
        addRow("capital: names in small letters", "It works. iPhone users like it. config.yaml is read. eBay sells it.",
               {});
        addRow("capital: i in other roles", "See i.e. (i) the i-node, i = 0 and i/o.", {});

        addRow("spacing: two spaces", "It is a  big house.", {"a  big -> a big"});
        addRow("spacing: space before a mark", "Yes , it is ; really !",
               {"Yes , -> Yes,", "is ; -> is;", "really ! -> really!"});
        addRow("spacing: none after a sentence end", "It ended.Then we left.Why?Because.",
               {"ended.Then -> ended. Then", "left.Why -> left. Why"});
        addRow(
            "spacing: laid out and conventional",
            "Two spaces after.  A stop is fine.\n    Indented  code  here\nName   Value\nNode.js and example.Com/path and README.md and e.g.The",
            {});
        addRow("spacing: ellipses, emoticons, times", "Wait ... what? Great :) and sad :( at 10 : 30. See .NET now.",
               {});
        addRow("spacing: a URL", "Open https://example.com/A.Html?x=1 now.", {});

        addRow("unclosed: bracket and quote", "He left (for good. She said “hello and went.", {"( -> (", "“ -> “"});
        addRow("unclosed: closed pairs", "He left (for good) and said “hi” and \"bye\" [twice].", {});
        addRow("unclosed: emoticons, inches, lists", "Fine :) and :( also ;-). A 5\" screen. a) one b) two", {});
        addRow("unclosed: quotes across sentences and paragraphs", "“It was late. We left.\n\n“Then we slept.”", {});
        addRow("unclosed: straight quote left open", "He said \"go now.", {"\" -> \""});

        addRow("confused: modal of", "I could of gone and you should of known.",
               {"could of -> could have", "should of -> should have"});
        addRow("confused: phrases", "Alot of people, irregardless of cost, for all intensive purposes, per say.",
               {"Alot -> A lot", "irregardless -> regardless",
                "for all intensive purposes -> for all intents and purposes", "per say -> per se"});
        addRow("confused: of starting a phrase", "He ate as much as he could of the food and most of it.", {});
    }
    void englishRules()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, flagged);
        QCOMPARE(englishFindings(text), flagged);
    }

    void rulesFollowTheLanguage()
    {
        const QString text = QStringLiteral("the the end  ,");
        QVERIFY(!OfflineRules::check(text, QStringLiteral("en-GB"), nullptr).isEmpty());
        QVERIFY(OfflineRules::check(text, QStringLiteral("de"), nullptr).isEmpty());
        // Turkish doubles words on purpose ("yavaş yavaş"), so none of the English rules runs.
        QVERIFY(OfflineRules::check(QStringLiteral("yavaş yavaş geldi  ."), QStringLiteral("tr"), [](const QString &) {
                    return true;
                }).isEmpty());
    }

    void overlapsKeepOneFinding()
    {
        const TextFinding spelled{4, 8, QStringLiteral("teh"), SpellIssue::Kind::spelling, {}};
        TextFinding rule{0, 8, QStringLiteral("x"), SpellIssue::Kind::grammar, {}};
        QCOMPARE(TextFindings::combined({spelled}, {rule}).size(), 1);
        QCOMPARE(TextFindings::combined({spelled}, {rule}).front().kind, SpellIssue::Kind::spelling);
        rule.overridesSpelling = true;
        QCOMPARE(TextFindings::combined({spelled}, {rule}).front().kind, SpellIssue::Kind::grammar);
        // Touching is no overlap.
        const TextFinding after{8, 10, QStringLiteral("y"), SpellIssue::Kind::grammar, {}};
        QCOMPARE(TextFindings::combined({spelled}, {after}).size(), 2);
    }

    // Correct, edited prose from files on this machine under free licences: no rule may flag it.
    void correctProseGivesNoFindings()
    {
        const QStringList paths{QStringLiteral(QUELMARK_SOURCE_DIR "/README.md"),
                                QStringLiteral("/usr/share/common-licenses/GPL-3"),
                                QStringLiteral("/usr/share/common-licenses/Apache-2.0"),
                                QStringLiteral("/usr/share/common-licenses/MPL-2.0"),
                                QStringLiteral("/usr/share/common-licenses/GPL-2"),
                                QStringLiteral("/usr/share/common-licenses/LGPL-2.1"),
                                QStringLiteral("/usr/share/common-licenses/GFDL-1.3"),
                                QStringLiteral("/usr/share/common-licenses/Artistic"),
                                QStringLiteral("/usr/share/common-licenses/CC0-1.0")};
        qsizetype words = 0;
        QStringList flagged;
        for (const QString &path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString content = QString::fromUtf8(file.readAll());
            // The README's prose as the language server reads a Markdown file; a licence as it is.
            QList<ProseExtraction::Paragraph> paragraphs;
            if (path.endsWith(QLatin1String(".md")))
                paragraphs = ProseExtraction::paragraphs(content, ProseExtraction::DocumentKind::Markdown);
            else
                paragraphs.append({.text = content});
            for (const ProseExtraction::Paragraph &paragraph : paragraphs) {
                const QString &text = paragraph.text;
                words += text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
                for (const TextFinding &finding : OfflineRules::check(text, QStringLiteral("en"), nullptr)) {
                    if (!paragraph.excuses(finding))
                        flagged << path + QStringLiteral(": ")
                                + text.sliced(finding.start, finding.end - finding.start);
                }
            }
        }
        if (words == 0)
            QSKIP("none of the prose files is installed");
        qInfo() << "precision corpus:" << words << "words";
        QVERIFY2(flagged.isEmpty(), qPrintable(flagged.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(TestOfflineRules)
#include "tst_OfflineRules.moc"
