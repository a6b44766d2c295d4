#pragma once

#include <QColor>
#include <QString>

// Colours written as hexadecimal text ("#RGB", "#RRGGBB", "#AARRGGBB").
namespace TamoColor {

// Keeps only letters and digits, reads their leading hexadecimal digits (0 if none) and decides
// by how many letters and digits remain: 8 is ARGB, 6 is RGB, 3 is one digit per channel (x17);
// any other count gives the fallback red 1, green 1, blue 0, alpha 1 (of 255). sRGB.
QColor fromHex(const QString &hex);

} // namespace TamoColor
