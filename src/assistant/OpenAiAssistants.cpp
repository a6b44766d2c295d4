/*
 * Keeps the facts about the assistants in one constant table and derives the answers from it: raw
 * names, the structured set, and how instructions are completed. Lookups for a single assistant go
 * through describe, which uses the enumerator as an index, while searches and listings walk the
 * rows in order. The base text comes from AssistantInstructions, and this code adds the parameter
 * line and the shape block to it. A new assistant needs an enumerator and a row at the same
 * position.
 */
#include "assistant/OpenAiAssistants.h"

#include "assistant/AssistantInstructions.h"

#include <array>

namespace {

struct AssistantDescription {
    OpenAiAssistants::Case value;
    const char *rawValue;
    bool structured;
    const char *parameterKey; // empty: the instructions take no parameter
    const char *parameterLinePrefix;
    bool appendsOutputShape; // the shape block is added at run time, not carried in the text
};

// In declaration order.
constexpr std::array<AssistantDescription, 9> descriptions{{
    {OpenAiAssistants::spellChecker, "spellChecker", true, "", "", false},
    {OpenAiAssistants::translator, "translator", false, "language", "\n\nTarget language: ", false},
    {OpenAiAssistants::summarize, "summarize", true, "", "", false},
    {OpenAiAssistants::expand, "expand", true, "", "", false},
    {OpenAiAssistants::changeStyle, "changeStyle", true, "style", "\n\nStyle: ", true},
    {OpenAiAssistants::changeTone, "changeTone", true, "tone", "\n\nTone: ", true},
    {OpenAiAssistants::rewrite, "rewrite", true, "", "", false},
    {OpenAiAssistants::readabilityAnalysis, "readabilityAnalysis", false, "", "", false},
    {OpenAiAssistants::sentimentAnalysis, "sentimentAnalysis", false, "", "", false},
}};

const AssistantDescription &describe(OpenAiAssistants assistant)
{
    // The enumerator's number is the row index, so changeTone, which is 5, reads the sixth row.
    // Reordering only the enumeration or only the table would hand out another assistant's texts;
    // at() throws for a value past the last row.
    return descriptions.at(static_cast<std::size_t>(assistant.value()));
}

} // namespace

QString OpenAiAssistants::rawValue() const
{
    return QString::fromLatin1(describe(*this).rawValue);
}

std::optional<OpenAiAssistants> OpenAiAssistants::fromRawValue(const QString &raw)
{
    for (const auto &description : descriptions) {
        if (raw == QLatin1String(description.rawValue))
            return OpenAiAssistants(description.value);
    }
    return std::nullopt;
}

QList<OpenAiAssistants> OpenAiAssistants::allCases()
{
    QList<OpenAiAssistants> cases;
    for (const auto &description : descriptions)
        cases.append(description.value);
    return cases;
}

const QSet<OpenAiAssistants> &OpenAiAssistants::structuredAssistants()
{
    // Built from the table on the first call and kept for the life of the program, so the returned
    // reference stays valid.
    static const QSet<OpenAiAssistants> structured = [] {
        QSet<OpenAiAssistants> set;
        for (const auto &description : descriptions) {
            if (description.structured)
                set.insert(description.value);
        }
        return set;
    }();
    return structured;
}

bool OpenAiAssistants::isStructured() const
{
    return structuredAssistants().contains(*this);
}

QString OpenAiAssistants::instructions(const AssistantContent &content) const
{
    const AssistantDescription &description = describe(*this);
    QString text = AssistantInstructions::ownText(*this);
    const QString key = QString::fromLatin1(description.parameterKey);
    if (!key.isEmpty()) {
        // A missing key adds no line at all, but a key present with an empty value still adds the
        // prefix. For translator, "language" set to "French" ends the text with "Target language:
        // French" after a blank line.
        const auto value = content.constFind(key);
        if (value != content.constEnd())
            text += QString::fromLatin1(description.parameterLinePrefix) + *value;
    }
    // The shape block goes last, after the parameter line.
    if (description.appendsOutputShape)
        text += AssistantInstructions::outputShapeSuffix();
    return text;
}

QString OpenAiAssistants::outputShapeSuffix()
{
    return AssistantInstructions::outputShapeSuffix();
}

QString OpenAiAssistants::parameterLinePrefix() const
{
    return QString::fromLatin1(describe(*this).parameterLinePrefix);
}

QString OpenAiAssistants::parameterKey() const
{
    return QString::fromLatin1(describe(*this).parameterKey);
}
