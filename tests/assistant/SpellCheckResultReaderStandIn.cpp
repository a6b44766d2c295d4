// A minimal reader of check answers for the service tests, used only while the real one
// (src/checking/SpellCheckResult.cpp) is not in the tree. It enforces the keys and types the
// service tests rely on: an object with string "language" and "corrected" and an "issues" array.
#include "checking/SpellCheckResult.h"

std::expected<SpellCheckResult, QString> SpellCheckResult::fromJsonText(std::string_view utf8)
{
    try {
        const auto json = nlohmann::json::parse(utf8);
        SpellCheckResult result;
        result.language = QString::fromStdString(json.at("language").get<std::string>());
        result.corrected = QString::fromStdString(json.at("corrected").get<std::string>());
        for (const auto &issue : json.at("issues")) {
            SpellIssue read;
            read.original = QString::fromStdString(issue.at("original").get<std::string>());
            read.replacement = QString::fromStdString(issue.at("replacement").get<std::string>());
            read.occurrence = issue.at("occurrence").get<std::int64_t>();
            read.explanation = QString::fromStdString(issue.at("explanation").get<std::string>());
            result.issues.append(read);
        }
        return result;
    } catch (const std::exception &error) {
        return std::unexpected(QString::fromUtf8(error.what()));
    }
}
