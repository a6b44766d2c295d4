/*
 * Pins down the JSON that requests to the OpenAI Responses API are written as, and the rules by
 * which its responses are read back. Encoding tests fill an OpenAIRequest or a schema value and
 * compare the keys, values or bytes it produces. Decoding tests go the other way: small builders
 * assemble a body as JSON, an optional patch damages or extends it, and
 * OpenAIResponse::fromJsonBytes must give either the expected value or an error naming the
 * culprit. Table-driven tests come in pairs, where a _data slot fills rows and the slot with the
 * same base name runs once per row.
 */
#include "assistant/ResponsesWireModel.h"

#include <QTest>

#include <limits>

using ordered_json = nlohmann::ordered_json;
using json = nlohmann::json;

namespace {

// Takes ordered_json because that type iterates in insertion order. A plain json object iterates
// its keys sorted, so a check of the written order would no longer say anything.
std::vector<std::string> keysOf(const ordered_json &object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// A minimal valid response with one message whose parts are given; `patch` edits it before encoding.
QByteArray responseBytes(const std::vector<json> &output, const std::function<void(json &)> &patch = {})
{
    // A braced list whose elements are all pairs starting with a string becomes a JSON object,
    // which is how the body and its usage turn into objects. The output is converted explicitly,
    // so an empty vector gives [].
    json body = {
        {"id", "resp_1"},         {"object", "response"},
        {"status", "completed"},  {"model", "gpt-4o-mini"},
        {"output", json(output)}, {"usage", {{"input_tokens", 1}, {"output_tokens", 2}, {"total_tokens", 3}}},
    };
    // An empty std::function tests false, so calls without a patch encode the body as it stands.
    if (patch)
        patch(body);
    // dump() throws on a string that is not valid UTF-8, so a body with broken bytes cannot come
    // from here and has to be spelled out by hand.
    return QByteArray::fromStdString(body.dump());
}

// The id is the same on each call, so a response with two of these also shows that items with
// equal ids are neither merged nor dropped.
json message(const std::vector<json> &parts)
{
    return {{"id", "msg_1"}, {"type", "message"}, {"role", "assistant"}, {"content", json(parts)}};
}

// Carries the one part type whose text outputText() collects; other part types are written inline
// in the rows that need them.
json textPart(const std::string &text)
{
    return {{"type", "output_text"}, {"text", text}};
}

} // namespace

// Qt Test finds the tests through the private slots, so a test function must be declared there to
// run. A name ending in _data is not run as a test itself but supplies the rows for its partner.
// Since the class lives in a .cpp file, Q_OBJECT needs the moc output included at the end.
class ResponsesWireModelTest : public QObject {
    Q_OBJECT
private slots:
    void requestWritesKeysInOrderAndLeavesAbsentOnesOut();
    void fullRequestWritesEveryKeyVerbatim();
    void requestRefusesNonFiniteTemperature();
    void spellCheckFormatHasTheCheckSchema();
    void schemaValuesAreWrittenBare();

    void decodesRealisticResponse();
    void decodingFailures_data();
    void decodingFailures();
    void decodingAccepts_data();
    void decodingAccepts();
    void usageIntegers_data();
    void usageIntegers();

    void outputText_data();
    void outputText();

    void chatRolesRoundTrip();
};

void ResponsesWireModelTest::requestWritesKeysInOrderAndLeavesAbsentOnesOut()
{
    OpenAIRequest request;
    request.model = QStringLiteral("gpt-4o-mini");
    request.input = {OpenAIInputItem{ChatRole::user, {OpenAIContentPart{QStringLiteral("Helo wörld")}}}};
    request.stream = false;

    // Compact UTF-8, keys in record order, no instructions/temperature/max_output_tokens/text.
    QCOMPARE(
        request.toJsonBytes(),
        QByteArray(
            R"({"model":"gpt-4o-mini","input":[{"role":"user","content":[{"type":"input_text","text":"Helo wörld"}]}],"stream":false})"));
}

// Sets the optional fields to values that a careless encoder could mistake for absent or alter: an
// empty string, an empty part list, a false flag, the largest integer.
void ResponsesWireModelTest::fullRequestWritesEveryKeyVerbatim()
{
    OpenAIRequest request;
    request.model = QStringLiteral("m");
    request.input = {OpenAIInputItem{ChatRole::system,
                                     {OpenAIContentPart{QStringLiteral("a")}, OpenAIContentPart{QStringLiteral("b")}}},
                     OpenAIInputItem{ChatRole::assistant, {}}};
    // Assigned, not left unset: what decides whether the key is written is that the field has a
    // value, even though this QString is null.
    request.instructions = QString();
    request.stream = true;
    request.temperature = 0.5;
    // 9223372036854775807 has no exact double; the nearest is 9223372036854775808. A detour
    // through floating point would therefore show up when the number is read back below.
    request.maxOutputTokens = std::numeric_limits<std::int64_t>::max();
    // The schema here is the bare value true, so it must appear as "schema":true with no object
    // around it.
    request.text = OpenAITextFormat{
        OpenAITextFormat::Format{QStringLiteral("json_schema"), QStringLiteral("n"), false, JSONSchemaValue{true}}};

    const ordered_json written = request.toJson();
    // The extra parentheses keep the commas inside the braces from being read as further arguments
    // of the macro.
    QCOMPARE(keysOf(written),
             (std::vector<std::string>{"model", "input", "instructions", "stream", "temperature", "max_output_tokens",
                                       "text"}));
    QVERIFY(written["instructions"] == ""); // an empty instruction is still present
    QCOMPARE(written["max_output_tokens"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::max());
    // Parts keep their order within the item, and the item with no parts, checked next, still
    // writes "content":[].
    QCOMPARE(written["input"][0].dump(),
             std::string(
                 R"({"role":"system","content":[{"type":"input_text","text":"a"},{"type":"input_text","text":"b"}]})"));
    QCOMPARE(written["input"][1].dump(), std::string(R"({"role":"assistant","content":[]})"));
    QCOMPARE(written["text"].dump(),
             std::string(R"({"format":{"type":"json_schema","name":"n","strict":false,"schema":true}})"));
}

// JSON has no NaN, and nlohmann's dump() would write it as null without complaint. The encoder has
// to throw before that, so the caller learns of the bad value instead of sending
// "temperature":null.
void ResponsesWireModelTest::requestRefusesNonFiniteTemperature()
{
    OpenAIRequest request;
    request.temperature = std::numeric_limits<double>::quiet_NaN();
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, request.toJsonBytes());
}

// Guards the contract with the model: the answer's keys, their types and the allowed issue types.
// Changing the schema means changing this copy too, and with it whatever reads the answer.
void ResponsesWireModelTest::spellCheckFormatHasTheCheckSchema()
{
    const auto &format = spellCheckFormat();
    QCOMPARE(&format, &spellCheckFormat()); // one shared value
    QCOMPARE(format.type, QStringLiteral("json_schema"));
    QCOMPARE(format.name, QStringLiteral("spell_check_result"));
    QVERIFY(format.strict);

    // Each object lists all its properties as required and forbids others, which is what strict
    // structured outputs demand. A new property therefore has to be added both under "properties"
    // and to "required". The order within "required" and "enum" is compared as well.
    const json expected = json::parse(R"({
      "type": "object",
      "additionalProperties": false,
      "required": ["language", "corrected", "issues"],
      "properties": {
        "language": {"type": "string"},
        "corrected": {"type": "string"},
        "issues": {
          "type": "array",
          "items": {
            "type": "object",
            "additionalProperties": false,
            "required": ["original", "replacement", "occurrence", "type", "explanation"],
            "properties": {
              "original": {"type": "string"},
              "replacement": {"type": "string"},
              "occurrence": {"type": "integer"},
              "type": {"type": "string", "enum": ["spelling", "capitalization", "punctuation", "grammar", "wordChoice", "clarity"]},
              "explanation": {"type": "string"}
            }
          }
        }
      }
    })");
    // Compared as unordered JSON: member order of schema objects carries no meaning, array order does.
    QCOMPARE(json::parse(format.schema.toJson().dump()).dump(), expected.dump());
}

void ResponsesWireModelTest::schemaValuesAreWrittenBare()
{
    // -9007199254740993 is -(2^53 + 1), the first negative integer a double cannot hold; it would
    // round to -9007199254740992. The false in the array must stay a boolean, not become 0, and
    // the quote in the string must be escaped.
    const JSONSchemaValue value{JSONSchemaValue::Object{
        {"s", JSONSchemaValue{QStringLiteral("x\"y")}},
        {"i", JSONSchemaValue{std::int64_t{-9007199254740993}}},
        {"a", JSONSchemaValue{JSONSchemaValue::Array{JSONSchemaValue{false}, JSONSchemaValue{std::int64_t{2}}}}},
    }};
    // Parsing both sides into plain json sorts the object keys, so only the values count, not the
    // order s, i, a.
    QCOMPARE(json::parse(value.toJson().dump()).dump(),
             json::parse(R"({"s":"x\"y","i":-9007199254740993,"a":[false,2]})").dump());
}

// Uses a body with keys the model does not need, such as created_at and the token details, and a
// status other than "completed". Decoding must not judge the status: an incomplete response is
// still a readable one.
void ResponsesWireModelTest::decodesRealisticResponse()
{
    const QByteArray body = R"({
      "id": "resp_1", "object": "response", "created_at": 1741476542, "status": "incomplete",
      "error": null, "model": "gpt-4o-mini-2024-07-18",
      "output": [
        {"id": "rs_1", "type": "reasoning", "summary": []},
        {"id": "msg_1", "type": "message", "status": "completed", "role": "assistant",
         "content": [{"type": "output_text", "annotations": [], "text": "Hi"}]}
      ],
      "usage": {"input_tokens": 36, "input_tokens_details": {"cached_tokens": 0}, "output_tokens": 87,
                "output_tokens_details": {"reasoning_tokens": 0}, "total_tokens": 123}
    })";
    const auto response = OpenAIResponse::fromJsonBytes(body);
    QVERIFY2(response.has_value(), qPrintable(response.error()));
    QCOMPARE(response->id, QStringLiteral("resp_1"));
    QCOMPARE(response->status, QStringLiteral("incomplete"));
    QCOMPARE(response->output.size(), 2);
    // A reasoning item has no role, so role must stay unset instead of turning into an empty
    // string or failing the whole response.
    QVERIFY(!response->output[0].role.has_value());
    QCOMPARE(response->output[1].role, std::optional<QString>(QStringLiteral("assistant")));
    QVERIFY(response->usage.has_value());
    QCOMPARE(response->usage->inputTokens, 36);
    QCOMPARE(response->usage->outputTokens, 87);
    QCOMPARE(response->usage->totalTokens, 123);
    // Only the message contributes; the reasoning item before it adds nothing.
    QCOMPARE(response->outputText(), QStringLiteral("Hi"));
}

// Each row breaks one thing in an otherwise valid body and gives a word that the error must
// contain, so that a row cannot pass merely because something unrelated failed to decode.
void ResponsesWireModelTest::decodingFailures_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("mentions"); // a word the description must contain

    const json ok = message({textPart("x")});
    // The inner lambda copies the key pointer, while `ok` is reached by reference; that holds
    // because the helper is only called inside this function.
    const auto without = [&](const char *key) { return responseBytes({ok}, [key](json &body) { body.erase(key); }); };
    QTest::newRow("empty body") << QByteArray() << "parse error";
    // Plain json writes its keys sorted, so the body starts with id and model, and 40 bytes end
    // just after the first letters of the next key: "ob. The cut falls inside a string.
    QTest::newRow("half a body") << responseBytes({ok}).left(40) << "parse error";
    QTest::newRow("not an object") << QByteArray("[]") << "object";
    // 0xC3 opens a two-byte character, but 0x28 is no continuation byte. The rest of the body is
    // complete, so the encoding alone must cause the failure.
    QTest::newRow("invalid UTF-8") << QByteArray(R"({"id":"resp_)") + "\xC3\x28"
            + R"(","object":"r","status":"s","model":"m","output":[]})"
                                   << "UTF-8";
    QTest::newRow("missing id") << without("id") << "id";
    QTest::newRow("missing object") << without("object") << "object";
    QTest::newRow("missing status") << without("status") << "status";
    QTest::newRow("missing model") << without("model") << "model";
    QTest::newRow("missing output") << without("output") << "output";
    // A null in a required field counts as missing, unlike null in usage, role or content, which
    // the accepting rows allow.
    QTest::newRow("null status") << responseBytes({ok}, [](json &b) { b["status"] = nullptr; }) << "status";
    QTest::newRow("status is a number") << responseBytes({ok}, [](json &b) { b["status"] = 200; }) << "status";
    QTest::newRow("output is an object") << responseBytes({ok}, [](json &b) { b["output"] = json::object(); })
                                         << "output";
    QTest::newRow("item without type") << responseBytes({{{"id", "x"}}}) << "type";
    QTest::newRow("item without id") << responseBytes({{{"type", "message"}}}) << "id";
    QTest::newRow("item role is a number")
        << responseBytes({{{"id", "x"}, {"type", "message"}, {"role", 1}}}) << "role";
    QTest::newRow("content is a string") << responseBytes({{{"id", "x"}, {"type", "message"}, {"content", "hi"}}})
                                         << "content";
    QTest::newRow("part without type") << responseBytes({message({{{"text", "x"}}})}) << "type";
    QTest::newRow("part text is an array")
        << responseBytes({message({{{"type", "output_text"}, {"text", json::array()}}})}) << "text";
    // The error names the key as totalTokens, not as total_tokens: keys of usage are reported in
    // their camel case form.
    QTest::newRow("usage without total_tokens")
        << responseBytes({ok}, [](json &b) { b["usage"].erase("total_tokens"); }) << "totalTokens";
    QTest::newRow("usage is a string") << responseBytes({ok}, [](json &b) { b["usage"] = "x"; }) << "usage";
}

// Case is ignored when looking for the word, so the wording of the description may change as long
// as it still names the field.
void ResponsesWireModelTest::decodingFailures()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, mentions);
    const auto response = OpenAIResponse::fromJsonBytes(body);
    QVERIFY(!response.has_value());
    QVERIFY2(response.error().contains(mentions, Qt::CaseInsensitive), qPrintable(response.error()));
}

// Lists deviations that must not fail decoding, each with the text expected from outputText(). The
// token counts are not checked here; for the usage rows, acceptance alone shows that the three
// required keys were found.
void ResponsesWireModelTest::decodingAccepts_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    const json ok = message({textPart("x")});
    QTest::newRow("no usage") << responseBytes({ok}, [](json &b) { b.erase("usage"); }) << "x";
    QTest::newRow("null usage") << responseBytes({ok}, [](json &b) { b["usage"] = nullptr; }) << "x";
    // Extra keys sit at all three levels: the body, the item and the part.
    QTest::newRow("unknown keys everywhere") << responseBytes(
        {{{"id", "m"},
          {"type", "message"},
          {"extra", {1, 2}},
          {"content", json::array({{{"type", "output_text"}, {"text", "y"}, {"annotations", json::array()}}})}}},
        [](json &b) {
            b["surprise"] = {{"nested", true}};
        }) << "y";
    // For these two optional fields null means the same as leaving the key out, and a message with
    // no content gives an empty text.
    QTest::newRow("null role and content")
        << responseBytes({{{"id", "m"}, {"type", "message"}, {"role", nullptr}, {"content", nullptr}}}) << "";
    QTest::newRow("usage keys in camel case already") << responseBytes({ok}, [](json &b) {
        b["usage"] = {{"inputTokens", 1}, {"outputTokens", 2}, {"totalTokens", 3}};
    }) << "x";
    // Shows how loosely keys are matched: INPUT_TOKENS must be found as inputTokens, and the
    // double underscore in output__tokens must collapse to outputTokens.
    QTest::newRow("usage keys in upper snake case") << responseBytes({ok}, [](json &b) {
        b["usage"] = {{"INPUT_TOKENS", 1}, {"output__tokens", 2}, {"total_tokens", 3}};
    }) << "x";
    // An empty list is a valid output, in contrast to a missing one, which is an error.
    QTest::newRow("empty output") << responseBytes({}) << "";
}

void ResponsesWireModelTest::decodingAccepts()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    const auto response = OpenAIResponse::fromJsonBytes(body);
    QVERIFY2(response.has_value(), qPrintable(response.error()));
    QCOMPARE(response->outputText(), text);
}

// The number is kept as raw JSON text, because the way it is written decides the outcome and
// building it through json could change that. For rejected rows the value is only a filler.
void ResponsesWireModelTest::usageIntegers_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<qint64>("value");

    QTest::newRow("zero") << QByteArray("0") << true << qint64(0);
    QTest::newRow("negative") << QByteArray("-5") << true << qint64(-5);
    QTest::newRow("int64 max") << QByteArray("9223372036854775807") << true << std::numeric_limits<qint64>::max();
    QTest::newRow("int64 min") << QByteArray("-9223372036854775808") << true << std::numeric_limits<qint64>::min();
    // 2^63 fits an unsigned 64-bit integer, so the parser accepts it and the decoder must check
    // the range itself. A plain cast would give the int64 minimum here and -1 for the uint64
    // maximum in the next row.
    QTest::newRow("int64 max + 1") << QByteArray("9223372036854775808") << false << qint64(0);
    QTest::newRow("uint64 max") << QByteArray("18446744073709551615") << false << qint64(0);
    // Integers outside both 64-bit ranges are parsed as floating point, so this row and the next
    // must be refused for their kind, not for their size.
    QTest::newRow("beyond uint64") << QByteArray("123456789012345678901234567890") << false << qint64(0);
    QTest::newRow("below int64") << QByteArray("-9223372036854775809") << false << qint64(0);
    QTest::newRow("fraction") << QByteArray("1.5") << false << qint64(0);
    // A whole value is not enough: 2.0 and 1e3 are parsed as floating point and refused, although
    // they equal 2 and 1000.
    QTest::newRow("whole float") << QByteArray("2.0") << false << qint64(0);
    QTest::newRow("exponent") << QByteArray("1e3") << false << qint64(0);
    // Too large even for a double, so the parser itself gives up. The error then speaks of an
    // overflow and cannot name the key, which is why the test accepts either word.
    QTest::newRow("huge exponent") << QByteArray("1e999") << false << qint64(0);
    QTest::newRow("string") << QByteArray("\"5\"") << false << qint64(0);
    QTest::newRow("boolean") << QByteArray("true") << false << qint64(0);
}

void ResponsesWireModelTest::usageIntegers()
{
    QFETCH(QByteArray, number);
    QFETCH(bool, accepted);
    QFETCH(qint64, value);
    // The number is spliced in as input_tokens while the other two counts stay valid, so the
    // outcome depends on it alone. For 1.5 the body ends in
    // "usage":{"input_tokens":1.5,"output_tokens":1,"total_tokens":1}}.
    const QByteArray body = R"({"id":"r","object":"response","status":"completed","model":"m","output":[],)"
                            R"("usage":{"input_tokens":)"
        + number + R"(,"output_tokens":1,"total_tokens":1}})";
    const auto response = OpenAIResponse::fromJsonBytes(body);
    QCOMPARE(response.has_value(), accepted);
    if (accepted)
        QCOMPARE(response->usage->inputTokens, value);
    else
        QVERIFY2(response.error().contains("inputTokens") || response.error().contains("overflow"),
                 qPrintable(response.error()));
}

// Spells out which text counts: parts of type output_text inside items of type message, joined in
// order with nothing between them. Everything else is passed over without an error.
void ResponsesWireModelTest::outputText_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    // The part itself would qualify, but its item is not a message, so reasoning text never
    // reaches the user as an answer.
    QTest::newRow("no message item") << responseBytes(
        {{{"id", "rs"}, {"type", "reasoning"}, {"content", json::array({textPart("hidden")})}}})
                                     << "";
    QTest::newRow("reasoning before the message")
        << responseBytes({{{"id", "rs"}, {"type", "reasoning"}}, message({textPart("Hello")})}) << "Hello";
    QTest::newRow("word split over two parts") << responseBytes({message({textPart("wo"), textPart("rd")})}) << "word";
    QTest::newRow("word split over two messages")
        << responseBytes({message({textPart("wo")}), message({textPart("rd")})}) << "word";
    QTest::newRow("refusal part ignored")
        << responseBytes({message({{{"type", "refusal"}, {"refusal", "No."}}, textPart("ok")})}) << "ok";
    QTest::newRow("only a refusal") << responseBytes({message({{{"type", "refusal"}, {"refusal", "No."}}})}) << "";
    // A part without text decodes and adds nothing; only text of the wrong type is an error.
    QTest::newRow("part without text skipped")
        << responseBytes({message({{{"type", "output_text"}}, textPart("a")})}) << "a";
    // Item and part types are matched with their case, unlike the keys of usage, so "Message" and
    // "Output_Text" are treated as unknown types.
    QTest::newRow("type compared exactly")
        << responseBytes({{{"id", "m"}, {"type", "Message"}, {"content", json::array({textPart("no")})}},
                          message({{{"type", "Output_Text"}, {"text", "no"}}, textPart("yes")})})
        << "yes";
    // Nothing is trimmed, since leading spaces and line ends belong to the answer.
    QTest::newRow("white space kept") << responseBytes({message({textPart("  two\n lines \n")})}) << "  two\n lines \n";
    QTest::newRow("message without content")
        << responseBytes({{{"id", "m"}, {"type", "message"}}, message({textPart("z")})}) << "z";
}

void ResponsesWireModelTest::outputText()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    const auto response = OpenAIResponse::fromJsonBytes(body);
    QVERIFY2(response.has_value(), qPrintable(response.error()));
    QCOMPARE(response->outputText(), text);
}

// Each role must survive the trip to its wire name and back. An unknown name gives nullopt, and
// case matters: "User" is not "user".
void ResponsesWireModelTest::chatRolesRoundTrip()
{
    for (ChatRole role : {ChatRole::system, ChatRole::user, ChatRole::assistant})
        QCOMPARE(chatRoleFromRawValue(chatRoleRawValue(role)), std::optional<ChatRole>(role));
    QCOMPARE(chatRoleRawValue(ChatRole::assistant), QStringLiteral("assistant"));
    QCOMPARE(chatRoleFromRawValue(QStringLiteral("User")), std::nullopt);
}

QTEST_GUILESS_MAIN(ResponsesWireModelTest)
#include "tst_ResponsesWireModel.moc"
