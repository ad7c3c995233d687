/*
 * Generates the record's codec from the switch list that declares its fields.
 */
#include "notification_settings_local_model.h"

#include "login_switch_record_codec.h"

VTX_SWITCH_RECORD_CODEC(NotificationSettingsLocalModel, VTX_NOTIFICATION_SWITCHES)
