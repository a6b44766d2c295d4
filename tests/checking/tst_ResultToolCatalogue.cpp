/*
 * Pins the fixed contents of the result tool catalogue and of the list model that exposes it. The
 * option lists are checked first, then the tools are walked by index against a table of expected
 * entries, so order counts as much as content, and last the same entries are read back through the
 * model's roles. The catalogue is reached through static calls alone, so the tests share no state
 * of their own and can run in any order. A tool that is added, renamed or moved has to change in
 * the expected table too.
 */
#include "checking/ResultToolCatalogue.h"
#include "checking/ResultToolList.h"

#include <QSet>
#include <QtTest>

class ResultToolCatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void optionListsHoldTheFixedEntriesInOrder()
    {
        // Spot checks at both ends and at indexes 8 and 24 catch an entry that was inserted,
        // dropped or moved without repeating the whole list here.
        const QStringList &langs = ResultToolCatalogue::languages();
        QCOMPARE(langs.size(), 39);
        QCOMPARE(langs.first(), QStringLiteral("Arabic (Saudi Arabia)"));
        QCOMPARE(langs.at(8), QStringLiteral("English (UK)"));
        QCOMPARE(langs.at(24), QStringLiteral("Dutch (Netherlands)"));
        QCOMPARE(langs.last(), QStringLiteral("Chinese (Traditional)"));
        // A set drops duplicates, so 39 distinct values in a list of 39 means that no language
        // appears twice.
        QCOMPARE(QSet<QString>(langs.cbegin(), langs.cend()).size(), 39);

        QCOMPARE(ResultToolCatalogue::styles(),
                 (QStringList{"Academic", "Business", "Casual", "Creative", "Formal", "Informative", "Journalistic",
                              "Poetic", "Technical", "Persuasive"}));
        QCOMPARE(ResultToolCatalogue::tones(),
                 (QStringList{"Professional", "Friendly", "Confident", "Empathetic", "Enthusiastic", "Neutral",
                              "Authoritative", "Humorous", "Inspirational", "Respectful"}));
    }

    // Names (what the command line takes), labels (what is logged and named in the history) and
    // option lists, in panel order.
    void toolsInPanelOrder()
    {
        // One row of the expected table; empty option fields and a null list pointer describe a
        // tool that offers no choice.
        struct Expected {
            QString id;
            QString title;
            bool needsModel;
            QString optionKey;
            QString optionTitle;
            const QStringList *options;
        };
        const QList<Expected> expected{
            {"copy", "Copy", false, {}, {}, nullptr},
            {"share", "Share", false, {}, {}, nullptr},
            {"textToSpeech", "Text-to-Speech", false, {}, {}, nullptr},
            {"translator", "Translate", true, "language", "Select Language", &ResultToolCatalogue::languages()},
            {"summarize", "Summarize", true, {}, {}, nullptr},
            {"expand", "Expand", true, {}, {}, nullptr},
            {"changeStyle", "Change Style", true, "style", "Select Style", &ResultToolCatalogue::styles()},
            {"changeTone", "Change Tone", true, "tone", "Select Tone", &ResultToolCatalogue::tones()},
            {"rewrite", "Rewrite", true, {}, {}, nullptr},
            {"readabilityAnalysis", "Readability Analysis", true, {}, {}, nullptr},
            {"sentimentAnalysis", "Sentiment Analysis", true, {}, {}, nullptr},
        };
        const QList<ResultTool> &tools = ResultToolCatalogue::tools();
        // Compared before the loop because QCOMPARE leaves the test on failure: with unequal
        // sizes, expected.at(i) could run past its end.
        QCOMPARE(tools.size(), expected.size());
        for (qsizetype i = 0; i < tools.size(); ++i) {
            const ResultTool &tool = tools.at(i);
            const Expected &want = expected.at(i);
            QCOMPARE(tool.id, want.id);
            QCOMPARE(tool.title, want.title);
            QVERIFY2(!tool.symbol.isEmpty(), qPrintable(tool.id));
            QCOMPARE(tool.needsModel(), want.needsModel);
            QCOMPARE(tool.optionKey(), want.optionKey);
            QCOMPARE(tool.optionTitle, want.optionTitle);
            // A null pointer in the table stands for an empty option list, so tools without a
            // choice are checked as well.
            QCOMPARE(tool.options, want.options ? *want.options : QStringList());
            // The assistant tools go by their assistant's name.
            if (const OpenAiAssistants *assistant = tool.assistant())
                QCOMPARE(assistant->rawValue(), tool.id);
            // Compares addresses, not values: find() must return the element inside the list that
            // tools() hands out, never a copy.
            QCOMPARE(ResultToolCatalogue::find(tool.id), &tool);
        }
        // The lookup goes by id, so a label, an id that no tool has and a null string all give
        // nullptr.
        QCOMPARE(ResultToolCatalogue::find(QStringLiteral("Translate")), nullptr);
        QCOMPARE(ResultToolCatalogue::find(QStringLiteral("spellChecker")), nullptr);
        QCOMPARE(ResultToolCatalogue::find(QString()), nullptr);
    }

    // The list model gives the panel the catalogue's rows under the role names its tiles read.
    void listModelShowsEveryToolByRoleName()
    {
        ResultToolList model;
        const QHash<int, QByteArray> names = model.roleNames();
        // Kept in a variable because the set needs begin and end of the same list; two calls of
        // values() would give iterators into two different temporaries.
        const QList<QByteArray> nameList = names.values();
        QCOMPARE(QSet<QByteArray>(nameList.cbegin(), nameList.cend()),
                 (QSet<QByteArray>{"toolId", "titleKey", "symbolName", "needsModel", "optionKey", "optionTitleKey",
                                   "options"}));
        // Finds the role number for a name. QHash::key() gives 0 for a name it lacks, which the
        // comparison of the name set above rules out.
        const auto role = [&](const QByteArray &name) { return names.key(name); };
        const QList<ResultTool> &tools = ResultToolCatalogue::tools();
        QCOMPARE(model.rowCount(), int(tools.size()));
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            const ResultTool &tool = tools.at(row);
            QCOMPARE(index.data(role("toolId")).toString(), tool.id);
            QCOMPARE(index.data(role("titleKey")).toString(), tool.title);
            QCOMPARE(index.data(role("symbolName")).toString(), tool.symbol);
            QCOMPARE(index.data(role("needsModel")).toBool(), tool.needsModel());
            QCOMPARE(index.data(role("optionKey")).toString(), tool.optionKey());
            QCOMPARE(index.data(role("optionTitleKey")).toString(), tool.optionTitle);
            QCOMPARE(index.data(role("options")).toStringList(), tool.options);
        }
        // One past the last row must give an invalid variant rather than read beyond the tool
        // list.
        QVERIFY(!model.index(model.rowCount()).data(role("toolId")).isValid());
        QCOMPARE(model.rowCount(model.index(0)), 0); // a list: rows have no children
    }
};

// Runs with a core application, as nothing here needs a display. The .moc include below is needed
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(ResultToolCatalogueTest)
#include "tst_ResultToolCatalogue.moc"
