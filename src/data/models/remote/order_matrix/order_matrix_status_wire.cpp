#include "order_matrix_status_wire.h"

#include "l10n/text_accessors.h"

namespace {

QString orderStatusWireText(const QJsonValue &value)
{
    return value.isString() ? value.toString().toLower() : QString();
}

} // namespace

OrderStatus OrderMatrixStatusWire::readOrderStatus(const QJsonValue &value)
{
    const QString status = orderStatusWireText(value);
    if (status == QLatin1String("partial"))
        return OrderStatus::partial;
    if (status == QLatin1String("completed"))
        return OrderStatus::completed;
    if (status == QLatin1String("cancel") || status == QLatin1String("cancelled"))
        return OrderStatus::cancelled;
    return OrderStatus::open;
}

OrderPaymentStatus OrderMatrixStatusWire::readPaymentStatus(const QJsonValue &value)
{
    const QString status = orderStatusWireText(value);
    if (status == QLatin1String("partial"))
        return OrderPaymentStatus::partial;
    if (status == QLatin1String("received"))
        return OrderPaymentStatus::received;
    return OrderPaymentStatus::pending;
}

OrderProductStatusEnum OrderMatrixStatusWire::readProductStatus(const QJsonValue &value)
{
    const QString status = orderStatusWireText(value);
    if (status == QLatin1String("partial"))
        return OrderProductStatusEnum::partial;
    if (status == QLatin1String("completed"))
        return OrderProductStatusEnum::completed;
    return OrderProductStatusEnum::open;
}

QString OrderMatrixStatusWire::text(OrderStatus status)
{
    switch (status) {
    case OrderStatus::open: break;
    case OrderStatus::partial: return QStringLiteral("Partial");
    case OrderStatus::completed: return QStringLiteral("Completed");
    case OrderStatus::cancelled: return QStringLiteral("Cancel");
    }
    return QStringLiteral("Open");
}

QString OrderMatrixStatusWire::text(OrderPaymentStatus status)
{
    switch (status) {
    case OrderPaymentStatus::pending: break;
    case OrderPaymentStatus::partial: return QStringLiteral("Partial");
    case OrderPaymentStatus::received: return QStringLiteral("Received");
    }
    return QStringLiteral("Pending");
}

QString OrderMatrixStatusWire::text(OrderProductStatusEnum status)
{
    switch (status) {
    case OrderProductStatusEnum::open: break;
    case OrderProductStatusEnum::partial: return QStringLiteral("Partial");
    case OrderProductStatusEnum::completed: return QStringLiteral("Completed");
    }
    return QStringLiteral("Open");
}

const QStringList &OrderMatrixStatusWire::generalStatuses()
{
    static const QStringList statuses{QStringLiteral("Payment Pending"), QStringLiteral("Payment Partial"),
                                      QStringLiteral("Processing"), QStringLiteral("Shipped")};
    return statuses;
}

QString OrderMatrixStatusWire::generalStatusTitle(const QString &status)
{
    const QStringList &statuses = generalStatuses();
    if (status == statuses.at(0))
        return Tr::constantPaymentPending();
    if (status == statuses.at(1))
        return Tr::constantPaymentPartial();
    if (status == statuses.at(2))
        return Tr::constantProcessing();
    if (status == statuses.at(3))
        return Tr::constantShipped();
    return status;
}
