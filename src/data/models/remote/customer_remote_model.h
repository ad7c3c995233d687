#pragma once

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

    [[nodiscard]] static CustomerRemoteModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;

    bool operator==(const CustomerRemoteModel &other) const = default;
};
