#include "cli_details_local_model_v2.h"

const RecordSchema<CLIDetailsLocalModelV2> &CLIDetailsLocalModelV2::storeSchema()
{
    using T = CLIDetailsLocalModelV2;
    static const RecordSchema<T> schema(QStringLiteral("CLIDetailsLocalModelV2"), storeProperty("modelId", &T::modelId),
                                        storeProperty("guideTitle", &T::guideTitle),
                                        storeProperty("guideLink", &T::guideLink),
                                        storeProperty("guidePdf", &T::guidePdf), storeProperty("series", &T::series),
                                        storeProperty("category", &T::category), storeProperty("filter", &T::filter));
    return schema;
}
