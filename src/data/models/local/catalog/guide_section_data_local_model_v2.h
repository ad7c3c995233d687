#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

#include "section_file_fields.h"

// What a section of a stored command-line or web-interface guide holds: the section file's
// places and dates, and its PDF. Each guide's section record names its own stored type.
template<class Self>
struct GuideSectionDataLocalModelV2 : ValueRecord<Self>, SectionFileFields {
    // Only the guides keep a PDF of the section.
    std::optional<QString> contentPdf;

    bool operator==(const GuideSectionDataLocalModelV2 &) const = default;

protected:
    static RecordSchema<Self> makeStoreSchema(const QString &typeName)
    {
        return SectionFileFields::storeSchemaWith<Self>(
            typeName, storeBaseProperty<Self>("contentPdf", &GuideSectionDataLocalModelV2::contentPdf));
    }
};
