#include "TamoTypography.h"

namespace TamoTypography {

QFont body()
{
    QFont font(QStringLiteral("Noto Sans"));
    font.setPixelSize(17);
    return font;
}

} // namespace TamoTypography
