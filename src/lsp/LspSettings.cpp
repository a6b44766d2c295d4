#include "lsp/LspSettings.h"

#include <algorithm>
#include <array>

bool LspSettings::checksLanguageId(const QString &languageId) const
{
    return fileTypes.isEmpty() || fileTypes.contains(languageId);
}

bool LspSettings::update(const nlohmann::json &options)
{
    if (!options.is_object())
        return false;
    const nlohmann::json &values
        = options.contains("quelmark") && options["quelmark"].is_object() ? options["quelmark"] : options;
    const LspSettings before = *this;
    if (const auto value = values.find("language"); value != values.end() && value->is_string()) {
        const QString tag = QString::fromStdString(value->get<std::string>()).trimmed();
        language = tag.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0 ? QString() : tag;
    }
    if (const auto value = values.find("fileTypes"); value != values.end() && value->is_array()) {
        fileTypes.clear();
        for (const nlohmann::json &type : *value) {
            if (type.is_string())
                fileTypes.append(QString::fromStdString(type.get<std::string>()));
        }
    }
    if (const auto value = values.find("diagnosticSeverity"); value != values.end() && value->is_string()) {
        static constexpr std::array<const char *, 4> names{"error", "warning", "information", "hint"};
        const std::string name = value->get<std::string>();
        const auto found = std::find_if(names.cbegin(), names.cend(), [&](const char *n) { return name == n; });
        if (found != names.cend())
            severity = int(found - names.cbegin()) + 1;
    }
    if (const auto value = values.find("offlineRules"); value != values.end() && value->is_boolean())
        offlineRules = value->get<bool>();
    if (const auto value = values.find("diagnosticDelay"); value != values.end() && value->is_number_integer())
        diagnosticDelay = std::clamp(value->get<int>(), 0, 10000);
    return before.language != language || before.fileTypes != fileTypes || before.severity != severity
        || before.offlineRules != offlineRules;
}
