/*
 * Turns quotes into painted list rows: cells are cut from the row rectangle, filled with the
 * quote's texts and marked with the search. The column geometry comes from one static function fed
 * with the current layout, so the painted cells and the page's actions button agree on where a
 * column lies. Painting and tool tips also build their row texts with the same helper, so a tip is
 * judged against what the cell shows. The layout and the search text are the state kept between
 * paints, and both are set by the page.
 */
#include "quote_matrix_quote_row_delegate.h"

#include "quote_order_matrix_row_painting.h"

#include "l10n/text_accessors.h"
#include "quote_matrix_quotes_list_model.h"
#include "quote_matrix_style.h"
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

// What a quote's row shows of its customer, its account manager and its country.
QuoteOrderMatrixRowPainting::RowTexts quoteRowTexts(const QuoteMatrixQuoteRemoteModel &quote)
{
    // A quote without a customer and a customer without a type both end as an empty optional, so
    // the partner test below needs no second customer check.
    const std::optional<QString> type = quote.customer ? quote.customer->type : std::nullopt;
    QuoteOrderMatrixRowPainting::RowTexts texts;
    texts.company = quote.customer && quote.customer->name ? *quote.customer->name : kQuoteRowDash;
    // The badge needs a non-empty type that is not a quote-tool customer's; an unknown type
    // therefore gets no badge.
    texts.partner = type && !type->isEmpty() && !StatusColors::isQuoteToolCustomer(type);
    texts.badgeSize = QuoteMatrixStyle::defaults().partnerBadge;
    texts.manager = quote.am && quote.am->name ? *quote.am->name : kQuoteRowDash;
    // Handed over as the optional it is, without the dash that stands in for a missing company or
    // manager.
    texts.country = quote.country;
    return texts;
}

} // namespace

void QuoteMatrixQuoteRowDelegate::setSearchText(const QString &text)
{
    // Only stores the converted query; the rows show it at their next paint.
    m_searchText = QuoteMatrixQuoteSearch::highlightQuery(text);
}

QuoteMatrixQuoteRowDelegate::Columns QuoteMatrixQuoteRowDelegate::columns(const QRectF &row, const Layout &layout)
{
    // Wide rows use 8.0 and 2.0 as the first two sizes, narrow ones 6.0 and 3.0. Being static, the
    // function lets the page compute the same cells for a row without painting it.
    return QuoteOrderMatrixRowPainting::columns(row,
                                                {layout.wide ? 8.0 : 6.0, layout.wide ? 2.0 : 3.0, layout.showStatus},
                                                layout.wide, layout.presentationMode, layout.rightToLeft);
}

QList<QRectF> QuoteMatrixQuoteRowDelegate::cellsOf(const QRectF &row) const
{
    // The list's order has to match the Column enum, because paintRecord picks its cells by enum
    // value.
    return QuoteOrderMatrixRowPainting::cellList(columns(row, layout()));
}

QList<ListPageRowDelegate::Caption> QuoteMatrixQuoteRowDelegate::captions() const
{
    const Qt::Alignment leading = Qt::AlignLeft | Qt::AlignVCenter;
    return QuoteOrderMatrixRowPainting::captionsAs<Caption>(layout().wide, leading, Tr::constantQuoteDate(), leading);
}

void QuoteMatrixQuoteRowDelegate::paintRecord(QPainter *painter, const QList<QRectF> &cells, int rowIndex,
                                              const ListPageRows &rows) const
{
    // Null when the row has no quote to paint, and then nothing is drawn.
    const auto *found = QuoteOrderMatrixRowPainting::recordRow<QuoteMatrixQuotesListModel>(rows, rowIndex);
    if (!found)
        return;
    const auto &row = *found;
    const AppColors &colors = styles().colors();
    const QuoteMatrixQuoteRemoteModel &quote = *row.record;
    const AppTextStyle plain = QuoteOrderMatrixRowPainting::plainText();
    const Qt::Alignment leading = Qt::AlignLeft | Qt::AlignVCenter;
    QuoteOrderMatrixRowPainting::paintLeadingCells(painter, cells, row.number, quoteRowTexts(quote), m_searchText,
                                                   plain, leading, layout().wide, layout().rightToLeft);
    // A hidden status column has an empty rectangle, so users without the status chips get no chip
    // drawn here.
    if (!cells[status].isEmpty())
        ListPageRowPainting::paintStatusChip(painter, cells[status], quote.status,
                                             QuoteMatrixController::getQuoteStatusColor(quote.status));
    // The remaining texts come from QuoteMatrixQuoteSearch, which also makes the highlight query,
    // so format changes belong there rather than here.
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
    return QuoteOrderMatrixRowPainting::recordToolTip<QuoteMatrixQuotesListModel>(
        cells, rowIndex, rows, layout().wide, layout().rightToLeft, pos, &quoteRowTexts);
}
