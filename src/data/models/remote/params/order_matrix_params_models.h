#pragma once

#include "data/models/local/login_profile_local_model.h"
#include "data/models/remote/order_matrix/order_matrix_status_wire.h"
#include "data/models/remote/params/request_fields.h"

#include <QDate>
#include <QStringList>

#include <optional>

// The request records of the order calls. toMap() gives the form fields in the order they are
// sent, leaving out the conditional ones; toJson() the same fields as JSON. The order and
// shipment saves carry the whole record as compact JSON text in "post_data".

namespace OrderMatrixTabEnum {
// The tab keys in tab order: "po", "continent", "country", "company", "product", "am".
[[nodiscard]] const QStringList &values();
} // namespace OrderMatrixTabEnum

enum class OrderMatrixValidateNumberTypeEnum { order, shipment };
enum class OrderMatrixEmailTriggerEnum { paymentReminder, paymentReceived, orderReceived };
enum class OrderMatrixPOExworkEnum { dubai, china, india };
enum class OrderMatrixPOCurrencyEnum { usd, aed, rmb, inr };

namespace OrderMatrixRequestWire {
[[nodiscard]] QString text(OrderMatrixValidateNumberTypeEnum type); // "Order", "Shipment"
[[nodiscard]] QString text(OrderMatrixEmailTriggerEnum type);       // "payment_reminder", ...
[[nodiscard]] QString text(OrderMatrixPOExworkEnum exWork);         // "Dubai", "China", "India"
// The currency's sign from its label ("USD ($)" gives "$"); "$" for a currency without one.
[[nodiscard]] QString _getOrderCurrency(OrderMatrixPOCurrencyEnum currency);
// The labels of the currencies a PO is written in, in menu order.
[[nodiscard]] QString currencyLabel(OrderMatrixPOCurrencyEnum currency);
} // namespace OrderMatrixRequestWire

struct OrderMatrixOrderListParamsModel {
    LoginProfileLocalModel profile;
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
    // "partner_id", "user_id" (role "user" only), "role" ("user" when none), "account_type",
    // "group", "dept", "degnitation" (empty texts for what the profile lacks), then the dates.
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};

struct OrderMatrixTabParamsModel {
    QString type;
    LoginProfileLocalModel profile;
    std::optional<QDate> startDate;
    std::optional<QDate> endDate;
    // "type", "role", "partner_id"; for role "user" "user_id", "dept", "degnitation"; the dates.
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};

// The partners and customers a signed-in user may pick from: the order matrix's and the quote
// tool's customer search send the same request.
struct OrderMatrixGetPartnersAndCustomersParamsModel {
    QString partnerId;
    QString userId;
    QString role;
    QString accountType;
    QString group;
    // Sent trimmed, and only when the text before trimming is not empty.
    QString search;
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};

struct OrderMatrixValidateOrderAndShipmentNumberParamsModel {
    QString partnerId{};
    OrderMatrixValidateNumberTypeEnum type = OrderMatrixValidateNumberTypeEnum::order;
    QString orderNo{};
    std::optional<QString> orderId{};
    std::optional<QString> orderShipmentId{};
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};

struct OrderMatrixSaveOrderProductParamsModel {
    std::optional<QString> orderProductId;
    QString partCode;
    QString orderQty;
    QString unitPrice;
    QString totalPrice;
    OrderProductStatusEnum productStatus = OrderProductStatusEnum::open;
    // The line's JSON object; id first and status last only for a line that exists.
    [[nodiscard]] QString toJsonObject() const;
};

struct OrderMatrixSaveOrderParamsModel {
    std::optional<QString> orderId;
    QStringList deleteProduct;
    QString orderNo;
    QDate orderDate;
    QString orderRemark;
    QString partnerId;
    QString partnerType;
    QString customerId;
    QString customType;
    OrderPaymentStatus paymentStatus = OrderPaymentStatus::pending;
    OrderMatrixPOExworkEnum exWork = OrderMatrixPOExworkEnum::dubai;
    OrderMatrixPOCurrencyEnum currency = OrderMatrixPOCurrencyEnum::usd;
    // Sent in place of the currency's own text: a stored currency the editor cannot name.
    std::optional<QString> currencyText;
    QStringList emailTo;
    QStringList emailCc;
    QString orderBy;
    QString discount;
    QString shippingPrice;
    QString vat;
    QString vatAmount;
    QString group;
    QString grandTotal;
    OrderStatus orderStatus = OrderStatus::open;
    QList<OrderMatrixSaveOrderProductParamsModel> orderProductList;
    // An existing order: "order_id", "delete_product" (may be empty), "post_data"; a new one
    // "post_data" alone.
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
    [[nodiscard]] QString postData() const;
};

struct OrderMatrixSaveShipmentProductParamsModel {
    std::optional<QString> orderShipmentId;
    std::optional<QString> orderShipmentProductId;
    QString orderProductId;
    QString partCode;
    QString orderQty;
    QString shipmentQty;
    QString unitPrice;
    QString totalPrice;
    QStringList serialNo;
    // "serial_no" is "NA" when every serial is "NA" (any case, blanks around) or there is none.
    [[nodiscard]] QString toJsonObject() const;
};

struct OrderMatrixSaveShipmentParamsModel {
    QString orderId;
    std::optional<QString> orderShipmentId;
    QStringList deleteProduct;
    QString orderShipmentNo;
    QDate orderShipmentDate;
    QString orderShipmentRemark;
    QString partnerId;
    QString partnerType;
    QString customerId;
    QString customType;
    QString discount;
    OrderMatrixPOExworkEnum exWork = OrderMatrixPOExworkEnum::dubai;
    OrderMatrixPOCurrencyEnum currency = OrderMatrixPOCurrencyEnum::usd;
    // Sent in place of `currency` when set: a stored currency text that none of the four names.
    std::optional<QString> currencyText;
    QString orderBy;
    QString shipping;
    QString vat;
    QString vatAmount;
    QString grandTotal;
    QString orderCurrency;
    QList<OrderMatrixSaveShipmentProductParamsModel> orderShipmentProductList;
    // "order_id", "order_shipment_id" when set, "delete_product" when not empty, "post_data".
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
    [[nodiscard]] QString postData() const;
};

// The order's id alone: delete, cancel and reopen.
struct OrderMatrixOrderIdParamsModel {
    QString orderId;
    [[nodiscard]] RequestFields toMap() const { return {{QStringLiteral("order_id"), orderId}}; }
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};
struct OrderMatrixDeleteOrderParamsModel : OrderMatrixOrderIdParamsModel {};
struct OrderMatrixCancelOrderParamsModel : OrderMatrixOrderIdParamsModel {};
struct OrderMatrixOpenOrderParamsModel : OrderMatrixOrderIdParamsModel {};

struct OrderMatrixDeleteShipmentParamsModel {
    QString orderShipmentId;
    [[nodiscard]] RequestFields toMap() const { return {{QStringLiteral("order_shipment_id"), orderShipmentId}}; }
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};

struct OrderMatrixEmailTriggerParamsModel {
    QString orderId;
    OrderMatrixEmailTriggerEnum type = OrderMatrixEmailTriggerEnum::paymentReminder;
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};

struct OrderMatrixTogglePaymentStatusParamsModel {
    QString orderId;
    OrderPaymentStatus paymentStatus = OrderPaymentStatus::pending;
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};

struct OrderMatrixUpdateOrderGeneralStatusParamsModel {
    QString orderId;
    QString status;
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
};
