#pragma once

#include "data/models/entities/order_status.h"
#include "data/models/remote/order_matrix/order_matrix_status_wire.h"
#include "data/models/remote/params/request_fields.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The partner's own orders as the back-end lists them, read-only. Every value on the wire is a
// JSON text: a required key must be a text, an optional one absent, null or a text; anything else
// fails the whole reply with ReplyFormatError. Keys read only to test their type are not kept.

// Request of the partner's order list.
struct MyOrderMatrixOrderListParamsModel {
    QString partnerId;

    // { "partner_id": partnerId }
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const;
};

// One order as listed, and the header of one order's details.
struct MyOrderMatrixOrderDetailsRemoteModel {
    QString orderId;
    QString orderNo;
    std::optional<QString> orderRemark;
    QString customType;
    std::optional<QString> emailTo;
    std::optional<QString> emailCc;
    std::optional<QString> billingAddress;
    QString currency;
    QString orderBy; // id of the account manager who placed the order
    std::optional<QString> discountTitle;
    std::optional<QString> discount;
    std::optional<QString> shippingPrice;
    QString vat = QStringLiteral("0");
    std::optional<QString> vatAmount;
    QString grandTotal;
    OrderStatus orderStatus = OrderStatus::open;
    QDateTime createdAt; // as read: local without a zone designator, else with its zone
    std::optional<QString> companyName;
    std::optional<QString> country;

    [[nodiscard]] static MyOrderMatrixOrderDetailsRemoteModel fromMap(const QJsonObject &map);
};

// A listed order as the list and its rows share it.
using MyOrderMatrixOrderDetailsRef = std::shared_ptr<const MyOrderMatrixOrderDetailsRemoteModel>;

// An ordered line.
struct MyOrderMatrixOrderProductRemoteModel {
    QString partCode;
    QString orderQty = QStringLiteral("0");
    QString shipmentQty = QStringLiteral("0");
    QString unitPrice = QStringLiteral("0");
    QString totalPrice = QStringLiteral("0");
    OrderProductStatusEnum productStatus = OrderProductStatusEnum::open;

    [[nodiscard]] static MyOrderMatrixOrderProductRemoteModel fromMap(const QJsonObject &map);
};

// A shipment's header.
struct MyOrderMatrixOrderShipmentDetailsRemoteModel {
    QString orderShipmentNo;
    QDateTime orderShipmentDate;
    std::optional<QString> orderShipmentRemark;
    std::optional<QString> billingAddress;
    QString discount = QStringLiteral("0");
    QString shippingPrice = QStringLiteral("0");
    QString vat = QStringLiteral("0");
    QString vatAmount = QStringLiteral("0");
    QString grandTotal = QStringLiteral("0");

    [[nodiscard]] static MyOrderMatrixOrderShipmentDetailsRemoteModel fromMap(const QJsonObject &map);
};

// A shipped line.
struct MyOrderMatrixOrderShipmentProductRemoteModel {
    QString partCode;
    QString shipmentQty = QStringLiteral("0");
    QString unitPrice = QStringLiteral("0");
    QString totalPrice = QStringLiteral("0");
    // "serial_no" with ";" read as ",", split at ",", pieces trimmed, empty pieces dropped.
    QStringList serialNumbers;

    [[nodiscard]] static MyOrderMatrixOrderShipmentProductRemoteModel fromMap(const QJsonObject &map);
};

// A shipment with its lines, in reply order.
struct MyOrderMatrixShipmentRemoteModel {
    MyOrderMatrixOrderShipmentDetailsRemoteModel orderShipmentDetail;
    QList<MyOrderMatrixOrderShipmentProductRemoteModel> orderShipmentProductList;

    [[nodiscard]] static MyOrderMatrixShipmentRemoteModel fromMap(const QJsonObject &map);
};

// One order's details: the whole reply.
struct MyOrderMatrixOrderRemoteModel {
    MyOrderMatrixOrderDetailsRemoteModel orderDetail;
    QList<MyOrderMatrixOrderProductRemoteModel> orderProductList;
    QList<MyOrderMatrixShipmentRemoteModel> orderShipmentList;

    [[nodiscard]] static MyOrderMatrixOrderRemoteModel fromMap(const QJsonObject &map);
};
