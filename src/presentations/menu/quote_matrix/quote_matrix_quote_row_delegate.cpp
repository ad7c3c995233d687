#include "quote_matrix_quote_row_delegate.h"

#include "quote_matrix_quotes_list_model.h"
#include "quote_matrix_texts.h"
#include "quote_order_matrix_row_painting.h"

#include "constants/app_styles.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "functions/quote_matrix/quote_matrix_quote_search.h"
#include "functions/status_colors.h"

#include <QPainter>

namespace {

const QString kQuoteRowDash = QStringLiteral("\u2013");

void quoteRowText(QPainter *painter, const QRectF &cell, const QString &text, const AppTextStyle &style,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, const QString &query = QString())
{
    QuoteOrderMatrixRowPainting::paintText(painter, cell, text, style, align, query);
}

} // namespace

void QuoteMatrixQuoteRowDelegate::setSearchText(const QString &text)
{
    m_searchText = QuoteMatrixQuoteSearch::highlightQuery(text);
}

QuoteMatrixQuoteRowDelegate::Columns QuoteMatrixQuoteRowDelegate::columns(const QRectF &row, const Layout &layout)
{
    using Spec = QuoteOrderMatrixRowPainting::Column;
    const bool money = !layout.presentationMode;
    QList<Spec> specs(columnCount);
    specs[serial] = {60, 0, true};
    specs[company] = {0, layout.wide ? 8.0 : 6.0, true};
    specs[country] = layout.wide ? Spec{0, 5, true} : Spec{80, 0, true};
    specs[manager] = {0, 4, true};
    specs[status] = {0, layout.wide ? 2.0 : 3.0, money && layout.showStatus};
    specs[quantity] = {0, 2, money};
    specs[total] = {0, 3, money};
    specs[date] = {107.5, 0, true};
    const QList<QRectF> cells = QuoteOrderMatrixRowPainting::layoutColumns(row, specs, layout.rightToLeft);
    Columns out{};
    for (int c = 0; c < columnCount; ++c)
        out[c] = cells.at(c);
    return out;
}

void QuoteMatrixQuoteRowDelegate::paintStatusChip(QPainter *painter, const QRectF &cell,
                                                  const std::optional<QString> &status,
                                                  const std::optional<QColor> &colour)
{
    QuoteOrderMatrixRowPainting::paintStatusChip(painter, cell, status, colour);
}

void QuoteMatrixQuoteRowDelegate::paintHeader(QPainter *painter, const QRectF &rect, int rowIndex,
                                              const QAbstractItemModel *model) const
{
    const auto *rows = qobject_cast<const QuoteMatrixQuotesListModel *>(model);
    if (!rows)
        return;
    const AppColors &colors = styles().colors();
    painter->fillRect(rect, colors.backgroundColor);
    const auto &row = rows->row(rowIndex);
    QRectF captions = rect;
    if (row.range) {
        const QRectF line = rect.adjusted(QuoteOrderMatrixRowPainting::rowIndent, 0, -QuoteOrderMatrixRowPainting::rowIndent, 0);
        QuoteOrderMatrixRowPainting::paintDateCaption(painter, QRectF(line.left(), line.top(), line.width(), dateCaptionHeight), *row.range);
        captions.setTop(rect.top() + dateCaptionHeight);
    }
    const Columns cells = columns(captions, m_layout);
    const AppTextStyle style{colors.mutedTextColor, 400, 15};
    quoteRowText(painter, cells[serial], QStringLiteral("#"), style);
    quoteRowText(painter, cells[company], QuoteMatrixTexts::companyName(), style);
    quoteRowText(painter, cells[country], QuoteMatrixTexts::country(), style,
                 m_layout.wide ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    quoteRowText(painter, cells[manager], QStringLiteral("AM"), style);
    quoteRowText(painter, cells[status], QuoteMatrixTexts::status(), style);
    quoteRowText(painter, cells[quantity], QuoteMatrixTexts::quantity(), style);
    quoteRowText(painter, cells[total], QuoteMatrixTexts::price(), style);
    quoteRowText(painter, cells[date], QuoteMatrixTexts::quoteDate(), style);
    painter->setPen(QPen(AppColors::withOpacity(colors.mutedTextColor, 0.75), 0.325));
    painter->drawLine(QLineF(rect.bottomLeft(), rect.bottomRight()));
}

void QuoteMatrixQuoteRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const auto *rows = qobject_cast<const QuoteMatrixQuotesListModel *>(index.model());
    if (!rows)
        return;
    const AppColors &colors = styles().colors();
    const QRectF rect = option.rect;
    const auto &row = rows->row(index.row());
    painter->save();
    if (row.kind == QuoteMatrixQuotesListModel::Kind::header) {
        paintHeader(painter, rect, index.row(), rows);
        painter->restore();
        return;
    }
    const Columns cells = columns(rect, m_layout);
    if (row.kind == QuoteMatrixQuotesListModel::Kind::loader) {
        QList<QRectF> bars(cells.begin(), cells.end());
        QuoteOrderMatrixRowPainting::paintLoaderBars(painter, bars, company);
        painter->restore();
        return;
    }
    if (index.row() == m_hoveredRow && m_menuOpen)
        painter->fillRect(rect, AppColors::withOpacity(colors.mutedTextColor, 0.15));
    const QuoteMatrixQuoteRemoteModel &quote = *row.record;
    const AppTextStyle plain{colors.textColor, 400, 14};
    quoteRowText(painter, cells[serial], QString::number(row.number + 1) + QLatin1Char('.'), plain);
    QRectF companyCell = cells[company];
    const std::optional<QString> type = quote.customer ? quote.customer->type : std::nullopt;
    if (type && !type->isEmpty() && !StatusColors::isQuoteToolCustomer(type)) {
        const QPixmap badge = styles().icons().partnerBadge.pixmap(16, colors.accentColor, painter->device()->devicePixelRatioF());
        const QString name = quote.customer->name.value_or(kQuoteRowDash);
        const qreal textWidth = std::min(companyCell.width() - 22, QFontMetricsF(plain.font()).horizontalAdvance(name) + 2);
        const bool rtl = m_layout.rightToLeft;
        const qreal textLeft = rtl ? companyCell.right() - textWidth : companyCell.left();
        quoteRowText(painter, QRectF(textLeft, companyCell.top(), textWidth, companyCell.height()), name, plain,
                     Qt::AlignLeft | Qt::AlignVCenter, m_searchText);
        const qreal badgeLeft = rtl ? textLeft - 22 : companyCell.left() + textWidth + 6;
        painter->drawPixmap(QPointF(badgeLeft, companyCell.center().y() - 8), badge);
    } else {
        quoteRowText(painter, companyCell, quote.customer && quote.customer->name ? *quote.customer->name : kQuoteRowDash,
                     plain, Qt::AlignLeft | Qt::AlignVCenter, m_searchText);
    }
    quoteRowText(painter, cells[country], quote.country.value_or(kQuoteRowDash), plain,
                 m_layout.wide ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter, m_searchText);
    quoteRowText(painter, cells[manager], quote.am && quote.am->name ? *quote.am->name : kQuoteRowDash, plain,
                 Qt::AlignLeft | Qt::AlignVCenter, m_searchText);
    if (!cells[status].isEmpty())
        paintStatusChip(painter, cells[status], quote.status, QuoteMatrixController::getQuoteStatusColor(quote.status));
    const Qt::Alignment leading = Qt::AlignLeft | Qt::AlignVCenter;
    quoteRowText(painter, cells[quantity], QuoteMatrixQuoteSearch::quantityText(quote.totalQuantity), plain, leading,
                 m_searchText);
    quoteRowText(painter, cells[total], QuoteMatrixQuoteSearch::totalText(quote), AppTextStyle{colors.textColor, 700, 14},
                 leading, m_searchText);
    quoteRowText(painter, cells[date], QuoteMatrixQuoteSearch::dateText(quote), plain, leading, m_searchText);
    painter->setPen(QPen(AppColors::withOpacity(colors.mutedTextColor, 0.75), 0.325));
    painter->drawLine(QLineF(rect.bottomLeft(), rect.bottomRight()));
    painter->restore();
}

QSize QuoteMatrixQuoteRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *rows = qobject_cast<const QuoteMatrixQuotesListModel *>(index.model());
    int height = quoteRowHeight;
    if (rows && rows->row(index.row()).kind == QuoteMatrixQuotesListModel::Kind::header)
        height = captionRowHeight + (rows->row(index.row()).range ? dateCaptionHeight : 0);
    return QSize(option.rect.width(), height);
}
