#pragma once

#include <QIcon>

class QColor;

// A label colour's dot as an icon: a circle of `color` in a box of `size`, drawn in by `inset` on
// every side, at twice the resolution; `ticked` draws a white tick over it.
[[nodiscard]] QIcon crmLabelDot(const QColor &color, int size, qreal inset = 0, bool ticked = false);
