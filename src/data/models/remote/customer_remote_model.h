#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// A customer or partner as the customer searches return it.
class CustomerRemoteModel final {
public:
    std::optional<QString> id;
    // "customer" for an end customer; "distributor", "reseller", "admin" for partners.
    std::optional<QString> type;
    std::optional<QString> companyName;   // "text"
    std::optional<QString> email;         // "email1", else "email"
    std::optional<QString> email2;        // "email2"
    std::optional<QString> contactPerson; // "contact_person"
    std::optional<QString> whatsapp;      // "whatsapp"
    std::optional<QString> country;
    std::optional<QString> am;            // account manager's id, kept only when it is text
    std::optional<QString> amName;        // "am_name"
    bool expired = false;                 // "expired" == "1"
    std::optional<QString> value;         // "value"
    std::optional<QString> currency;      // code or symbol
    std::optional<QString> countryIso2;   // "country_iso2"
    std::optional<QDateTime> expiryDate;  // "expiry_date", read leniently
    std::optional<QString> cusStatus;     // "cus_status", only when text
    bool isLocked = false;                // "isLocked" when present, else "is_locked"; == "1"
    std::optional<QDateTime> lockDate;    // "lock_date", read leniently
    std::optional<QDateTime> lockReleaseDate; // "lock_release_date", read leniently
    std::optional<QString> lockedBy;      // "locked_by", only when text

    [[nodiscard]] static CustomerRemoteModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;

    bool operator==(const CustomerRemoteModel &other) const = default;
};
