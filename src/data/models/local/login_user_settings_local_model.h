#pragma once

#include "data/models/general/record_map_schema.h"
#include "data/models/remote/login_user_settings_fields.h"

// Exchange-rate texts of the sign-in (kept as sent, never parsed here).
struct LoginUserSettingsLocalModel final : RecordMap::TextFieldsRecord<LoginUserSettingsLocalModel, 3>,
                                           LoginUserSettingsFields {
    static constexpr const char *storeTypeName = "LoginUserSettingsLocalModel";
    static const MapFields &mapFields();

    bool operator==(const LoginUserSettingsLocalModel &) const = default;
};
