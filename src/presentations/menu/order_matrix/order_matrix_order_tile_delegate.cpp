#include "order_matrix_order_tile_delegate.h"

#include "order_matrix_orders_list_model.h"
#include "order_matrix_texts.h"

#include "constants/app_styles.h"
#include "constants/order_general_status_colors.h"
#include "functions/quote_matrix/order_matrix_order_search.h"
#include "functions/status_colors.h"
#include "presentations/menu/quote_matrix/quote_order_matrix_row_painting.h"
#include "widgets/base/vd_countries_source.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

const QString kOrderTileDash = QStringLiteral("\u2013");
constexpr QSizeF kOrderFlagSize(28, 18);

// The flag of a country name from the shared countries list; a grey block when it has none.
void paintOrderFlag(QPainter *painter, const QRectF &box, const std::optional<QString> &country)
{
    std::optional<QString> path;
    if (country) {
        const QString name = country->trimmed();
        for (const auto &entry : VDCountriesSource::shared().list())
            if (entry.countryName == name) {
                path = VDCountryFlagViewerWidget::flagAssetPath(entry.iso2);
                break;
            }
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(box, 4, 4);
    painter->setClipPath(clip);
    QPixmap flag;
    if (path && !QPixmapCache::find(*path, &flag)) {
        flag.load(*path);
        if (!flag.isNull())
            QPixmapCache::insert(*path, flag);
    }
    if (!flag.isNull())
        painter->drawPixmap(box, flag, QRectF(flag.rect()));
    else
        painter->fillRect(box, AppColors::withOpacity(styles().colors().mutedTextColor, 0.3));
    painter->restore();
}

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
    using Spec = QuoteOrderMatrixRowPainting::Column;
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
    const QList<QRectF> cells = QuoteOrderMatrixRowPainting::layoutColumns(row, specs, layout.rightToLeft);
    Columns out{};
    for (int c = 0; c < columnCount; ++c)
        out[c] = cells.at(c);
    return out;
}

void OrderMatrixOrderTileDelegate::paintHeader(QPainter *painter, const QRectF &rect, int rowIndex,
                                               const QAbstractItemModel *model) const
{
    const auto *rows = qobject_cast<const OrderMatrixOrdersListModel *>(model);
    if (!rows || rowIndex >= rows->rowCount())
        return;
    const AppColors &colors = styles().colors();
    painter->fillRect(rect, colors.backgroundColor);
    const auto &row = rows->row(rowIndex);
    QRectF captions = rect;
    if (row.range) {
        const qreal indent = QuoteOrderMatrixRowPainting::rowIndent;
        const QRectF line(rect.left() + indent, rect.top(), rect.width() - 2 * indent, QuoteOrderMatrixRowPainting::dateCaptionHeight);
        QuoteOrderMatrixRowPainting::paintDateCaption(painter, line, *row.range, 14);
        captions.setTop(rect.top() + QuoteOrderMatrixRowPainting::dateCaptionHeight);
    }
    const Columns cells = columns(captions, m_layout);
    const AppTextStyle style{colors.mutedTextColor, 400, 15};
    const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
    using QuoteOrderMatrixRowPainting::paintText;
    paintText(painter, cells[serial], QStringLiteral("#"), style, start);
    paintText(painter, cells[company], OrderMatrixTexts::companyName(), style, start);
    paintText(painter, cells[country], OrderMatrixTexts::country(), style, m_layout.wide ? start : Qt::AlignCenter);
    paintText(painter, cells[manager], QStringLiteral("AM"), style, start);
    paintText(painter, cells[status], OrderMatrixTexts::status(), style, start);
    paintText(painter, cells[quantity], OrderMatrixTexts::quantity(), style, start);
    paintText(painter, cells[amount], OrderMatrixTexts::price(), style, start);
    paintText(painter, cells[date], OrderMatrixTexts::createdAt(), style, Qt::AlignCenter);
    QuoteOrderMatrixRowPainting::paintRowDivider(painter, rect);
}

void OrderMatrixOrderTileDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *rows = qobject_cast<const OrderMatrixOrdersListModel *>(index.model());
    if (!rows)
        return;
    const AppColors &colors = styles().colors();
    const QRectF rect = option.rect;
    const auto &row = rows->row(index.row());
    painter->save();
    if (row.kind == OrderMatrixOrdersListModel::Kind::header) {
        paintHeader(painter, rect, index.row(), rows);
        painter->restore();
        return;
    }
    const Columns cells = columns(rect, m_layout);
    if (row.kind == OrderMatrixOrdersListModel::Kind::loader) {
        QuoteOrderMatrixRowPainting::paintLoaderBars(painter, QList<QRectF>(cells.begin(), cells.end()), serial);
        painter->restore();
        return;
    }
    if (index.row() == m_hoveredRow && m_menuOpen)
        painter->fillRect(rect, AppColors::withOpacity(colors.mutedTextColor, 0.15));
    const OrderMatrixOrderDetailsRemoteModel &order = *row.record;
    const AppTextStyle plain{colors.textColor, 400, 14};
    const Qt::Alignment start = Qt::AlignLeading | Qt::AlignVCenter;
    const bool rtl = m_layout.rightToLeft;
    const QString &query = m_layout.query;
    using QuoteOrderMatrixRowPainting::paintText;
    paintText(painter, cells[serial], QString::number(row.number + 1) + QLatin1Char('.'), plain, start);

    // The company, then a partner's badge.
    const QRectF companyCell = cells[company];
    const QString name = order.companyName.value_or(kOrderTileDash);
    if (!order.customType.isEmpty() && !StatusColors::isQuoteToolCustomer(order.customType)) {
        const qreal textWidth = std::min(companyCell.width() - 26, QFontMetricsF(plain.font()).horizontalAdvance(name) + 2);
        const qreal textLeft = rtl ? companyCell.right() - textWidth : companyCell.left();
        paintText(painter, QRectF(textLeft, companyCell.top(), textWidth, companyCell.height()), name, plain, start, query);
        const QPixmap badge = styles().icons().partnerBadge.pixmap(20, colors.accentColor, painter->device()->devicePixelRatioF());
        const qreal badgeLeft = rtl ? textLeft - 26 : companyCell.left() + textWidth + 6;
        painter->drawPixmap(QPointF(badgeLeft, companyCell.center().y() - 10), badge);
    } else {
        paintText(painter, companyCell, name, plain, start, query);
    }

    // The flag, with the country's name beside it when wide.
    const QRectF countryCell = cells[country];
    if (m_layout.wide) {
        const qreal flagLeft = rtl ? countryCell.right() - kOrderFlagSize.width() : countryCell.left();
        paintOrderFlag(painter, QRectF(QPointF(flagLeft, countryCell.center().y() - kOrderFlagSize.height() / 2), kOrderFlagSize),
                       order.country);
        const QRectF text = rtl ? countryCell.adjusted(0, 0, -(kOrderFlagSize.width() + 8), 0)
                                : countryCell.adjusted(kOrderFlagSize.width() + 8, 0, 0, 0);
        paintText(painter, text, order.country.value_or(kOrderTileDash), plain, start, query);
    } else {
        paintOrderFlag(painter,
                       QRectF(QPointF(countryCell.center().x() - kOrderFlagSize.width() / 2,
                                      countryCell.center().y() - kOrderFlagSize.height() / 2),
                              kOrderFlagSize),
                       order.country);
    }

    paintText(painter, cells[manager],
              OrderMatrixOrderSearch::managerName(m_layout.managers, order.orderBy).value_or(kOrderTileDash), plain, start,
              query);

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
            QuoteOrderMatrixRowPainting::paintStatusChip(painter, chip, order.status, OrderGeneralStatusColors::of(order.status));
        }
    }
    paintText(painter, cells[quantity], OrderMatrixOrderSearch::quantityText(order.totalQuantity), plain, start);
    paintText(painter, cells[amount], OrderMatrixOrderSearch::amountText(order), AppTextStyle{colors.textColor, 700, 14}, start,
              query.isEmpty() ? query : OrderMatrixOrderSearch::amountQuery(query));
    paintText(painter, cells[date], OrderMatrixOrderSearch::dateText(order), plain, Qt::AlignCenter, query);
    QuoteOrderMatrixRowPainting::paintRowDivider(painter, rect);
    painter->restore();
}

QSize OrderMatrixOrderTileDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *rows = qobject_cast<const OrderMatrixOrdersListModel *>(index.model());
    int height = QuoteOrderMatrixRowPainting::rowHeight;
    if (rows && rows->row(index.row()).kind == OrderMatrixOrdersListModel::Kind::header)
        height = QuoteOrderMatrixRowPainting::captionRowHeight
                 + (rows->row(index.row()).range ? QuoteOrderMatrixRowPainting::dateCaptionHeight : 0);
    return QSize(option.rect.width(), height);
}
