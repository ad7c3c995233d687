#pragma once

#include "vtx_guide_detail_remote_model.h"
#include "vtx_guide_section_data_remote_model.h"

#include <QList>

// A command-line guide, web-interface guide or datasheet of one product.
struct VTXGuideRemoteModel final {
    VTXGuideDetailRemoteModel details;
    QList<VTXGuideSectionDataRemoteModel> sections;

    // Throws ReplyFormatError on a part of the wrong type.
    [[nodiscard]] static VTXGuideRemoteModel fromMap(const QJsonObject &map, const QString &kind);
    bool operator==(const VTXGuideRemoteModel &) const = default;
};
