#pragma once

#include "data/models/general/login_switch_fields.h"
#include "data/models/general/value_record.h"

#include <QJsonObject>

template<class T>
class RecordSchema;

// Guest access switches of the global settings (true exactly for a reply text "1").
struct GuestAccessLevelSettingsLocalModel final : ValueRecord<GuestAccessLevelSettingsLocalModel> {
#define VTX_SWITCH_FIELD(field, key) bool field = false;
    VTX_GUEST_ACCESS_SWITCHES(VTX_SWITCH_FIELD)
#undef VTX_SWITCH_FIELD

    bool operator==(const GuestAccessLevelSettingsLocalModel &) const = default;

    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] static GuestAccessLevelSettingsLocalModel fromMap(const QJsonObject &map);

    // The stored form in the object database.
    static const RecordSchema<GuestAccessLevelSettingsLocalModel> &storeSchema();
};
