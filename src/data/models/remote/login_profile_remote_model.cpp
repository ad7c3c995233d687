#include "login_profile_remote_model.h"

#include "data/models/remote/reply_reader.h"

LoginProfileRemoteModel LoginProfileRemoteModel::fromMap(const QJsonObject &map)
{
    LoginProfileRemoteModel r;
    // The general part first: its role chooses the key set of the user part.
    r.general = LoginProfileGeneralRemoteModel::fromMap(ReplyReader::requiredObject(map, QStringLiteral("general")));
    r.user = LoginProfileUserRemoteModel::fromMap(ReplyReader::requiredObject(map, QStringLiteral("user")),
                                                  r.general.role == QLatin1String("user"));
    r.loggedIn = ReplyReader::requiredFlag(map, QStringLiteral("logged_in"));
    return r;
}
