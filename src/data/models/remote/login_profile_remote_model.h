#pragma once

#include "login_profile_general_remote_model.h"
#include "login_profile_user_remote_model.h"

// The reply's "profile": general, user and logged_in are all required.
struct LoginProfileRemoteModel final {
    LoginProfileGeneralRemoteModel general;
    LoginProfileUserRemoteModel user;
    bool loggedIn = false;

    [[nodiscard]] static LoginProfileRemoteModel fromMap(const QJsonObject &map);
};
