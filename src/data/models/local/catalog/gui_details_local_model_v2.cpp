/*
 * Builds the stored form of a web-interface guide's header once, on first use.
 */
#include "gui_details_local_model_v2.h"

const RecordSchema<GUIDetailsLocalModelV2> &GUIDetailsLocalModelV2::storeSchema()
{
    static const RecordSchema<GUIDetailsLocalModelV2> schema =
        makeStoreSchema(QStringLiteral("GUIDetailsLocalModelV2"));
    return schema;
}
