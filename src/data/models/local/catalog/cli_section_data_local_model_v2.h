#pragma once

#include "guide_section_data_local_model_v2.h"

// One section of a stored command-line guide.
struct CLISectionDataLocalModelV2 final : GuideSectionDataLocalModelV2<CLISectionDataLocalModelV2> {
    bool operator==(const CLISectionDataLocalModelV2 &) const = default;
    static const RecordSchema<CLISectionDataLocalModelV2> &storeSchema();
};
