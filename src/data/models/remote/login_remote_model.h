#pragma once

#include "login_access_level_remote_model.h"
#include "login_am_detail_remote_model.h"
#include "login_global_settings_remote_model.h"
#include "login_profile_remote_model.h"
#include "login_user_settings_remote_model.h"

#include <QList>

// The sign-in (and session refresh) reply.
struct LoginRemoteModel final {
    std::optional<LoginProfileRemoteModel> profile;
    std::optional<QList<LoginAccessLevelRemoteModel>> function;
    std::optional<QList<LoginAMDetailRemoteModel>> amDetail;
    std::optional<LoginUserSettingsRemoteModel> userSettings;
    std::optional<LoginGlobalSettingsRemoteModel> globalSettings;
    std::optional<QString> deviceToken;

    // Raises ReplyFormatError for a malformed part; missing parts stay absent.
    [[nodiscard]] static LoginRemoteModel fromMap(const QJsonObject &map);
};
