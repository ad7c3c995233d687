#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// A customer or partner as the customer searches list it. Built only by fromMap, by
// fromExistingAccountMap or field by field; nothing changes it afterwards.
class CustomerRemoteModel final {
public:
    std::optional<QString> id;
    std::optional<QString> value; // carried with the record, never shown
    // "customer" for an end customer; any other value ("distributor", "reseller", "admin") is a partner.
    std::optional<QString> type;
    std::optional<QString> country;
    std::optional<QString> email; // "email1", else "email"
    std::optional<QString> currency;
    std::optional<QString> companyName; // "text"
    std::optional<QString> contactPerson;
    std::optional<QString> whatsapp;
    std::optional<QString> email2;
    std::optional<QString> countryIso2;
    std::optional<QString> am; // account manager's user id, kept only when it is text
    std::optional<QString> amName;
    std::optional<QDateTime> expiryDate; // read leniently: a text that is no date gives none
    bool expired = false;                // "expired" as text is "1"
    std::optional<QString> cusStatus;    // only when text
    bool isLocked = false;               // "isLocked" when present, else "is_locked"; "1"
    std::optional<QDateTime> lockDate;
    std::optional<QDateTime> lockReleaseDate;
    std::optional<QString> lockedBy; // only when text

    // One search entry. An entry without an e-mail or with a mistyped text fails with ReplyFormatError.
    [[nodiscard]] static CustomerRemoteModel fromMap(const QJsonObject &map);
    // The account object of an e-mail or bulk check ("customer_id", "company_name", "name" and
    // "lname" ...). A mistyped value fails with ReplyFormatError; the callers then report no account.
    [[nodiscard]] static CustomerRemoteModel fromExistingAccountMap(const QJsonObject &map);

    // Field by field, so that a selection set twice to the same customer notifies once.
    bool operator==(const CustomerRemoteModel &other) const = default;
};
