#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

// The header of a stored web-interface guide, from the reply's document details and first section.
struct GUIDetailsLocalModelV2 final : ValueRecord<GUIDetailsLocalModelV2> {
    std::optional<QString> modelId;
    std::optional<QString> guideTitle;
    std::optional<QString> guideLink;
    std::optional<QString> guidePdf;
    std::optional<QString> series;
    std::optional<QString> category;
    std::optional<QString> filter;

    bool operator==(const GUIDetailsLocalModelV2 &) const = default;
    static const RecordSchema<GUIDetailsLocalModelV2> &storeSchema();
};
