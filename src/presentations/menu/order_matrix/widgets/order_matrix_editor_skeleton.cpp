/*
 * Builds the grey placeholders from plain Qt layouts and a self-painting grid. The pieces nest:
 * block makes one shimmering shape, cell pads it, and Grid lays cells out and draws the lines
 * around and between them. A placeholder starts with addEditorFrame, whose returned column is then
 * filled from the top by addCaptionRow and lineRows and closed by addTotals. Those helpers find
 * their parent widget through the column, so it must already be installed on one.
 */
#include "order_matrix_editor_skeleton.h"

#include "constants/app_spacing.h"
#include "controllers/settings/settings_controller.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "widgets/base/vd_divider_widget.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace OrderMatrixEditorSkeleton {

QWidget *block(int width, int height, QWidget *parent, qreal radius)
{
    auto *box = new VDShimmerBox(radius, parent);
    // A block narrower than asked when its cell is.
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The minimum is capped by the width itself: 230 gives a range of 12 to 230, while a width
    // below 12 becomes its own minimum. With 0 neither limit is set and the layout decides.
    if (width > 0) {
        box->setMinimumWidth(std::min(width, OrderMatrixEditorStyle::defaults().loaderBlockMinWidth));
        box->setMaximumWidth(width);
    }
    box->setFixedHeight(height);
    // Runs after the limits above because it replaces both: a 38 by 38 block first gets 12 to 38,
    // then exactly 38, so a narrow cell can't squash the circle.
    if (width == height)
        box->setFixedWidth(width); // a circle keeps its size
    return box;
}

QWidget *cell(QWidget *block, QWidget *parent, int padding, bool centred)
{
    auto *holder = new QWidget(parent);
    // Adding the block to this layout makes the holder its parent, whatever parent it was built
    // with.
    auto *layout = new QHBoxLayout(holder);
    const int inset = OrderMatrixEditorStyle::defaults().loaderCellInset;
    layout->setContentsMargins(inset, padding, inset, padding);
    if (centred)
        layout->addWidget(block, 0, Qt::AlignCenter);
    else
        layout->addWidget(block, 1, Qt::AlignVCenter);
    return holder;
}

void addTitleBar(QWidget *parent, QVBoxLayout *into)
{
    const OrderMatrixEditorStyle &style = OrderMatrixEditorStyle::defaults();
    auto *header = new QWidget(parent);
    header->setFixedHeight(style.titleBarHeight);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(style.titleInset, 0, style.titleInset, 0);
    row->setSpacing(0);
    row->addWidget(block(160, 38, header));
    row->addSpacing(style.loaderTitleGap);
    row->addWidget(block(230, 38, header));
    row->addStretch();
    row->addWidget(block(200, 38, header));
    row->addSpacing(style.closeGap);
    row->addWidget(block(38, 38, header));
    into->addWidget(header);
    into->addWidget(new VDDividerWidget(Qt::Horizontal, parent));
}

QWidget *sidePanel(int pairs, QWidget *parent)
{
    const OrderMatrixEditorStyle &style = OrderMatrixEditorStyle::defaults();
    auto *side = new QWidget(parent);
    side->setFixedWidth(style.sideWidth);
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(style.sideInset, style.sideInset, style.sideInset, 0);
    column->setSpacing(0);
    // Each round adds a 20 high caption and a 34 high field as wide as the column; with 0 pairs
    // the column starts at the single field below.
    for (int i = 0; i < pairs; ++i) {
        column->addWidget(block(100, 20, side));
        column->addSpacing(style.sideGap);
        column->addWidget(block(0, 34, side));
        column->addSpacing(style.loaderFieldGap);
    }
    column->addWidget(block(0, 34, side));
    column->addSpacing(style.loaderFieldGap);
    // The radius is passed here because the default of 1000 is meant for pill ends, not for a box
    // 100 high.
    column->addWidget(block(0, 100, side, 20));
    column->addSpacing(style.loaderFieldGap);
    column->addWidget(block(0, 100, side, 20));
    column->addSpacing(style.columnEnd);
    column->addStretch();
    return side;
}

QVBoxLayout *addEditorFrame(QWidget *placeholder, int pairs)
{
    auto *column = VDLayoutItems::tight(new QVBoxLayout(placeholder));
    addTitleBar(placeholder, column);

    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(sidePanel(pairs, placeholder));
    body->addWidget(new VDDividerWidget(Qt::Vertical, placeholder));

    auto *main = new QWidget(placeholder);
    auto *mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, AppSpacing::itemGap, 0, 0);
    mainColumn->setSpacing(0);
    body->addWidget(main, 1);
    // The body layout was made without a parent; this hands it to the column, and the stretch of 1
    // gives it the height the title bar leaves.
    column->addLayout(body, 1);
    return mainColumn;
}

void addCaptionRow(QVBoxLayout *mainColumn, int inset, int circles)
{
    QWidget *main = mainColumn->parentWidget();
    auto *row = new QHBoxLayout;
    row->setContentsMargins(inset, 0, inset, 0);
    row->addWidget(block(100, 20, main));
    row->addStretch();
    // The gap goes only between circles, so three circles get two gaps and the last one ends at
    // the inset.
    for (int i = 0; i < circles; ++i) {
        if (i > 0)
            row->addSpacing(AppSpacing::itemGap);
        row->addWidget(block(30, 30, main));
    }
    // The row sets no spacing of its own, so once nested it takes the column's, which is 0 when
    // the column comes from addEditorFrame.
    mainColumn->addLayout(row);
}

// The stretches are read from m_look, since the parameter has been moved from by then. They count
// from column 0, and columns past the end of the list keep Qt's default of 0.
Grid::Grid(Look look, QWidget *parent) : QWidget(parent), m_look(std::move(look)), m_grid(new QGridLayout(this))
{
    VDLayoutItems::setTight(m_grid);
    for (int c = 0; c < m_look.stretches.size(); ++c)
        m_grid->setColumnStretch(c, m_look.stretches[c]);
    if (m_look.fixedFirst > 0)
        m_grid->setColumnMinimumWidth(0, m_look.fixedFirst);
}

// Read from the settings at each call rather than stored, so a repaint follows the current
// direction.
bool Grid::cornerOnLeft() const
{
    return SettingsController::instance().isRtl();
}

void Grid::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_look.lineColor, 0.275));
    // Half a pixel in on each side keeps the thin pen inside the widget: a 400 by 92 grid gets a
    // box from 0.5, 0.5 to 399.5, 91.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal r = m_look.curvedCorner ? 18 : 0;
    const bool left = r > 0 && cornerOnLeft();
    const bool right = r > 0 && !left;
    // Down the left side, along the bottom, up the right side; across the top when asked.
    QPainterPath outline;
    outline.moveTo(box.topLeft());
    if (left) {
        outline.lineTo(box.left(), box.bottom() - r);
        // Qt counts angles counter-clockwise from three o'clock, so 180 plus 90 runs from the left
        // side down to the bottom edge; the right corner's 270 plus 90 runs from the bottom up to
        // the right side.
        outline.arcTo(QRectF(box.left(), box.bottom() - 2 * r, 2 * r, 2 * r), 180, 90);
    } else {
        outline.lineTo(box.bottomLeft());
    }
    if (right) {
        outline.lineTo(box.right() - r, box.bottom());
        outline.arcTo(QRectF(box.right() - 2 * r, box.bottom() - 2 * r, 2 * r, 2 * r), 270, 90);
    } else {
        outline.lineTo(box.bottomRight());
    }
    outline.lineTo(box.topRight());
    if (m_look.topLine)
        outline.closeSubpath();
    painter.drawPath(outline);
    // Starts at 1 because the outline already covers the outer edge: the two rows of the totals
    // get one line between them.
    for (int row = 1; row < m_grid->rowCount(); ++row) {
        const qreal y = m_grid->cellRect(row, 0).top();
        painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    }
    // The layout's cell rectangles read left to right; right to left the columns are mirrored.
    for (int c = 1; c < m_grid->columnCount(); ++c) {
        const qreal left = m_grid->cellRect(0, c).left();
        // For example, in a grid 400 wide a column starting at 52 has its line drawn at 348 under
        // right-to-left.
        const qreal x = isRightToLeft() ? width() - left : left;
        painter.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
    }
}

// Column 0 belongs to the circle, so widths.at(0) sizes column 1, while the look's stretches do
// count the circle's column. Two widths therefore make three columns and call for three stretches.
Grid *lineRows(Grid::Look look, const QList<int> &widths, int padding, QWidget *parent)
{
    auto *rows = new Grid(std::move(look), parent);
    for (int row = 0; row < 5; ++row) {
        rows->grid()->addWidget(cell(block(22, 22, rows), rows, padding, true), row, 0);
        for (int c = 1; c <= widths.size(); ++c)
            rows->grid()->addWidget(cell(block(widths.at(c - 1), 22, rows), rows, padding), row, c);
    }
    return rows;
}

Grid *addTotals(QVBoxLayout *mainColumn, int padding, const QColor &lineColor)
{
    // The fixed gap stays even when the stretch after it shrinks to nothing, so the totals never
    // touch what is above them.
    mainColumn->addSpacing(AppSpacing::controlPadding);
    mainColumn->addStretch();
    // Four equal columns with no minimum for the first, the curved corner and the top line both
    // on.
    auto *grid = new Grid({{1, 1, 1, 1}, 0, true, true, lineColor}, mainColumn->parentWidget());
    for (int c = 0; c < 4; ++c)
        grid->grid()->addWidget(cell(block(140, 22, grid), grid, padding), 0, c);
    // The last 0 lets that block fill its cell instead of stopping at a set width.
    const int second[] = {100, 60, 100, 0};
    for (int c = 0; c < 4; ++c)
        grid->grid()->addWidget(cell(block(second[c], 22, grid), grid, padding), 1, c);
    mainColumn->addWidget(grid);
    return grid;
}

} // namespace OrderMatrixEditorSkeleton
