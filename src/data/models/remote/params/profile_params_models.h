#pragma once

#include "data/models/remote/params/request_fields.h"

#include <QString>
#include <QStringList>

#include <optional>

// The request records of the profile section's calls. toMap() gives each record's own form
// fields in the order they are sent; the role fields follow them (SignedInRequest). toJson() is
// the JSON text of the same fields.

// A team member switched on (1) or off (0).
struct UpdateUserStatusParamsModel {
    QString userId;
    QString partnerId;
    int status = 0;
    // "user_id", "partner_id", "status" ("1" or "0").
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
    bool operator==(const UpdateUserStatusParamsModel &) const = default;
};

struct GetUserAccessLevelParamsModel {
    QString role;
    QString partnerId;
    QString userId;
    // "role", "partner_id", "user_id".
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
    bool operator==(const GetUserAccessLevelParamsModel &) const = default;
};

// The passwords are held as typed and leave only as their digests (hashPassword).
struct ProfileChangePasswordParamsModel {
    QString partnerId;
    QString role;
    QString oldPassword;
    QString newPassword;
    // "partner_id", "role", "old_password", "new_password".
    [[nodiscard]] RequestFields toMap() const;
    bool operator==(const ProfileChangePasswordParamsModel &) const = default;
};

// The signed-in person's own details (My Profile).
struct ProfileUpdateProfileSettingsParamsModel {
    QString role{};
    QString userId{};
    QString partnerId{};
    QString fname{};
    QString lname{};
    QString email{};
    QString waNumber{};  // phone code, a space and the number; or empty
    QString mobNumber{}; // same form
    QString tel{};       // same form
    QString dept{};
    QString degnitation{};
    QString brief{};
    QString facebook{};
    QString twitter{};
    QString linkedin{};
    QString skype{};
    // "role", ["user_id"], "partner_id", "fname", "lname", "email", "wa_number", "mob_number",
    // "tel", "dept", "degnitation", ["brief"], "facebook", "twitter", "linkedin", "skype"; the
    // bracketed ones only for the role "user".
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
    bool operator==(const ProfileUpdateProfileSettingsParamsModel &) const = default;
};

// The company's general settings. Twelve fields come from the page's form, eight from the stored
// sign-in record; keys the page holds no value for are not sent at all, so the back-end keeps
// what it has for them.
struct ProfileUpdateGeneralSettingsParamsModel {
    QString partnerId{};
    QString companyName{};
    QString email1{};
    QString companyWebsite{};
    QString country{};
    QString state{};
    QString city{};
    QString whatsapp{};   // with its phone code
    QString mobile{};     // with its phone code
    QString companyTel{}; // with its phone code
    QString address{};
    QString about{};
    // Carried over from the stored record; no part of equality.
    QString role{};
    QString group{};
    QString partnerType{};
    QString email2{};
    QString companyBusiness{};
    QString annualTurn{};
    QString currency{};
    QString expiryDate{};

    // "partner_id", "company_name", "email1", "company_website", "country", "state", "city",
    // "whatsapp", "mobile", "company_tel", "address", "about", "role", "group", "partner_type",
    // "email2", "company_business", "annual_turn", "currency", "expiry_date".
    [[nodiscard]] RequestFields toMap() const;
    [[nodiscard]] QString toJson() const { return toMap().toJson(); }
    // The first twelve fields only.
    bool operator==(const ProfileUpdateGeneralSettingsParamsModel &other) const;
};

// A team member added (no user id) or edited.
struct UpdateUserProfileParamsModel {
    std::optional<QString> userId;
    QString partnerId;
    QString userFname;
    QString userLname;
    QString email;
    // Sent in add mode only, as typed and trimmed: the back-end keeps it for the member's sign-in.
    QString password;
    QString waNumber;
    QString mobNumber;
    QString dept;
    QString degnitation;
    QString secondaryEmail; // valid addresses joined by ";"
    QString tel;
    QString brief;
    QString facebook;
    QString twitter;
    QString linkedin;
    QString skype;
    QStringList branchLocation;

    // ["user_id"], "partner_id", "user_fname", "user_lname", "email", ["password" when no user
    // id], "wa_number", "mob_number", "dept", "degnitation", "secondary_email", "tel", "brief",
    // "facebook", "twitter", "linkedin", "skype", one "branch_location[]" per branch.
    [[nodiscard]] RequestFields toMap() const;
    bool operator==(const UpdateUserProfileParamsModel &) const = default;
};

// A team user's own picture, Base64.
struct ProfileUserPicParamsModel {
    QString partnerId;
    QString userId;
    QString image;
    // "partner_id", "user_id", "image".
    [[nodiscard]] RequestFields toMap() const;
    bool operator==(const ProfileUserPicParamsModel &) const = default;
};

// The company logo, Base64.
struct ProfilePartnerPicParamsModel {
    QString partnerId;
    QString image;
    // "partner_id", "image".
    [[nodiscard]] RequestFields toMap() const;
    bool operator==(const ProfilePartnerPicParamsModel &) const = default;
};
