/*
 * Builds the chart palette on the first call and returns a reference to that same list afterwards.
 */
#include "analysis_chart_colors.h"

namespace AnalysisChartColors {

const QList<QColor> &palette()
{
    static const QList<QColor> colors = [] {
        QList<QColor> list;
        for (const QRgb rgb :
             {0xF44336u, 0xE91E63u, 0x9C27B0u, 0x673AB7u, 0x3F51B5u, 0x2196F3u, 0x03A9F4u, 0x00BCD4u, 0x009688u,
              0x4CAF50u, 0x8BC34Au, 0xCDDC39u, 0xFFEB3Bu, 0xFFC107u, 0xFF9800u, 0xFF5722u, 0x795548u, 0x607D8Bu}) {
            // This constructor ignores any alpha in the number, so it is set separately.
            QColor color(rgb);
            color.setAlpha(204);
            list.append(color);
        }
        return list;
    }();
    return colors;
}

} // namespace AnalysisChartColors
