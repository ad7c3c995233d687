#pragma once

#include "guide_details_local_model_v2.h"

// The header of a stored command-line guide.
struct CLIDetailsLocalModelV2 final : GuideDetailsLocalModelV2<CLIDetailsLocalModelV2> {
    bool operator==(const CLIDetailsLocalModelV2 &) const = default;
    static const RecordSchema<CLIDetailsLocalModelV2> &storeSchema();
};
