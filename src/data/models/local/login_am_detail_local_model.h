#pragma once

#include "data/models/general/value_record.h"

#include <QJsonObject>
#include <QString>

#include <optional>

template<class T>
class RecordSchema;

// One of the user's account managers, as stored with the sign-in.
struct LoginAMDetailLocalModel final : ValueRecord<LoginAMDetailLocalModel> {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> waNumber;

    bool operator==(const LoginAMDetailLocalModel &) const = default;

    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] static LoginAMDetailLocalModel fromMap(const QJsonObject &map);

    // The stored form in the object database.
    static const RecordSchema<LoginAMDetailLocalModel> &storeSchema();
};
