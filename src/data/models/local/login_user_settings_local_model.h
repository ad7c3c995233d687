#pragma once

#include "data/models/general/value_record.h"

#include <QJsonObject>
#include <QString>

#include <optional>

template<class T>
class RecordSchema;

// Exchange-rate texts of the sign-in (kept as sent, never parsed here).
struct LoginUserSettingsLocalModel final : ValueRecord<LoginUserSettingsLocalModel> {
    std::optional<QString> aedRate;
    std::optional<QString> rmbRate;
    std::optional<QString> inrRate;

    bool operator==(const LoginUserSettingsLocalModel &) const = default;

    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] static LoginUserSettingsLocalModel fromMap(const QJsonObject &map);

    // The stored form in the object database.
    static const RecordSchema<LoginUserSettingsLocalModel> &storeSchema();
};
