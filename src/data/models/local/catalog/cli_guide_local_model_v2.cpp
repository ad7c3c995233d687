#include "cli_guide_local_model_v2.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

CLIGuideLocalModelV2 CLIGuideLocalModelV2::storeReadDefaults()
{
    CLIGuideLocalModelV2 record;
    record.updatedAt = QDateTime::fromMSecsSinceEpoch(0);
    return record;
}

const CollectionSchema<CLIGuideLocalModelV2> &CLIGuideLocalModelV2::storeSchema()
{
    using T = CLIGuideLocalModelV2;
    static const CollectionSchema<T> schema(QStringLiteral("CLIGuideLocalModelV2"), &T::id, {QStringLiteral("guideId")},
        storeProperty("details", &T::details), storeProperty("guideId", &T::guideId),
        storeProperty("sections", &T::sections), storeProperty("updatedAt", &T::updatedAt));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(CLIGuideLocalModelV2)
