#pragma once

#include "guide_section_data_local_model_v2.h"

// One section of a stored web-interface guide.
struct GUISectionDataLocalModelV2 final : GuideSectionDataLocalModelV2<GUISectionDataLocalModelV2> {
    bool operator==(const GUISectionDataLocalModelV2 &) const = default;
    static const RecordSchema<GUISectionDataLocalModelV2> &storeSchema();
};
