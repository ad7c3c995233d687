#pragma once

#include "data/repositories/remote/request_fields.h"

// The role fields that name the signed-in caller inside a request's form.
class RoleAuthParamsEntity final {
public:
    // loggedin_pid, loggedin_uid and loggedin_role of the current sign-in, read at the moment of
    // the call; none while nobody is signed in (also while a sign-in is still running).
    [[nodiscard]] static RequestFields getRoleAuthParams();
};
