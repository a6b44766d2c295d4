#pragma once
// Records of the Responses API exchange: the request we write and the response we read.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

enum class ChatRole { system, user, assistant };
QString chatRoleRawValue(ChatRole role);
std::optional<ChatRole> chatRoleFromRawValue(const QString &raw);

struct ChatMessage {
    QUuid id;
    ChatRole role = ChatRole::user;
    QString content;
    QDateTime createdAt;
    bool operator==(const ChatMessage &) const = default;
};

// Covers all four fields, like equality.
size_t qHash(const ChatMessage &message, size_t seed = 0) noexcept;

// A JSON Schema tree; written as the bare JSON value of each node.
struct JSONSchemaValue {
    using Array = std::vector<JSONSchemaValue>;
    using Object = std::map<std::string, JSONSchemaValue>;
    std::variant<QString, bool, std::int64_t, Array, Object> value;

    nlohmann::ordered_json toJson() const;
};

struct OpenAITextFormat {
    struct Format {
        QString type;
        QString name;
        bool strict = false;
        JSONSchemaValue schema;
    };
    Format format;
};

struct OpenAIContentPart { // the single case `text`, written as {"type":"input_text","text":...}
    QString text;
};

struct OpenAIInputItem { // the single case `message`
    ChatRole role = ChatRole::user;
    QList<OpenAIContentPart> content;
};

struct OpenAIRequest {
    QString model;
    QList<OpenAIInputItem> input;
    std::optional<QString> instructions;
    std::optional<bool> stream;
    std::optional<double> temperature;
    std::optional<std::int64_t> maxOutputTokens;
    std::optional<OpenAITextFormat> text;

    // Compact JSON; absent optional keys are left out, never null.
    // Throws std::invalid_argument for a temperature that JSON cannot express (NaN, infinity).
    nlohmann::ordered_json toJson() const;
    QByteArray toJsonBytes() const;
};

struct OpenAIOutputContent {
    QString type;
    std::optional<QString> text;
};

struct OpenAIOutputItem {
    QString id;
    QString type;
    std::optional<QString> role;
    std::optional<QList<OpenAIOutputContent>> content;
};

struct OpenAIResponse {
    struct Usage {
        std::int64_t inputTokens = 0;
        std::int64_t outputTokens = 0;
        std::int64_t totalTokens = 0;
    };
    QString id;
    QString object;
    QString status;
    QString model;
    QList<OpenAIOutputItem> output;
    std::optional<Usage> usage;

    // Keys are matched after snake-case to camel-case conversion; required keys and types enforced.
    static std::expected<OpenAIResponse, QString> fromJsonBytes(const QByteArray &body);

    // The concatenated output_text parts of the message items, untrimmed; possibly empty.
    QString outputText() const;
};

// The shared "spell_check_result" format, built once.
const OpenAITextFormat::Format &spellCheckFormat();
