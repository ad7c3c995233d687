#pragma once

#include "data/models/general/login_profile_general_fields.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The reply's profile.general: a missing, null or empty text is absent; any other type fails.
struct LoginProfileGeneralRemoteModel final {
#define VTX_GENERAL_REMOTE_FIELD(field, key) std::optional<QString> field;
    VTX_LOGIN_PROFILE_GENERAL_FIELDS(VTX_GENERAL_REMOTE_FIELD)
#undef VTX_GENERAL_REMOTE_FIELD

    [[nodiscard]] static LoginProfileGeneralRemoteModel fromMap(const QJsonObject &map);
};
