#pragma once

#include "data/models/entities/order_status.h"

#include <QJsonValue>
#include <QString>
#include <QStringList>

// Status of one ordered line.
enum class OrderProductStatusEnum { open, partial, completed };

// How the back-end names the order, payment and line statuses. Reading lower-cases the text;
// anything unknown, missing or null reads as the first value. An order reads as cancelled from
// "cancel" and from "cancelled", in any letter case.
namespace OrderMatrixStatusWire {

[[nodiscard]] OrderStatus readOrderStatus(const QJsonValue &value);
[[nodiscard]] OrderPaymentStatus readPaymentStatus(const QJsonValue &value);
[[nodiscard]] OrderProductStatusEnum readProductStatus(const QJsonValue &value);

// "Open", "Partial", "Completed", "Cancel".
[[nodiscard]] QString text(OrderStatus status);
// "Pending", "Partial", "Received".
[[nodiscard]] QString text(OrderPaymentStatus status);
// "Open", "Partial", "Completed".
[[nodiscard]] QString text(OrderProductStatusEnum status);

// The general statuses offered for an order, in menu order: "Payment Pending",
// "Payment Partial", "Processing", "Shipped". The field itself is free text.
[[nodiscard]] const QStringList &generalStatuses();
// How a general status reads in the interface's language; a text that is none of the four as it is.
[[nodiscard]] QString generalStatusTitle(const QString &status);

} // namespace OrderMatrixStatusWire
