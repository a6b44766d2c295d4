// The offline check of a document paragraph by paragraph: what is remembered, and where findings land.

#include "FakeLanguageIdentifier.h"
#include "lsp/ParagraphCheck.h"

#include <QTest>

using ProseExtraction::DocumentKind;

class ParagraphCheckTest : public QObject {
    Q_OBJECT

    FakeLanguageIdentifier identifier{QStringLiteral("en")};
    OfflineSpellChecker checker{identifier, HunspellDictionaries({QStringLiteral("/usr/share/hunspell")}), QString()};

    ParagraphCheck::Job job(const QString &text, int version, ParagraphCheck::Memory memory = {})
    {
        ParagraphCheck::Job made;
        made.text = text;
        made.kind = DocumentKind::Markdown;
        made.version = version;
        made.language = QStringLiteral("en");
        made.memory = std::move(memory);
        made.newestVersion = std::make_shared<std::atomic<int>>(version);
        return made;
    }

private slots:
    void findingsLandOnTheDocumentsCharacters()
    {
        const QString text = QStringLiteral("# Notes\n\nSee `teh` and teh [lnik](https://exmaple.org).\n");
        const ParagraphCheck::Outcome outcome = ParagraphCheck::run(checker, job(text, 1));
        QVERIFY(outcome.failure.isEmpty());
        QCOMPARE(outcome.findings.size(), 2); // the code and the link target are not prose
        QCOMPARE(text.sliced(outcome.findings[0].start, outcome.findings[0].end - outcome.findings[0].start), u"teh");
        QCOMPARE(outcome.findings[0].start, text.indexOf(QStringLiteral(" teh ")) + 1);
        QCOMPARE(outcome.findings[0].replacements.first(), u"the");
        QVERIFY(outcome.findings[0].replacements.size() <= ParagraphCheck::suggestionCount);
        QCOMPARE(outcome.findings[1].original, u"lnik");
        QCOMPARE(outcome.findings[1].end, text.indexOf(QStringLiteral("lnik")) + 4); // not over the link target
    }

    // A job whose document has moved on stops before the first paragraph it would have to check; one
    // whose paragraphs are all remembered needs no check and so finishes all the same.
    void onlyParagraphsNotSeenBeforeAreChecked()
    {
        const QString before = QStringLiteral("First paragrph.\n\nSecond one.\n\nThird one, teh end.\n");
        const ParagraphCheck::Outcome first = ParagraphCheck::run(checker, job(before, 1));
        QCOMPARE(first.findings.size(), 2);

        ParagraphCheck::Job moved = job(QStringLiteral("Third one, teh end.\n\nFirst paragrph.\n"), 2, first.memory);
        moved.newestVersion->store(3);
        const ParagraphCheck::Outcome remembered = ParagraphCheck::run(checker, moved);
        QVERIFY(!remembered.superseded);
        QCOMPARE(remembered.findings.size(), 2);
        QCOMPARE(remembered.findings[0].original, u"teh");
        QCOMPARE(remembered.findings[0].start, 11);

        ParagraphCheck::Job changed = job(QStringLiteral("First paragrph.\n\nSecond one, changed.\n"), 4, first.memory);
        changed.newestVersion->store(5);
        const ParagraphCheck::Outcome stopped = ParagraphCheck::run(checker, changed);
        QVERIFY(stopped.superseded);
        // What was known is kept for the next job.
        QVERIFY(stopped.memory.byParagraph.contains(QStringLiteral("Third one, teh end.")));

        // Another language, or other personal words, and nothing is remembered.
        ParagraphCheck::Job taught = job(before, 6, first.memory);
        taught.personalWords = {QStringLiteral("paragrph")};
        taught.newestVersion->store(7);
        QVERIFY(ParagraphCheck::run(checker, taught).superseded);
    }
};

QTEST_GUILESS_MAIN(ParagraphCheckTest)
#include "tst_paragraph_check.moc"
