#pragma once

#include "data/models/general/access_level_enum.h"

#include <QString>

#include <optional>

// One access entry of the sign-in, as the reply gives it and as it is stored.
struct LoginAccessLevelFields {
    std::optional<QString> accessLabel;
    std::optional<QString> fixValue;
    AccessLevelEnum accessType = AccessLevelEnum::otherNull;
    std::optional<QString> accessValue;
    std::optional<QString> editStatus;

    bool operator==(const LoginAccessLevelFields &) const = default;
};
