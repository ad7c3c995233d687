#pragma once

#include "data/models/general/value_record.h"
#include "data/models/remote/login_user_settings_fields.h"

#include <QJsonObject>

template<class T>
class RecordSchema;

// Exchange-rate texts of the sign-in (kept as sent, never parsed here).
struct LoginUserSettingsLocalModel final : ValueRecord<LoginUserSettingsLocalModel>, LoginUserSettingsFields {
    bool operator==(const LoginUserSettingsLocalModel &) const = default;

    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] static LoginUserSettingsLocalModel fromMap(const QJsonObject &map);

    // The stored form in the object database.
    static const RecordSchema<LoginUserSettingsLocalModel> &storeSchema();
};
