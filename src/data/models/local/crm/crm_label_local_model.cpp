/*
 * Describes one CRM label as a record nested in the CRM record's labels.
 */
#include "crm_label_local_model.h"

const RecordSchema<CRMLabelLocalModel> &CRMLabelLocalModel::storeSchema()
{
    using T = CRMLabelLocalModel;
    // Each colour channel is a separate optional, so an absent one differs from 0.
    static const RecordSchema<T> schema(
        QStringLiteral("CRMLabelLocalModel"), storeProperty("alpha", &T::alpha), storeProperty("amId", &T::amId),
        storeProperty("blue", &T::blue), storeProperty("green", &T::green), storeProperty("id", &T::id),
        storeProperty("isGlobal", &T::isGlobal), storeProperty("red", &T::red), storeProperty("title", &T::title));
    return schema;
}
