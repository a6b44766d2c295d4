#include "TamoAssets.h"

#include <QFile>

QUrl TamoAssets::imageSource(const QString &name) const
{
    // Names come from the host's own page models; anything path-like is not an asset name.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
        return {};
    for (const char *suffix : {".png", ".qml"}) {
        const QString path = QStringLiteral(":/assets/images/") + name + QLatin1String(suffix);
        if (QFile::exists(path))
            return QUrl(QStringLiteral("qrc") + path);
    }
    return {};
}

bool TamoAssets::isDrawnImage(const QUrl &source) const
{
    return source.path().endsWith(QLatin1String(".qml"));
}
