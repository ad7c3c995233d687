#pragma once

#include "data/models/general/access_level_enum.h"
#include "data/models/general/value_record.h"

#include <QString>

#include <optional>

template<class T>
class RecordSchema;

// One access entry of the stored sign-in record.
struct LoginAccessLevelLocalModel final : ValueRecord<LoginAccessLevelLocalModel> {
    std::optional<QString> accessLabel;
    std::optional<QString> fixValue;
    AccessLevelEnum accessType = AccessLevelEnum::otherNull;
    std::optional<QString> accessValue;
    std::optional<QString> editStatus;

    bool operator==(const LoginAccessLevelLocalModel &) const = default;

    // The stored form in the object database.
    static const RecordSchema<LoginAccessLevelLocalModel> &storeSchema();
};
