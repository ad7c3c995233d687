#pragma once

#include "login_access_level_fields.h"

#include <QJsonObject>

// One access entry of the sign-in reply.
struct LoginAccessLevelRemoteModel final : LoginAccessLevelFields {
    [[nodiscard]] static LoginAccessLevelRemoteModel fromMap(const QJsonObject &map);
};
