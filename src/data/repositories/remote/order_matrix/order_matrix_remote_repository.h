#pragma once

#include "data/models/remote/customer/customer_remote_model.h"
#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "data/models/remote/order_matrix/order_matrix_other_data_remote_model.h"
#include "data/models/remote/orders_analysis/customer_orders_detail_analysis_model.h"
#include "data/models/remote/orders_analysis/order_other_tab_detail_analysis_model.h"
#include "data/models/remote/params/analysis_params_models.h"
#include "data/models/remote/params/order_matrix_params_models.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QList>

#include <optional>

// The order list: the headers of "order_list" in reply order, and "user_list" (the account
// managers named in it) when the reply holds one.
struct OrderMatrixOrderListReply {
    OrderMatrixOrderList orders;
    std::optional<QJsonArray> userList;
};

// Every back-end call about purchase orders: signed-in multipart posts through the one request
// builder (token header and role fields from the session), a reply whose "status" is "0" (text
// or number) refused with its "message" first. Keeps no state.
//
// Success tests of their own fail with ReplyFormatError, which no layer translates: the list,
// saves, e-mails and status changes need "status" "1" (text or number); delete, cancel, reopen
// and delete shipment need that and HTTP 200; details, number check, aggregate rows and the two
// analyses need HTTP 200. A reply of another shape fails the same way.
class OrderMatrixRemoteRepository final {
public:
    QCoro::Task<OrderMatrixOrderListReply> getOrders(OrderMatrixOrderListParamsModel params) const;
    QCoro::Task<OrderMatrixOrderRemoteModel> getOrderDetails(QString orderId) const;
    QCoro::Task<void> saveOrder(OrderMatrixSaveOrderParamsModel params) const;
    // The reply's "valid": whether the number may be used.
    QCoro::Task<bool> validateOrderOrShipmentNumber(OrderMatrixValidateOrderAndShipmentNumberParamsModel params) const;
    QCoro::Task<void> saveShipment(OrderMatrixSaveShipmentParamsModel params) const;
    QCoro::Task<void> deleteOrder(OrderMatrixDeleteOrderParamsModel params) const;
    QCoro::Task<void> cancelOrder(OrderMatrixCancelOrderParamsModel params) const;
    QCoro::Task<void> openOrder(OrderMatrixOpenOrderParamsModel params) const;
    QCoro::Task<void> deleteShipment(OrderMatrixDeleteShipmentParamsModel params) const;
    QCoro::Task<void> triggerEmail(OrderMatrixEmailTriggerParamsModel params) const;
    QCoro::Task<void> updatePaymentStatus(OrderMatrixTogglePaymentStatusParamsModel params) const;
    QCoro::Task<void> updateOrderGeneralStatus(OrderMatrixUpdateOrderGeneralStatusParamsModel params) const;
    // Every "partner_list" entry, then every "customer_list" entry, each in reply order.
    QCoro::Task<QList<CustomerRemoteModel>>
    getPartnersAndCustomers(OrderMatrixGetPartnersAndCustomersParamsModel params) const;
    // The aggregate rows of "data", in reply order.
    QCoro::Task<QList<OrderMatrixOtherDataRemoteModel>> getOtherTabData(OrderMatrixTabParamsModel params) const;
    // The two order analyses, through the analysis calls.
    QCoro::Task<OrderOtherTabDetailAnalysisModel>
    getOrderOtherTabDetailAnalysis(OrderOtherTabAnalysisParamsModel params) const;
    QCoro::Task<CustomerOrdersDetailAnalysisModel> getCustomerOrdersAnalysis(CustomerAnalysisParamsModel params) const;
};
