#pragma once

#include "data/models/general/value_record.h"
#include "data/models/remote/login_access_level_fields.h"

template<class T>
class RecordSchema;

// One access entry of the stored sign-in record.
struct LoginAccessLevelLocalModel final : ValueRecord<LoginAccessLevelLocalModel>, LoginAccessLevelFields {
    bool operator==(const LoginAccessLevelLocalModel &) const = default;

    // The stored form in the object database.
    static const RecordSchema<LoginAccessLevelLocalModel> &storeSchema();
};
