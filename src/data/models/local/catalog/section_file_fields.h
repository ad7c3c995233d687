#pragma once

#include "core/micro_date_time.h"
#include "data/store/record_schema.h"

#include <QString>

#include <optional>

// Where one section of a stored guide or datasheet lies on the server and on this machine, and
// when it was uploaded and last changed.
struct SectionFileFields {
    std::optional<QString> content;
    std::optional<QString> contentHtmlPath;
    std::optional<QString> localContentPath;
    std::optional<QString> sectionname;
    std::optional<QString> sequence;
    std::optional<QString> subContent;
    std::optional<MicroDateTime> updateDate;
    std::optional<MicroDateTime> uploadDate;

    bool operator==(const SectionFileFields &) const = default;

    // The schema of a section record: these fields' stored properties, then the record's own.
    template<class Self, class... Own>
    static RecordSchema<Self> storeSchemaWith(const QString &typeName, Own... own)
    {
        using F = SectionFileFields;
        return RecordSchema<Self>(typeName, storeBaseProperty<Self>("content", &F::content),
                                  storeBaseProperty<Self>("contentHtmlPath", &F::contentHtmlPath),
                                  storeBaseProperty<Self>("localContentPath", &F::localContentPath),
                                  storeBaseProperty<Self>("sectionname", &F::sectionname),
                                  storeBaseProperty<Self>("sequence", &F::sequence),
                                  storeBaseProperty<Self>("subContent", &F::subContent),
                                  storeBaseProperty<Self>("updateDate", &F::updateDate),
                                  storeBaseProperty<Self>("uploadDate", &F::uploadDate), std::move(own)...);
    }
};
