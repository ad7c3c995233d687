#pragma once

#include "data/models/general/login_switch_fields.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// Guest access switches of the reply's global settings, as sent.
struct GuestAccessLevelSettingsRemoteModel final {
#define VTX_SWITCH_FIELD(field, key) std::optional<QString> field;
    VTX_GUEST_ACCESS_SWITCHES(VTX_SWITCH_FIELD)
#undef VTX_SWITCH_FIELD

    [[nodiscard]] static GuestAccessLevelSettingsRemoteModel fromMap(const QJsonObject &map);
};
