/*
 * Builds the stored form of a datasheet section once, on first use, through the helper of its file
 * fields base.
 */
#include "datasheet_section_data_local_model_v2.h"

const RecordSchema<DatasheetSectionDataLocalModelV2> &DatasheetSectionDataLocalModelV2::storeSchema()
{
    static const RecordSchema<DatasheetSectionDataLocalModelV2> schema =
        SectionFileFields::storeSchemaWith<DatasheetSectionDataLocalModelV2>(
            QStringLiteral("DatasheetSectionDataLocalModelV2"));
    return schema;
}
