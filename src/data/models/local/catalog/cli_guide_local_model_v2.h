/*
 * Ties the shared guide record to the command-line header and section types, so that the base
 * supplies the members and this type its schema.
 */
#pragma once

#include "guide_local_model_v2.h"

#include "cli_details_local_model_v2.h"
#include "cli_section_data_local_model_v2.h"

// A stored command-line guide of a product.
struct CLIGuideLocalModelV2 final
    : GuideLocalModelV2<CLIGuideLocalModelV2, CLIDetailsLocalModelV2, CLISectionDataLocalModelV2> {
    bool operator==(const CLIGuideLocalModelV2 &) const = default;
    static const CollectionSchema<CLIGuideLocalModelV2> &storeSchema();
};
