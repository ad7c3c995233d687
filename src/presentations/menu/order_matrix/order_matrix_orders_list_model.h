#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_details_remote_model.h"
#include "presentations/menu/quote_matrix/quote_order_matrix_rows_model.h"

// The rows of the Orders tab.
class OrderMatrixOrdersListModel final : public QuoteOrderMatrixRowsModel<OrderMatrixOrderDetailsRef> {
    Q_OBJECT
public:
    using QuoteOrderMatrixRowsModel::QuoteOrderMatrixRowsModel;

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
};
