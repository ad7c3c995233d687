#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

#include "core/micro_date_time.h"

#include <QList>
#include <QString>

#include <limits>

// What the three stored guide records (datasheet, command-line guide, web-interface guide) share:
// one record per product, guideId being the product's model id (unique index "guideId",
// replacing), with the guide's header and its sections. Each record names its own collection;
// the properties are stored in the order below, the same for all three.
template<class Self, class Details, class Section>
struct GuideLocalModelV2 : ValueRecord<Self> {
    qint64 id = std::numeric_limits<qint64>::min(); // the store gives the next free id
    QString guideId;
    Details details;
    QList<Section> sections;
    // When the record was made; reads as the instant 0 when not stored.
    MicroDateTime updatedAt = QDateTime::currentDateTime();

    bool operator==(const GuideLocalModelV2 &) const = default;

    static Self storeReadDefaults()
    {
        Self record;
        record.updatedAt = QDateTime::fromMSecsSinceEpoch(0);
        return record;
    }

protected:
    static CollectionSchema<Self> makeStoreSchema(const QString &collectionName)
    {
        return CollectionSchema<Self>(collectionName, &Self::id, {QStringLiteral("guideId")},
                                      storeBaseProperty<Self>("details", &GuideLocalModelV2::details),
                                      storeBaseProperty<Self>("guideId", &GuideLocalModelV2::guideId),
                                      storeBaseProperty<Self>("sections", &GuideLocalModelV2::sections),
                                      storeBaseProperty<Self>("updatedAt", &GuideLocalModelV2::updatedAt));
    }
};
