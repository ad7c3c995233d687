#include "gui_guide_local_model_v2.h"

#include "data/store/collection_registry.h"
#include "data/store/record_schema.h"

GUIGuideLocalModelV2 GUIGuideLocalModelV2::storeReadDefaults()
{
    GUIGuideLocalModelV2 record;
    record.updatedAt = QDateTime::fromMSecsSinceEpoch(0);
    return record;
}

const CollectionSchema<GUIGuideLocalModelV2> &GUIGuideLocalModelV2::storeSchema()
{
    using T = GUIGuideLocalModelV2;
    static const CollectionSchema<T> schema(QStringLiteral("GUIGuideLocalModelV2"), &T::id, {QStringLiteral("guideId")},
        storeProperty("details", &T::details), storeProperty("guideId", &T::guideId),
        storeProperty("sections", &T::sections), storeProperty("updatedAt", &T::updatedAt));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(GUIGuideLocalModelV2)
