/*
 * Answers the data roles of a quote's row by giving the shared recordData two getters, the quote
 * number and the country tip.
 */
#include "quote_matrix_quotes_list_model.h"

#include "presentations/menu/quote_matrix/quote_order_matrix_row_painting.h"
#include "widgets/base/plain_label.h"

QVariant QuoteMatrixQuotesListModel::data(const QModelIndex &index, int role) const
{
    return QuoteOrderMatrixRowPainting::recordData(
        *this, index, role, [](const QuoteMatrixQuoteRef &quote) { return QVariant(quote->quoteNo); },
        [](const QuoteMatrixQuoteRef &quote) {
            // Without a country the value is invalid, so no tip appears.
            return quote->country ? QVariant(PlainLabel::toolTip(*quote->country)) : QVariant();
        });
}

#include "widgets/base/plain_label.h"
