/*
 * Holds the header texts of one guide or datasheet.
 */
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The header of a guide or datasheet reply ("document_details").
struct VTXGuideDetailRemoteModel final {
    std::optional<QString> modelId;
    std::optional<QString> guideTitle;
    std::optional<QString> guideLink;
    std::optional<QString> guidePdf;

    // `kind` picks the keys to read; any kind but "datasheet", "cli" or "gui" leaves every field
    // absent.
    [[nodiscard]] static VTXGuideDetailRemoteModel fromMap(const QJsonObject &map, const QString &kind);
    bool operator==(const VTXGuideDetailRemoteModel &) const = default;
};
