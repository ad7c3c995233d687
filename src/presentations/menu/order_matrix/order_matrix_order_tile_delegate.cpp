#include "order_matrix_order_tile_delegate.h"

#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "order_matrix_orders_list_model.h"
#include "order_matrix_texts.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "constants/order_general_status_colors.h"
#include "data/models/remote/order_matrix/order_matrix_status_wire.h"
#include "functions/quote_matrix/order_matrix_order_search.h"
#include "functions/status_colors.h"
#include "widgets/shared/list_page/list_page_row_painting.h"
#include "widgets/base/highlighted_text_painter.h"

#include <QPainter>

namespace {

const QString kOrderTileDash = QStringLiteral("\u2013");
} // namespace

QVariant OrderMatrixOrdersListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !isRecord(index.row()))
        return {};
    const OrderMatrixOrderDetailsRef &order = row(index.row()).record;
    if (role == Qt::DisplayRole)
        return order->orderNo;
    return {};
}

OrderMatrixOrderTileDelegate::Columns OrderMatrixOrderTileDelegate::columns(const QRectF &row, const Layout &layout)
{
    using Spec = ListPageRowPainting::Column;
    const bool money = !layout.presentationMode;
    QList<Spec> specs(columnCount);
    specs[serial] = {60, 0, true};
    specs[company] = {0, layout.wide ? 7.0 : 5.0, true};
    specs[country] = layout.wide ? Spec{0, 5, true} : Spec{80, 0, true};
    specs[manager] = {0, 4, true};
    specs[status] = {0, 4, money};
    specs[quantity] = {0, 2, money};
    specs[amount] = {0, 3, money};
    specs[date] = {107.5, 0, true};
    const QList<QRectF> cells = ListPageRowPainting::layoutColumns(row, specs, layout.rightToLeft);
    Columns out{};
    for (int c = 0; c < columnCount; ++c)
        out[c] = cells.at(c);
    return out;
}

QList<QRectF> OrderMatrixOrderTileDelegate::cellsOf(const QRectF &row) const
{
    const Columns cells = columns(row, m_layout);
    return QList<QRectF>(cells.begin(), cells.end());
}

QList<ListPageRowDelegate::Caption> OrderMatrixOrderTileDelegate::captions() const
{
    const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
    return {{QStringLiteral("#"), start},
            {Tr::constantCompanyName(), start},
            {Tr::constantCountry(), m_layout.wide ? start : Qt::AlignCenter},
            {QStringLiteral("AM"), start},
            {Tr::constantStatus(), start},
            {Tr::constantQuantity(), start},
            {Tr::constantPrice(), start},
            {Tr::constantCreatedAt(), Qt::AlignCenter}};
}

void OrderMatrixOrderTileDelegate::paintRecord(QPainter *painter, const QList<QRectF> &cells, int rowIndex,
                                               const ListPageRows &rows) const
{
    const auto *orders = dynamic_cast<const OrderMatrixOrdersListModel *>(&rows);
    if (!orders || !orders->row(rowIndex).record)
        return;
    const auto &row = orders->row(rowIndex);
    const AppColors &colors = styles().colors();
    const OrderMatrixOrderDetailsRemoteModel &order = *row.record;
    const AppTextStyle plain{colors.textColor, 400, 14};
    const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
    const bool rtl = m_layout.rightToLeft;
    const QString &query = m_layout.query;
    paintHighlightedText(painter, cells[serial], CaptionWordOrder::rowNumber(row.number + 1), QString(), plain, start,
                         HighlightedTextDirection::painter);

    // The company, then a partner's badge.
    const QRectF companyCell = cells[company];
    const QString name = order.companyName.value_or(kOrderTileDash);
    if (!order.customType.isEmpty() && !StatusColors::isQuoteToolCustomer(order.customType)) {
        const qreal textWidth =
            std::min(companyCell.width() - 26, QFontMetricsF(plain.font()).horizontalAdvance(name) + 2);
        const qreal textLeft = rtl ? companyCell.right() - textWidth : companyCell.left();
        paintHighlightedText(painter, QRectF(textLeft, companyCell.top(), textWidth, companyCell.height()), name, query,
                             plain, start, HighlightedTextDirection::painter);
        const QPixmap badge =
            styles().icons().partnerBadge.pixmap(20, colors.accentColor, painter->device()->devicePixelRatioF());
        const qreal badgeLeft = rtl ? textLeft - 26 : companyCell.left() + textWidth + 6;
        painter->drawPixmap(QPointF(badgeLeft, companyCell.center().y() - 10), badge);
    } else {
        paintHighlightedText(painter, companyCell, name, query, plain, start, HighlightedTextDirection::painter);
    }

    // The flag, with the country's name beside it when wide.
    ListPageRowPainting::paintCountryCell(painter, cells[country], order.country, query, plain, m_layout.wide, rtl);

    paintHighlightedText(painter, cells[manager],
                         OrderMatrixOrderSearch::managerName(m_layout.managers, order.orderBy).value_or(kOrderTileDash),
                         query, plain, start, HighlightedTextDirection::painter);

    // The order status's dot, then the general status unless cancelled.
    const QRectF statusCell = cells[status];
    if (!statusCell.isEmpty()) {
        const qreal dotLeft = rtl ? statusCell.right() - 16 : statusCell.left();
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(StatusColors::getOrderStatusColor(order.orderStatus));
        painter->drawEllipse(QRectF(dotLeft, statusCell.center().y() - 8, 16, 16));
        painter->restore();
        if (order.status && order.orderStatus != OrderStatus::cancelled) {
            const QRectF chip = rtl ? statusCell.adjusted(0, 0, -24, 0) : statusCell.adjusted(24, 0, 0, 0);
            // The chip reads in the interface's language; its colour follows the stored text.
            ListPageRowPainting::paintStatusChip(painter, chip,
                                                 OrderMatrixStatusWire::generalStatusTitle(*order.status),
                                                 OrderGeneralStatusColors::of(order.status));
        }
    }
    paintHighlightedText(painter, cells[quantity], OrderMatrixOrderSearch::quantityText(order.totalQuantity), QString(),
                         plain, start, HighlightedTextDirection::painter);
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
    const auto *orders = dynamic_cast<const OrderMatrixOrdersListModel *>(&rows);
    if (!orders || !orders->row(rowIndex).record || cells.size() <= country)
        return {};
    const AppTextStyle plain{styles().colors().textColor, 400, 14};
    return ListPageRowPainting::countryCellToolTip(cells[country], orders->row(rowIndex).record->country, plain,
                                                   m_layout.wide, m_layout.rightToLeft, pos);
}
