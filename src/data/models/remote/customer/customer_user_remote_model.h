#pragma once

#include "data/models/remote/customer/contact_person_fields.h"
#include "data/models/remote/params/ordered_json.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// A contact person ("user") of an end customer.
struct CustomerUserRemoteModel : ContactPersonFields {
    // Set only for a person made in the app and not yet saved; never sent.
    std::optional<QString> tmpId;
    std::optional<QString> id; // "id", else "cust_user_id"
    bool isActive = false;     // "default" == "1"

    // A value of the wrong type fails with ReplyFormatError.
    [[nodiscard]] static CustomerUserRemoteModel fromMap(const QJsonObject &map);
    // "id" (only when set), "fname", "lname", "email", "whatsapp", "mobile", "designation", "default".
    [[nodiscard]] OrderedJsonPairs toMap() const;
    // The JSON text of toMap(), keys in that order: the "users" field of a contact-person save.
    [[nodiscard]] QString toJson() const;
    // A new record with every field of this one.
    [[nodiscard]] CustomerUserRemoteModel copy() const;
    // The same person: equal server ids, or, for a person not yet saved, equal temporary ids.
    [[nodiscard]] bool isSamePerson(const CustomerUserRemoteModel &other) const;
    // First and last name joined by one space, trimmed.
    [[nodiscard]] QString fullName() const;

    bool operator==(const CustomerUserRemoteModel &) const = default;
};
