#include "login_profile_general_remote_model.h"

#include "reply_fields.h"

LoginProfileGeneralRemoteModel LoginProfileGeneralRemoteModel::fromMap(const QJsonObject &map)
{
    LoginProfileGeneralRemoteModel r;
#define VTX_READ(field, key) r.field = ReplyFields::nonEmptyText(map, QStringLiteral(key));
    VTX_LOGIN_PROFILE_GENERAL_FIELDS(VTX_READ)
#undef VTX_READ
    return r;
}
