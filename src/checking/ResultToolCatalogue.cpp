/*
 * Holds the fixed tables behind the result screen's tools: the tools themselves and the option
 * lists three of them offer. Each table is a function-local static, built on the first call and
 * returned by const reference, so callers share one copy that lasts until the program exits.
 * tools() pulls in languages(), styles() and tones() while it is being built, which works whatever
 * is called first. find() searches the same table, and optionKey() asks the assistant stored in a
 * tool for the name of its parameter.
 */
#include "checking/ResultToolCatalogue.h"

#include <QtGlobal>

// The key is not stored in the table but comes from the assistant, so a tool's option list and its
// parameter name are kept in two places and have to agree when options are added to a tool.
QString ResultTool::optionKey() const
{
    // Null for copy, share and textToSpeech, whose action holds a LocalToolAction. Otherwise it
    // points into this tool's own variant, so nothing is to be freed.
    const OpenAiAssistants *tool = assistant();
    return tool ? tool->parameterKey() : QString();
}

// Titles and options are keys of the string table: the screens show them translated, the log and
// the history keep them as they are.
const QList<ResultTool> &ResultToolCatalogue::tools()
{
    // The fields are filled by position: id, title, symbol, action, option title, options. A field
    // inserted in the middle of ResultTool would shift the values after it. The order of entries
    // is the row order of ResultToolList, so moving an entry moves its tile. The type of the
    // action decides whether a tool needs the model: the first three entries are local, the other
    // eight hold an assistant. Option title and options go together, both filled or both empty.
    // QT_TRANSLATE_NOOP only marks a literal for translation and yields it unchanged, so editing a
    // title also changes the value that gets logged and stored.
    static const QList<ResultTool> list{
        {QStringLiteral("copy"),
         QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Copy")),
         QStringLiteral("document.on.document"),
         LocalToolAction::copy,
         {},
         {}},
        {QStringLiteral("share"),
         QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Share")),
         QStringLiteral("square.and.arrow.up"),
         LocalToolAction::share,
         {},
         {}},
        {QStringLiteral("textToSpeech"),
         QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Text-to-Speech")),
         QStringLiteral("speaker.wave.3"),
         LocalToolAction::textToSpeech,
         {},
         {}},
        {QStringLiteral("translator"), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Translate")),
         QStringLiteral("globe"), OpenAiAssistants::translator,
         QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Select Language")), languages()},
        {QStringLiteral("summarize"),
         QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Summarize")),
         QStringLiteral("doc.text.magnifyingglass"),
         OpenAiAssistants::summarize,
         {},
         {}},
        {QStringLiteral("expand"),
         QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Expand")),
         QStringLiteral("text.badge.plus"),
         OpenAiAssistants::expand,
         {},
         {}},
        {QStringLiteral("changeStyle"), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Change Style")),
         QStringLiteral("paintbrush"), OpenAiAssistants::changeStyle,
         QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Select Style")), styles()},
        {QStringLiteral("changeTone"), QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Change Tone")),
         QStringLiteral("wand.and.stars"), OpenAiAssistants::changeTone,
         QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Select Tone")), tones()},
        {QStringLiteral("rewrite"),
         QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Rewrite")),
         QStringLiteral("pencil"),
         OpenAiAssistants::rewrite,
         {},
         {}},
        {QStringLiteral("readabilityAnalysis"),
         QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Readability Analysis")),
         QStringLiteral("eye"),
         OpenAiAssistants::readabilityAnalysis,
         {},
         {}},
        {QStringLiteral("sentimentAnalysis"),
         QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Sentiment Analysis")),
         QStringLiteral("face.smiling"),
         OpenAiAssistants::sentimentAnalysis,
         {},
         {}},
    };
    return list;
}

// Matches the id exactly and with case: "copy" finds the first tool, while its title "Copy" finds
// nothing. The pointer leads into the static table, so it stays valid after the call and must not
// be deleted.
const ResultTool *ResultToolCatalogue::find(const QString &id)
{
    // The reference matters: with a copy as loop variable, the returned address would point to an
    // object that is gone after the loop.
    for (const ResultTool &tool : tools()) {
        if (tool.id == id)
            return &tool;
    }
    // An empty id ends here too, since no entry has one; callers have to test for null before
    // using the result.
    return nullptr;
}

const QStringList &ResultToolCatalogue::languages()
{
    // The order follows the language codes, not the English names: German (de), Greek (el),
    // English (en), Spanish (es). By that order Bulgarian (bg) would go between Arabic and
    // Catalan. The region in brackets is part of the value and tells variants apart, as in
    // "English (UK)" and "English (US)", so shortening an entry changes both the translation key
    // and what is sent.
    static const QStringList list{
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Arabic (Saudi Arabia)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Catalan")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Czech")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Danish")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "German (Germany)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Greek")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "English (Australia)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "English (Canada)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "English (UK)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "English (US)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Spanish (Spain)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Spanish (Mexico)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Finnish")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "French (Canada)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "French (France)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Hebrew")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Hindi")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Croatian")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Hungarian")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Indonesian")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Italian")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Japanese")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Korean")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Malay")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Dutch (Netherlands)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Norwegian")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Polish")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Portuguese (Brazil)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Portuguese (Portugal)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Romanian")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Russian")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Slovak")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Swedish")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Thai")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Turkish")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Ukrainian")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Vietnamese")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Chinese (Simplified)")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Chinese (Traditional)")),
    };
    return list;
}

const QStringList &ResultToolCatalogue::styles()
{
    // Alphabetical except for the last entry. Each word is both the translation key and the value
    // sent, so rewording one needs the string table changed with it.
    static const QStringList list{
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Academic")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Business")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Casual")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Creative")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Formal")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Informative")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Journalistic")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Poetic")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Technical")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Persuasive")),
    };
    return list;
}

const QStringList &ResultToolCatalogue::tones()
{
    // Not sorted; the tone tool receives the list in this order, starting with "Professional". As
    // with the styles, a reworded entry loses its translation until the string table follows.
    static const QStringList list{
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Professional")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Friendly")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Confident")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Empathetic")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Enthusiastic")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Neutral")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Authoritative")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Humorous")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Inspirational")),
        QStringLiteral(QT_TRANSLATE_NOOP("Localizable", "Respectful")),
    };
    return list;
}
