/*
 * Draws the partner table cell by cell and works out where the buttons inside a cell lie. paint()
 * lays down the decoration first, then hands a label row to its own painter or picks a painter by
 * column. Row contents come from the model, while hover, menu, edit mode and search text come from
 * a shared paint state that the delegate only reads. The geometry and visibility methods are
 * public and also used by the painting itself, so a caller that tests a click against them gets
 * the same rectangles that were drawn.
 */
#include "my_price_list_table_delegate.h"

#include "my_price_list_products_list_view_pp_widget.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "widgets/base/highlighted_text_painter.h"
#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/base/table/vd_table_actions_cell.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// Line widths of the table's decorations: the resting lines and those of the hovered row and
// column.
constexpr qreal kMyPriceListThinLine = 0.25;
constexpr qreal kMyPriceListHoverLine = 0.75;
// Each hover button's box around its icon.
constexpr int kMyPriceListButtonPadding = AppSpacing::inlineGap;

// The side is the icon plus padding on both sides, so the pin button, with its 24 pixel icon, is 2
// pixels wider than the copy button with 22.
int myPriceListButtonSide(MyPriceListTableDelegate::HoverButton button)
{
    using D = MyPriceListTableDelegate;
    return (button == D::HoverButton::pin ? D::pinIconSize : D::copyIconSize) + 2 * kMyPriceListButtonPadding;
}

} // namespace

MyPriceListTableDelegate::MyPriceListTableDelegate(const MyPriceListTableModel *model, const VDTablePaintState *state,
                                                   QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_state(state)
{
}

// The column alone decides the width and the kind of row alone the height: 60 for a label row and
// 46 for a product row.
QSize MyPriceListTableDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    return {MyPriceListTableModel::columnWidth(m_model->columns().at(index.column())),
            m_model->isLabel(index.row()) ? labelRowHeight : rowHeight};
}

bool MyPriceListTableDelegate::showsHoverButtons(int row) const
{
    // A label row has no product and so never shows the buttons. The comparison uses the model's
    // hover value for the row, not the row number, and the optional state is tested before it is
    // read.
    return m_model->productAt(row) && m_state->hoveringIndex && *m_state->hoveringIndex == m_model->hoverValue(row);
}

bool MyPriceListTableDelegate::showsActionsButton(int row) const
{
    if (m_state->editMode || !m_model->productAt(row))
        return false;
    // The open menu keeps its row's button visible after the pointer has moved away from the row.
    return showsHoverButtons(row) || (m_state->menuRow && *m_state->menuRow == row);
}

// Centres the button in the cell. QRect::center() rounds down for even sizes, which the added 1
// makes up for: in a cell 60 wide and 46 high at the origin the centre is (29, 22), so a side of
// 36 gives x = 12 and y = 5, with equal margins on opposite sides.
QRect MyPriceListTableDelegate::actionsButtonRect(const QRect &cell)
{
    const int side = MyPriceListStyle::defaults().actionsButton;
    return {cell.center().x() - side / 2 + 1, cell.center().y() - side / 2 + 1, side, side};
}

// Gives the width the code may take once both buttons and the gaps are set aside, whether or not
// the buttons are showing, so the text doesn't shift on hover. With room for 100 pixels, a code
// measuring 139 becomes 140 with the spare pixel and is cut to 100. A label row gives 0.
int MyPriceListTableDelegate::partCodeWidth(const QRect &cell, int row) const
{
    const PartnerProductLocalModel *product = m_model->productAt(row);
    if (!product)
        return 0;
    const int room = cell.width() - AppSpacing::controlPadding - AppSpacing::inlineGap
                     - myPriceListButtonSide(HoverButton::pin) - myPriceListButtonSide(HoverButton::copy);
    const int width = QFontMetrics(m_state->valueStyle.font()).horizontalAdvance(product->partcode) + 1;
    // The inner max keeps the upper bound from going below 0 in a very narrow column, since
    // std::clamp needs its bounds in order.
    return std::clamp(width, 0, std::max(0, room));
}

QRect MyPriceListTableDelegate::hoverButtonRect(const QRect &cell, int row, HoverButton button,
                                                Qt::LayoutDirection direction) const
{
    // Gap, code, gap, pin, copy, in reading order.
    int offset = AppSpacing::controlPadding + partCodeWidth(cell, row) + AppSpacing::inlineGap;
    if (button == HoverButton::copy)
        offset += myPriceListButtonSide(HoverButton::pin);
    const int side = myPriceListButtonSide(button);
    // right() is the last pixel inside a QRect, so right() + 1 is the outer edge to mirror from.
    // In a cell 200 wide starting at 0, an offset of 120 and a side of 40 give x = 120 left to
    // right and x = 40 right to left, both 120 from the reading start.
    const int x = direction == Qt::RightToLeft ? cell.right() + 1 - offset - side : cell.left() + offset;
    return {x, cell.center().y() - side / 2, side, side};
}

// Paints the ground and the border lines under the cell's content. Horizontal lines follow the
// hovered row and vertical lines the hovered column, each with its own choice of pen. A label row
// takes no row tint, yet still shows the column's hover.
void MyPriceListTableDelegate::paintDecoration(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const AppColors &colors = styles().colors();
    const int row = index.row();
    const bool label = m_model->isLabel(row);
    const bool rowHovered = !label && m_state->yHover && *m_state->yHover == row;
    const bool columnHovered = m_state->xHover && *m_state->xHover == index.column();
    // The table counts the header as row 0: its even rows are the odd model rows.
    if (rowHovered)
        painter->fillRect(rect, AppColors::withOpacity(colors.textColor, 0.03));
    else if (!label && (row + 1) % 2 == 0)
        painter->fillRect(rect, AppColors::withOpacity(colors.textColor, 0.025));
    // This is laid over the row's tint rather than replacing it, so the cell where the hovered row
    // and column cross is the darkest.
    if (columnHovered)
        painter->fillRect(rect, AppColors::withOpacity(colors.textColor, 0.03));
    const QPen thin(colors.mutedTextColor, kMyPriceListThinLine);
    const QPen strong(colors.textColor, kMyPriceListHoverLine);
    const QRectF r(rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(rowHovered ? strong : thin);
    painter->drawLine(r.topLeft(), r.topRight());
    painter->drawLine(r.bottomLeft() + QPointF(0, 1), r.bottomRight() + QPointF(1, 1));
    painter->setPen(columnHovered ? strong : thin);
    painter->drawLine(r.topLeft(), r.bottomLeft() + QPointF(0, 1));
    painter->drawLine(r.topRight() + QPointF(1, 0), r.bottomRight() + QPointF(1, 1));
    painter->restore();
}

// Fills just two cells of a label row, the icon under the actions column and the caption under the
// part code. The other columns keep only their decoration.
void MyPriceListTableDelegate::paintLabelRow(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const MyPriceListTableModel::Column column = m_model->columns().at(index.column());
    const bool pinned = m_model->rows().at(index.row()).kind == MyPriceListTableModel::Row::Kind::pinnedLabel;
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    if (column == MyPriceListTableModel::Column::actions) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        VDKitPainters::paintIcon(*painter, pinned ? icons.pin : icons.products, rect, labelIconSize, colors.textColor,
                                 pinned ? 45 : 0);
        painter->restore();
    } else if (column == MyPriceListTableModel::Column::partcode) {
        const QRect text = painter->layoutDirection() == Qt::RightToLeft
                               ? rect.adjusted(0, 0, -AppSpacing::controlPadding, 0)
                               : rect.adjusted(AppSpacing::controlPadding, 0, 0, 0);
        painter->save();
        painter->setFont(m_state->valueStyle.font());
        painter->setPen(m_state->valueStyle.color);
        // AlignLeading follows the painter's layout direction, which paint() sets beforehand. The
        // padding above is therefore put on the matching side.
        painter->drawText(text, int(Qt::AlignVCenter | Qt::AlignLeading), m_model->cellText(index.row(), column));
        painter->restore();
    }
}

// The product may be null here, and the id is then passed as a null pointer instead of being read.
void MyPriceListTableDelegate::paintActions(QPainter *painter, const QRect &rect, int row) const
{
    const PartnerProductLocalModel *product = m_model->productAt(row);
    // The selection circle fills the whole cell.
    paintVDTableActions(*painter, *m_state, row, product ? &product->modelId : nullptr, showsActionsButton(row),
                        m_model->cellText(row, MyPriceListTableModel::Column::actions),
                        {rect, actionsButtonRect(rect), pinIconSize, rect, m_state->valueStyle});
}

// Needs a product row, as the product is read without a test; paint() keeps that rule by returning
// early for label rows. The code's box and the hover buttons both rest on partCodeWidth(), so they
// can't overlap.
void MyPriceListTableDelegate::paintPartCode(QPainter *painter, const QRect &rect, int row,
                                             Qt::LayoutDirection direction) const
{
    const PartnerProductLocalModel *product = m_model->productAt(row);
    const int width = partCodeWidth(rect, row);
    const QRect text =
        direction == Qt::RightToLeft
            ? QRect(rect.right() + 1 - AppSpacing::controlPadding - width, rect.top(), width, rect.height())
            : QRect(rect.left() + AppSpacing::controlPadding, rect.top(), width, rect.height());
    paintHighlightedText(painter, text, product->partcode, m_state->searchText, m_state->valueStyle, Qt::AlignLeft);
    if (!showsHoverButtons(row))
        return;
    const AppColors &colors = styles().colors();
    const bool pinned = m_model->rows().at(row).kind == MyPriceListTableModel::Row::Kind::pinned;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The pin stands upright for a pinned row and tilted by 45 degrees for the others, as in the
    // row menu.
    VDKitPainters::paintIcon(*painter, styles().icons().pin, hoverButtonRect(rect, row, HoverButton::pin, direction),
                             pinIconSize, colors.mutedTextColor, pinned ? 0 : 45);
    VDKitPainters::paintIcon(*painter, styles().icons().copy, hoverButtonRect(rect, row, HoverButton::copy, direction),
                             copyIconSize, colors.mutedTextColor);
    painter->restore();
}

void MyPriceListTableDelegate::paintText(QPainter *painter, const QRect &rect, const QString &text, bool centred,
                                         bool marked, Qt::LayoutDirection direction) const
{
    QRect box = rect;
    if (!centred && direction == Qt::RightToLeft && !text.isRightToLeft()) {
        // A Latin text in a right-to-left table keeps its own order and ends at the cell's end.
        const int width = QFontMetrics(m_state->valueStyle.font()).horizontalAdvance(text) + 1;
        // Moving only the left edge keeps the right one in place. In a box 200 wide at 0, a text
        // measuring 79 takes 80 pixels and starts at 120; one too long for the box starts at the
        // box's left edge instead.
        box.setLeft(std::max(rect.left(), rect.right() + 1 - width));
    }
    // Stock and price come in unmarked, so the search text isn't highlighted in their numbers.
    paintHighlightedText(painter, box, text, marked ? m_state->searchText : QString(), m_state->valueStyle,
                         centred ? Qt::AlignHCenter : Qt::AlignLeft);
}

void MyPriceListTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const QRect rect = option.rect;
    const int row = index.row();
    const Qt::LayoutDirection direction = option.direction;
    // Each way out of this method needs its own restore(), including the early return for label
    // rows; otherwise the layout direction set below would leak into the next cell.
    painter->save();
    painter->setLayoutDirection(direction);
    paintDecoration(painter, rect, index);
    if (m_model->isLabel(row)) {
        paintLabelRow(painter, rect, index);
        painter->restore();
        return;
    }
    using C = MyPriceListTableModel::Column;
    const C column = m_model->columns().at(index.column());
    const QString text = m_model->cellText(row, column);
    const bool rtl = direction == Qt::RightToLeft;
    switch (column) {
    case C::actions: paintActions(painter, rect, row); break;
    case C::partcode: paintPartCode(painter, rect, row, direction); break;
    case C::description:
        // The wider reading-start padding and the end gap swap sides with the direction, because
        // adjusted() works on absolute left and right.
        paintText(painter,
                  rtl ? rect.adjusted(AppSpacing::itemGap, 0, -AppSpacing::controlPadding, 0)
                      : rect.adjusted(AppSpacing::controlPadding, 0, -AppSpacing::itemGap, 0),
                  text, false, true, direction);
        break;
    case C::series:
        paintText(painter, rect.adjusted(AppSpacing::itemGap, 0, -AppSpacing::itemGap, 0), text, true, true, direction);
        break;
    case C::stock:
    case C::price:
        paintText(painter, rect.adjusted(AppSpacing::inlineGap, 0, -AppSpacing::inlineGap, 0), text, true, false,
                  direction);
        break;
    }
    painter->restore();
}
