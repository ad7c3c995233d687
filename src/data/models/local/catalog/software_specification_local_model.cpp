/*
 * Describes one software-specification entry as a nested record of optional texts, kept in a list
 * inside the product.
 */
#include "software_specification_local_model.h"

const RecordSchema<SoftwareSpecificationLocalModel> &SoftwareSpecificationLocalModel::storeSchema()
{
    using T = SoftwareSpecificationLocalModel;
    // Here id is an ordinary optional property and not a store key, so entries may lack it.
    static const RecordSchema<T> schema(QStringLiteral("SoftwareSpecificationLocalModel"), storeProperty("id", &T::id),
                                        storeProperty("mainCategory", &T::mainCategory),
                                        storeProperty("series", &T::series), storeProperty("type", &T::type),
                                        storeProperty("data", &T::data), storeProperty("sequence", &T::sequence));
    return schema;
}
