#pragma once

#include "data/models/general/login_profile_general_fields.h"
#include "data/models/general/value_record.h"

#include <QString>
#include <QStringList>

#include <optional>

template<class T>
class RecordSchema;

// The person half of the stored sign-in profile: a team user's own details, or the
// administrator contact of other accounts.
struct LoginProfileUserLocalModel final : ValueRecord<LoginProfileUserLocalModel> {
    std::optional<QString> fname;
    std::optional<QString> lname;
#define VTX_USER_LOCAL_FIELD(field, userKey, otherKey) std::optional<QString> field;
    VTX_LOGIN_PROFILE_USER_TEXT_FIELDS(VTX_USER_LOCAL_FIELD)
#undef VTX_USER_LOCAL_FIELD
    // Always present after reading a reply; readers treat an absent list as empty.
    std::optional<QStringList> branchLocation;

    bool operator==(const LoginProfileUserLocalModel &) const = default;

    // The stored form in the object database.
    static const RecordSchema<LoginProfileUserLocalModel> &storeSchema();
};
