#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// One section of a guide or datasheet reply. `contentHtmlPath` is the section file's location on
// the maker's web server, relative to its base address.
struct VTXGuideSectionDataRemoteModel final {
    std::optional<QString> series;
    std::optional<QString> filter;
    std::optional<QString> mainCategory;
    std::optional<QString> sectionName;
    std::optional<QString> subcontent;
    std::optional<QString> content;
    std::optional<QString> contentPdf;
    std::optional<QDateTime> updateDate;
    std::optional<QDateTime> uploadDate;
    std::optional<QString> contentHtmlPath;
    std::optional<QString> sequence;

    // `kind` is "datasheet", "cli" or "gui"; any other kind gives an empty section.
    [[nodiscard]] static VTXGuideSectionDataRemoteModel fromMap(const QJsonObject &map, const QString &kind);
    bool operator==(const VTXGuideSectionDataRemoteModel &) const = default;
};
