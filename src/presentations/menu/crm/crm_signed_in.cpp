/*
 * Reads the sign-in record anew on each call, so nothing here goes stale after a sign-in or
 * sign-out.
 */
#include "crm_signed_in.h"

#include "controllers/auth_controller.h"

namespace CrmSignedIn {

std::optional<LoginProfileLocalModel> profile()
{
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    return record ? record->profile : std::nullopt;
}

CrmIdentityParams identity()
{
    return CrmIdentityParams::fromProfile(profile());
}

} // namespace CrmSignedIn
