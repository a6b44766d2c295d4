#include "ReadingColumn.h"

#include "TamoKit/TamoTypography.h"

#include <QFontMetricsF>

#include <cmath>

ReadingColumn::ReadingColumn(QObject *parent)
    : QObject(parent)
{
    const qreal character = QFontMetricsF(TamoTypography::body()).averageCharWidth();
    const qreal fieldInset = TamoTypographyStyles::standardPadding() + 12;
    m_width = std::ceil(75 * character) + 2 * fieldInset;
    m_sideBySideWidth = 2 * (std::ceil(50 * character) + 2 * fieldInset);
}
