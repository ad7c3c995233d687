#pragma once

#include "data/models/general/value_record.h"

#include "cli_details_local_model_v2.h"
#include "cli_section_data_local_model_v2.h"

#include <limits>

template <class T>
class CollectionSchema;

// A stored command-line guide of a product. One per product: guideId is the product's model id (unique index "guideId", replacing).
struct CLIGuideLocalModelV2 final : ValueRecord<CLIGuideLocalModelV2> {
    qint64 id = std::numeric_limits<qint64>::min(); // the store gives the next free id
    QString guideId;
    CLIDetailsLocalModelV2 details;
    QList<CLISectionDataLocalModelV2> sections;
    // When the record was made; reads as the instant 0 when not stored.
    QDateTime updatedAt = QDateTime::currentDateTime();

    bool operator==(const CLIGuideLocalModelV2 &) const = default;
    static CLIGuideLocalModelV2 storeReadDefaults();
    static const CollectionSchema<CLIGuideLocalModelV2> &storeSchema();
};
