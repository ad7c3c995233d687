#pragma once

#include "data/models/remote/crm/crm_label_remote_model.h"
#include "data/models/remote/customer/contact_person_fields.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <optional>

// The account manager of a customer's details.
struct CrmLeadAmDetailRemoteModel {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> whatsapp;

    bool operator==(const CrmLeadAmDetailRemoteModel &) const = default;
    [[nodiscard]] static CrmLeadAmDetailRemoteModel fromMap(const QJsonObject &map);
};

// One contact person of a customer's details.
struct CrmLeadUserDetailRemoteModel : ContactPersonFields {
    bool isDefault = false; // "default"

    bool operator==(const CrmLeadUserDetailRemoteModel &) const = default;
    // "id" (else "cust_user_id") must be a text, null or missing; it is not kept.
    [[nodiscard]] static CrmLeadUserDetailRemoteModel fromMap(const QJsonObject &map);
};

// One customer's details: the details reply's "response", which holds "customer", "am" and
// "cus_user_list". Unlike the list row, its flags accept only texts (and JSON true for the lock).
struct CrmLeadDetailRemoteModel {
    QString customerId;
    std::optional<QString> value;
    std::optional<QString> type;
    std::optional<QString> country;
    std::optional<QString> email;
    std::optional<QString> currency;
    std::optional<QString> customerName; // "text"
    std::optional<QString> personName;   // "contact_person"
    std::optional<QString> whatsapp;
    std::optional<QString> email2;
    std::optional<QString> countryIso2;
    std::optional<QString> amName;
    std::optional<QDateTime> expiredDate;
    bool expired = false;
    std::optional<QString> customerCode;
    std::optional<QString> partnerId;
    std::optional<QString> partnerRole;
    bool unsubscribe = false;
    std::optional<QDateTime> unsubscribeDate;
    std::optional<QString> unsubscribeReason;
    std::optional<QString> office;
    std::optional<QString> website;
    std::optional<QString> state;
    std::optional<QString> city;
    std::optional<QString> trn;
    std::optional<QString> billingAddress;
    std::optional<QString> shippingAddress;
    std::optional<QString> remark;
    std::optional<QString> open;
    std::optional<QString> fromPriceList;
    std::optional<QDateTime> addedDate;
    bool status = false;
    std::optional<CrmLeadAmDetailRemoteModel> am;
    std::optional<QString> lockedBy;
    std::optional<QDateTime> lockedDate;
    std::optional<QDateTime> releaseDate;
    std::optional<QDateTime> unlockDate;
    QStringList tags;
    QList<CrmLabelRemoteModel> labels;
    bool isLocked = false;
    std::optional<QDateTime> lastOrderDate;
    std::optional<QDateTime> lastQuoteDate;
    std::optional<QDateTime> lastInteractedDate;
    std::optional<QString> lastStatus;
    std::optional<QString> customerStatus; // "cus_status"
    QList<CrmLeadUserDetailRemoteModel> users;

    bool operator==(const CrmLeadDetailRemoteModel &) const = default;

    // "customer" must be an object and its "id" a text; fails with ReplyFormatError.
    [[nodiscard]] static CrmLeadDetailRemoteModel fromMap(const QJsonObject &response);
    // "CrmLeadDetailRemoteModel(customerId: …, value: …, …)": every field in order, none as "null".
    [[nodiscard]] QString toString() const;
};
