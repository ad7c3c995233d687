#include "cli_section_data_local_model_v2.h"

const RecordSchema<CLISectionDataLocalModelV2> &CLISectionDataLocalModelV2::storeSchema()
{
    using T = CLISectionDataLocalModelV2;
    static const RecordSchema<T> schema(
        QStringLiteral("CLISectionDataLocalModelV2"), storeProperty("content", &T::content),
        storeProperty("contentHtmlPath", &T::contentHtmlPath), storeProperty("contentPdf", &T::contentPdf),
        storeProperty("localContentPath", &T::localContentPath), storeProperty("sectionname", &T::sectionname),
        storeProperty("sequence", &T::sequence), storeProperty("subContent", &T::subContent),
        storeProperty("updateDate", &T::updateDate), storeProperty("uploadDate", &T::uploadDate));
    return schema;
}
