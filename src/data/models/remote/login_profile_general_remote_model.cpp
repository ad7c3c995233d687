#include "login_profile_general_remote_model.h"

#include "data/models/remote/reply_reader.h"

LoginProfileGeneralRemoteModel LoginProfileGeneralRemoteModel::fromMap(const QJsonObject &map)
{
    LoginProfileGeneralRemoteModel r;
#define VTX_READ(field, key) r.field = ReplyReader::nonEmptyText(map, QStringLiteral(key));
    VTX_LOGIN_PROFILE_GENERAL_FIELDS(VTX_READ)
#undef VTX_READ
    return r;
}
