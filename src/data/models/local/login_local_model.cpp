/*
 * Reads the profile nested in the stored sign-in, and describes and registers its collection. The
 * accessors check each optional level in turn, so callers only have to deal with a null pointer or
 * an empty text.
 */
#include "login_local_model.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

const LoginProfileGeneralLocalModel *LoginLocalModel::general() const
{
    // The pointer leads into this record, so it holds only while the record lives and its profile
    // is not replaced.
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
    // Takes the record as an optional so that callers need no check of their own before asking for
    // a text.
    return record ? record->generalText(field) : QString();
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
