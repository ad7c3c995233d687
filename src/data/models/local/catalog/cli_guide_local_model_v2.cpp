/*
 * Builds the collection schema of command-line guides on first use and enters the type in the
 * collection registry.
 */
#include "cli_guide_local_model_v2.h"

#include "data/store/collection_registry.h"

const CollectionSchema<CLIGuideLocalModelV2> &CLIGuideLocalModelV2::storeSchema()
{
    static const CollectionSchema<CLIGuideLocalModelV2> schema =
        makeStoreSchema(QStringLiteral("CLIGuideLocalModelV2"));
    return schema;
}
VTX_STORE_REGISTER_COLLECTION(CLIGuideLocalModelV2)
