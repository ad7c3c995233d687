/*
 * Builds the stored form of a command-line guide's header once, on first use.
 */
#include "cli_details_local_model_v2.h"

const RecordSchema<CLIDetailsLocalModelV2> &CLIDetailsLocalModelV2::storeSchema()
{
    static const RecordSchema<CLIDetailsLocalModelV2> schema =
        makeStoreSchema(QStringLiteral("CLIDetailsLocalModelV2"));
    return schema;
}
