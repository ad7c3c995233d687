#pragma once

#include "data/models/remote/order_matrix/order_matrix_status_wire.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The header of a purchase order: one entry of the order list, or the "order_detail" of an
// order's details. Amounts and quantities stay the back-end's texts. Made once per reply and
// then shared by reference (OrderMatrixOrderDetailsRef) between the cached lists, the rows and
// the analysis panels; only `status`, `paymentStatus` and `orderStatus` change afterwards, in place.
struct OrderMatrixOrderDetailsRemoteModel {
    QString orderId;
    QString orderNo;
    std::optional<QDateTime> orderDate; // an unreadable text gives none
    std::optional<QString> orderRemark;
    OrderPaymentStatus paymentStatus = OrderPaymentStatus::pending;
    QString partnerId;
    QString partnerType;
    QString customerId;
    QString customType;
    std::optional<QString> emailTo;
    std::optional<QString> emailCc;
    std::optional<QString> billingAddress;
    QString exWork;
    QString currency;
    QString orderBy; // the account manager's id
    std::optional<QString> discountTitle;
    std::optional<QString> discount;
    std::optional<QString> shippingPrice;
    QString vat;
    std::optional<QString> vatAmount;
    QString grandTotal;
    QString totalQuantity;
    // The general status: kept untrimmed when a text with something besides blanks, else none.
    std::optional<QString> status;
    OrderStatus orderStatus = OrderStatus::open;
    QDateTime createdAt;
    std::optional<QString> companyName;
    std::optional<QString> country;

    // A required text that is missing or of another kind, a kept text of another kind or an
    // unreadable "created_at" fails with ReplyFormatError. Keys not kept are not looked at.
    [[nodiscard]] static OrderMatrixOrderDetailsRemoteModel fromMap(const QJsonObject &map);
    // The date an order is grouped by: its order date, else its creation date.
    [[nodiscard]] QDateTime recordDate() const { return orderDate.value_or(createdAt); }
};

using OrderMatrixOrderDetailsRef = std::shared_ptr<OrderMatrixOrderDetailsRemoteModel>;
using OrderMatrixOrderList = QList<OrderMatrixOrderDetailsRef>;

namespace OrderMatrixDates {
// A date-time read strictly: the key must hold a readable ISO-8601 text.
[[nodiscard]] QDateTime requiredDateTime(const QJsonObject &map, const QString &key, const char *record);
} // namespace OrderMatrixDates
