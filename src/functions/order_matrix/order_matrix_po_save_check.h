#pragma once

#include "data/models/entities/order_status.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "data/models/remote/settings/change_group_partner_remote_model.h"
#include "functions/order_matrix/order_matrix_po_save_rules.h"
#include "functions/order_matrix/order_matrix_document_save_rules.h"

#include <QDate>

#include <optional>

// What the PO form holds when its save button is pressed, the totals block's fields among it.
struct OrderMatrixPOFormValues : OrderMatrixTotalsFields {
    std::optional<QString> orderId;
    QStringList deletedProducts;
    QString orderNo;
    std::optional<QDate> orderDate;
    QString remarks;
    std::optional<CustomerRemoteModel> customer;
    std::optional<ChangeGroupPartnerRemoteModel> partner;
    OrderPaymentStatus payment = OrderPaymentStatus::pending;
    QString emailTo;
    QString emailCc;
    OrderMatrixPOExworkEnum exworks = OrderMatrixPOExworkEnum::dubai;
    OrderMatrixPOCurrencyEnum currency = OrderMatrixPOCurrencyEnum::usd;
    // A stored currency the four tabs do not name ("EUR"), while the user keeps it: sent as stored.
    std::optional<QString> currencyText;
    std::optional<QString> amId;
    QString group;
    std::optional<OrderStatus> orderStatus;
    OrderMatrixPOLines lines;
};

// The first gap of the save checks, in their fixed order.
enum class OrderMatrixPOSaveField {
    orderNo,
    orderDate,
    am,
    partner,
    customer,
    lines,
    emailTo,
    emailCc,
    discount,
    grandTotal
};

struct OrderMatrixPOSaveGap {
    OrderMatrixPOSaveField field = OrderMatrixPOSaveField::orderNo;
    std::optional<OrderMatrixPOLineGap> line; // for lines
    QString invalidEmail;                     // for emailTo and emailCc
};

using OrderMatrixPOSaveCheck = OrderMatrixDocumentSaveCheck<OrderMatrixPOSaveGap, OrderMatrixSaveOrderParamsModel>;

// Checks the form in the save's order and builds the save request. The totals sent are
// computed again from the lines sent, never taken from the totals block's last tick.
class OrderMatrixPOSaveChecker final {
public:
    [[nodiscard]] static OrderMatrixPOSaveCheck check(const OrderMatrixPOFormValues &form);
    [[nodiscard]] static OrderMatrixValidateOrderAndShipmentNumberParamsModel
    numberCheck(const OrderMatrixPOFormValues &form);
};
