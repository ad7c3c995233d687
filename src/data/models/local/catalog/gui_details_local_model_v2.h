#pragma once

#include "guide_details_local_model_v2.h"

// The header of a stored web-interface guide.
struct GUIDetailsLocalModelV2 final : GuideDetailsLocalModelV2<GUIDetailsLocalModelV2> {
    bool operator==(const GUIDetailsLocalModelV2 &) const = default;
    static const RecordSchema<GUIDetailsLocalModelV2> &storeSchema();
};
