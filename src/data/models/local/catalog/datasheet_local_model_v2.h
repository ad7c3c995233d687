/*
 * Gives datasheets the same record shape as the guides, by passing their own header and section
 * types to the shared guide base.
 */
#pragma once

#include "guide_local_model_v2.h"

#include "datasheet_details_local_model_v2.h"
#include "datasheet_section_data_local_model_v2.h"

// A stored datasheet of a product.
struct DatasheetLocalModelV2 final
    : GuideLocalModelV2<DatasheetLocalModelV2, DatasheetDetailsLocalModelV2, DatasheetSectionDataLocalModelV2> {
    bool operator==(const DatasheetLocalModelV2 &) const = default;
    static const CollectionSchema<DatasheetLocalModelV2> &storeSchema();
};
