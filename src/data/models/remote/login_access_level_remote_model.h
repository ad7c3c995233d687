#pragma once

#include "data/models/general/access_level_enum.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One access entry of the sign-in reply.
struct LoginAccessLevelRemoteModel final {
    std::optional<QString> accessLabel;
    std::optional<QString> fixValue;
    AccessLevelEnum accessType = AccessLevelEnum::otherNull;
    std::optional<QString> accessValue;
    std::optional<QString> editStatus;

    [[nodiscard]] static LoginAccessLevelRemoteModel fromMap(const QJsonObject &map);
};
