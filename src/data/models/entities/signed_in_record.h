#pragma once

#include "data/models/local/login_local_model.h"

#include <functional>
#include <optional>

// The sign-in record as the session holds it, for the requests that name the signed-in caller.
// The session controller installs the reader when it is created; without one nobody is signed in.
namespace SignedInRecord {

using Reader = std::function<std::optional<LoginLocalModel>()>;

// The record of the signed-in user; none while nobody is signed in (also while a sign-in runs).
[[nodiscard]] std::optional<LoginLocalModel> current();

// Installs `owner`'s reader, replacing any other.
void setReader(const void *owner, Reader reader);
// Drops the reader when `owner` installed it.
void clearReader(const void *owner);

} // namespace SignedInRecord
