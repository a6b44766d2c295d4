/*
 * Reads a spell-check answer from JSON into typed values, writes it back, and finds and applies
 * single issues in a text. Parsing goes from text to document to result to issues, and the first
 * problem ends it with a message instead of a partial result. Locating an issue is left to
 * CanonicalTextSearch, and applying one builds on the range found. One table holds the raw name,
 * title and icon of each kind, and the conversions in both directions read it.
 */
#include "text/SpellCheckResult.h"

#include "text/CanonicalTextSearch.h"

#include <QCoreApplication>
#include <QHashFunctions>

#include <array>
#include <limits>

namespace {

// One table row. The pointers refer to string literals, which live as long as the program, so
// nothing here owns memory.
struct KindDescription {
    SpellIssue::Kind kind;
    const char *rawValue;
    const char *titleKey;
    const char *iconName;
};

// In declaration order, which is also the order of allKinds().
constexpr std::array<KindDescription, 6> kindDescriptions{{
    {SpellIssue::Kind::spelling, "spelling", QT_TRANSLATE_NOOP("SpellIssue", "SPELLING"),
     "textformat.abc.dottedunderline"},
    {SpellIssue::Kind::capitalization, "capitalization", QT_TRANSLATE_NOOP("SpellIssue", "CAPITALIZATION"),
     "textformat.size"},
    {SpellIssue::Kind::punctuation, "punctuation", QT_TRANSLATE_NOOP("SpellIssue", "PUNCTUATION"), "text.quote"},
    {SpellIssue::Kind::grammar, "grammar", QT_TRANSLATE_NOOP("SpellIssue", "GRAMMAR"), "text.badge.checkmark"},
    {SpellIssue::Kind::wordChoice, "wordChoice", QT_TRANSLATE_NOOP("SpellIssue", "WORD CHOICE"),
     "arrow.left.arrow.right"},
    {SpellIssue::Kind::clarity, "clarity", QT_TRANSLATE_NOOP("SpellIssue", "CLARITY"), "eye"},
}};

const KindDescription &describe(SpellIssue::Kind kind)
{
    // The enum value is the index, so a row out of place would give a kind the name, title and
    // icon of another. at() throws std::out_of_range for a value past the table instead of reading
    // beyond it.
    return kindDescriptions.at(static_cast<std::size_t>(kind));
}

QString toQString(const std::string &utf8)
{
    // The explicit length keeps a NUL character inside the string; given only a pointer, fromUtf8
    // would stop at it.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toStdString(const QString &text)
{
    return text.toStdString();
}

QString typeName(const nlohmann::json &value)
{
    return QString::fromLatin1(value.type_name());
}

// Reads one required string member; a missing key, null or other type is an error.
std::expected<QString, QString> requiredString(const nlohmann::json &object, const char *key, const QString &where)
{
    // Callers make sure that the value is an object. On any other type find gives end(), and the
    // message would wrongly blame a missing key.
    const auto member = object.find(key);
    if (member == object.end())
        return std::unexpected(QStringLiteral("key '%1' not found in %2").arg(QLatin1String(key), where));
    if (!member->is_string())
        return std::unexpected(QStringLiteral("type of '%1' in %2 must be string, but is %3")
                                   .arg(QLatin1String(key), where, typeName(*member)));
    return toQString(member->get_ref<const std::string &>());
}

// Reads a required JSON integer that fits a signed 64-bit value; floats never qualify,
// even when their value is whole.
std::expected<std::int64_t, QString> requiredInteger(const nlohmann::json &object, const char *key,
                                                     const QString &where)
{
    const auto member = object.find(key);
    if (member == object.end())
        return std::unexpected(QStringLiteral("key '%1' not found in %2").arg(QLatin1String(key), where));
    // This case comes first because is_number_integer is true for unsigned values too.
    // 9223372036854775807 passes, while 9223372036854775808 would turn negative in the cast and is
    // refused.
    if (member->is_number_unsigned()) {
        const auto value = member->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::unexpected(QStringLiteral("value of '%1' in %2 is out of range for a 64-bit integer")
                                       .arg(QLatin1String(key), where));
        return static_cast<std::int64_t>(value);
    }
    // Only signed values are left here, and they fit. An integer literal too large for 64 bits was
    // already parsed as a double, so it falls through and is reported as a floating-point number.
    if (member->is_number_integer())
        return member->get<std::int64_t>();
    return std::unexpected(
        QStringLiteral("type of '%1' in %2 must be integer, but is %3")
            .arg(QLatin1String(key), where,
                 member->is_number_float() ? QStringLiteral("floating-point number") : typeName(*member)));
}

// `where` names the place in the messages: a third issue without a type gives "key 'type' not
// found in issues[2]". Members are read in a fixed order, so an object with several faults reports
// only the first.
std::expected<SpellIssue, QString> readIssue(const nlohmann::json &object, const QString &where)
{
    if (!object.is_object())
        return std::unexpected(QStringLiteral("%1 must be object, but is %2").arg(where, typeName(object)));

    SpellIssue issue;
    auto original = requiredString(object, "original", where);
    if (!original)
        return std::unexpected(original.error());
    auto replacement = requiredString(object, "replacement", where);
    if (!replacement)
        return std::unexpected(replacement.error());
    const auto occurrence = requiredInteger(object, "occurrence", where);
    if (!occurrence)
        return std::unexpected(occurrence.error());
    const auto type = requiredString(object, "type", where);
    if (!type)
        return std::unexpected(type.error());
    auto explanation = requiredString(object, "explanation", where);
    if (!explanation)
        return std::unexpected(explanation.error());

    issue.original = std::move(*original);
    issue.replacement = std::move(*replacement);
    // Zero and negative numbers are accepted here; locate finds nothing for them.
    issue.occurrence = *occurrence;
    issue.type = SpellIssue::kindFromRawValue(*type);
    issue.explanation = std::move(*explanation);
    return issue;
}

} // namespace

QString SpellIssue::id() const
{
    // Replacing the first "teh" with "the" gives "teh#1#the". Type and explanation are left out,
    // so issues that differ only in those share an id.
    return original + QLatin1Char('#') + QString::number(occurrence) + QLatin1Char('#') + replacement;
}

std::optional<SpellIssue::Range> SpellIssue::locate(QStringView text) const
{
    // find would refuse these values as well, but only after the whole text had been decomposed.
    if (original.isEmpty() || occurrence <= 0)
        return std::nullopt;
    // The positions found count UTF-16 units of `text` itself, not of the decomposed copy, so they
    // can be used on the caller's string directly.
    const auto found = CanonicalTextSearch(text).find(original, occurrence);
    if (!found)
        return std::nullopt;
    return Range{found->first, found->second};
}

std::optional<QString> SpellIssue::appliedTo(const QString &text) const
{
    const auto range = locate(text);
    if (!range)
        return std::nullopt;
    QString result = text;
    // The end is exclusive: for "teh cat" the range 0 to 3 replaces three units and gives "the
    // cat". The range holds for this text only; in an edited text the issue is located anew, and
    // its occurrence counts what stands there then.
    result.replace(range->start, range->end - range->start, replacement);
    return result;
}

QList<SpellIssue::Kind> SpellIssue::allKinds()
{
    QList<Kind> kinds;
    for (const auto &description : kindDescriptions)
        kinds.append(description.kind);
    return kinds;
}

QString SpellIssue::rawValue(Kind kind)
{
    return QString::fromLatin1(describe(kind).rawValue);
}

SpellIssue::Kind SpellIssue::kindFromRawValue(const QString &raw)
{
    for (const auto &description : kindDescriptions) {
        if (raw == QLatin1String(description.rawValue))
            return description.kind;
    }
    // An unknown name is not an error, so an answer with an unfamiliar type still loads. The
    // comparison is exact, so "Spelling" with a capital ends here too.
    return Kind::grammar;
}

QString SpellIssue::displayTitleKey(Kind kind)
{
    return QString::fromLatin1(describe(kind).titleKey);
}

QString SpellIssue::displayTitle(Kind kind)
{
    // The lookup happens at each call, so the title follows the translators installed at that
    // moment. Without a translation the English key itself comes back.
    return QCoreApplication::translate("SpellIssue", describe(kind).titleKey);
}

QString SpellIssue::iconName(Kind kind)
{
    return QString::fromLatin1(describe(kind).iconName);
}

nlohmann::ordered_json SpellIssue::toJson() const
{
    // ordered_json keeps the order of insertion, so the members are written as listed below; plain
    // nlohmann::json would sort them by key.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["original"] = toStdString(original);
    object["replacement"] = toStdString(replacement);
    object["occurrence"] = occurrence;
    object["type"] = toStdString(rawValue(type));
    object["explanation"] = toStdString(explanation);
    return object;
}

std::expected<SpellIssue, QString> SpellIssue::fromJson(const nlohmann::json &object)
{
    return readIssue(object, QStringLiteral("issue"));
}

size_t qHash(const SpellIssue &issue, size_t seed) noexcept
{
    // Hash containers need equal issues to have equal hashes, so a member may take part here only
    // if equality compares it too.
    return qHashMulti(seed, issue.original, issue.replacement, static_cast<qint64>(issue.occurrence),
                      static_cast<int>(issue.type), issue.explanation);
}

nlohmann::ordered_json SpellCheckResult::toJson() const
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["language"] = toStdString(language);
    object["corrected"] = toStdString(corrected);
    // Starting from an explicit array makes an empty list come out as []. A default-made value
    // would be null, which fromJson refuses.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SpellIssue &issue : issues)
        list.push_back(issue.toJson());
    object["issues"] = std::move(list);
    return object;
}

std::expected<SpellCheckResult, QString> SpellCheckResult::fromJson(const nlohmann::json &object)
{
    const QString where = QStringLiteral("the answer");
    if (!object.is_object())
        return std::unexpected(QStringLiteral("the answer must be object, but is %1").arg(typeName(object)));

    auto language = requiredString(object, "language", where);
    if (!language)
        return std::unexpected(language.error());
    auto corrected = requiredString(object, "corrected", where);
    if (!corrected)
        return std::unexpected(corrected.error());
    const auto issues = object.find("issues");
    if (issues == object.end())
        return std::unexpected(QStringLiteral("key 'issues' not found in the answer"));
    if (!issues->is_array())
        return std::unexpected(
            QStringLiteral("type of 'issues' in the answer must be array, but is %1").arg(typeName(*issues)));

    SpellCheckResult result;
    result.language = std::move(*language);
    result.corrected = std::move(*corrected);
    result.issues.reserve(static_cast<qsizetype>(issues->size()));
    for (std::size_t index = 0; index < issues->size(); ++index) {
        // One bad issue fails the whole answer, and the issues read before it are dropped with the
        // local result.
        auto issue = readIssue((*issues)[index], QStringLiteral("issues[%1]").arg(index));
        if (!issue)
            return std::unexpected(issue.error());
        result.issues.append(std::move(*issue));
    }
    return result;
}

std::expected<SpellCheckResult, QString> SpellCheckResult::fromJsonText(std::string_view utf8)
{
    nlohmann::json document;
    try {
        // parse reports errors by throwing; they are caught here so that callers see only
        // std::expected.
        document = nlohmann::json::parse(utf8.begin(), utf8.end());
    } catch (const nlohmann::json::exception &error) {
        // Not only syntax: a number beyond the range of a double, anywhere in the text, fails too.
        return std::unexpected(QString::fromUtf8(error.what()));
    }
    // Valid JSON that is not an object gets this far and is refused there: [] gives "the answer
    // must be object, but is array".
    return fromJson(document);
}
