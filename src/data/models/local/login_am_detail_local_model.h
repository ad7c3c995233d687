#pragma once

#include "data/models/general/value_record.h"
#include "data/models/remote/login_am_detail_fields.h"

#include <QJsonObject>

template<class T>
class RecordSchema;

// One of the user's account managers, as stored with the sign-in.
struct LoginAMDetailLocalModel final : ValueRecord<LoginAMDetailLocalModel>, LoginAMDetailFields {
    bool operator==(const LoginAMDetailLocalModel &) const = default;

    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] static LoginAMDetailLocalModel fromMap(const QJsonObject &map);

    // The stored form in the object database.
    static const RecordSchema<LoginAMDetailLocalModel> &storeSchema();
};
