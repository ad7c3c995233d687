/*
 * Holds the Quotes tab's rows as quote references on top of the generic list page model, adding
 * only the data roles and a count.
 */
#pragma once

#include "widgets/shared/list_page/list_page_rows_model.h"

#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

// The rows of the Quotes tab.
class QuoteMatrixQuotesListModel final : public ListPageRowsModel<QuoteMatrixQuoteRef> {
    Q_OBJECT
public:
    using ListPageRowsModel::ListPageRowsModel;

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] int quoteCount() const { return recordCount(); }
};
