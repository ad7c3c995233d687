/*
 * Reads one text of the general profile through a member pointer and describes the stored form of
 * the whole profile.
 */
#include "login_profile_local_model.h"

#include "data/store/record_schema.h"

QString LoginProfileLocalModel::generalText(std::optional<QString> LoginProfileGeneralLocalModel::*field) const
{
    // Returns a copy, which stays usable after the profile is gone.
    return general ? ((*general).*field).value_or(QString()) : QString();
}

const RecordSchema<LoginProfileLocalModel> &LoginProfileLocalModel::storeSchema()
{
    using T = LoginProfileLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("LoginProfileLocalModel"), storeProperty("general", &T::general),
                                        storeProperty("loggedIn", &T::loggedIn), storeProperty("user", &T::user));
    return schema;
}
