#pragma once

#include "login_profile_general_local_model.h"
#include "login_profile_user_local_model.h"

template<class T>
class RecordSchema;

// Who is signed in: the account's general profile and the person behind it.
struct LoginProfileLocalModel final : ValueRecord<LoginProfileLocalModel> {
    std::optional<LoginProfileGeneralLocalModel> general;
    std::optional<LoginProfileUserLocalModel> user;
    bool loggedIn = false;

    bool operator==(const LoginProfileLocalModel &) const = default;

    // One text of the general profile; empty when there is no general profile or the field is unset.
    [[nodiscard]] QString generalText(std::optional<QString> LoginProfileGeneralLocalModel::*field) const;

    // The stored form in the object database.
    static const RecordSchema<LoginProfileLocalModel> &storeSchema();
};
