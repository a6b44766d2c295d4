#include "desktop/LaunchPlatformData.h"

#include <QRegularExpression>

#include <array>

namespace {

struct Entry {
    QString key;
    const char *variable;
};

const std::array<Entry, 2> &entries()
{
    static const std::array<Entry, 2> list{{{QStringLiteral("desktop-startup-id"), "DESKTOP_STARTUP_ID"},
                                            {QStringLiteral("activation-token"), "XDG_ACTIVATION_TOKEN"}}};
    return list;
}

// Startup ids and tokens are short runs of printable ASCII; anything else from a caller is not one.
bool isToken(const QString &value)
{
    static const QRegularExpression token(QStringLiteral("^[!-~]{1,256}$"));
    return token.match(value).hasMatch();
}

} // namespace

QVariantMap LaunchPlatformData::fromEnvironment()
{
    QVariantMap data;
    for (const Entry &entry : entries()) {
        const QString value = qEnvironmentVariable(entry.variable);
        if (isToken(value))
            data.insert(entry.key, value);
    }
    return data;
}

void LaunchPlatformData::adopt(const QVariantMap &platformData)
{
    for (const Entry &entry : entries()) {
        const QVariant value = platformData.value(entry.key);
        if (value.typeId() == QMetaType::QString && isToken(value.toString()))
            qputenv(entry.variable, value.toString().toLatin1());
    }
}
