#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

// The header of a stored command-line or web-interface guide, from the reply's document details
// and first section. Each guide's header record names its own stored type.
template<class Self>
struct GuideDetailsLocalModelV2 : ValueRecord<Self> {
    std::optional<QString> modelId;
    std::optional<QString> guideTitle;
    std::optional<QString> guideLink;
    std::optional<QString> guidePdf;
    std::optional<QString> series;
    std::optional<QString> category;
    std::optional<QString> filter;

    bool operator==(const GuideDetailsLocalModelV2 &) const = default;

protected:
    static RecordSchema<Self> makeStoreSchema(const QString &typeName)
    {
        using B = GuideDetailsLocalModelV2;
        return RecordSchema<Self>(
            typeName, storeBaseProperty<Self>("modelId", &B::modelId),
            storeBaseProperty<Self>("guideTitle", &B::guideTitle), storeBaseProperty<Self>("guideLink", &B::guideLink),
            storeBaseProperty<Self>("guidePdf", &B::guidePdf), storeBaseProperty<Self>("series", &B::series),
            storeBaseProperty<Self>("category", &B::category), storeBaseProperty<Self>("filter", &B::filter));
    }
};
