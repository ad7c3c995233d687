#include "login_profile_remote_model.h"

#include "reply_fields.h"

LoginProfileRemoteModel LoginProfileRemoteModel::fromMap(const QJsonObject &map)
{
    LoginProfileRemoteModel r;
    // The general part first: its role chooses the key set of the user part.
    r.general = LoginProfileGeneralRemoteModel::fromMap(ReplyFields::requiredObject(map, QStringLiteral("general")));
    r.user = LoginProfileUserRemoteModel::fromMap(ReplyFields::requiredObject(map, QStringLiteral("user")),
                                                  r.general.role == QLatin1String("user"));
    r.loggedIn = ReplyFields::requiredFlag(map, QStringLiteral("logged_in"));
    return r;
}
