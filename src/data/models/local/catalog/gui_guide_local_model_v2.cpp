/*
 * Builds the collection schema of web-interface guides on first use and enters the type in the
 * collection registry.
 */
#include "gui_guide_local_model_v2.h"

#include "data/store/collection_registry.h"

const CollectionSchema<GUIGuideLocalModelV2> &GUIGuideLocalModelV2::storeSchema()
{
    static const CollectionSchema<GUIGuideLocalModelV2> schema =
        makeStoreSchema(QStringLiteral("GUIGuideLocalModelV2"));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(GUIGuideLocalModelV2)
