#pragma once

#include <QString>

#include <functional>
#include <optional>

// Where the Download Price upload asks the user for a workbook: the platform's file picker for
// one ".xlsx" file, starting in the given folder; none when the user closes it. Tests put a
// stand-in in its place.
namespace DownloadPriceFilePicker {

using Picker = std::function<std::optional<QString>(const QString &startFolder)>;

// Replaces the picker; an empty one puts the platform's back.
void setPicker(Picker picker);
[[nodiscard]] std::optional<QString> pick(const QString &startFolder);

} // namespace DownloadPriceFilePicker
