#include "login_profile_general_local_model.h"

#include "data/store/record_schema.h"

#include "data/models/general/record_map.h"

QJsonObject LoginProfileGeneralLocalModel::toMap() const
{
    QJsonObject map;
#define VTX_PUT(field, key) RecordMap::putText(map, QStringLiteral(#field), field);
    VTX_LOGIN_PROFILE_GENERAL_FIELDS(VTX_PUT)
#undef VTX_PUT
    return map;
}

LoginProfileGeneralLocalModel LoginProfileGeneralLocalModel::fromMap(const QJsonObject &map)
{
    LoginProfileGeneralLocalModel r;
#define VTX_GET(field, key) r.field = RecordMap::text(map, QStringLiteral(#field));
    VTX_LOGIN_PROFILE_GENERAL_FIELDS(VTX_GET)
#undef VTX_GET
    return r;
}

const RecordSchema<LoginProfileGeneralLocalModel> &LoginProfileGeneralLocalModel::storeSchema()
{
    using T = LoginProfileGeneralLocalModel;
#define VTX_STORE(field, key) , storeProperty(#field, &T::field)
    static const RecordSchema<T> schema(QStringLiteral("LoginProfileGeneralLocalModel")
                                            VTX_LOGIN_PROFILE_GENERAL_FIELDS(VTX_STORE));
#undef VTX_STORE
    return schema;
}
