#include "quote_matrix_quotes_list_model.h"

#include "widgets/base/plain_label.h"

QVariant QuoteMatrixQuotesListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !isRecord(index.row()))
        return {};
    const QuoteMatrixQuoteRef &quote = row(index.row()).record;
    if (role == Qt::DisplayRole)
        return quote->quoteNo;
    if (role == Qt::ToolTipRole && quote->country)
        return PlainLabel::toolTip(*quote->country);
    return {};
}

#include "widgets/base/plain_label.h"