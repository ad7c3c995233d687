#pragma once

#include "quote_order_matrix_rows_model.h"

#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

// The rows of the Quotes tab.
class QuoteMatrixQuotesListModel final : public QuoteOrderMatrixRowsModel<QuoteMatrixQuoteRef> {
    Q_OBJECT
public:
    using QuoteOrderMatrixRowsModel::QuoteOrderMatrixRowsModel;

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] int quoteCount() const { return recordCount(); }
};
