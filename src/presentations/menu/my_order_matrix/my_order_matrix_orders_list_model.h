#pragma once

#include "data/models/remote/my_order_matrix/my_order_matrix_order_remote_model.h"
#include "widgets/shared/list_page/list_page_rows_model.h"

// The rows of the partner's order list: a head per date group (one for the plain list), the
// orders numbered from 1 in each group, placeholders while loading.
class MyOrderMatrixOrdersListModel final : public ListPageRowsModel<MyOrderMatrixOrderDetailsRef> {
    Q_OBJECT
public:
    using ListPageRowsModel::ListPageRowsModel;

    // The order number of a record row; the status's name as its tooltip.
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
};
