/*
 * Describes the stored form of the person half of the profile, from three members named by hand
 * and a shared list of texts.
 */
#include "login_profile_user_local_model.h"

#include "data/store/record_schema.h"

const RecordSchema<LoginProfileUserLocalModel> &LoginProfileUserLocalModel::storeSchema()
{
    using T = LoginProfileUserLocalModel;
// The leading comma lets the list continue the arguments already written before it.
#define VTX_STORE(field, userKey, otherKey) , storeProperty(#field, &T::field)
    static const RecordSchema<T> schema(QStringLiteral("LoginProfileUserLocalModel"), storeProperty("fname", &T::fname),
                                        storeProperty("lname", &T::lname),
                                        storeProperty("branchLocation", &T::branchLocation)
                                            VTX_LOGIN_PROFILE_USER_TEXT_FIELDS(VTX_STORE));
#undef VTX_STORE
    return schema;
}
