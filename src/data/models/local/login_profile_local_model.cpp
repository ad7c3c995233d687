#include "login_profile_local_model.h"

#include "data/store/record_schema.h"

#include "data/models/general/record_map.h"

QString LoginProfileLocalModel::generalText(std::optional<QString> LoginProfileGeneralLocalModel::*field) const
{
    return general ? ((*general).*field).value_or(QString()) : QString();
}

QJsonObject LoginProfileLocalModel::toMap() const
{
    QJsonObject map;
    RecordMap::putRecord(map, QStringLiteral("general"), general);
    map.insert(QStringLiteral("loggedIn"), loggedIn);
    RecordMap::putRecord(map, QStringLiteral("user"), user);
    return map;
}

LoginProfileLocalModel LoginProfileLocalModel::fromMap(const QJsonObject &map)
{
    LoginProfileLocalModel r;
    r.general = RecordMap::record<LoginProfileGeneralLocalModel>(map, QStringLiteral("general"));
    r.user = RecordMap::record<LoginProfileUserLocalModel>(map, QStringLiteral("user"));
    r.loggedIn = map.value(QStringLiteral("loggedIn")).toBool(false);
    return r;
}

const RecordSchema<LoginProfileLocalModel> &LoginProfileLocalModel::storeSchema()
{
    using T = LoginProfileLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("LoginProfileLocalModel"), storeProperty("general", &T::general),
                                        storeProperty("loggedIn", &T::loggedIn), storeProperty("user", &T::user));
    return schema;
}
