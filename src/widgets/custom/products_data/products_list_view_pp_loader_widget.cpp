/*
 * Paints a pulsing skeleton of a table. paintEvent() turns the loop's phase into an opacity and
 * draws, for each row and column, an outlined box with a rounded bar inside; columnSpans() keeps
 * the column arithmetic apart from the painting.
 */
#include "products_list_view_pp_loader_widget.h"

#include "constants/app_styles.h"
#include "widgets/base/vd_shown_loop.h"

#include <QPainter>
#include <QPainterPath>

ProductsListViewPPLoaderWidget::ProductsListViewPPLoaderWidget(QWidget *parent)
    : QWidget(parent), m_pulse(new VDShownLoop(this, 1200))
{
}

bool ProductsListViewPPLoaderWidget::isAnimating() const
{
    return m_pulse->isRunning();
}

QList<QPair<int, int>> ProductsListViewPPLoaderWidget::columnSpans(int width)
{
    const int fixed = 60 + 270;
    const int flexible = std::max(0, width - fixed);
    const int weights[] = {4, 1, 1, 1, 1};
    QList<QPair<int, int>> spans{{0, 60}, {60, 270}};
    int x = fixed;
    for (int i = 0; i < 5; ++i) {
        // The weights add up to 8. Whole-number division can lose pixels, so the last column takes
        // the rest: at width 900 the flexible 570 gives 285, 71, 71 and 71, and the last gets 900
        // - 828 = 72.
        const int w = i == 4 ? fixed + flexible - x : flexible * weights[i] / 8;
        spans.append({x, w});
        x += w;
    }
    return spans;
}

QSize ProductsListViewPPLoaderWidget::sizeHint() const
{
    return {900, rows * cellHeight};
}

void ProductsListViewPPLoaderWidget::paintEvent(QPaintEvent *)
{
    const AppColors &colors = styles().colors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pulse rises over the first half of the loop and falls over the second.
    const qreal t = m_pulse->phase();
    // Runs from 0.4 at the ends of the loop to 0.85 in the middle; at t = 0.25 it is 0.625.
    const qreal opacity = 0.4 + (0.85 - 0.4) * (t < 0.5 ? t * 2 : (1 - t) * 2);
    const QColor bar = AppColors::withOpacity(colors.mutedTextColor, 0.75 * opacity / 0.85);
    const QColor cell = AppColors::withOpacity(colors.mutedTextColor, 0.2 * opacity / 0.85);
    const QList<QPair<int, int>> spans = columnSpans(width() - 2);
    painter.setPen(QPen(AppColors::withOpacity(colors.mutedTextColor, opacity), 1.25));
    for (int r = 0; r < rows; ++r) {
        for (const auto &span : spans) {
            const QRectF box(1 + span.first, 1 + r * cellHeight, span.second, cellHeight);
            painter.setBrush(cell);
            painter.drawRect(box);
            QPainterPath pill;
            const QRectF inner = box.adjusted(14, (cellHeight - 26) / 2.0, -14, -(cellHeight - 26) / 2.0);
            // A column no wider than the two insets of 14 together stays an empty box.
            if (inner.width() > 0) {
                pill.addRoundedRect(inner, 13, 13);
                painter.fillPath(pill, bar);
            }
        }
    }
}
