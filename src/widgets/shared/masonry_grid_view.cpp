/*
 * Places cells of unequal height in columns and keeps widgets only for those near the visible
 * part. relayout() asks the caller for heights and stores a rectangle per cell in content
 * coordinates; updateCells() then compares those rectangles with the scroll position to drop, make
 * and move widgets. Scrolling needs only the second step, while new items or changed heights need
 * both, in that order, since updateCells() and paintEvent() index the rectangles up to the item
 * count.
 */
#include "masonry_grid_view.h"

#include "constants/app_colors.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

MasonryGridOptions MasonryGridOptions::grid(int columns, int spacing, int padding)
{
    MasonryGridOptions options;
    options.columns = columns;
    options.crossSpacing = spacing;
    options.mainSpacing = spacing;
    options.padding = QMargins(padding, padding, padding, padding);
    return options;
}

// A list ignores `columns` and `spacing`. The grid leaves the divider colour invalid, which is
// what makes paintEvent() draw no lines.
MasonryGridOptions MasonryGridOptions::gridOrList(bool grid, int columns, int spacing, const QMargins &padding)
{
    MasonryGridOptions options;
    options.columns = grid ? columns : 1;
    options.crossSpacing = spacing;
    options.mainSpacing = grid ? spacing : AppSpacing::hairline;
    options.padding = grid ? padding : QMargins();
    if (!grid)
        options.dividerColor = AppColors::withOpacity(styles().colors().textColor, 0.2);
    return options;
}

MasonryGridView::MasonryGridView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
}

void MasonryGridView::setItems(const MasonryGridOptions &options, int count, HeightFor heightFor, CellFactory factory)
{
    // The old cells go before relayout(), which would otherwise give them the places of new items
    // with the same index.
    for (const QPointer<QWidget> &cell : std::as_const(m_cells)) {
        if (cell) {
            VDLayoutItems::hideThenDeleteLater(cell);
        }
    }
    m_cells.clear();
    m_options = options;
    // At least one column: columnWidth() divides by this number, and relayout() looks for the
    // smallest of that many column ends.
    m_options.columns = std::max(1, options.columns);
    m_count = std::max(0, count);
    m_heightFor = std::move(heightFor);
    m_factory = std::move(factory);
    m_laidOutWidth = -1;
    relayout();
    verticalScrollBar()->setValue(0);
    updateCells();
    viewport()->update();
}

int MasonryGridView::columnWidth() const
{
    const int columns = m_options.columns;
    // With a viewport 1000 wide, 20 of padding on each side and three columns 20 apart, 920 is
    // left, so each column gets 306 and 2 pixels stay unused.
    const int available = viewport()->width() - m_options.padding.left() - m_options.padding.right()
                          - (columns - 1) * m_options.crossSpacing;
    return std::max(1, available / columns);
}

QRect MasonryGridView::cellRect(int index) const
{
    return index >= 0 && index < m_rects.size() ? m_rects.at(index) : QRect();
}

QWidget *MasonryGridView::cellAt(int index) const
{
    return m_cells.value(index).data();
}

QList<int> MasonryGridView::builtIndexes() const
{
    QList<int> indexes;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        if (it.value())
            indexes.append(it.key());
    }
    // The hash has no order of its own, so the indexes are sorted here.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

QSize MasonryGridView::sizeHint() const
{
    return {400, 400};
}

void MasonryGridView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (viewport()->width() != m_laidOutWidth)
        relayout();
    updateCells();
}

void MasonryGridView::scrollContentsBy(int, int)
{
    // The deltas are not needed: updateCells() reads the scroll bar's value and places the cells
    // from it.
    updateCells();
    viewport()->update();
}

void MasonryGridView::refreshHeights()
{
    relayout();
    updateCells();
}

void MasonryGridView::relayout()
{
    m_laidOutWidth = viewport()->width();
    const int columns = m_options.columns;
    const int width = columnWidth();
    QList<int> ends(columns, m_options.padding.top());
    m_rects.clear();
    m_rects.reserve(m_count);
    for (int i = 0; i < m_count; ++i) {
        // The first of equal ends wins, so an empty grid fills from column 0. With two columns, a
        // spacing of 10, no padding and heights 100, 50 and 30, the third cell goes to column 1 at
        // y 60 and ends at 90.
        const int column = int(std::min_element(ends.cbegin(), ends.cend()) - ends.cbegin());
        const int height = std::max(0, m_heightFor ? m_heightFor(i, width) : 0);
        int x = m_options.padding.left() + column * (width + m_options.crossSpacing);
        // Counted from the right edge: in a viewport 1000 wide with 20 of padding, columns of 306
        // that are 20 apart start at 674, 348 and 22.
        if (m_options.mirrorForRightToLeft && layoutDirection() == Qt::RightToLeft)
            x = m_laidOutWidth - m_options.padding.right() - (column + 1) * width - column * m_options.crossSpacing;
        int y = ends[column];
        // A column still ending at the top padding has nothing above to keep a distance from, so
        // the spacing is added only below earlier cells.
        if (y != m_options.padding.top())
            y += m_options.mainSpacing;
        m_rects.append(QRect(x, y, width, height));
        ends[column] = y + height;
    }
    m_contentHeight = *std::max_element(ends.cbegin(), ends.cend()) + m_options.padding.bottom();
    const int viewHeight = viewport()->height();
    verticalScrollBar()->setPageStep(viewHeight);
    // A shorter range can pull the scroll value back, and that runs scrollContentsBy() at once.
    // The rectangles must therefore be complete by now, and the built cells are moved only
    // afterwards, with the value that holds.
    verticalScrollBar()->setRange(0, std::max(0, m_contentHeight - viewHeight));
    // Built cells follow their new places.
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it) {
        if (it.value())
            it.value()->setGeometry(m_rects.value(it.key()).translated(0, -verticalScrollBar()->value()));
    }
}

void MasonryGridView::updateCells()
{
    const int top = verticalScrollBar()->value();
    const int viewHeight = viewport()->height();
    // In content coordinates: a viewport 600 high scrolled to 1000 gives a band from 400 to 2200.
    const QRect band(0, top - viewHeight, viewport()->width(), viewHeight * 3);
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        // A null pointer means the cell was deleted elsewhere; dropping its entry lets the next
        // loop make it again if it is in the band.
        if (!it.value() || !m_rects.value(it.key()).intersects(band)) {
            if (it.value()) {
                VDLayoutItems::hideThenDeleteLater(it.value());
            }
            it = m_cells.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = 0; i < m_count; ++i) {
        const QRect rect = m_rects.at(i);
        if (!rect.intersects(band) || m_cells.contains(i))
            continue;
        QWidget *cell = m_factory ? m_factory(i, viewport()) : nullptr;
        // Nothing is recorded for a cell the factory did not make, so it is asked again at the
        // next pass.
        if (!cell)
            continue;
        cell->setParent(viewport());
        m_cells.insert(i, cell);
        cell->setGeometry(rect.translated(0, -top));
        cell->show();
    }
    // Cells kept from an earlier pass still stand at the old scroll offset. Moving is enough, as
    // relayout() has already set their size.
    for (auto it = m_cells.begin(); it != m_cells.end(); ++it)
        it.value()->move(m_rects.at(it.key()).topLeft() - QPoint(0, top));
}

void MasonryGridView::paintEvent(QPaintEvent *)
{
    if (!m_options.dividerColor.isValid() || m_count < 2)
        return;
    // A scroll area's paint events are those of its viewport, so the painter opens on the viewport
    // and not on this widget.
    QPainter painter(viewport());
    QPen pen(m_options.dividerColor);
    pen.setWidthF(m_options.dividerWidth);
    painter.setPen(pen);
    const int top = verticalScrollBar()->value();
    for (int i = 1; i < m_count; ++i) {
        const QRect above = m_rects.at(i - 1);
        const QRect below = m_rects.at(i);
        if (below.top() <= above.bottom())
            continue; // not stacked in one column
        // QRect::bottom() is the last row inside, hence the 1 added: a cell 40 high at 0 and the
        // next at 42 give a line at 41, mid-gap, before the scroll offset is taken off.
        const qreal y = (above.bottom() + 1 + below.top()) / 2.0 - top;
        if (y < -1 || y > viewport()->height() + 1)
            continue;
        painter.drawLine(QPointF(below.left(), y), QPointF(below.right() + 1, y));
    }
}
