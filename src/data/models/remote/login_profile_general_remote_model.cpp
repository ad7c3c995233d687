/*
 * Generates fromMap from the shared field list, reading texts with nonEmptyText.
 */
#include "login_profile_general_remote_model.h"

#include "data/models/remote/reply_text_record.h"

VTX_REPLY_TEXT_RECORD_FROM_MAP(LoginProfileGeneralRemoteModel, VTX_LOGIN_PROFILE_GENERAL_FIELDS, nonEmptyText)
