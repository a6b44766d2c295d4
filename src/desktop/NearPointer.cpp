#include "NearPointer.h"

#include <algorithm>

QRect NearPointer::place(QPoint pointer, QSize size, QRect available)
{
    constexpr int gap = 12; // clear of the pointer's arrow
    const QSize fitted = size.boundedTo(available.size());
    int x = pointer.x() + gap;
    int y = pointer.y() + gap;
    if (x + fitted.width() > available.right() + 1)
        x = pointer.x() - gap - fitted.width();
    if (y + fitted.height() > available.bottom() + 1)
        y = pointer.y() - gap - fitted.height();
    x = std::clamp(x, available.left(), available.right() + 1 - fitted.width());
    y = std::clamp(y, available.top(), available.bottom() + 1 - fitted.height());
    return {QPoint(x, y), fitted};
}
