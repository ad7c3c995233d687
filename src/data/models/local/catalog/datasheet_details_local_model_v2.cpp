/*
 * Lists by hand the stored properties of a datasheet's header, as its base brings none.
 */
#include "datasheet_details_local_model_v2.h"

const RecordSchema<DatasheetDetailsLocalModelV2> &DatasheetDetailsLocalModelV2::storeSchema()
{
    using T = DatasheetDetailsLocalModelV2;
    // A member added to the struct is stored only if it is also listed here.
    static const RecordSchema<T> schema(
        QStringLiteral("DatasheetDetailsLocalModelV2"), storeProperty("modelId", &T::modelId),
        storeProperty("datasheetTitle", &T::datasheetTitle), storeProperty("datasheetLink", &T::datasheetLink),
        storeProperty("datasheetPdf", &T::datasheetPdf), storeProperty("series", &T::series),
        storeProperty("category", &T::category), storeProperty("filter", &T::filter));
    return schema;
}
