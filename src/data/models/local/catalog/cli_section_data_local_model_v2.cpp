/*
 * Builds the stored form of a command-line guide's section once, on first use.
 */
#include "cli_section_data_local_model_v2.h"

const RecordSchema<CLISectionDataLocalModelV2> &CLISectionDataLocalModelV2::storeSchema()
{
    static const RecordSchema<CLISectionDataLocalModelV2> schema =
        makeStoreSchema(QStringLiteral("CLISectionDataLocalModelV2"));
    return schema;
}
