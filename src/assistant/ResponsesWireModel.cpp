/*
 * Writes requests as JSON and reads responses back into typed records. On the way out, the toJson
 * functions build ordered JSON by hand, leaving out optional fields that are not set. On the way
 * in, fromJsonBytes parses the body and readResponse descends through the items, their content and
 * the usage, viewing each object through an ObjectReader that evens out key spelling. The readers
 * throw a DecodeError naming the JSON path, and fromJsonBytes turns it into a returned message.
 * The schema for the spelling check is also built here, once, and shared.
 */
#include "assistant/ResponsesWireModel.h"

#include <QHashFunctions>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// Thrown while reading a response; carries a readable description with the JSON path.
struct DecodeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reading rule for object keys: a key with underscores between words becomes lower camel case
// ("input_tokens" -> "inputTokens", "INPUT_TOKENS" -> "inputTokens"); leading and trailing
// underscores stay; a key without inner underscores is left exactly as it is.
QString camelCaseKey(const QString &key)
{
    // For "_input_tokens_", first becomes 1 and last 12, so the core is "input_tokens" and the
    // result is "_inputTokens_".
    qsizetype first = 0;
    while (first < key.size() && key[first] == u'_')
        ++first;
    // A key that is empty or made only of underscores has no core; returning here also keeps the
    // backward scan below from running off the front.
    if (first == key.size())
        return key;
    qsizetype last = key.size() - 1;
    while (key[last] == u'_')
        --last;
    const QString core = key.mid(first, last - first + 1);
    const QStringList words = core.split(u'_', Qt::SkipEmptyParts);
    // A single word keeps its case, because lowering it would turn "inputTokens" into
    // "inputtokens" and the lookup would miss it. "_id" likewise comes back whole.
    if (words.size() == 1)
        return key;
    // Only the first letter of each later word is raised and the rest is lowered, so
    // "TOTAL_TOKENS" becomes "totalTokens".
    QString joined = words.first().toLower();
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString &word = words[i];
        joined += word.left(1).toUpper() + word.mid(1).toLower();
    }
    return key.left(first) + joined + key.mid(last + 1);
}

const char *typeName(const nlohmann::json &value)
{
    return value.type_name();
}

// One JSON object seen through the camel-case key rule.
class ObjectReader {
public:
    ObjectReader(const nlohmann::json &value, std::string path)
        : m_path(std::move(path))
    {
        if (!value.is_object())
            throw DecodeError(m_path + ": expected an object, found " + typeName(value));
        // Two spellings can land on one name, and the later one wins. This JSON type iterates its
        // keys in sorted order, where "inputTokens" comes before "input_tokens", so the underscore
        // form is kept whatever their order in the body.
        for (auto it = value.begin(); it != value.end(); ++it)
            m_members.insert_or_assign(utf8(camelCaseKey(QString::fromStdString(it.key()))), &it.value());
    }

    // A required member: missing or null fails.
    const nlohmann::json &required(const std::string &name) const
    {
        const nlohmann::json *value = find(name);
        if (!value)
            throw DecodeError(memberPath(name) + ": required key is missing");
        if (value->is_null())
            throw DecodeError(memberPath(name) + ": required value is null");
        return *value;
    }

    // An optional member: missing or null reads as absent.
    const nlohmann::json *optional(const std::string &name) const
    {
        const nlohmann::json *value = find(name);
        return value && !value->is_null() ? value : nullptr;
    }

    // Error paths use the converted name, so a bad "input_tokens" is reported as
    // "response.usage.inputTokens".
    std::string memberPath(const std::string &name) const { return m_path + "." + name; }

private:
    const nlohmann::json *find(const std::string &name) const
    {
        const auto it = m_members.find(name);
        return it == m_members.end() ? nullptr : it->second;
    }

    std::string m_path;
    // The pointers lead into the JSON value given to the constructor and own nothing, so that
    // value must outlive the reader and stay unchanged.
    std::map<std::string, const nlohmann::json *> m_members;
};

QString readString(const nlohmann::json &value, const std::string &path)
{
    if (!value.is_string())
        throw DecodeError(path + ": expected a string, found " + typeName(value));
    return QString::fromStdString(value.get_ref<const std::string &>());
}

std::int64_t readInt64(const nlohmann::json &value, const std::string &path)
{
    // The library counts unsigned numbers as integers too, so both tests are needed to pick out
    // the signed ones. The parser stores a whole number without a minus sign as unsigned, which
    // the next branch handles.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        // The largest value accepted is 9223372036854775807; one more would turn negative in the
        // cast below, so it is refused instead.
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw DecodeError(path + ": number " + value.dump() + " does not fit a 64-bit integer");
        return static_cast<std::int64_t>(unsignedValue);
    }
    // A number written with a fraction or exponent is refused even when its value is whole, as
    // with 12.0. This branch shows the number itself, while the last one names the type found.
    if (value.is_number_float())
        throw DecodeError(path + ": expected a whole number, found " + value.dump());
    throw DecodeError(path + ": expected a whole number, found " + typeName(value));
}

const nlohmann::json &requireArray(const nlohmann::json &value, const std::string &path)
{
    if (!value.is_array())
        throw DecodeError(path + ": expected an array, found " + typeName(value));
    // Hands back the reference it was given, so a caller can check and loop in one expression; the
    // value must outlive the loop.
    return value;
}

OpenAIOutputContent readContent(const nlohmann::json &value, const std::string &path)
{
    const ObjectReader object(value, path);
    OpenAIOutputContent content;
    content.type = readString(object.required("type"), object.memberPath("type"));
    // Content of other kinds may have no text, so its absence is accepted here, but a text that is
    // present must be a string.
    if (const auto *text = object.optional("text"))
        content.text = readString(*text, object.memberPath("text"));
    return content;
}

OpenAIOutputItem readOutputItem(const nlohmann::json &value, const std::string &path)
{
    const ObjectReader object(value, path);
    OpenAIOutputItem item;
    item.id = readString(object.required("id"), object.memberPath("id"));
    item.type = readString(object.required("type"), object.memberPath("type"));
    if (const auto *role = object.optional("role"))
        item.role = readString(*role, object.memberPath("role"));
    // A missing or null content stays unset, while an empty array gives a set but empty list.
    if (const auto *content = object.optional("content")) {
        const std::string contentPath = object.memberPath("content");
        QList<OpenAIOutputContent> parts;
        std::size_t index = 0;
        // The index goes into the path, so a wrong text in the second part of the first item is
        // reported at "response.output[0].content[1].text".
        for (const auto &part : requireArray(*content, contentPath))
            parts.append(readContent(part, contentPath + "[" + std::to_string(index++) + "]"));
        item.content = std::move(parts);
    }
    return item;
}

OpenAIResponse::Usage readUsage(const nlohmann::json &value, const std::string &path)
{
    const ObjectReader object(value, path);
    OpenAIResponse::Usage usage;
    // Usage as a whole may be absent, but once it is present all three counts are required. The
    // total is taken as sent and not compared with the sum of the others.
    usage.inputTokens = readInt64(object.required("inputTokens"), object.memberPath("inputTokens"));
    usage.outputTokens = readInt64(object.required("outputTokens"), object.memberPath("outputTokens"));
    usage.totalTokens = readInt64(object.required("totalTokens"), object.memberPath("totalTokens"));
    return usage;
}

OpenAIResponse readResponse(const nlohmann::json &value)
{
    // The root path "response" starts every path reported below it.
    const ObjectReader object(value, "response");
    OpenAIResponse response;
    response.id = readString(object.required("id"), object.memberPath("id"));
    response.object = readString(object.required("object"), object.memberPath("object"));
    // Any string is accepted as the status; a response that is not complete still reads
    // successfully, and judging it is left to the caller.
    response.status = readString(object.required("status"), object.memberPath("status"));
    response.model = readString(object.required("model"), object.memberPath("model"));
    const std::string outputPath = object.memberPath("output");
    std::size_t index = 0;
    // One unreadable item fails the whole response, so no partial list is returned. An empty
    // output array is valid.
    for (const auto &item : requireArray(object.required("output"), outputPath))
        response.output.append(readOutputItem(item, outputPath + "[" + std::to_string(index++) + "]"));
    if (const auto *usage = object.optional("usage"))
        response.usage = readUsage(*usage, object.memberPath("usage"));
    return response;
}

JSONSchemaValue schemaString(const char *text)
{
    return JSONSchemaValue{QString::fromUtf8(text)};
}

JSONSchemaValue schemaStrings(std::initializer_list<const char *> texts)
{
    JSONSchemaValue::Array array;
    for (const char *text : texts)
        array.push_back(schemaString(text));
    return JSONSchemaValue{std::move(array)};
}

JSONSchemaValue typed(const char *type)
{
    // Gives the smallest schema node, such as {"type":"string"}.
    return JSONSchemaValue{JSONSchemaValue::Object{{"type", schemaString(type)}}};
}

JSONSchemaValue buildSpellCheckSchema()
{
    // The allowed values for an issue's "type" member. Answers are constrained to these spellings,
    // so a change here must be matched by whatever reads them.
    JSONSchemaValue kind{JSONSchemaValue::Object{
        {"type", schemaString("string")},
        {"enum", schemaStrings({"spelling", "capitalization", "punctuation", "grammar", "wordChoice", "clarity"})},
    }};
    // In strict mode the service wants extra properties forbidden and every property listed as
    // required. A member added to "properties" must therefore be added to "required" as well.
    JSONSchemaValue issue{JSONSchemaValue::Object{
        {"type", schemaString("object")},
        {"additionalProperties", JSONSchemaValue{false}},
        {"required", schemaStrings({"original", "replacement", "occurrence", "type", "explanation"})},
        {"properties",
         JSONSchemaValue{JSONSchemaValue::Object{
             {"original", typed("string")},
             {"replacement", typed("string")},
             {"occurrence", typed("integer")},
             {"type", std::move(kind)},
             {"explanation", typed("string")},
         }}},
    }};
    // The objects are sorted maps, so the order written here is not the order sent: the properties
    // go out as "corrected", "issues", "language".
    return JSONSchemaValue{JSONSchemaValue::Object{
        {"type", schemaString("object")},
        {"additionalProperties", JSONSchemaValue{false}},
        {"required", schemaStrings({"language", "corrected", "issues"})},
        {"properties",
         JSONSchemaValue{JSONSchemaValue::Object{
             {"language", typed("string")},
             {"corrected", typed("string")},
             {"issues",
              JSONSchemaValue{JSONSchemaValue::Object{{"type", schemaString("array")}, {"items", std::move(issue)}}}},
         }}},
    }};
}

} // namespace

QString chatRoleRawValue(ChatRole role)
{
    switch (role) {
    case ChatRole::system:
        return QStringLiteral("system");
    case ChatRole::user:
        return QStringLiteral("user");
    case ChatRole::assistant:
        return QStringLiteral("assistant");
    }
    // Reached only by a value outside the enumeration, which is written as "user".
    return QStringLiteral("user");
}

std::optional<ChatRole> chatRoleFromRawValue(const QString &raw)
{
    // Searches by the written names, so the two directions cannot drift apart. A new role must be
    // added to this list, or its name will not be recognised. The match is exact, so "User" gives
    // nothing.
    for (ChatRole role : {ChatRole::system, ChatRole::user, ChatRole::assistant}) {
        if (chatRoleRawValue(role) == raw)
            return role;
    }
    return std::nullopt;
}

size_t qHash(const ChatMessage &message, size_t seed) noexcept
{
    // Equality is defaulted and picks up a new field by itself, but this list does not. Leaving a
    // field out keeps equal messages hashing equally and only makes collisions likelier.
    return qHashMulti(seed, message.id, static_cast<int>(message.role), message.content, message.createdAt);
}

nlohmann::ordered_json JSONSchemaValue::toJson() const
{
    // The explicit return type is needed because the visitor must return one type for all
    // alternatives, while the branches return a string, a plain value or JSON.
    return std::visit(
        [](const auto &payload) -> nlohmann::ordered_json {
            using T = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<T, QString>) {
                return utf8(payload);
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::int64_t>) {
                return payload;
            } else if constexpr (std::is_same_v<T, Array>) {
                auto array = nlohmann::ordered_json::array();
                for (const auto &element : payload)
                    array.push_back(element.toJson());
                return array;
            } else {
                // The last branch takes whatever the earlier ones did not, which today is only
                // Object. A new alternative in the variant needs its own branch before it.
                auto object = nlohmann::ordered_json::object();
                for (const auto &[key, member] : payload)
                    object[key] = member.toJson();
                return object;
            }
        },
        value);
}

nlohmann::ordered_json OpenAIRequest::toJson() const
{
    // Ordered JSON keeps keys in the order they are added, so the same request gives the same
    // bytes each time.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["model"] = utf8(model);
    auto items = nlohmann::ordered_json::array();
    for (const auto &item : input) {
        auto parts = nlohmann::ordered_json::array();
        // An item without parts is still written, with an empty content array.
        for (const auto &part : item.content) {
            nlohmann::ordered_json written = nlohmann::ordered_json::object();
            written["type"] = "input_text";
            written["text"] = utf8(part.text);
            parts.push_back(std::move(written));
        }
        nlohmann::ordered_json written = nlohmann::ordered_json::object();
        written["role"] = utf8(chatRoleRawValue(item.role));
        written["content"] = std::move(parts);
        items.push_back(std::move(written));
    }
    json["input"] = std::move(items);
    if (instructions)
        json["instructions"] = utf8(*instructions);
    // The flag is written whenever it is set, so a set false is sent as false and only an unset
    // one is left out.
    if (stream)
        json["stream"] = *stream;
    if (temperature) {
        // JSON has no spelling for NaN or infinity; writing one would silently send null.
        if (!std::isfinite(*temperature))
            throw std::invalid_argument("temperature " + std::to_string(*temperature) + " is not a finite number");
        json["temperature"] = *temperature;
    }
    if (maxOutputTokens)
        json["max_output_tokens"] = *maxOutputTokens;
    // The schema sits inside a "format" object under "text", beside its type, name and strict
    // flag.
    if (text) {
        nlohmann::ordered_json format = nlohmann::ordered_json::object();
        format["type"] = utf8(text->format.type);
        format["name"] = utf8(text->format.name);
        format["strict"] = text->format.strict;
        format["schema"] = text->format.schema.toJson();
        nlohmann::ordered_json written = nlohmann::ordered_json::object();
        written["format"] = std::move(format);
        json["text"] = std::move(written);
    }
    return json;
}

QByteArray OpenAIRequest::toJsonBytes() const
{
    // The exception for a temperature that is not finite passes through here to the caller.
    return QByteArray::fromStdString(toJson().dump());
}

std::expected<OpenAIResponse, QString> OpenAIResponse::fromJsonBytes(const QByteArray &body)
{
    // Malformed JSON and a failed field check both arrive here as standard exceptions and leave as
    // a message, so the caller handles one kind of failure.
    try {
        // The readers keep pointers into this value, so it must live until readResponse returns;
        // the response itself holds copies.
        const auto json = nlohmann::json::parse(body.begin(), body.end());
        return readResponse(json);
    } catch (const std::exception &error) {
        return std::unexpected(QString::fromUtf8(error.what()));
    }
}

QString OpenAIResponse::outputText() const
{
    QString text;
    for (const auto &item : output) {
        // Items of other types are passed over even if they carry text, as are messages without
        // content.
        if (item.type != u"message" || !item.content)
            continue;
        for (const auto &part : *item.content) {
            // Parts are joined with nothing between them, across items too: "Hel" and "lo" give
            // "Hello". Other part types add nothing.
            if (part.type == u"output_text" && part.text)
                text += *part.text;
        }
    }
    return text;
}

const OpenAITextFormat::Format &spellCheckFormat()
{
    // Initialised on the first call, which the language makes safe across threads; later calls
    // return the same object.
    static const OpenAITextFormat::Format format{
        QStringLiteral("json_schema"),
        QStringLiteral("spell_check_result"),
        true,
        buildSpellCheckSchema(),
    };
    return format;
}
