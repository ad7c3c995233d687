#pragma once

#include "data/models/general/login_profile_general_fields.h"
#include "data/models/general/value_record.h"

#include <QString>

#include <optional>

template<class T>
class RecordSchema;

// The company and account half of the stored sign-in profile: 39 optional texts.
struct LoginProfileGeneralLocalModel final : ValueRecord<LoginProfileGeneralLocalModel> {
#define VTX_GENERAL_LOCAL_FIELD(field, key) std::optional<QString> field;
    VTX_LOGIN_PROFILE_GENERAL_FIELDS(VTX_GENERAL_LOCAL_FIELD)
#undef VTX_GENERAL_LOCAL_FIELD

    bool operator==(const LoginProfileGeneralLocalModel &) const = default;

    // The stored form in the object database.
    static const RecordSchema<LoginProfileGeneralLocalModel> &storeSchema();
};
