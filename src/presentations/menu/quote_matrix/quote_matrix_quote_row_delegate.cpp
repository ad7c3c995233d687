#include "quote_matrix_quote_row_delegate.h"

#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "quote_matrix_quotes_list_model.h"
#include "quote_matrix_texts.h"
#include "widgets/shared/list_page/list_page_row_painting.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "functions/quote_matrix/quote_matrix_quote_search.h"
#include "functions/status_colors.h"
#include "widgets/base/highlighted_text_painter.h"

#include <QPainter>

namespace {

const QString kQuoteRowDash = QStringLiteral("\u2013");

} // namespace

void QuoteMatrixQuoteRowDelegate::setSearchText(const QString &text)
{
    m_searchText = QuoteMatrixQuoteSearch::highlightQuery(text);
}

QuoteMatrixQuoteRowDelegate::Columns QuoteMatrixQuoteRowDelegate::columns(const QRectF &row, const Layout &layout)
{
    using Spec = ListPageRowPainting::Column;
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
    const QList<QRectF> cells = ListPageRowPainting::layoutColumns(row, specs, layout.rightToLeft);
    Columns out{};
    for (int c = 0; c < columnCount; ++c)
        out[c] = cells.at(c);
    return out;
}

QList<QRectF> QuoteMatrixQuoteRowDelegate::cellsOf(const QRectF &row) const
{
    const Columns cells = columns(row, m_layout);
    return QList<QRectF>(cells.begin(), cells.end());
}

QList<ListPageRowDelegate::Caption> QuoteMatrixQuoteRowDelegate::captions() const
{
    const Qt::Alignment leading = Qt::AlignLeft | Qt::AlignVCenter;
    return {{QStringLiteral("#"), leading},
            {Tr::constantCompanyName(), leading},
            {Tr::constantCountry(), m_layout.wide ? leading : Qt::AlignCenter},
            {QStringLiteral("AM"), leading},
            {Tr::constantStatus(), leading},
            {Tr::constantQuantity(), leading},
            {Tr::constantPrice(), leading},
            {Tr::constantQuoteDate(), leading}};
}

void QuoteMatrixQuoteRowDelegate::paintRecord(QPainter *painter, const QList<QRectF> &cells, int rowIndex,
                                              const ListPageRows &rows) const
{
    const auto *quotes = dynamic_cast<const QuoteMatrixQuotesListModel *>(&rows);
    if (!quotes || !quotes->row(rowIndex).record)
        return;
    const auto &row = quotes->row(rowIndex);
    const AppColors &colors = styles().colors();
    const QuoteMatrixQuoteRemoteModel &quote = *row.record;
    const AppTextStyle plain{colors.textColor, 400, 14};
    const Qt::Alignment leading = Qt::AlignLeft | Qt::AlignVCenter;
    paintHighlightedText(painter, cells[serial], CaptionWordOrder::rowNumber(row.number + 1), QString(), plain, leading,
                         HighlightedTextDirection::painter);
    QRectF companyCell = cells[company];
    const std::optional<QString> type = quote.customer ? quote.customer->type : std::nullopt;
    if (type && !type->isEmpty() && !StatusColors::isQuoteToolCustomer(type)) {
        const QPixmap badge =
            styles().icons().partnerBadge.pixmap(16, colors.accentColor, painter->device()->devicePixelRatioF());
        const QString name = quote.customer->name.value_or(kQuoteRowDash);
        const qreal textWidth =
            std::min(companyCell.width() - 22, QFontMetricsF(plain.font()).horizontalAdvance(name) + 2);
        const bool rtl = m_layout.rightToLeft;
        const qreal textLeft = rtl ? companyCell.right() - textWidth : companyCell.left();
        paintHighlightedText(painter, QRectF(textLeft, companyCell.top(), textWidth, companyCell.height()), name,
                             m_searchText, plain, leading, HighlightedTextDirection::painter);
        const qreal badgeLeft = rtl ? textLeft - 22 : companyCell.left() + textWidth + 6;
        painter->drawPixmap(QPointF(badgeLeft, companyCell.center().y() - 8), badge);
    } else {
        paintHighlightedText(painter, companyCell,
                             quote.customer && quote.customer->name ? *quote.customer->name : kQuoteRowDash,
                             m_searchText, plain, leading, HighlightedTextDirection::painter);
    }
    ListPageRowPainting::paintCountryCell(painter, cells[country], quote.country, m_searchText, plain, m_layout.wide,
                                          m_layout.rightToLeft);
    paintHighlightedText(painter, cells[manager], quote.am && quote.am->name ? *quote.am->name : kQuoteRowDash,
                         m_searchText, plain, leading, HighlightedTextDirection::painter);
    if (!cells[status].isEmpty())
        ListPageRowPainting::paintStatusChip(painter, cells[status], quote.status,
                                             QuoteMatrixController::getQuoteStatusColor(quote.status));
    paintHighlightedText(painter, cells[quantity], QuoteMatrixQuoteSearch::quantityText(quote.totalQuantity),
                         m_searchText, plain, leading, HighlightedTextDirection::painter);
    paintHighlightedText(painter, cells[total], QuoteMatrixQuoteSearch::totalText(quote), m_searchText,
                         AppTextStyle{colors.textColor, 700, AppTypeScale::body}, leading,
                         HighlightedTextDirection::painter);
    paintHighlightedText(painter, cells[date], QuoteMatrixQuoteSearch::dateText(quote), m_searchText, plain, leading,
                         HighlightedTextDirection::painter);
}

QString QuoteMatrixQuoteRowDelegate::recordToolTip(const QList<QRectF> &cells, int rowIndex, const ListPageRows &rows,
                                                   const QPointF &pos) const
{
    const auto *quotes = dynamic_cast<const QuoteMatrixQuotesListModel *>(&rows);
    if (!quotes || !quotes->row(rowIndex).record || cells.size() <= country)
        return {};
    const AppTextStyle plain{styles().colors().textColor, 400, 14};
    return ListPageRowPainting::countryCellToolTip(cells[country], quotes->row(rowIndex).record->country, plain,
                                                   m_layout.wide, m_layout.rightToLeft, pos);
}
