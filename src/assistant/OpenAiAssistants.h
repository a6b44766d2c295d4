#pragma once

#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

// The parameters of a tool request: "text", "language", "style", "tone", all optional.
using AssistantContent = QMap<QString, QString>;

// The nine assistants the application asks the language model for, each with its
// instructions text and the shape its answer is requested in.
class OpenAiAssistants {
public:
    enum Case {
        spellChecker,
        translator,
        summarize,
        expand,
        changeStyle,
        changeTone,
        rewrite,
        readabilityAnalysis,
        sentimentAnalysis,
    };

    constexpr OpenAiAssistants(Case value)
        : m_value(value)
    {
    } // NOLINT: converts like the enumeration it wraps
    constexpr Case value() const { return m_value; }

    QString rawValue() const;
    // Exactly the nine raw values, case-sensitively; nothing for any other string.
    static std::optional<OpenAiAssistants> fromRawValue(const QString &raw);
    // In declaration order.
    static QList<OpenAiAssistants> allCases();

    // The assistants whose answers are requested in the check shape.
    static const QSet<OpenAiAssistants> &structuredAssistants();
    bool isStructured() const;

    // The completed instructions for a content dictionary; only the assistant's own
    // parameter key is read, and its value is appended unchanged.
    QString instructions(const AssistantContent &content) const;

    // The output-shape block appended to the changeStyle and changeTone instructions.
    static QString outputShapeSuffix();
    // The text put before a parameter value ("\n\nStyle: "), empty for assistants without one.
    QString parameterLinePrefix() const;
    // The content key this assistant completes its instructions from, empty when none.
    QString parameterKey() const;

    constexpr bool operator==(const OpenAiAssistants &) const = default;

private:
    Case m_value;
};

inline size_t qHash(OpenAiAssistants assistant, size_t seed = 0) noexcept
{
    return qHash(static_cast<int>(assistant.value()), seed);
}
