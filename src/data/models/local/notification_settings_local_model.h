#pragma once

#include "data/models/general/login_switch_fields.h"
#include "data/models/general/value_record.h"

#include <QJsonObject>

template<class T>
class RecordSchema;

// Notification switches of the global settings (true exactly for a reply text "1").
struct NotificationSettingsLocalModel final : ValueRecord<NotificationSettingsLocalModel> {
#define VTX_SWITCH_FIELD(field, key) bool field = false;
    VTX_NOTIFICATION_SWITCHES(VTX_SWITCH_FIELD)
#undef VTX_SWITCH_FIELD

    bool operator==(const NotificationSettingsLocalModel &) const = default;

    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] static NotificationSettingsLocalModel fromMap(const QJsonObject &map);

    // The stored form in the object database.
    static const RecordSchema<NotificationSettingsLocalModel> &storeSchema();
};
