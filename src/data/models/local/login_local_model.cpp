#include "login_local_model.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

#include "data/models/general/record_map.h"

const LoginProfileGeneralLocalModel *LoginLocalModel::general() const
{
    return profile && profile->general ? &*profile->general : nullptr;
}

const LoginProfileUserLocalModel *LoginLocalModel::user() const
{
    return profile && profile->user ? &*profile->user : nullptr;
}

QString LoginLocalModel::generalText(std::optional<QString> LoginProfileGeneralLocalModel::*field) const
{
    return profile ? profile->generalText(field) : QString();
}

QString LoginLocalModel::generalText(const std::optional<LoginLocalModel> &record,
                                     std::optional<QString> LoginProfileGeneralLocalModel::*field)
{
    return record ? record->generalText(field) : QString();
}

QJsonObject LoginLocalModel::toMap() const
{
    QJsonObject map;
    map.insert(QStringLiteral("id"), id);
    RecordMap::putRecord(map, QStringLiteral("profile"), profile);
    RecordMap::putRecords(map, QStringLiteral("accessLevels"), accessLevels);
    RecordMap::putRecords(map, QStringLiteral("amDetails"), amDetails);
    RecordMap::putRecord(map, QStringLiteral("userSettings"), userSettings);
    RecordMap::putRecord(map, QStringLiteral("globalSettings"), globalSettings);
    RecordMap::putText(map, QStringLiteral("token"), token);
    return map;
}

LoginLocalModel LoginLocalModel::fromMap(const QJsonObject &map)
{
    LoginLocalModel r;
    r.id = map.value(QStringLiteral("id")).toInteger(recordId);
    r.profile = RecordMap::record<LoginProfileLocalModel>(map, QStringLiteral("profile"));
    r.accessLevels = RecordMap::records<LoginAccessLevelLocalModel>(map, QStringLiteral("accessLevels"));
    r.amDetails = RecordMap::records<LoginAMDetailLocalModel>(map, QStringLiteral("amDetails"));
    r.userSettings = RecordMap::record<LoginUserSettingsLocalModel>(map, QStringLiteral("userSettings"));
    r.globalSettings = RecordMap::record<LoginGlobalSettingsLocalModel>(map, QStringLiteral("globalSettings"));
    r.token = RecordMap::text(map, QStringLiteral("token"));
    return r;
}

const CollectionSchema<LoginLocalModel> &LoginLocalModel::storeSchema()
{
    using T = LoginLocalModel;
    static const CollectionSchema<T> schema(
        QStringLiteral("LoginLocalModel"), &T::id, {}, storeProperty("accessLevels", &T::accessLevels),
        storeProperty("amDetails", &T::amDetails), storeProperty("globalSettings", &T::globalSettings),
        storeProperty("profile", &T::profile), storeProperty("token", &T::token),
        storeProperty("userSettings", &T::userSettings));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(LoginLocalModel)
