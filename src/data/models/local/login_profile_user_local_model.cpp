#include "login_profile_user_local_model.h"

#include "data/store/record_schema.h"

#include "data/models/general/record_map.h"

QJsonObject LoginProfileUserLocalModel::toMap() const
{
    QJsonObject map;
    RecordMap::putText(map, QStringLiteral("fname"), fname);
    RecordMap::putText(map, QStringLiteral("lname"), lname);
#define VTX_PUT(field, userKey, otherKey) RecordMap::putText(map, QStringLiteral(#field), field);
    VTX_LOGIN_PROFILE_USER_TEXT_FIELDS(VTX_PUT)
#undef VTX_PUT
    RecordMap::putTexts(map, QStringLiteral("branchLocation"), branchLocation);
    return map;
}

LoginProfileUserLocalModel LoginProfileUserLocalModel::fromMap(const QJsonObject &map)
{
    LoginProfileUserLocalModel r;
    r.fname = RecordMap::text(map, QStringLiteral("fname"));
    r.lname = RecordMap::text(map, QStringLiteral("lname"));
#define VTX_GET(field, userKey, otherKey) r.field = RecordMap::text(map, QStringLiteral(#field));
    VTX_LOGIN_PROFILE_USER_TEXT_FIELDS(VTX_GET)
#undef VTX_GET
    r.branchLocation = RecordMap::texts(map, QStringLiteral("branchLocation"));
    return r;
}

const RecordSchema<LoginProfileUserLocalModel> &LoginProfileUserLocalModel::storeSchema()
{
    using T = LoginProfileUserLocalModel;
#define VTX_STORE(field, userKey, otherKey) , storeProperty(#field, &T::field)
    static const RecordSchema<T> schema(QStringLiteral("LoginProfileUserLocalModel"), storeProperty("fname", &T::fname),
                                        storeProperty("lname", &T::lname),
                                        storeProperty("branchLocation", &T::branchLocation)
                                            VTX_LOGIN_PROFILE_USER_TEXT_FIELDS(VTX_STORE));
#undef VTX_STORE
    return schema;
}
