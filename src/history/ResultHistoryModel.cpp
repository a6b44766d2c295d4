/*
 * Converts a history entry to JSON bytes and back, builds new entries, and derives an entry's
 * hash, search text and id text. On the way in, the bytes pass a nesting check, then the parser,
 * then a check of each field, and the first failure ends the work with a message in place of an
 * entry. On the way out, the object is built in a fixed key order and dumped as text.
 */
#include "history/ResultHistoryModel.h"

#include "history/DateUtils.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QStringList>

#include <limits>

namespace {
// The error text names the key, so a caller can pass it on unchanged. An empty string is accepted
// as a value.
std::expected<QString, QString> stringAt(const nlohmann::json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end())
        return std::unexpected(QStringLiteral("missing key \"%1\"").arg(QLatin1String(key)));
    if (!found->is_string())
        return std::unexpected(QStringLiteral("\"%1\" is not a string").arg(QLatin1String(key)));
    return QString::fromStdString(found->get_ref<const std::string &>());
}

std::expected<QUuid, QString> uuidFrom(const QString &text)
{
    // Only the canonical 8-4-4-4-12 form (any letter case); braces or other spellings are not ours.
    static const QString nil = QUuid().toString(QUuid::WithoutBraces);
    const QUuid id = QUuid::fromString(text);
    // fromString gives the null id both for text it cannot parse and for the nil id, so a null
    // result passes only when the text is exactly the nil one. The length check refuses the braced
    // form, which has 38 characters.
    if (text.size() != 36 || (id.isNull() && text != nil))
        return std::unexpected(QStringLiteral("\"id\" is not a UUID"));
    return id;
}
// Entries nest five levels deep. Refusing far deeper text before parsing keeps a hostile blob of
// millions of brackets from tying up start-up for seconds.
constexpr int maximumNesting = 64;

// Scans the bytes once, without recursion, and counts only brackets outside strings, so a user's
// text full of brackets is not taken for nesting. The 64th open level passes and the 65th ends the
// scan. Whether brackets match is left to the parser.
bool nestingWithinLimit(const QByteArray &text)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped whatever it is, so an escaped quote does
            // not end the string, and the second of two backslashes does not escape what follows.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > maximumNesting)
            return false;
        else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}
} // namespace

ResultHistoryModel ResultHistoryModel::created(const QString &orjinal, const QString &corrected,
                                               const QList<ResultHistoryStepModel> &steps)
{
    ResultHistoryModel entry;
    entry.id = QUuid::createUuid();
    entry.orjinal = orjinal;
    entry.corrected = corrected;
    entry.steps = steps;
    // Integer division truncates toward zero, as the stored seconds value requires.
    entry.createdOn = QDateTime::currentMSecsSinceEpoch() / 1000;
    return entry;
}

nlohmann::ordered_json ResultHistoryModel::toJson() const
{
    // ordered_json keeps keys as inserted, where plain json would sort them, so the order of these
    // assignments is the order in the stored text.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["id"] = idText().toStdString();
    object["orjinal"] = orjinal.toStdString();
    object["corrected"] = corrected.toStdString();
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const ResultHistoryStepModel &step : steps)
        list.push_back(step.toJson());
    object["steps"] = std::move(list);
    object["createdOn"] = createdOn;
    return object;
}

std::expected<ResultHistoryModel, QString> ResultHistoryModel::fromJson(const nlohmann::json &object)
{
    if (!object.is_object())
        return std::unexpected(QStringLiteral("an entry is not an object"));
    ResultHistoryModel entry;
    auto idText = stringAt(object, "id");
    if (!idText)
        return std::unexpected(idText.error());
    auto id = uuidFrom(*idText);
    if (!id)
        return std::unexpected(id.error());
    entry.id = *id;
    auto orjinal = stringAt(object, "orjinal");
    if (!orjinal)
        return std::unexpected(orjinal.error());
    entry.orjinal = std::move(*orjinal);
    auto corrected = stringAt(object, "corrected");
    if (!corrected)
        return std::unexpected(corrected.error());
    entry.corrected = std::move(*corrected);

    const auto steps = object.find("steps");
    if (steps == object.end() || !steps->is_array())
        return std::unexpected(QStringLiteral("\"steps\" is missing or not an array"));
    entry.steps.reserve(qsizetype(steps->size()));
    for (const nlohmann::json &element : *steps) {
        // One step that cannot be read fails the whole entry, so no entry comes back with steps
        // silently dropped.
        auto step = ResultHistoryStepModel::fromJson(element);
        if (!step)
            return std::unexpected(step.error());
        entry.steps.append(std::move(*step));
    }

    const auto createdOn = object.find("createdOn");
    if (createdOn == object.end() || !createdOn->is_number_integer())
        return std::unexpected(QStringLiteral("\"createdOn\" is missing or not an integer"));
    // The parser holds non-negative integers as unsigned. 9223372036854775807 passes, while one
    // more would turn negative in the signed read below.
    if (createdOn->is_number_unsigned()
        && createdOn->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::unexpected(QStringLiteral("\"createdOn\" is out of range"));
    // A time no clock made (a damaged or hand-edited store) costs the entry nothing: the texts are
    // what the user keeps, and the time only says how long ago.
    entry.createdOn = DateUtils::withinCalendar(createdOn->get<std::int64_t>());
    return entry;
}

QByteArray ResultHistoryModel::encoded() const
{
    const std::string text = toJson().dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

std::expected<ResultHistoryModel, QString> ResultHistoryModel::decoded(const QByteArray &blob)
{
    if (!nestingWithinLimit(blob))
        return std::unexpected(QStringLiteral("nested too deeply"));
    // No exceptions: a parse failure yields a discarded value, reported as the failure.
    const nlohmann::json object = nlohmann::json::parse(blob.cbegin(), blob.cend(), nullptr, false);
    if (object.is_discarded())
        return std::unexpected(QStringLiteral("not valid JSON"));
    return fromJson(object);
}

// Takes in the same five fields that the defaulted equality compares, so equal entries get equal
// hashes.
size_t qHash(const ResultHistoryModel &entry, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, entry.id);
    seed = combine(seed, entry.orjinal);
    seed = combine(seed, entry.corrected);
    seed = qHashRange(entry.steps.cbegin(), entry.steps.cend(), seed);
    seed = combine(seed, entry.createdOn);
    return seed;
}

QString ResultHistoryModel::searchText() const
{
    QStringList texts;
    // An entry whose corrected text equals the original, with one step of that same text, gives
    // the text once.
    for (const QString &text : {orjinal, corrected})
        if (!texts.contains(text))
            texts.append(text);
    for (const ResultHistoryStepModel &step : steps)
        if (!texts.contains(step.text))
            texts.append(step.text);
    return texts.join(QLatin1Char('\n'));
}

QString ResultHistoryModel::idText() const
{
    // toString writes lower-case digits, hence the upper-casing; uuidFrom reads either case.
    return id.toString(QUuid::WithoutBraces).toUpper();
}
