/*
 * Turns one history step into JSON and back, and gives it a title and a hash. Reading passes each
 * failure up as a message in std::expected, so a caller receives either a whole step or the reason
 * there is none. The operation names stay untranslated keys in the struct and in the JSON; they
 * are translated only when the title is built.
 */
#include "history/ResultHistoryStepModel.h"

#include <QCoreApplication>
#include <QHashFunctions>

namespace {
// The string-table context of the operation names stored in history steps, shared with the tools
// panel that names the same operations.
constexpr const char *translationContext = "Localizable";

QString translated(const QString &key)
{
    // Qt returns the key itself when no translation is found, so an unknown operation name still
    // shows as stored.
    return QCoreApplication::translate(translationContext, key.toUtf8().constData());
}

std::expected<QString, QString> stringAt(const nlohmann::json &object, const char *key)
{
    const auto found = object.find(key);
    if (found == object.end())
        return std::unexpected(QStringLiteral("missing key \"%1\"").arg(QLatin1String(key)));
    if (!found->is_string())
        return std::unexpected(QStringLiteral("\"%1\" is not a string").arg(QLatin1String(key)));
    // get_ref throws on another type, which the check above rules out.
    return QString::fromStdString(found->get_ref<const std::string &>());
}
} // namespace

QString ResultHistoryStepModel::displayTitle() const
{
    QString title = translated(process);
    // An empty detail adds no dangling " - " to the title, although JSON, equality and hash keep
    // it apart from an absent one.
    if (subProcess && !subProcess->isEmpty())
        title += QStringLiteral(" - ") + translated(*subProcess);
    return title;
}

nlohmann::ordered_json ResultHistoryStepModel::toJson() const
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["text"] = text.toStdString();
    object["process"] = process.toStdString();
    if (subProcess)
        object["subProcess"] = subProcess->toStdString();
    // A present but empty list is written as [] and reads back as present, not as absent.
    if (issues) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const SpellIssue &issue : *issues)
            list.push_back(issue.toJson());
        object["issues"] = std::move(list);
    }
    return object;
}

std::expected<ResultHistoryStepModel, QString> ResultHistoryStepModel::fromJson(const nlohmann::json &object)
{
    // Without this check an array would be reported as missing the key "text".
    if (!object.is_object())
        return std::unexpected(QStringLiteral("a step is not an object"));
    ResultHistoryStepModel step;
    auto text = stringAt(object, "text");
    if (!text)
        return std::unexpected(text.error());
    auto process = stringAt(object, "process");
    if (!process)
        return std::unexpected(process.error());
    step.text = std::move(*text);
    step.process = std::move(*process);

    if (const auto sub = object.find("subProcess"); sub != object.end() && !sub->is_null()) {
        if (!sub->is_string())
            return std::unexpected(QStringLiteral("\"subProcess\" is not a string"));
        step.subProcess = QString::fromStdString(sub->get_ref<const std::string &>());
    }
    if (const auto list = object.find("issues"); list != object.end() && !list->is_null()) {
        if (!list->is_array())
            return std::unexpected(QStringLiteral("\"issues\" is not an array"));
        QList<SpellIssue> issues;
        issues.reserve(qsizetype(list->size()));
        // One unreadable issue fails the whole step.
        for (const nlohmann::json &element : *list) {
            auto issue = SpellIssue::fromJson(element);
            if (!issue)
                return std::unexpected(issue.error());
            issues.append(std::move(*issue));
        }
        step.issues = std::move(issues);
    }
    return step;
}

// Hashes the same fields the defaulted operator== compares, so equal steps get equal hashes.
size_t qHash(const ResultHistoryStepModel &step, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, step.text);
    seed = combine(seed, step.process);
    seed = combine(seed, step.subProcess.has_value());
    if (step.subProcess)
        seed = combine(seed, *step.subProcess);
    // An empty range leaves the seed unchanged, so this flag is what separates an empty list from
    // an absent one.
    seed = combine(seed, step.issues.has_value());
    if (step.issues)
        seed = qHashRange(step.issues->cbegin(), step.issues->cend(), seed);
    return seed;
}
