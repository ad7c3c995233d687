#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

// The header of a stored datasheet, from the reply's document details and first section.
struct DatasheetDetailsLocalModelV2 final : ValueRecord<DatasheetDetailsLocalModelV2> {
    std::optional<QString> modelId;
    std::optional<QString> datasheetTitle;
    std::optional<QString> datasheetLink;
    std::optional<QString> datasheetPdf;
    std::optional<QString> series;
    std::optional<QString> category;
    std::optional<QString> filter;

    bool operator==(const DatasheetDetailsLocalModelV2 &) const = default;
    static const RecordSchema<DatasheetDetailsLocalModelV2> &storeSchema();
};
