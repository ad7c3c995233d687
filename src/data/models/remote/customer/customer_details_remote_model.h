#pragma once

#include "data/models/remote/customer/customer_user_remote_model.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>

#include <optional>

// The full record of one end customer with its contact persons.
struct CustomerDetailsRemoteModel {
    std::optional<QString> customerId;
    std::optional<QString> partnerId;
    std::optional<QString> partnerRole;
    std::optional<QString> companyName;
    std::optional<QString> email;
    std::optional<QString> email2;
    std::optional<QString> unsubscribe;
    std::optional<QDateTime> unsubscribeDate;
    std::optional<QString> unsubscribeReason;
    std::optional<QString> countryCode;
    std::optional<QString> office;
    std::optional<QString> website;
    std::optional<QString> country;
    std::optional<QString> state;
    std::optional<QString> city;
    std::optional<QString> currency;
    std::optional<QString> trn;
    std::optional<QString> billingAddress;
    std::optional<QString> shippingAddress;
    std::optional<QString> type;
    std::optional<QDateTime> addedDate;
    std::optional<QString> status;
    // "cus_user_list", beside "customer_info"; empty when the reply has none.
    QList<CustomerUserRemoteModel> cusUserList;

    // The whole details reply. A mistyped value fails with ReplyFormatError; a date that
    // is not ISO-8601 leaves that date none.
    [[nodiscard]] static CustomerDetailsRemoteModel fromMap(const QJsonObject &reply);

    bool operator==(const CustomerDetailsRemoteModel &) const = default;
};
