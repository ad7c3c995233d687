/*
 * Generates the map and store functions of the guest access switches.
 */
#include "guest_access_level_settings_local_model.h"

#include "login_switch_record_codec.h"

VTX_SWITCH_RECORD_CODEC(GuestAccessLevelSettingsLocalModel, VTX_GUEST_ACCESS_SWITCHES)
