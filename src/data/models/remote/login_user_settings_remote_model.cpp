#include "login_user_settings_remote_model.h"

#include "reply_fields.h"

LoginUserSettingsRemoteModel LoginUserSettingsRemoteModel::fromMap(const QJsonObject &map)
{
    LoginUserSettingsRemoteModel r;
    r.aedRate = ReplyFields::text(map, QStringLiteral("aed_rate"));
    r.rmbRate = ReplyFields::text(map, QStringLiteral("rmb_rate"));
    r.inrRate = ReplyFields::text(map, QStringLiteral("inr_rate"));
    return r;
}
