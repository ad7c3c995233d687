#pragma once

#include "data/models/general/access_level_enum.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The access type named by a team member's access entry: its "fix_value" compared exactly with
// the 83 keys the back-end uses here. A missing value or an unknown key gives otherNull. Unlike the
// sign-in record's mapping, "cost_list" and "price_list" both give productMatrix.
[[nodiscard]] AccessLevelEnum getAccessLevel(const std::optional<QString> &fixValue);

// One access entry of a team member.
struct ProfileUserAccessLevelObjectModel {
    AccessLevelEnum accessType = AccessLevelEnum::otherNull; // "fix_value"
    std::optional<QString> editStatus;                       // "edit_status"

    bool operator==(const ProfileUserAccessLevelObjectModel &) const = default;
    // The edit right: a non-empty edit status equal to "1".
    [[nodiscard]] bool canEdit() const { return editStatus == QLatin1String("1"); }
    [[nodiscard]] static ProfileUserAccessLevelObjectModel fromMap(const QJsonObject &map);
};

// A team member's access levels: what the member has ("usermenu"), the member's category and
// what the signed-in company may grant ("allowed_to_partner"). A missing list is none.
struct ProfileUserAccessLevelRemoteModel {
    std::optional<QList<ProfileUserAccessLevelObjectModel>> usermenu;
    std::optional<QString> userCategory; // "user_category"
    std::optional<QList<ProfileUserAccessLevelObjectModel>> allowedToPartner;

    bool operator==(const ProfileUserAccessLevelRemoteModel &) const = default;
    // Reads the whole reply object; "uid" and "usertype", when present, must be texts.
    [[nodiscard]] static ProfileUserAccessLevelRemoteModel fromMap(const QJsonObject &map);
};
