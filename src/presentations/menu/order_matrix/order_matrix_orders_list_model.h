/*
 * Gives the shared list rows a concrete order type, adding only how an order answers a data role.
 */
#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_details_remote_model.h"
#include "widgets/shared/list_page/list_page_rows_model.h"

// The rows of the Orders tab.
class OrderMatrixOrdersListModel final : public ListPageRowsModel<OrderMatrixOrderDetailsRef> {
    Q_OBJECT
public:
    using ListPageRowsModel::ListPageRowsModel;

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
};
