#include "gui_details_local_model_v2.h"

const RecordSchema<GUIDetailsLocalModelV2> &GUIDetailsLocalModelV2::storeSchema()
{
    using T = GUIDetailsLocalModelV2;
    static const RecordSchema<T> schema(QStringLiteral("GUIDetailsLocalModelV2"), storeProperty("modelId", &T::modelId),
                                        storeProperty("guideTitle", &T::guideTitle),
                                        storeProperty("guideLink", &T::guideLink),
                                        storeProperty("guidePdf", &T::guidePdf), storeProperty("series", &T::series),
                                        storeProperty("category", &T::category), storeProperty("filter", &T::filter));
    return schema;
}
