#pragma once

#include "data/models/local/login_profile_local_model.h"
#include "data/models/remote/params/crm_params_models.h"

#include <optional>

// Who is signed in, as the CRM's screens read it when they send a request: the profile of the
// held sign-in record (none when nobody is signed in) and the identity made of it.
namespace CrmSignedIn {

[[nodiscard]] std::optional<LoginProfileLocalModel> profile();
[[nodiscard]] CrmIdentityParams identity();

} // namespace CrmSignedIn
