#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_details_remote_model.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_part_remote_models.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A whole purchase order as its details reply gives it, with its parts. Each fromMap reads one
// JSON object; a required key that is missing, a value of the wrong kind or an unreadable strict
// date fails the whole order with ReplyFormatError. Keys not kept are not looked at.

// One ordered line.
struct OrderMatrixOrderProductRemoteModel {
    std::optional<QString> modelId;
    QString orderProductId;
    QString partCode;
    QString orderQty;   // "0" when missing
    QString pendingQty; // "0" when missing
    QString unitPrice;  // "0" when missing
    OrderProductStatusEnum productStatus = OrderProductStatusEnum::open;
    // Whether the reply gave "order_qty" and "unit_price" at all: a line without either holds
    // no figures, though both read "0".
    bool hasOrderQty = true;
    bool hasUnitPrice = true;
    [[nodiscard]] static OrderMatrixOrderProductRemoteModel fromMap(const QJsonObject &map);
};

// The header of one shipment; its amounts read "0" when missing.
struct OrderMatrixOrderShipmentDetailsRemoteModel {
    QString orderShipmentId;
    QString orderShipmentNo;
    QDate orderShipmentDate;
    std::optional<QString> orderShipmentRemark;
    std::optional<QString> billingAddress;
    std::optional<QString> exWork;
    std::optional<QString> currency;
    std::optional<QString> orderBy;
    QString discount;
    QString shippingPrice;
    QString vat;
    QString vatAmount;
    QString grandTotal;
    std::optional<QString> companyName;
    [[nodiscard]] static OrderMatrixOrderShipmentDetailsRemoteModel fromMap(const QJsonObject &map);
};

// One shipped line.
struct OrderMatrixOrderShipmentProductRemoteModel {
    std::optional<QString> modelId;
    QString orderShipmentProductId;
    QString orderProductId;
    QString partCode;
    QString shipmentQty;
    QString unitPrice;
    QString orderQty;
    // "serial_no" split at "," and ";", each piece trimmed, empty pieces dropped.
    QStringList serialNo;
    [[nodiscard]] static OrderMatrixOrderShipmentProductRemoteModel fromMap(const QJsonObject &map);
    [[nodiscard]] static QStringList splitSerials(const QString &serials);
};

// One shipment of an order.
struct OrderMatrixShipmentRemoteModel {
    std::optional<QString> orderShipmentId;
    OrderMatrixOrderShipmentDetailsRemoteModel orderShipmentDetail;
    QList<OrderMatrixOrderShipmentProductRemoteModel> orderShipmentProductList;
    [[nodiscard]] static OrderMatrixShipmentRemoteModel fromMap(const QJsonObject &map);
};

// The account manager of an order: name, e-mail, WhatsApp and mobile, each a text or none, as a
// quote's account manager.
using OrderMatrixAMRemoteModel = QuoteMatrixQuoteAMRemoteModel;

// The whole order: the top level of the details reply (not wrapped in "data").
struct OrderMatrixOrderRemoteModel {
    OrderMatrixOrderDetailsRef orderDetail;
    QList<OrderMatrixOrderProductRemoteModel> orderProductList;
    QList<OrderMatrixShipmentRemoteModel> orderShipmentList;
    std::optional<OrderMatrixAMRemoteModel> am;
    [[nodiscard]] static OrderMatrixOrderRemoteModel fromMap(const QJsonObject &map);
};
