#pragma once

#include "data/models/general/value_record.h"

#include "datasheet_details_local_model_v2.h"
#include "datasheet_section_data_local_model_v2.h"

#include <limits>

template <class T>
class CollectionSchema;

// A stored datasheet of a product. One per product: guideId is the product's model id (unique index "guideId", replacing).
struct DatasheetLocalModelV2 final : ValueRecord<DatasheetLocalModelV2> {
    qint64 id = std::numeric_limits<qint64>::min(); // the store gives the next free id
    QString guideId;
    DatasheetDetailsLocalModelV2 details;
    QList<DatasheetSectionDataLocalModelV2> sections;
    // When the record was made; reads as the instant 0 when not stored.
    QDateTime updatedAt = QDateTime::currentDateTime();

    bool operator==(const DatasheetLocalModelV2 &) const = default;
    static DatasheetLocalModelV2 storeReadDefaults();
    static const CollectionSchema<DatasheetLocalModelV2> &storeSchema();
};
