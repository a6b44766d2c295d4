#pragma once

#include <QVariantMap>

// What a launcher passes with a request so that the window it shows may take the focus: the X11
// startup notification id and the Wayland activation token (org.freedesktop.Application's
// platform_data). A second start sends its own; the running app hands them to the display plugin,
// which reads them from the environment when it next shows or activates a window.
namespace LaunchPlatformData {
// The caller's own, from its environment.
QVariantMap fromEnvironment();
// Takes a caller's values for this process; a value that is not a short printable token is ignored.
void adopt(const QVariantMap &platformData);
} // namespace LaunchPlatformData
