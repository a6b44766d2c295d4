#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The application's read-only configuration ("information dictionary"). A key is looked up in the
// process environment first, then in $XDG_CONFIG_HOME/Quelmark/Info.json (a JSON object whose
// string members count; other values are ignored), then in the built-in defaults below.
class AppInfo {
public:
    static constexpr auto openAIAPIKey = "OPENAI_API_KEY"; // default ""
    static constexpr auto openAIBaseURL = "OPENAI_BASE_URL"; // default "https://api.openai.com/v1"
    static constexpr auto openAIModel = "OPENAI_MODEL"; // default "gpt-4o-mini"
    static constexpr auto catalogueBaseURL = "CATALOGUE_BASE_URL"; // scheme and host of the makers' catalogue
    static constexpr auto catalogueAccessToken = "CATALOGUE_ACCESS_TOKEN"; // sent as "apiKey" to the catalogue
    static constexpr auto storeAppPageURL = "STORE_APP_PAGE_URL"; // an app's store page = this + its "id..." identifier
    static constexpr auto appStoreIdentifier = "APP_STORE_IDENTIFIER"; // our own store identifier, with its "id" prefix
    static constexpr auto developerPageURL = "DEVELOPER_PAGE_URL"; // the makers' developer page in the store
    static constexpr auto supportMailAddress = "SUPPORT_MAIL_ADDRESS"; // recipient of feedback mail

    // The value for `key`, or the empty string for a key that has neither a setting nor a default.
    static QString value(const QString &key);

    // The value set in the process environment, if any.
    static std::optional<QString> environmentValue(const QString &key);

    // The value from Info.json, else the built-in one: what applies when neither the environment
    // nor a setting the user saved in the app gives one.
    static QString fileOrDefaultValue(const QString &key);

    // The value for `key`, or the empty string while it is still the built-in placeholder: an
    // address nobody configured is never requested or opened.
    static QString configuredValue(const QString &key);

    // The built-in value of `key` (empty for unknown keys).
    static QString defaultValue(const QString &key);

    // Every key with a built-in default, in the order above.
    static QStringList keys();

    // The string members of an Info.json text. A text that cannot be read (not JSON, not an
    // object, a number no double holds) gives nothing and one log line naming `origin`, never
    // quoting the text.
    static QHash<QString, QString> stringMembers(const QByteArray &json, const QString &origin);

    // Where the configuration file is looked for.
    static QString infoFilePath();
};
