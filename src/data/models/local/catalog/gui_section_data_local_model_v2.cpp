/*
 * Builds the stored form of a web-interface guide's section once, on first use.
 */
#include "gui_section_data_local_model_v2.h"

const RecordSchema<GUISectionDataLocalModelV2> &GUISectionDataLocalModelV2::storeSchema()
{
    static const RecordSchema<GUISectionDataLocalModelV2> schema =
        makeStoreSchema(QStringLiteral("GUISectionDataLocalModelV2"));
    return schema;
}
