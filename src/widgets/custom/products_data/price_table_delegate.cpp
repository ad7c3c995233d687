/*
 * Paints the cells of the price table and answers the questions about text and button positions
 * that go with them. paint sets the table's direction on the painter, and paintCell then sends
 * label rows one way and product rows through the decoration to the painter for their column. Row
 * data comes from the model, while hover, favourites, search text, chosen currency and base style
 * come from the shared paint state, read anew on each call. Painting and measuring rely on the
 * same insets, so that cutText reports the texts that are really shortened.
 */
#include "price_table_delegate.h"

#include "l10n/text_accessors.h"
#include "price_table_model.h"

#include "constants/app_fonts.h"
#include "constants/app_styles.h"
#include "constants/price_table_colors.h"
#include "functions/build_highlighted_text.h"
#include "widgets/base/highlighted_text_painter.h"
#include "widgets/base/shared/vd_kit_painters.h"
#include "widgets/base/table/vd_table_actions_cell.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace {

QString priceTableDash()
{
    return QString::fromUtf8(PriceTableCells::missingValue);
}

// The space a cell keeps clear before and after its text.
constexpr int kPriceTextStart = 10;
constexpr int kPricePartCodeEnd = 4;
constexpr int kPriceDescriptionEnd = 6;
constexpr int kPriceCentredInset = 6;
constexpr int kPricePlainInset = 4;
// The width reserved for the dot in the layout. paintStock draws the ellipse in a 10 by 10 box
// with its own numbers, so the two have to be changed together.
constexpr int kPriceStockDot = 10;
constexpr int kPriceStockGap = 6;

} // namespace

// Model and state are kept by pointer and read on each paint, so both must outlive the delegate's
// use. The state can change between paints without telling the delegate; the view then has to be
// repainted.
PriceTableDelegate::PriceTableDelegate(const PriceTableModel *model, const PriceTablePaintState *state, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model), m_state(state)
{
}

QSize PriceTableDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    const auto kind = m_model->kind(index.row());
    const bool label = kind == PriceTableModel::RowKind::pinnedLabel || kind == PriceTableModel::RowKind::categoryLabel;
    // The height depends on the kind of row. The width is asked for category 0, so the hint for
    // the description column is 860 whichever tab is open.
    return {PriceTableColumns::width(m_model->column(index.column()), 0), label ? labelRowHeight : rowHeight};
}

AppTextStyle PriceTableDelegate::rowStyle(int row) const
{
    // Works on a copy and changes the colour only. The font stays the same for hot-sell and
    // ordinary rows, so text widths do not depend on that flag.
    AppTextStyle style = m_state->valueStyle;
    const PriceTableRowValues *values = m_model->rowValues(row);
    if (values && values->hotSell)
        style.color = PriceTableColors::hotSellColor();
    return style;
}

bool PriceTableDelegate::showsActionsButton(int row) const
{
    // The row whose menu is open keeps its button even when the pointer has moved away into the
    // menu. Hover is compared by the model's hover value, the menu by the row number.
    return (m_state->hoveringIndex && *m_state->hoveringIndex == m_model->hoverValue(row))
           || (m_state->menuRow && *m_state->menuRow == row);
}

bool PriceTableDelegate::showsPartCodeButton(int row, PartCodeButton button) const
{
    const ProductLocalModelV2 *product = m_model->productAt(row);
    if (!product)
        return false;
    // Hover brings up all three buttons. The heart also stays on a favourite without hover, so the
    // user can see the mark; copy and pin then stay hidden. Rows without a product show none.
    const bool hovered = m_state->hoveringIndex && *m_state->hoveringIndex == m_model->hoverValue(row);
    if (button == PartCodeButton::like)
        return hovered || m_state->favourites.contains(product->modelId);
    return hovered;
}

QRect PriceTableDelegate::partCodeButtonRect(const QRect &cell, PartCodeButton button, Qt::LayoutDirection direction)
{
    const int slot = iconSize + 6;
    // Slots are counted from the trailing edge: copy is 1, pin 2 and like 3, which makes like the
    // leftmost. Each slot is an icon plus 6 pixels, so neighbouring icons are 6 pixels apart. The
    // copy icon starts at cell.right() - 8 - (iconSize + 6) + 3, that is iconSize + 11 before the
    // cell's right edge.
    const int fromEnd = button == PartCodeButton::copy ? 1 : button == PartCodeButton::pin ? 2 : 3;
    const int x = cell.right() - 8 - fromEnd * slot + 3;
    // The position is worked out for left to right and mirrored inside the cell for a
    // right-to-left table. The places stay fixed whether or not the other buttons are shown.
    return QStyle::visualRect(direction, cell, QRect(x, cell.center().y() - iconSize / 2, iconSize, iconSize));
}

PriceTableStockCell PriceTableDelegate::stockCell(int row, ProductDataColumnEnum column) const
{
    const PriceTableRowValues *values = m_model->rowValues(row);
    if (!values)
        return {};
    // A column without an entry in the map gets default parts, both false, and so an empty cell
    // with neither dot nor figure.
    const PriceTableStockParts parts = m_state->stockParts.value(column);
    switch (column) {
    case ProductDataColumnEnum::uaeStock: return PriceTableCells::stockCell(*values, PriceTableWarehouse::uae, parts);
    case ProductDataColumnEnum::chinaStock:
        return PriceTableCells::stockCell(*values, PriceTableWarehouse::china, parts);
    case ProductDataColumnEnum::indiaStock:
        return PriceTableCells::stockCell(*values, PriceTableWarehouse::india, parts);
    case ProductDataColumnEnum::uaeIncomingStock:
        return PriceTableCells::incomingCell(*values, PriceTableWarehouse::uae, parts);
    case ProductDataColumnEnum::chinaIncomingStock:
        return PriceTableCells::incomingCell(*values, PriceTableWarehouse::china, parts);
    case ProductDataColumnEnum::indiaIncomingStock:
        return PriceTableCells::incomingCell(*values, PriceTableWarehouse::india, parts);
    case ProductDataColumnEnum::totalStock: return PriceTableCells::totalStockCell(*values, parts);
    default: return {};
    }
}

QString PriceTableDelegate::cellText(int row, ProductDataColumnEnum column) const
{
    const ProductLocalModelV2 *product = m_model->productAt(row);
    const PriceTableRowValues *values = m_model->rowValues(row);
    // Label rows and rows whose values are absent give an empty string, so the branches below can
    // use both pointers freely.
    if (!product || !values)
        return {};
    using C = ProductDataColumnEnum;
    switch (column) {
    case C::actions: return m_model->numberText(row);
    case C::partcode: return product->partcode;
    case C::description:
        return product->onelineDescription && !product->onelineDescription->isEmpty() ? *product->onelineDescription
                                                                                      : priceTableDash();
    case C::series: {
        // The filter and its series can each be absent, and the series can also be empty; all
        // three cases end as the dash.
        const std::optional<QString> series = product->filter ? product->filter->series : std::nullopt;
        return series && !series->isEmpty() ? *series : priceTableDash();
    }
    // An absent quantity reads "0" in these three columns, not the dash, because quantityText
    // counts no value as 0.
    case C::uaeOffice: return PriceTableCells::quantityText(values->uaeOffice);
    case C::uaeWh: return PriceTableCells::quantityText(values->uaeWh);
    case C::minStock: return PriceTableCells::quantityText(values->minStock);
    case C::priceV2L1:
    case C::priceV2L2:
    case C::priceV2L3:
    case C::gpl: {
        const PriceTableLevel level = column == C::priceV2L1   ? PriceTableLevel::l1
                                      : column == C::priceV2L2 ? PriceTableLevel::l2
                                      : column == C::priceV2L3 ? PriceTableLevel::l3
                                                               : PriceTableLevel::gpl;
        // A price that waits for the local rates has no text yet and becomes an empty string here;
        // a price that does not exist arrives as the dash.
        return PriceTableCells::priceText(*values, level, m_state->chosenColumn, m_state->localCurrency)
            .value_or(QString());
    }
    case C::discount: return PriceTableCells::discountText(*values, m_state->chosenColumn);
    case C::carton: return PriceTableCells::cartonText(*values, m_state->weightFactor);
    default: {
        // The stock columns land here. Their text is the figure alone, so a column that shows only
        // the colour gives an empty string.
        const PriceTableStockCell cell = stockCell(row, column);
        return cell.figureText;
    }
    }
}

std::optional<QString> PriceTableDelegate::shownText(int row, ProductDataColumnEnum column) const
{
    const auto kind = m_model->kind(row);
    // A label row carries its text in the part code column alone; the other cells of that row have
    // none.
    if (kind == PriceTableModel::RowKind::pinnedLabel || kind == PriceTableModel::RowKind::categoryLabel) {
        if (column != ProductDataColumnEnum::partcode)
            return std::nullopt;
        return kind == PriceTableModel::RowKind::pinnedLabel
                   ? Tr::constantPinned()
                   : m_model->headerData(0, Qt::Vertical, Qt::UserRole).toString();
    }
    // An empty optional means that the cell has no readable text of its own. The row number in the
    // actions column counts as such, although cellText would return it.
    if (column == ProductDataColumnEnum::actions || !m_model->productAt(row))
        return std::nullopt;
    return cellText(row, column);
}

qreal PriceTableDelegate::textRoom(int row, ProductDataColumnEnum column, const QRect &rect) const
{
    using C = ProductDataColumnEnum;
    const auto kind = m_model->kind(row);
    if (kind == PriceTableModel::RowKind::pinnedLabel || kind == PriceTableModel::RowKind::categoryLabel)
        return rect.width() - kPriceTextStart - kPricePartCodeEnd;
    switch (column) {
    case C::partcode: {
        // QRect::right() is the last pixel inside the rectangle, hence the + 1 below. For a cell
        // from 0 with width 290, right() is 289, end is 285 and the room is 285 - 10 + 1 = 276,
        // the same as 290 - 10 - 4.
        int end = rect.right() - kPricePartCodeEnd;
        // The heart is the leftmost button and is shown whenever one of the others is, so it alone
        // decides where the text must stop. Hovering a row therefore shrinks the room, and a part
        // code can be cut only while hovered.
        if (showsPartCodeButton(row, PartCodeButton::like))
            end = partCodeButtonRect(rect, PartCodeButton::like).left() - kPricePartCodeEnd;
        return end - (rect.left() + kPriceTextStart) + 1;
    }
    case C::description: return rect.width() - kPriceTextStart - kPriceDescriptionEnd;
    case C::series: return rect.width() - 2 * kPriceCentredInset;
    default: break;
    }
    if (!PriceTableColumns::isStock(column))
        return rect.width() - 2 * kPricePlainInset;
    const PriceTableStockCell cell = stockCell(row, column);
    // Takes off the same dot and gap as paintStock does before it shortens the figure. In a 160
    // pixel column with both, 160 - 8 - 10 - 6 leaves 136 pixels.
    return rect.width() - 2 * kPricePlainInset - (cell.dot ? kPriceStockDot : 0) - (cell.gap ? kPriceStockGap : 0);
}

QString PriceTableDelegate::cutText(int row, ProductDataColumnEnum column, const QRect &rect) const
{
    const std::optional<QString> text = shownText(row, column);
    if (!text || text->isEmpty())
        return {};
    const auto kind = m_model->kind(row);
    const bool label = kind == PriceTableModel::RowKind::pinnedLabel || kind == PriceTableModel::RowKind::categoryLabel;
    const QFontMetricsF metrics(label ? m_state->valueStyle.font() : rowStyle(row).font());
    // Returns the whole text only when it does not fit, and an empty string otherwise, so an empty
    // result means there is nothing more to show. A text exactly as wide as its room counts as
    // fitting. The answer for a part code can change with hover, because the buttons take room
    // away.
    return metrics.horizontalAdvance(*text) > textRoom(row, column, rect) ? *text : QString();
}

void PriceTableDelegate::paintDecoration(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const AppColors &colors = styles().colors();
    const int row = index.row();
    const auto kind = m_model->kind(row);
    const bool label = kind == PriceTableModel::RowKind::pinnedLabel || kind == PriceTableModel::RowKind::categoryLabel;
    const bool rowHovered = !label && m_state->yHover && *m_state->yHover == row;
    const bool columnHovered = m_state->xHover && *m_state->xHover == index.column();
    // A hovered row gets the hover tint in place of its stripe, not on top of it.
    if (!label) {
        // Table rows count the header as row 0: even rows of the table are model rows 1, 3 ...
        if (rowHovered)
            painter->fillRect(rect, AppColors::withOpacity(colors.textColor, 0.03));
        else if ((row + 1) % 2 == 0)
            painter->fillRect(rect, AppColors::withOpacity(colors.textColor, 0.025));
    }
    // The column tint is laid over whatever the row already has, so the cell where the hovered row
    // and column cross gets both and looks darker.
    if (columnHovered)
        painter->fillRect(rect, AppColors::withOpacity(colors.textColor, 0.03));
    painter->save();
    QPen line(AppColors::withOpacity(colors.mutedTextColor, 0.5), 1);
    painter->setPen(line);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->drawLine(rect.topRight(), rect.bottomRight());
    // Drawn after the grid lines so that the stronger lines cover them. Each cell paints only its
    // own piece: top and bottom for the row, left and right for the column, which together form
    // continuous lines across the table.
    if (rowHovered || columnHovered) {
        painter->setPen(QPen(AppColors::withOpacity(colors.textColor, 0.6), 1));
        if (rowHovered) {
            painter->drawLine(rect.topLeft(), rect.topRight());
            painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        }
        if (columnHovered) {
            painter->drawLine(rect.topLeft(), rect.bottomLeft());
            painter->drawLine(rect.topRight(), rect.bottomRight());
        }
    }
    painter->restore();
}

void PriceTableDelegate::paintActions(QPainter *painter, const QRect &rect, int row) const
{
    const ProductLocalModelV2 *product = m_model->productAt(row);
    // The box is 60 wide, the fixed width of the actions column, and is centred in the cell; the
    // 36 pixel square inside it shares its centre. Moving the box moves both.
    const QRectF box(rect.center().x() - 30, rect.center().y() - 21, 60, 42);
    paintVDTableActions(*painter, *m_state, row, product ? &product->modelId : nullptr, showsActionsButton(row),
                        m_model->numberText(row),
                        {box, QRectF(box.center().x() - 18, box.center().y() - 18, 36, 36), 24, box, rowStyle(row)});
}

void PriceTableDelegate::paintPartCode(QPainter *painter, const QRect &rect, int row) const
{
    // The pointer is used below without a further test, so this needs a row with a product;
    // paintCell has sent the label rows elsewhere before.
    const ProductLocalModelV2 *product = m_model->productAt(row);
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    const Qt::LayoutDirection direction = painter->layoutDirection();
    // Laid out left to right, then mirrored in a right-to-left table.
    QRect text = rect.adjusted(kPriceTextStart, 0, -kPricePartCodeEnd, 0);
    // The limit is taken in left-to-right coordinates, matching text, and the finished rectangle
    // is mirrored once when drawn. Passing the painter's direction here would mirror it twice.
    // textRoom uses the same limit.
    if (showsPartCodeButton(row, PartCodeButton::like))
        text.setRight(partCodeButtonRect(rect, PartCodeButton::like).left() - kPricePartCodeEnd);
    paintHighlightedText(painter, QStyle::visualRect(direction, rect, text), product->partcode, m_state->searchText,
                         rowStyle(row), Qt::AlignLeading, HighlightedTextDirection::painter);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // From here on the button rectangles are asked for in the painter's direction, because the
    // icons are drawn straight into them.
    if (showsPartCodeButton(row, PartCodeButton::like)) {
        const bool favourite = m_state->favourites.contains(product->modelId);
        VDKitPainters::paintIcon(*painter, favourite ? icons.heartFilled : icons.heart,
                                 partCodeButtonRect(rect, PartCodeButton::like, direction), 24,
                                 favourite ? colors.errorColor : colors.mutedTextColor);
    }
    if (showsPartCodeButton(row, PartCodeButton::pin)) {
        const bool pinned = m_model->kind(row) == PriceTableModel::RowKind::pinned;
        VDKitPainters::paintIcon(*painter, icons.pin, partCodeButtonRect(rect, PartCodeButton::pin, direction), 24,
                                 colors.mutedTextColor, pinned ? 0 : 45);
    }
    if (showsPartCodeButton(row, PartCodeButton::copy))
        VDKitPainters::paintIcon(*painter, icons.copy, partCodeButtonRect(rect, PartCodeButton::copy, direction), 22,
                                 colors.mutedTextColor);
    painter->restore();
}

void PriceTableDelegate::paintStock(QPainter *painter, const QRect &rect, const PriceTableStockCell &cell,
                                    const AppTextStyle &style) const
{
    QFont font = style.font();
    // The underline goes on a copy of the font, so the row's style stays as it is for other cells.
    if (cell.linked)
        font.setUnderline(true);
    const QFontMetrics metrics(font);
    const int dot = cell.dot ? kPriceStockDot : 0;
    const int gap = cell.gap ? kPriceStockGap : 0;
    // A figure wider than its cell ends in an ellipsis (its whole text is the cell's tooltip).
    const QString figureText =
        metrics.elidedText(cell.figureText, Qt::ElideRight, rect.width() - 2 * kPricePlainInset - dot - gap);
    const int figure = cell.figure ? metrics.horizontalAdvance(figureText) : 0;
    // The dot comes first in reading order: on the figure's right in a right-to-left table.
    const Qt::LayoutDirection direction = painter->layoutDirection();
    // Dot, gap and figure are centred as one group. With a dot of 10, a gap of 6 and a figure of
    // 40 the group is 56 wide and starts 28 left of the centre; the figure then starts 12 left of
    // it. A missing part counts 0, so what remains is still centred.
    int x = rect.center().x() - (dot + gap + figure) / 2;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (cell.dot) {
        VDKitPainters::fillEllipse(*painter,
                                   QRectF(QStyle::visualRect(direction, rect, QRect(x, rect.center().y() - 5, 10, 10))),
                                   QColor(cell.dotColor));
        // Moves past the dot to where the figure begins. The gap is 0 when there is no figure, and
        // a cell without a dot has no gap either.
        x += dot + gap;
    }
    if (cell.figure) {
        painter->setFont(font);
        painter->setPen(cell.linked ? styles().colors().accentColor : style.color);
        // The 2 extra pixels leave room for a figure whose real width is slightly more than the
        // rounded whole number. A linked figure takes the accent colour even in a hot-sell row.
        painter->drawText(QStyle::visualRect(direction, rect, QRect(x, rect.top(), figure + 2, rect.height())),
                          Qt::AlignVCenter | Qt::AlignHCenter, figureText);
    }
    painter->restore();
}

void PriceTableDelegate::paintLabelRow(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const bool pinned = m_model->kind(index.row()) == PriceTableModel::RowKind::pinnedLabel;
    const AppColors &colors = styles().colors();
    painter->save();
    QPen line(AppColors::withOpacity(colors.mutedTextColor, 0.5), 1);
    painter->setPen(line);
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();
    // Only the first two columns of a label row draw content, the icon and the caption; the others
    // show just the bottom line. Label rows skip paintDecoration, so they have no stripe, hover
    // tint or vertical lines.
    const ProductDataColumnEnum column = m_model->column(index.column());
    if (column == ProductDataColumnEnum::actions) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        VDKitPainters::paintIcon(*painter, pinned ? styles().icons().pin : styles().icons().products, rect, 22,
                                 colors.textColor, pinned ? 45 : 0);
        painter->restore();
    } else if (column == ProductDataColumnEnum::partcode) {
        paintHighlightedText(painter,
                             QStyle::visualRect(painter->layoutDirection(), rect,
                                                rect.adjusted(kPriceTextStart, 0, -kPricePartCodeEnd, 0)),
                             shownText(index.row(), column).value_or(QString()), QString(), m_state->valueStyle,
                             Qt::AlignLeading, HighlightedTextDirection::painter);
    }
}

void PriceTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The cells follow the table's own direction: the painter carries it to every part.
    painter->save();
    // The helpers read the direction back from the painter, so it has to be set before paintCell;
    // the surrounding save and restore keep it from reaching the next cell.
    painter->setLayoutDirection(option.direction);
    paintCell(painter, option.rect, index);
    painter->restore();
}

void PriceTableDelegate::paintCell(QPainter *painter, const QRect &rect, const QModelIndex &index) const
{
    const int row = index.row();
    const auto kind = m_model->kind(row);
    if (kind == PriceTableModel::RowKind::pinnedLabel || kind == PriceTableModel::RowKind::categoryLabel) {
        paintLabelRow(painter, rect, index);
        return;
    }
    // The background comes first, since its fills would otherwise cover the text and icons.
    paintDecoration(painter, rect, index);
    const ProductDataColumnEnum column = m_model->column(index.column());
    const AppTextStyle style = rowStyle(row);
    using C = ProductDataColumnEnum;
    switch (column) {
    case C::actions: paintActions(painter, rect, row); return;
    case C::partcode: paintPartCode(painter, rect, row); return;
    case C::description:
        paintHighlightedText(painter,
                             QStyle::visualRect(painter->layoutDirection(), rect,
                                                rect.adjusted(kPriceTextStart, 0, -kPriceDescriptionEnd, 0)),
                             cellText(row, column), m_state->searchText, style, Qt::AlignLeading,
                             HighlightedTextDirection::painter);
        return;
    case C::series:
        // The insets are equal on both sides, so this rectangle needs no mirroring for a
        // right-to-left table, unlike the description's.
        paintHighlightedText(painter, rect.adjusted(kPriceCentredInset, 0, -kPriceCentredInset, 0),
                             cellText(row, column), m_state->searchText, style, Qt::AlignHCenter);
        return;
    default: break;
    }
    // Stock columns leave here with their dot and figure; what remains is a single centred text,
    // such as a price, discount or carton.
    if (PriceTableColumns::isStock(column)) {
        paintStock(painter, rect, stockCell(row, column), style);
        return;
    }
    const QString text = cellText(row, column);
    painter->save();
    if (text.isEmpty() && PriceTableColumns::isPriceLevel(column) == m_state->localCurrency.pending) {
        // A price waiting for the local rates.
        VDKitPainters::fillRoundedRect(*painter, rect.adjusted(14, 12, -14, -12), 6, styles().colors().loaderBaseColor);
    }
    painter->setFont(style.font());
    painter->setPen(style.color);
    // textRoom gives the width less 4 pixels on each side, exactly the width of this rectangle, so
    // the ellipsis appears in the same cases in which cutText returns the whole text.
    painter->drawText(QRectF(rect.adjusted(kPricePlainInset, 0, -kPricePlainInset, 0)), Qt::AlignCenter,
                      QFontMetricsF(style.font()).elidedText(text, Qt::ElideRight, textRoom(row, column, rect)));
    painter->restore();
}
