#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// One member of the company's team as the back-end lists it. Only the keys below are kept: a
// password key of the reply, or any other key, is never read.
struct ProfilePartnerUserRemoteModel {
    std::optional<QString> userId;         // "user_id"
    std::optional<QString> partnerId;      // "partner_id"
    std::optional<QString> userFname;      // "user_fname"
    std::optional<QString> userLname;      // "user_lname"
    std::optional<QString> email;          // "email"
    std::optional<QString> secondaryEmail; // "secondary_email", addresses separated by ";"
    std::optional<QString> waNumber;       // "wa_number"
    std::optional<QString> mobNumber;      // "mob_number"
    std::optional<QString> tel;            // "tel"
    // "branch_location": split at ",", each part trimmed and lower-cased; empty when missing.
    QStringList branchLocation;
    std::optional<QString> dept;        // "dept"
    std::optional<QString> degnitation; // "degnitation"
    std::optional<QString> brief;
    std::optional<QString> facebook;
    std::optional<QString> twitter;
    std::optional<QString> linkedin;
    std::optional<QString> skype;
    std::optional<QString> addedDate; // "added_date", as sent
    std::optional<QString> status;    // "1" active, "0" inactive

    bool operator==(const ProfilePartnerUserRemoteModel &) const = default;

    template<class Edit>
    [[nodiscard]] ProfilePartnerUserRemoteModel copyWith(Edit &&edit) const
    {
        ProfilePartnerUserRemoteModel copy = *this;
        edit(copy);
        return copy;
    }

    // First and last name, each trimmed, empty parts left out, joined by one space.
    [[nodiscard]] QString fullName() const;
    [[nodiscard]] bool isActive() const { return status == QLatin1String("1"); }

    // A member that is not text or none fails with ReplyFormatError.
    [[nodiscard]] static ProfilePartnerUserRemoteModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
};
