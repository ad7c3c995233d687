#pragma once

#include <QColor>
#include <QList>

// The eighteen chart colours of the analysis blocks, in palette order (red, pink, purple, deep
// purple, indigo, blue, light blue, cyan, teal, green, light green, lime, yellow, amber,
// orange, deep orange, brown, blue grey), each at alpha 204.
namespace AnalysisChartColors {
[[nodiscard]] const QList<QColor> &palette();
} // namespace AnalysisChartColors
