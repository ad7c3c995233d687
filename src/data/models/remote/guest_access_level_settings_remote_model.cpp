/*
 * Generates fromMap from the same switch list that declares the fields.
 */
#include "guest_access_level_settings_remote_model.h"

#include "data/models/remote/reply_text_record.h"

VTX_REPLY_TEXT_RECORD_FROM_MAP(GuestAccessLevelSettingsRemoteModel, VTX_GUEST_ACCESS_SWITCHES, text)
