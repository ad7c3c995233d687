/*
 * Draws a still placeholder in the block's colours. shapeRects computes the rectangles from the
 * width alone, and paintEvent fills them by position in the list, so the order of that list is a
 * contract between the two.
 */
#include "customer_analysis_single_data_analytics_loader_widget.h"

#include "constants/app_styles.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kAnalysisLoaderStripTop = 6;
constexpr int kAnalysisLoaderStripHeight = 100;
constexpr int kAnalysisLoaderChartHeight = 340;
constexpr qreal kAnalysisLoaderMargin = 20;
} // namespace

CustomerAnalysisSingleDataAnalyticsLoaderWidget::CustomerAnalysisSingleDataAnalyticsLoaderWidget(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Adds up to 6 + 100 + 6 + 340 = 452 pixels, the same sum that shapeRects uses to place the
    // ring.
    setFixedHeight(kAnalysisLoaderStripTop + kAnalysisLoaderStripHeight + 6 + kAnalysisLoaderChartHeight);
}

QSize CustomerAnalysisSingleDataAnalyticsLoaderWidget::sizeHint() const
{
    return {600, height()};
}

QList<QRectF> CustomerAnalysisSingleDataAnalyticsLoaderWidget::shapeRects(int width)
{
    const qreal top = kAnalysisLoaderStripTop;
    QList<QRectF> rects;
    rects.append(QRectF(kAnalysisLoaderMargin, top, 200, 38));
    rects.append(QRectF(kAnalysisLoaderMargin, top + 38 + 8, 120, 28));
    // The controls from the right: options, tabs, download, with 10 after the last.
    qreal right = width - kAnalysisLoaderMargin - 10;
    QList<QRectF> controls;
    // Walks from right to left but prepends, so the list runs left to right. At width 600, right
    // starts at 570 and the bars span 530 to 570, 430 to 520 and 300 to 420.
    for (const qreal w : {40.0, 90.0, 120.0}) {
        controls.prepend(QRectF(right - w, top, w, 40));
        right -= w + 10;
    }
    rects.append(controls);
    const QPointF centre(width / 2.0, top + kAnalysisLoaderStripHeight + 6 + kAnalysisLoaderChartHeight / 2.0);
    rects.append(QRectF(centre - QPointF(140, 140), QSizeF(280, 280)));
    rects.append(QRectF(centre - QPointF(70, 70), QSizeF(140, 140)));
    return rects;
}

void CustomerAnalysisSingleDataAnalyticsLoaderWidget::paintEvent(QPaintEvent *)
{
    const AppColors &colors = styles().colors();
    const QColor placeholder = AppColors::withOpacity(colors.mutedTextColor, 0.4);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QList<QRectF> rects = shapeRects(width());
    painter.setBrush(placeholder);
    // The first five entries are bars, and half the height as radius gives them fully round ends.
    for (int i = 0; i < 5; ++i) {
        const qreal radius = rects[i].height() / 2;
        painter.drawRoundedRect(rects[i], radius, radius);
    }
    painter.drawEllipse(rects[5]);
    // The inner disc takes the background colour, which turns the outer disc into a ring.
    painter.setBrush(colors.backgroundColor);
    painter.drawEllipse(rects[6]);
}
