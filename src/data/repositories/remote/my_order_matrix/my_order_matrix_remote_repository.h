#pragma once

#include "data/models/remote/my_order_matrix/my_order_matrix_order_remote_model.h"

#include <QCoroTask>
#include <QList>

// The partner's two order calls, in the name of the signed-in user (role fields and token from
// the session). Keeps nothing between calls; a reply of another shape fails the whole call.
class MyOrderMatrixRemoteRepository final {
public:
    // The partner's orders in the order of "order_list".
    [[nodiscard]] QCoro::Task<QList<MyOrderMatrixOrderDetailsRemoteModel>>
    getOrders(MyOrderMatrixOrderListParamsModel params) const;
    // One order with its lines and shipments.
    [[nodiscard]] QCoro::Task<MyOrderMatrixOrderRemoteModel> getOrderDetails(QString orderId) const;
};
