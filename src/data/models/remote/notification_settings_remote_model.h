#pragma once

#include "data/models/general/login_switch_fields.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// Notification switches of the reply's global settings, as sent.
struct NotificationSettingsRemoteModel final {
#define VTX_SWITCH_FIELD(field, key) std::optional<QString> field;
    VTX_NOTIFICATION_SWITCHES(VTX_SWITCH_FIELD)
#undef VTX_SWITCH_FIELD

    [[nodiscard]] static NotificationSettingsRemoteModel fromMap(const QJsonObject &map);
};
