#pragma once

#include "data/models/general/value_record.h"
#include "data/store/record_schema.h"

// One section of a stored web-interface guide: where its file lies on the server and on this machine.
struct GUISectionDataLocalModelV2 final : ValueRecord<GUISectionDataLocalModelV2> {
    std::optional<QString> content;
    std::optional<QString> contentHtmlPath;
    std::optional<QString> contentPdf;
    std::optional<QString> localContentPath;
    std::optional<QString> sectionname;
    std::optional<QString> sequence;
    std::optional<QString> subContent;
    std::optional<MicroDateTime> updateDate;
    std::optional<MicroDateTime> uploadDate;

    bool operator==(const GUISectionDataLocalModelV2 &) const = default;
    static const RecordSchema<GUISectionDataLocalModelV2> &storeSchema();
};
