#include "TamoTypography.h"

namespace TamoTypography {

QString family()
{
    return QStringLiteral("Noto Sans");
}

QFont body()
{
    QFont font(family());
    font.setPixelSize(17);
    return font;
}

} // namespace TamoTypography

QFont TamoTypographyStyles::font(int pixelSize, QFont::Weight weight)
{
    QFont font(TamoTypography::family());
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}
