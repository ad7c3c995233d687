#pragma once

#include "data/models/general/record_map_schema.h"
#include "data/models/remote/login_am_detail_fields.h"

// One of the user's account managers, as stored with the sign-in.
struct LoginAMDetailLocalModel final : RecordMap::TextFieldsRecord<LoginAMDetailLocalModel, 4>, LoginAMDetailFields {
    static constexpr const char *storeTypeName = "LoginAMDetailLocalModel";
    static const MapFields &mapFields();

    bool operator==(const LoginAMDetailLocalModel &) const = default;
};
