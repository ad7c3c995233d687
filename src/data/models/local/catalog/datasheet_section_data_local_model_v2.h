#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

#include "section_file_fields.h"

// One section of a stored datasheet: where its file lies on the server and on this machine.
struct DatasheetSectionDataLocalModelV2 final : ValueRecord<DatasheetSectionDataLocalModelV2>, SectionFileFields {
    bool operator==(const DatasheetSectionDataLocalModelV2 &) const = default;
    static const RecordSchema<DatasheetSectionDataLocalModelV2> &storeSchema();
};
