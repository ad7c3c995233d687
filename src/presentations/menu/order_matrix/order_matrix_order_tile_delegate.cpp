/*
 * Paints an order's row from its record and a layout snapshot that the page sets on the delegate.
 * One column calculation serves the painted cells, the tooltip's hit test and the page's actions
 * button, so a change to it moves them together. Cells travel as a flat list indexed by the Column
 * enum. The orders model's data() is defined here as well, because it relies on the same shared
 * row helpers as the painting.
 */
#include "order_matrix_order_tile_delegate.h"

#include "l10n/text_accessors.h"
#include "order_matrix_orders_list_model.h"
#include "order_matrix_texts.h"
#include "presentations/menu/quote_matrix/quote_order_matrix_row_painting.h"

#include "constants/app_styles.h"
#include "presentations/menu/order_matrix/order_matrix_style.h"
#include "constants/app_type_scale.h"
#include "constants/order_general_status_colors.h"
#include "data/models/remote/order_matrix/order_matrix_status_wire.h"
#include "functions/quote_matrix/order_matrix_order_search.h"
#include "functions/status_colors.h"
#include "widgets/shared/list_page/list_page_row_painting.h"
#include "widgets/base/highlighted_text_painter.h"

#include <QPainter>

namespace {

// En dash, standing in for a missing company or an account manager who cannot be named.
const QString kOrderTileDash = QStringLiteral("\u2013");

// What an order's row shows of its company, its account manager (named from `managers`) and its country.
QuoteOrderMatrixRowPainting::RowTexts orderTileTexts(const OrderMatrixOrderDetailsRemoteModel &order,
                                                     const QList<QPair<QString, QString>> &managers)
{
    // Used by both the painting and the tooltip, so the two work from the same texts. Only an
    // absent company becomes a dash; an empty one stays empty. The partner badge needs a customer
    // type that is filled in and is not a quote-tool customer's, so an order with an empty type
    // gets no badge.
    QuoteOrderMatrixRowPainting::RowTexts texts;
    texts.company = order.companyName.value_or(kOrderTileDash);
    texts.partner = !order.customType.isEmpty() && !StatusColors::isQuoteToolCustomer(order.customType);
    texts.badgeSize = OrderMatrixStyle::defaults().partnerBadge;
    texts.manager = OrderMatrixOrderSearch::managerName(managers, order.orderBy).value_or(kOrderTileDash);
    texts.country = order.country;
    return texts;
}
} // namespace

QVariant OrderMatrixOrdersListModel::data(const QModelIndex &index, int role) const
{
    // An order answers with its number through the first callback; the second has nothing to give
    // and returns an invalid value.
    return QuoteOrderMatrixRowPainting::recordData(
        *this, index, role, [](const OrderMatrixOrderDetailsRef &order) { return QVariant(order->orderNo); },
        [](const OrderMatrixOrderDetailsRef &) { return QVariant(); });
}

OrderMatrixOrderTileDelegate::Columns OrderMatrixOrderTileDelegate::columns(const QRectF &row, const Layout &layout)
{
    // The first share is the company's, 7 when wide and 5 when narrow, while the account manager's
    // stays 4 in both. The page also calls this to find the date cell.
    return QuoteOrderMatrixRowPainting::columns(row, {layout.wide ? 7.0 : 5.0, 4}, layout.wide, layout.presentationMode,
                                                layout.rightToLeft);
}

QList<QRectF> OrderMatrixOrderTileDelegate::cellsOf(const QRectF &row) const
{
    // The list has to keep the order of the Column enum, since paintRecord picks its cells by
    // those values.
    return QuoteOrderMatrixRowPainting::cellList(columns(row, layout()));
}

QList<ListPageRowDelegate::Caption> OrderMatrixOrderTileDelegate::captions() const
{
    // The date caption is centred like the dates painted below it; the others start at the leading
    // edge.
    return QuoteOrderMatrixRowPainting::captionsAs<Caption>(layout().wide, Qt::AlignLeading | Qt::AlignVCenter,
                                                            Tr::constantCreatedAt(), Qt::AlignCenter);
}

void OrderMatrixOrderTileDelegate::paintRecord(QPainter *painter, const QList<QRectF> &cells, int rowIndex,
                                               const ListPageRows &rows) const
{
    // Null means there is no order to draw at this index, and everything below dereferences the
    // result.
    const auto *found = QuoteOrderMatrixRowPainting::recordRow<OrderMatrixOrdersListModel>(rows, rowIndex);
    if (!found)
        return;
    const auto &row = *found;
    const AppColors &colors = styles().colors();
    const OrderMatrixOrderDetailsRemoteModel &order = *row.record;
    const AppTextStyle plain = QuoteOrderMatrixRowPainting::plainText();
    const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
    const bool rtl = layout().rightToLeft;
    const QString &query = layout().query;
    // The company is followed by a partner's badge; the country's name stands beside its flag when wide.
    QuoteOrderMatrixRowPainting::paintLeadingCells(painter, cells, row.number, orderTileTexts(order, layout().managers),
                                                   query, plain, start, layout().wide, rtl);

    // The order status's dot, then the general status unless cancelled.
    const QRectF statusCell = cells[status];
    // The status column is left out in presentation mode, and its empty cell then gets neither dot
    // nor chip.
    if (!statusCell.isEmpty()) {
        const OrderMatrixStyle &sizes = OrderMatrixStyle::defaults();
        const qreal dot = sizes.statusDot;
        // The dot sits at the leading edge. In a cell from 200 to 300 with a dot of 8, it starts
        // at 200 when reading left to right and at 292 when reading right to left.
        const qreal dotLeft = rtl ? statusCell.right() - dot : statusCell.left();
        QuoteOrderMatrixRowPainting::paintStatusDot(painter,
                                                    QRectF(dotLeft, statusCell.center().y() - dot / 2, dot, dot),
                                                    StatusColors::getOrderStatusColor(order.orderStatus));
        // A cancelled order keeps its dot but gets no chip, even when it has a general status; an
        // order without a general status shows the dot alone.
        if (order.status && order.orderStatus != OrderStatus::cancelled) {
            // The indent is cut from the side where the dot stands, so the chip starts beyond it
            // in either direction.
            const QRectF chip = rtl ? statusCell.adjusted(0, 0, -sizes.statusChipIndent, 0)
                                    : statusCell.adjusted(sizes.statusChipIndent, 0, 0, 0);
            // The chip reads in the interface's language; its colour follows the stored text.
            ListPageRowPainting::paintStatusChip(painter, chip,
                                                 OrderMatrixStatusWire::generalStatusTitle(*order.status),
                                                 OrderGeneralStatusColors::of(order.status));
        }
    }
    // The quantity is given an empty query, so the search text is never marked in it.
    paintHighlightedText(painter, cells[quantity], OrderMatrixOrderSearch::quantityText(order.totalQuantity), QString(),
                         plain, start, HighlightedTextDirection::painter);
    // The amount is matched against amountQuery's form of the search text rather than the text as
    // typed; an empty query skips that step and stays empty.
    paintHighlightedText(painter, cells[amount], OrderMatrixOrderSearch::amountText(order),
                         query.isEmpty() ? query : OrderMatrixOrderSearch::amountQuery(query),
                         AppTextStyle{colors.textColor, 700, AppTypeScale::body}, start,
                         HighlightedTextDirection::painter);
    paintHighlightedText(painter, cells[date], OrderMatrixOrderSearch::dateText(order), query, plain, Qt::AlignCenter,
                         HighlightedTextDirection::painter);
}

QString OrderMatrixOrderTileDelegate::recordToolTip(const QList<QRectF> &cells, int rowIndex, const ListPageRows &rows,
                                                    const QPointF &pos) const
{
    // The tooltip gets the same width and direction flags as the painting, so the pointer is
    // tested against the cells as drawn.
    return QuoteOrderMatrixRowPainting::recordToolTip<OrderMatrixOrdersListModel>(
        cells, rowIndex, rows, layout().wide, layout().rightToLeft, pos,
        [this](const OrderMatrixOrderDetailsRemoteModel &order) { return orderTileTexts(order, layout().managers); });
}
