/*
 * Turns an order of the list into cells, texts and a status dot. columns() is the one source of
 * the geometry: cellsOf() hands its cells to the base class, and statusDot() uses them for the
 * tooltip's hit test. paintRecord() fills the cells from the order and from the search text and
 * managers in the layout, which has to be set beforehand. The tooltip's text comes from the
 * model's data().
 */
#include "my_order_matrix_order_tile_delegate.h"

#include "my_order_matrix_style.h"
#include "widgets/base/plain_label.h"
#include "constants/app_type_scale.h"
#include "l10n/caption_word_order.h"
#include "my_order_matrix_orders_list_model.h"
#include "presentations/menu/quote_matrix/quote_order_matrix_row_painting.h"

#include "constants/app_styles.h"
#include "functions/my_order_matrix/my_order_matrix_order_search.h"
#include "functions/status_colors.h"
#include "l10n/text_accessors.h"
#include "widgets/base/highlighted_text_painter.h"
#include "widgets/shared/list_page/list_page_row_painting.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

const QString kMyOrderTileDash = QStringLiteral("\u2013");

} // namespace

QVariant MyOrderMatrixOrdersListModel::data(const QModelIndex &index, int role) const
{
    return QuoteOrderMatrixRowPainting::recordData(
        *this, index, role, [](const MyOrderMatrixOrderDetailsRef &order) { return QVariant(order->orderNo); },
        [](const MyOrderMatrixOrderDetailsRef &order) {
            return QVariant(StatusColors::getOrderStatusTooltip(order->orderStatus));
        });
}

MyOrderMatrixOrderTileDelegate::Columns MyOrderMatrixOrderTileDelegate::columns(const QRectF &row, bool rightToLeft)
{
    using Spec = ListPageRowPainting::Column;
    // Indexed by Column, each entry giving a fixed width and then a share of what the fixed widths
    // and gaps leave over. The shares add up to 16, so 800 left over gives company 350, manager
    // 200, amount 150 and status 100.
    QList<Spec> specs(columnCount);
    specs[position] = {60, 0, true};
    specs[company] = {0, 7, true};
    specs[manager] = {0, 4, true};
    specs[amount] = {0, 3, true};
    specs[status] = {0, 2, true};
    specs[created] = {110, 0, true};
    return QuoteOrderMatrixRowPainting::columnCells<columnCount>(row, specs, rightToLeft);
}

QRectF MyOrderMatrixOrderTileDelegate::statusDot(const QRectF &row, bool rightToLeft)
{
    return dotIn(columns(row, rightToLeft)[status], rightToLeft);
}

QRectF MyOrderMatrixOrderTileDelegate::dotIn(const QRectF &cell, bool rightToLeft)
{
    const qreal dotSize = MyOrderMatrixStyle::defaults().dotSize;
    const qreal dotInset = MyOrderMatrixStyle::defaults().dotInset;
    // The dot sits at the cell's leading edge. In a cell from 100 to 200, an inset of 4 and a size
    // of 10 would put its left side at 104, or at 186 from right to left.
    const qreal left = rightToLeft ? cell.right() - dotInset - dotSize : cell.left() + dotInset;
    return {left, cell.center().y() - dotSize / 2, dotSize, dotSize};
}

QList<QRectF> MyOrderMatrixOrderTileDelegate::cellsOf(const QRectF &row) const
{
    const Columns cells = columns(row, layout().rightToLeft);
    return QList<QRectF>(cells.begin(), cells.end());
}

QList<ListPageRowDelegate::Caption> MyOrderMatrixOrderTileDelegate::captions() const
{
    // The captions below follow the order of Column, one for each cell; a new or moved column has
    // to change in both places.
    const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
    return {{QStringLiteral("#"), start},  {Tr::constantCompanyName(), start},
            {QStringLiteral("AM"), start}, {Tr::constantPrice(), start},
            {Tr::constantStatus(), start}, {Tr::constantCreatedAt(), Qt::AlignCenter}};
}

void MyOrderMatrixOrderTileDelegate::paintRecord(QPainter *painter, const QList<QRectF> &cells, int rowIndex,
                                                 const ListPageRows &rows) const
{
    // Rows of another model, and rows that are not orders, are left unpainted here. The check has
    // to come before the record is dereferenced below.
    const auto *orders = dynamic_cast<const MyOrderMatrixOrdersListModel *>(&rows);
    if (!orders || !orders->isRecord(rowIndex))
        return;
    const auto &row = orders->row(rowIndex);
    const MyOrderMatrixOrderDetailsRemoteModel &order = *row.record;
    const AppColors &colors = styles().colors();
    const AppTextStyle plain{colors.textColor, 400, 14};
    const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
    const QString &query = layout().query;
    const auto text = [&](Column column, const QString &value, const QString &marked, const AppTextStyle &style,
                          Qt::Alignment alignment) {
        paintHighlightedText(painter, cells[column], value, marked, style, alignment,
                             HighlightedTextDirection::painter);
    };
    // The number counts from 0 within its group, so the first order shows 1. The empty search text
    // keeps the position from being marked.
    text(position, CaptionWordOrder::rowNumber(row.number + 1), QString(), plain, start);
    // A missing company name, or an orderer for whom no manager's name is found, shows as a dash.
    text(company, order.companyName.value_or(kMyOrderTileDash), query, plain, start);
    text(manager, MyOrderMatrixOrderSearch::managerName(layout().managers, order.orderBy).value_or(kMyOrderTileDash),
         query, plain, start);
    // The amount is marked by its own form of the search text, made by amountQuery(); an empty
    // search text is passed on unchanged.
    text(amount, MyOrderMatrixOrderSearch::priceText(order.currency, order.grandTotal),
         query.isEmpty() ? query : MyOrderMatrixOrderSearch::amountQuery(query),
         AppTextStyle{colors.textColor, 600, AppTypeScale::body}, start);

    // Placed by the same dotIn() that statusDot() uses, so the tooltip answers where the dot is
    // painted.
    QuoteOrderMatrixRowPainting::paintStatusDot(painter, dotIn(cells[status], layout().rightToLeft),
                                                StatusColors::getOrderStatusColor(order.orderStatus));

    text(created, MyOrderMatrixOrderSearch::dateText(order.createdAt), query, plain, Qt::AlignCenter);
}

bool MyOrderMatrixOrderTileDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                               const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // Only the dot has a tooltip, not the whole status cell. Its place is worked out again from
    // the row's rectangle and the current text direction.
    if (event && view && index.isValid()
        && statusDot(QRectF(option.rect), layout().rightToLeft).contains(event->pos())) {
        const QString tip = index.data(Qt::ToolTipRole).toString();
        if (!tip.isEmpty()) {
            PlainLabel::showToolTip(event->globalPos(), tip, view);
            return true;
        }
    }
    // Reached off the dot or when the row has no tooltip text: a tip still showing is taken down,
    // and true marks the event as handled.
    QToolTip::hideText();
    return true;
}
