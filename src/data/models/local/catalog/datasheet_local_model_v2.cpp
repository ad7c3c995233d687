#include "datasheet_local_model_v2.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

DatasheetLocalModelV2 DatasheetLocalModelV2::storeReadDefaults()
{
    DatasheetLocalModelV2 record;
    record.updatedAt = QDateTime::fromMSecsSinceEpoch(0);
    return record;
}

const CollectionSchema<DatasheetLocalModelV2> &DatasheetLocalModelV2::storeSchema()
{
    using T = DatasheetLocalModelV2;
    static const CollectionSchema<T> schema(QStringLiteral("DatasheetLocalModelV2"), &T::id, {QStringLiteral("guideId")},
        storeProperty("details", &T::details), storeProperty("guideId", &T::guideId),
        storeProperty("sections", &T::sections), storeProperty("updatedAt", &T::updatedAt));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(DatasheetLocalModelV2)
