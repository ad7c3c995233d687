#pragma once

#include "login_am_detail_fields.h"

#include <QJsonObject>

// One account manager of the sign-in reply's "am_detail".
struct LoginAMDetailRemoteModel final : LoginAMDetailFields {
    [[nodiscard]] static LoginAMDetailRemoteModel fromMap(const QJsonObject &map);
};
