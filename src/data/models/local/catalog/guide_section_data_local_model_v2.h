#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

// What a section of a stored command-line or web-interface guide holds: where its file lies on
// the server and on this machine. Each guide's section record names its own stored type.
template<class Self>
struct GuideSectionDataLocalModelV2 : ValueRecord<Self> {
    std::optional<QString> content;
    std::optional<QString> contentHtmlPath;
    std::optional<QString> contentPdf;
    std::optional<QString> localContentPath;
    std::optional<QString> sectionname;
    std::optional<QString> sequence;
    std::optional<QString> subContent;
    std::optional<MicroDateTime> updateDate;
    std::optional<MicroDateTime> uploadDate;

    bool operator==(const GuideSectionDataLocalModelV2 &) const = default;

protected:
    static RecordSchema<Self> makeStoreSchema(const QString &typeName)
    {
        using B = GuideSectionDataLocalModelV2;
        return RecordSchema<Self>(typeName, storeBaseProperty<Self>("content", &B::content),
                                  storeBaseProperty<Self>("contentHtmlPath", &B::contentHtmlPath),
                                  storeBaseProperty<Self>("contentPdf", &B::contentPdf),
                                  storeBaseProperty<Self>("localContentPath", &B::localContentPath),
                                  storeBaseProperty<Self>("sectionname", &B::sectionname),
                                  storeBaseProperty<Self>("sequence", &B::sequence),
                                  storeBaseProperty<Self>("subContent", &B::subContent),
                                  storeBaseProperty<Self>("updateDate", &B::updateDate),
                                  storeBaseProperty<Self>("uploadDate", &B::uploadDate));
    }
};
