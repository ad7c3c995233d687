#pragma once

#include "login_user_settings_fields.h"

#include <QJsonObject>

// Exchange-rate texts of the sign-in reply; a rate sent as a number fails the reply.
struct LoginUserSettingsRemoteModel final : LoginUserSettingsFields {
    [[nodiscard]] static LoginUserSettingsRemoteModel fromMap(const QJsonObject &map);
};
