#pragma once

#include <QFont>

// The kit's text styles for C++; the same fonts as those of the QML singleton Typography.
namespace TamoTypography {

QFont body();

} // namespace TamoTypography
