#pragma once

#include "data/models/general/login_profile_general_fields.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The reply's profile.user. A team user's (role "user") own details come under plain keys,
// every other account's administrator contact under "admin_" keys.
struct LoginProfileUserRemoteModel final {
    std::optional<QString> fname;
    std::optional<QString> lname;
#define VTX_USER_REMOTE_FIELD(field, userKey, otherKey) std::optional<QString> field;
    VTX_LOGIN_PROFILE_USER_TEXT_FIELDS(VTX_USER_REMOTE_FIELD)
#undef VTX_USER_REMOTE_FIELD
    QStringList branchLocation;

    [[nodiscard]] static LoginProfileUserRemoteModel fromMap(const QJsonObject &map, bool isUser);
};
