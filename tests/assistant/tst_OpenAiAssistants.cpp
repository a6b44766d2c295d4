/*
 * Checks the fixed prompt texts of the assistants and how those texts are combined with caller
 * input. The expected values build on one another: approved texts are pinned by size and digest
 * first, and later tests then use the same texts as building blocks, so a wrong text shows up in
 * the digest rows and not in the composition tests. Composition follows one order: an assistant's
 * own text, then a parameter line if its key is present, then the output shape section for the two
 * style and tone assistants. The last test runs the same composition through AssistantCall, adding
 * the user text and the structured flag.
 */
#include "assistant/AssistantCall.h"
#include "assistant/AssistantInstructions.h"
#include "assistant/OpenAiAssistants.h"

#include <QCryptographicHash>
#include <QtTest>

namespace {

// Returns the text before any parameter line or shared suffix is joined on. Expected values built
// from it test only the joining; the wording itself is covered by the digests in
// instructionTexts_data().
QString own(OpenAiAssistants assistant)
{
    return AssistantInstructions::ownText(assistant);
}

// Initialised before main() runs, so outputShapeSuffix() has to work during static initialisation.
// It begins with its own blank line, which is why expected strings append it without a separator.
const QString suffix = OpenAiAssistants::outputShapeSuffix();

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot once per row of the slot
// with the same name plus _data. Renaming one of such a pair without the other breaks the link,
// and QFETCH then finds no data.
class OpenAiAssistantsTest : public QObject {
    Q_OBJECT

private slots:
    void rawValues_data();
    void rawValues();
    void rawValueMustMatchExactly_data();
    void rawValueMustMatchExactly();
    void structuredAssistants();

    void instructionTexts_data();
    void instructionTexts();
    void instructionTextsKeepTheirTypography();
    void parameterLines_data();
    void parameterLines();

    void instructions_data();
    void instructions();
    void fixedInstructionsIgnoreTheDictionary();

    void toolRequest_data();
    void toolRequest();
};

// The case is stored as an int and cast back in rawValues(), so the column needs no metatype for
// the enum.
void OpenAiAssistantsTest::rawValues_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("raw");
    QTest::newRow("spellChecker") << int(OpenAiAssistants::spellChecker) << "spellChecker";
    QTest::newRow("translator") << int(OpenAiAssistants::translator) << "translator";
    QTest::newRow("summarize") << int(OpenAiAssistants::summarize) << "summarize";
    QTest::newRow("expand") << int(OpenAiAssistants::expand) << "expand";
    QTest::newRow("changeStyle") << int(OpenAiAssistants::changeStyle) << "changeStyle";
    QTest::newRow("changeTone") << int(OpenAiAssistants::changeTone) << "changeTone";
    QTest::newRow("rewrite") << int(OpenAiAssistants::rewrite) << "rewrite";
    QTest::newRow("readabilityAnalysis") << int(OpenAiAssistants::readabilityAnalysis) << "readabilityAnalysis";
    QTest::newRow("sentimentAnalysis") << int(OpenAiAssistants::sentimentAnalysis) << "sentimentAnalysis";
}

void OpenAiAssistantsTest::rawValues()
{
    QFETCH(int, value);
    QFETCH(QString, raw);
    const OpenAiAssistants assistant(static_cast<OpenAiAssistants::Case>(value));
    QCOMPARE(assistant.rawValue(), raw);
    // Reading the raw string back must give the same assistant, so no two cases can share a raw
    // value.
    QCOMPARE(OpenAiAssistants::fromRawValue(raw), std::optional(assistant));
    // The enum value doubles as the position in allCases(): a case with value 3 must sit at index
    // 3. Reordering either the enum or the list alone fails here.
    QCOMPARE(OpenAiAssistants::allCases().indexOf(assistant), qsizetype(value));
}

// Near misses that would be accepted if the lookup ignored case or trimmed blanks, plus strings
// that belong to no case.
void OpenAiAssistantsTest::rawValueMustMatchExactly_data()
{
    QTest::addColumn<QString>("raw");
    QTest::newRow("capitalised") << "Translator";
    QTest::newRow("lower case") << "spellchecker";
    QTest::newRow("upper case") << "REWRITE";
    QTest::newRow("trailing blank") << "expand ";
    QTest::newRow("empty") << "";
    QTest::newRow("unknown") << "proofread";
}

void OpenAiAssistantsTest::rawValueMustMatchExactly()
{
    QFETCH(QString, raw);
    QVERIFY(!OpenAiAssistants::fromRawValue(raw));
}

void OpenAiAssistantsTest::structuredAssistants()
{
    // The three cases left out are translator, readabilityAnalysis and sentimentAnalysis, so
    // isStructured() must be false for them in the loop below.
    const QSet<OpenAiAssistants> expected{OpenAiAssistants::spellChecker, OpenAiAssistants::rewrite,
                                          OpenAiAssistants::changeStyle,  OpenAiAssistants::changeTone,
                                          OpenAiAssistants::summarize,    OpenAiAssistants::expand};
    QCOMPARE(OpenAiAssistants::structuredAssistants(), expected);
    for (const OpenAiAssistants assistant : OpenAiAssistants::allCases())
        QCOMPARE(assistant.isStructured(), expected.contains(assistant));
    // Six structured cases plus three others. A new case fails here until the count is raised, a
    // reminder to add its rows to the tables as well.
    QCOMPARE(OpenAiAssistants::allCases().size(), 9);
}

void OpenAiAssistantsTest::instructionTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QByteArray>("sha256"); // digest of the approved text

    // The digest is wrapped in a QByteArray because a plain C string is streamed into a row as a
    // QString, which would not match the column type.
    const auto row = [](const char *name, const QString &text, int bytes, const char *digest) {
        QTest::newRow(name) << text << bytes << QByteArray(digest);
    };
    row("spellChecker", own(OpenAiAssistants::spellChecker), 2725,
        "9f7cd385c937b8978cf884538bdbb1392bf80ead8c162aef955e76d8f9a75dbc");
    row("translator", own(OpenAiAssistants::translator), 423,
        "5cd26c0e4d848b2b9e23ef7318a3a4f97e77b7893e924d36dc8548d687ea3d03");
    row("summarize", own(OpenAiAssistants::summarize), 1108,
        "5c54b0aeee13d13cf5f8f6dcb8253286a030aad65d42eb470ca19764c3c39f72");
    row("expand", own(OpenAiAssistants::expand), 668,
        "dc2570be566a237243a73703cb5955a8efd30cd90c3a5a864e86fc3a417e1e70");
    row("changeStyle", own(OpenAiAssistants::changeStyle), 1379,
        "1c030d56c455795c286fc0ee35b29965369abb78d28960f4dfe6f5b6da260d74");
    row("changeTone", own(OpenAiAssistants::changeTone), 1311,
        "543448d8b7520879a9aea8f72736cb790d5dcd923fa83e82e4b6bb0166e541f0");
    row("rewrite", own(OpenAiAssistants::rewrite), 2364,
        "a6f36cd95ec398f11f8746e87dd8bab44a2d96b21633a0ea272a1d6cf28dde30");
    row("readabilityAnalysis", own(OpenAiAssistants::readabilityAnalysis), 1083,
        "1b792634aa55d753893a70d5d4b7b95a09a95ba47acf8ae535df8d376cb87c35");
    row("sentimentAnalysis", own(OpenAiAssistants::sentimentAnalysis), 914,
        "5f87f0cbc85b61dd53d63ddc4187d422ca70d8cfbcb1987b1bf0a18d24bf826c");
    row("outputShapeSuffix", suffix, 1556, "a97762e3845746634ab54b66e89b73a27f97cef4264da96228905d7fea2559f9");
}

void OpenAiAssistantsTest::instructionTexts()
{
    QFETCH(QString, text);
    QFETCH(int, bytes);
    QFETCH(QByteArray, sha256);
    // Sizes and digests are taken over UTF-8, not over QString units: an em dash is one QChar but
    // three bytes, so text.size() would give a smaller number.
    const QByteArray utf8 = text.toUtf8();
    QCOMPARE(utf8.size(), bytes);
    // toHex() yields lower-case digits, so the digests in the table must be lower case too.
    QCOMPARE(QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex(), sha256);
}

// A digest mismatch does not tell which character changed. These checks name the characters that
// an editor or formatter is most likely to replace.
void OpenAiAssistantsTest::instructionTextsKeepTheirTypography()
{
    const QString checker = own(OpenAiAssistants::spellChecker);
    QVERIFY(checker.contains(QStringLiteral("non\u2011standard spellings"))); // non-breaking hyphen
    QVERIFY(checker.contains(QStringLiteral("errors\u2014maintain"))); // em dash
    QVERIFY(checker.contains(QStringLiteral("\u201cphrog\u201d for \u201cfrog\u201d"))); // typographic quotes
    // After C++ unescaping the text holds a backslash before each inner quote, as in \"en\",
    // followed by a plain closing quote, a comma and a newline.
    QVERIFY(checker.contains(QStringLiteral("e.g. \\\"en\\\" or \\\"tr\\\"\",\n"))); // backslashes kept
    QVERIFY(checker.endsWith(QStringLiteral("@mentions exactly.")));
    // The two blanks at the end belong to the text; stripping trailing whitespace would break it.
    QVERIFY(own(OpenAiAssistants::translator).endsWith(QStringLiteral("tags.  ")));
    QVERIFY(suffix.startsWith(QStringLiteral("\n\n## Output shape\n")));
    // mid(2) drops the two leading newlines, so rewrite already carries the shape section in its
    // own text. Appending the suffix to it again would duplicate that section.
    QVERIFY(own(OpenAiAssistants::rewrite).endsWith(suffix.mid(2)));
}

void OpenAiAssistantsTest::parameterLines_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("bytes");
    // 19 is two newlines plus the 17 characters of "Target language: ", including the final blank.
    QTest::newRow("translator") << int(OpenAiAssistants::translator) << "language"
                                << "\n\nTarget language: " << 19;
    QTest::newRow("changeStyle") << int(OpenAiAssistants::changeStyle) << "style"
                                 << "\n\nStyle: " << 9;
    QTest::newRow("changeTone") << int(OpenAiAssistants::changeTone) << "tone"
                                << "\n\nTone: " << 8;
    // An assistant without a parameter reports an empty key and an empty prefix.
    QTest::newRow("spellChecker has none") << int(OpenAiAssistants::spellChecker) << ""
                                           << "" << 0;
    QTest::newRow("rewrite has none") << int(OpenAiAssistants::rewrite) << ""
                                      << "" << 0;
}

void OpenAiAssistantsTest::parameterLines()
{
    QFETCH(int, value);
    QFETCH(QString, key);
    QFETCH(QString, prefix);
    QFETCH(int, bytes);
    const OpenAiAssistants assistant(static_cast<OpenAiAssistants::Case>(value));
    QCOMPARE(assistant.parameterKey(), key);
    QCOMPARE(assistant.parameterLinePrefix(), prefix);
    QCOMPARE(assistant.parameterLinePrefix().toUtf8().size(), bytes);
}

void OpenAiAssistantsTest::instructions_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<AssistantContent>("content");
    QTest::addColumn<QString>("expected");

    const auto translator = OpenAiAssistants::translator;
    const auto style = OpenAiAssistants::changeStyle;
    const auto tone = OpenAiAssistants::changeTone;
    // A key that belongs to another assistant is ignored, so the own text comes back with no
    // parameter line.
    QTest::newRow("translator without language")
        << int(translator) << AssistantContent{{"style", "Formal"}} << own(translator);
    // The user text stays out of the instructions; only the language is added.
    QTest::newRow("translator with language")
        << int(translator) << AssistantContent{{"language", "Türkçe"}, {"text", "Hello"}}
        << own(translator) + "\n\nTarget language: Türkçe";
    // The value is neither trimmed nor quoted again. Two blanks follow the colon, one from the
    // prefix and one from the value.
    QTest::newRow("language value kept unchanged") << int(translator) << AssistantContent{{"language", " \"German\"\n"}}
                                                   << own(translator) + "\n\nTarget language:  \"German\"\n";
    // Without its parameter the assistant still gets the suffix; only the line between the two
    // texts disappears.
    QTest::newRow("changeStyle without style")
        << int(style) << AssistantContent{{"language", "German"}} << own(style) + suffix;
    QTest::newRow("changeStyle with style")
        << int(style) << AssistantContent{{"style", "Academic"}} << own(style) + "\n\nStyle: Academic" + suffix;
    // Presence of the key decides, not its content: an empty style still produces the "Style: "
    // line, unlike the missing key above.
    QTest::newRow("changeStyle with empty style")
        << int(style) << AssistantContent{{"style", ""}} << own(style) + "\n\nStyle: " + suffix;
    QTest::newRow("changeTone without tone")
        << int(tone) << AssistantContent{{"style", "Casual"}} << own(tone) + suffix;
    QTest::newRow("changeTone with tone") << int(tone) << AssistantContent{{"tone", "Friendly"}, {"style", "Casual"}}
                                          << own(tone) + "\n\nTone: Friendly" + suffix;
}

void OpenAiAssistantsTest::instructions()
{
    QFETCH(int, value);
    QFETCH(AssistantContent, content);
    QFETCH(QString, expected);
    QCOMPARE(OpenAiAssistants(static_cast<OpenAiAssistants::Case>(value)).instructions(content), expected);
}

// Four of these six are structured, yet none gets the shared suffix appended. Being structured
// therefore does not by itself mean that instructions() adds it.
void OpenAiAssistantsTest::fixedInstructionsIgnoreTheDictionary()
{
    // Holds every parameter key used in these tests, so an assistant that wrongly picked one up
    // would return more than its own text.
    const AssistantContent full{{"text", "t"}, {"language", "German"}, {"style", "Formal"}, {"tone", "Friendly"}};
    for (const auto assistant :
         {OpenAiAssistants::spellChecker, OpenAiAssistants::summarize, OpenAiAssistants::expand,
          OpenAiAssistants::rewrite, OpenAiAssistants::readabilityAnalysis, OpenAiAssistants::sentimentAnalysis}) {
        const OpenAiAssistants a(assistant);
        QCOMPARE(a.instructions({}), own(a));
        QCOMPARE(a.instructions(full), own(a));
    }
}

void OpenAiAssistantsTest::toolRequest_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<AssistantContent>("content");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("instructions");
    QTest::addColumn<bool>("structured");

    const auto translator = OpenAiAssistants::translator;
    const auto tone = OpenAiAssistants::changeTone;
    QTest::newRow("translator") << int(translator)
                                << AssistantContent{{"text", "Merhaba dünya"}, {"language", "English"}}
                                << "Merhaba dünya" << own(translator) + "\n\nTarget language: English" << false;
    QTest::newRow("changeTone") << int(tone) << AssistantContent{{"text", "See you."}, {"tone", "Friendly"}}
                                << "See you." << own(tone) + "\n\nTone: Friendly" + suffix << true;
    // A missing "text" key gives an empty message, and the call is still built with its
    // instructions and flag.
    QTest::newRow("no text sends an empty message")
        << int(OpenAiAssistants::summarize) << AssistantContent{} << "" << own(OpenAiAssistants::summarize) << true;
    // Leading blanks and the final newline must reach the call as given.
    QTest::newRow("text is sent untrimmed")
        << int(OpenAiAssistants::sentimentAnalysis) << AssistantContent{{"text", "  a\n"}} << "  a\n"
        << own(OpenAiAssistants::sentimentAnalysis) << false;
}

// Checks that forToolRequest() splits the dictionary: "text" becomes the message, while the
// parameter goes into the instructions. The structured flag comes from the assistant and does not
// depend on the content.
void OpenAiAssistantsTest::toolRequest()
{
    QFETCH(int, value);
    QFETCH(AssistantContent, content);
    QFETCH(QString, text);
    QFETCH(QString, instructions);
    QFETCH(bool, structured);
    const OpenAiAssistants assistant(static_cast<OpenAiAssistants::Case>(value));
    const AssistantCall call = AssistantCall::forToolRequest(assistant, content);
    QCOMPARE(call.assistant, assistant);
    QCOMPARE(call.text, text);
    QCOMPARE(call.instructions, instructions);
    QCOMPARE(call.structured, structured);
}

// Runs without a GUI application, so no display is needed. The .moc include that follows is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(OpenAiAssistantsTest)
#include "tst_OpenAiAssistants.moc"
