#include "login_user_settings_remote_model.h"

#include "data/models/remote/reply_reader.h"

LoginUserSettingsRemoteModel LoginUserSettingsRemoteModel::fromMap(const QJsonObject &map)
{
    LoginUserSettingsRemoteModel r;
    r.aedRate = ReplyReader::text(map, QStringLiteral("aed_rate"));
    r.rmbRate = ReplyReader::text(map, QStringLiteral("rmb_rate"));
    r.inrRate = ReplyReader::text(map, QStringLiteral("inr_rate"));
    return r;
}
