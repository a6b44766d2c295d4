#include "TamoTypography.h"

namespace TamoTypography {

QString family()
{
    return QStringLiteral("Noto Sans");
}

QFont font(int pixelSize, QFont::Weight weight)
{
    QFont font(family());
    font.setPixelSize(pixelSize);
    // Set only where it differs, so that a plain style leaves the weight to be inherited.
    if (weight != QFont::Normal)
        font.setWeight(weight);
    return font;
}

QFont body()
{
    return font(17);
}

} // namespace TamoTypography
