#pragma once

#include "guest_access_level_settings_local_model.h"
#include "login_user_settings_local_model.h"
#include "notification_settings_local_model.h"

template<class T>
class RecordSchema;

// Settings the back-end applies to all users, as stored with the sign-in.
struct LoginGlobalSettingsLocalModel final : ValueRecord<LoginGlobalSettingsLocalModel> {
    std::optional<GuestAccessLevelSettingsLocalModel> guestAccessLevelSettings;
    std::optional<LoginUserSettingsLocalModel> productMatrix;
    std::optional<NotificationSettingsLocalModel> notificationSettings;

    bool operator==(const LoginGlobalSettingsLocalModel &) const = default;

    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] static LoginGlobalSettingsLocalModel fromMap(const QJsonObject &map);

    // The stored form in the object database.
    static const RecordSchema<LoginGlobalSettingsLocalModel> &storeSchema();
};
