/*
 * Ties the shared guide record to the web-interface header and section types, so that the base
 * supplies the members and this type its schema.
 */
#pragma once

#include "guide_local_model_v2.h"

#include "gui_details_local_model_v2.h"
#include "gui_section_data_local_model_v2.h"

// A stored web-interface guide of a product.
struct GUIGuideLocalModelV2 final
    : GuideLocalModelV2<GUIGuideLocalModelV2, GUIDetailsLocalModelV2, GUISectionDataLocalModelV2> {
    bool operator==(const GUIGuideLocalModelV2 &) const = default;
    static const CollectionSchema<GUIGuideLocalModelV2> &storeSchema();
};
