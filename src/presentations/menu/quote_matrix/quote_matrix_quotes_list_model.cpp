#include "quote_matrix_quotes_list_model.h"

QVariant QuoteMatrixQuotesListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !isRecord(index.row()))
        return {};
    const QuoteMatrixQuoteRef &quote = row(index.row()).record;
    if (role == Qt::DisplayRole)
        return quote->quoteNo;
    if (role == Qt::ToolTipRole && quote->country)
        return *quote->country;
    return {};
}
