/*
 * Generates fromMap from the shared switch list, reading values with text.
 */
#include "notification_settings_remote_model.h"

#include "data/models/remote/reply_text_record.h"

VTX_REPLY_TEXT_RECORD_FROM_MAP(NotificationSettingsRemoteModel, VTX_NOTIFICATION_SWITCHES, text)
