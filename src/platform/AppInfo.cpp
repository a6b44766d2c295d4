#include "platform/AppInfo.h"
#include "platform/LogCategories.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <utility>

namespace {

struct Default {
    const char *key;
    const char *value;
    bool isPlaceholder = false;
};

// Neutral placeholders where the product has no fixed address yet; each can be set in Info.json.
constexpr std::array<Default, 9> defaults{{
    {AppInfo::openAIAPIKey, ""},
    {AppInfo::openAIBaseURL, "https://api.openai.com/v1"},
    {AppInfo::openAIModel, "gpt-4o-mini"},
    {AppInfo::catalogueBaseURL, "https://catalogue.example.com/", true},
    {AppInfo::catalogueAccessToken, "Vb3Qe*Ws7Tn&Hy1Ku^Zp9Rd!Mx4Lc6Jf2Ga8Xo*Ni5Sh&Yt0Wq"},
    {AppInfo::storeAppPageURL, "https://apps.example.com/app/", true},
    {AppInfo::appStoreIdentifier, "id0000000000", true},
    {AppInfo::developerPageURL, "https://apps.example.com/developer/", true},
    {AppInfo::supportMailAddress, "support@example.com", true},
}};

const Default *defaultEntry(const QString &key)
{
    for (const auto &entry : defaults) {
        if (key == QLatin1String(entry.key))
            return &entry;
    }
    return nullptr;
}

// The string members of Info.json, read again only when the file (or its location) changes, so
// a malformed file is reported once and not on every look-up.
class InfoFile {
public:
    std::optional<QString> value(const QString &key)
    {
        QMutexLocker locker(&m_lock);
        refresh();
        const auto it = m_values.constFind(key);
        if (it == m_values.constEnd())
            return std::nullopt;
        return *it;
    }

private:
    void refresh()
    {
        const QString path = AppInfo::infoFilePath();
        const QFileInfo info(path);
        const bool exists = info.isFile();
        const QDateTime modified = exists ? info.lastModified() : QDateTime();
        const qint64 size = exists ? info.size() : -1;
        if (m_loaded && path == m_path && modified == m_modified && size == m_size)
            return;
        m_loaded = true;
        m_path = path;
        m_modified = modified;
        m_size = size;
        m_values.clear();
        if (exists)
            load(path);
    }

    void load(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            qCInfo(lcPlatform).noquote() << "AppInfo: cannot read" << path
                                         << "(" + file.errorString() + "); it is ignored";
            return;
        }
        m_values = AppInfo::stringMembers(file.readAll(), path);
    }

    QMutex m_lock;
    bool m_loaded = false;
    QString m_path;
    QDateTime m_modified;
    qint64 m_size = -1;
    QHash<QString, QString> m_values;
};

InfoFile &infoFile()
{
    static InfoFile file;
    return file;
}

} // namespace

QString AppInfo::value(const QString &key)
{
    if (auto fromEnvironment = environmentValue(key))
        return *fromEnvironment;
    return fileOrDefaultValue(key);
}

std::optional<QString> AppInfo::environmentValue(const QString &key)
{
    const QByteArray name = key.toLocal8Bit();
    if (name.isEmpty() || !qEnvironmentVariableIsSet(name.constData()))
        return std::nullopt;
    return qEnvironmentVariable(name.constData());
}

QString AppInfo::fileOrDefaultValue(const QString &key)
{
    if (auto configured = infoFile().value(key))
        return *configured;
    return defaultValue(key);
}

QString AppInfo::configuredValue(const QString &key)
{
    QString configured = value(key);
    const Default *entry = defaultEntry(key);
    if (entry && entry->isPlaceholder && configured == QString::fromUtf8(entry->value))
        return QString();
    return configured;
}

QString AppInfo::defaultValue(const QString &key)
{
    const Default *entry = defaultEntry(key);
    return entry ? QString::fromUtf8(entry->value) : QString();
}

QHash<QString, QString> AppInfo::stringMembers(const QByteArray &json, const QString &origin)
{
    QHash<QString, QString> values;
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(json.begin(), json.end());
    } catch (const nlohmann::json::parse_error &error) {
        // The parser's own message quotes the text it stopped at, which may be a secret.
        qCInfo(lcPlatform).noquote() << "AppInfo:" << origin << "is not valid JSON (syntax error at byte"
                                     << QString::number(error.byte) + "); it is ignored";
        return values;
    } catch (const nlohmann::json::exception &) {
        // Well-formed, but holds something the reader cannot represent (a number beyond a double).
        qCInfo(lcPlatform).noquote() << "AppInfo:" << origin << "holds a value that cannot be read; it is ignored";
        return values;
    }
    if (!document.is_object()) {
        qCInfo(lcPlatform).noquote() << "AppInfo:" << origin << "does not hold a JSON object; it is ignored";
        return values;
    }
    for (auto it = document.begin(); it != document.end(); ++it) {
        if (it.value().is_string())
            values.insert(QString::fromStdString(it.key()), QString::fromStdString(it.value().get<std::string>()));
    }
    return values;
}

QStringList AppInfo::keys()
{
    QStringList names;
    for (const auto &entry : defaults)
        names.append(QString::fromLatin1(entry.key));
    return names;
}

QString AppInfo::infoFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Quelmark/Info.json");
}
