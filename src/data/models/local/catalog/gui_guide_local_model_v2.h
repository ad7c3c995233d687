#pragma once

#include "data/models/general/value_record.h"

#include "gui_details_local_model_v2.h"
#include "gui_section_data_local_model_v2.h"

#include <limits>

template <class T>
class CollectionSchema;

// A stored web-interface guide of a product. One per product: guideId is the product's model id (unique index "guideId", replacing).
struct GUIGuideLocalModelV2 final : ValueRecord<GUIGuideLocalModelV2> {
    qint64 id = std::numeric_limits<qint64>::min(); // the store gives the next free id
    QString guideId;
    GUIDetailsLocalModelV2 details;
    QList<GUISectionDataLocalModelV2> sections;
    // When the record was made; reads as the instant 0 when not stored.
    QDateTime updatedAt = QDateTime::currentDateTime();

    bool operator==(const GUIGuideLocalModelV2 &) const = default;
    static GUIGuideLocalModelV2 storeReadDefaults();
    static const CollectionSchema<GUIGuideLocalModelV2> &storeSchema();
};
