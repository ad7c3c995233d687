#include "gui_section_data_local_model_v2.h"

const RecordSchema<GUISectionDataLocalModelV2> &GUISectionDataLocalModelV2::storeSchema()
{
    using T = GUISectionDataLocalModelV2;
    static const RecordSchema<T> schema(
        QStringLiteral("GUISectionDataLocalModelV2"), storeProperty("content", &T::content),
        storeProperty("contentHtmlPath", &T::contentHtmlPath), storeProperty("contentPdf", &T::contentPdf),
        storeProperty("localContentPath", &T::localContentPath), storeProperty("sectionname", &T::sectionname),
        storeProperty("sequence", &T::sequence), storeProperty("subContent", &T::subContent),
        storeProperty("updateDate", &T::updateDate), storeProperty("uploadDate", &T::uploadDate));
    return schema;
}
