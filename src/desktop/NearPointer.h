#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a small window goes to appear by the pointer: just below and right of it, moved in to lie
// whole within the screen's available area (above or left of the pointer near an edge).
namespace NearPointer {
QRect place(QPoint pointer, QSize size, QRect available);
} // namespace NearPointer
