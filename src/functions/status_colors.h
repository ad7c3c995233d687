#pragma once

#include "data/models/entities/order_status.h"

#include <QColor>
#include <QString>
#include <optional>

class CustomerRemoteModel;
struct LoginProfileLocalModel;

// Colours and captions of order, payment and customer states, and the app's colour-code reader.
class StatusColors final {
public:
    // "#RRGGBB" opaque, "#AARRGGBB" with alpha; unreadable gives opaque black; empty gives absent.
    [[nodiscard]] static std::optional<QColor> hexToColor(const QString &code);

    [[nodiscard]] static QColor getOrderStatusColor(OrderStatus status);
    [[nodiscard]] static QString getOrderStatusTooltip(OrderStatus status);
    [[nodiscard]] static QColor getOrderPaymentStatusColor(OrderPaymentStatus status);
    [[nodiscard]] static QString getOrderPaymentStatusTooltip(OrderPaymentStatus status);

    // Yes when the type in lower case is "customer" (an end customer).
    [[nodiscard]] static bool isQuoteToolCustomer(const std::optional<QString> &type);
    // "Customer" for an end customer, else "Partner" (the analysis and export form).
    [[nodiscard]] static QString getCustomerType(const std::optional<QString> &type);
    // Yes when the type in lower case is "distributor" or "admin".
    [[nodiscard]] static bool isCustomerDistributor(const std::optional<QString> &type);
    // Yes when the type in lower case is "reseller".
    [[nodiscard]] static bool isCustomerReseller(const std::optional<QString> &type);
    // The customer's type, or "Non-Partner" for a partner whose agreement has expired.
    [[nodiscard]] static std::optional<QString> getCustomerTypeText(const CustomerRemoteModel &customer);
    // May the signed-in user (role, user id; absent counts as empty) edit a customer whose account
    // manager is `accountManagerId`?
    [[nodiscard]] static bool canEditQTCustomer(const std::optional<QString> &accountManagerId,
                                                const std::optional<QString> &role,
                                                const std::optional<QString> &userId);
    // The same for the signed-in profile's role and user id (none: nobody signed in).
    [[nodiscard]] static bool canEditQTCustomer(const std::optional<QString> &accountManagerId,
                                                const LoginProfileLocalModel *profile);
};
