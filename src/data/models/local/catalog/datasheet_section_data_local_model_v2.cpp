#include "datasheet_section_data_local_model_v2.h"

const RecordSchema<DatasheetSectionDataLocalModelV2> &DatasheetSectionDataLocalModelV2::storeSchema()
{
    using T = DatasheetSectionDataLocalModelV2;
    static const RecordSchema<T> schema(
        QStringLiteral("DatasheetSectionDataLocalModelV2"), storeProperty("content", &T::content),
        storeProperty("contentHtmlPath", &T::contentHtmlPath), storeProperty("localContentPath", &T::localContentPath),
        storeProperty("sectionname", &T::sectionname), storeProperty("sequence", &T::sequence),
        storeProperty("subContent", &T::subContent), storeProperty("updateDate", &T::updateDate),
        storeProperty("uploadDate", &T::uploadDate));
    return schema;
}
