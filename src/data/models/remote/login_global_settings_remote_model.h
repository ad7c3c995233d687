/*
 * Holds three optional groups of settings, each converted by its own model, so that a group the
 * reply leaves out or sends as null can be told from one with empty fields.
 */
#pragma once

#include "guest_access_level_settings_remote_model.h"
#include "login_user_settings_remote_model.h"
#include "notification_settings_remote_model.h"

// The reply's top-level "global_setting".
struct LoginGlobalSettingsRemoteModel final {
    std::optional<GuestAccessLevelSettingsRemoteModel> guestAccessLevelSettings;
    std::optional<LoginUserSettingsRemoteModel> productMatrix;
    std::optional<NotificationSettingsRemoteModel> notificationSettings;

    [[nodiscard]] static LoginGlobalSettingsRemoteModel fromMap(const QJsonObject &map);
};
