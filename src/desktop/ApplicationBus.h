#pragma once

#include <QString>

// Where the running app answers on the session bus: the name the desktop entry is named after, and
// the object that implements org.freedesktop.Application (the name with its dots as slashes).
namespace ApplicationBus {
inline const QString serviceName = QStringLiteral("app.quelmark.Quelmark");
inline const QString objectPath = QStringLiteral("/app/quelmark/Quelmark");
inline const QString interfaceName = QStringLiteral("org.freedesktop.Application");
} // namespace ApplicationBus
