/*
 * Describes the stored form of the general profile by expanding the shared field list, which also
 * declares the members, so the two stay in step.
 */
#include "login_profile_general_local_model.h"

#include "data/store/record_schema.h"

const RecordSchema<LoginProfileGeneralLocalModel> &LoginProfileGeneralLocalModel::storeSchema()
{
    using T = LoginProfileGeneralLocalModel;
#define VTX_STORE(field, key) , storeProperty(#field, &T::field)
    static const RecordSchema<T> schema(QStringLiteral("LoginProfileGeneralLocalModel")
                                            VTX_LOGIN_PROFILE_GENERAL_FIELDS(VTX_STORE));
#undef VTX_STORE
    return schema;
}
