/*
 * Builds the collection schema of datasheets on first use and enters the type in the collection
 * registry.
 */
#include "datasheet_local_model_v2.h"

#include "data/store/collection_registry.h"

const CollectionSchema<DatasheetLocalModelV2> &DatasheetLocalModelV2::storeSchema()
{
    static const CollectionSchema<DatasheetLocalModelV2> schema =
        makeStoreSchema(QStringLiteral("DatasheetLocalModelV2"));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(DatasheetLocalModelV2)
