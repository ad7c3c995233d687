#pragma once

#include "data/models/local/catalog/product_local_model_v2.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

enum class ProductHighlightsEnum { hardware, software };

// The texts of a product's highlights: what the lists show and what Copy puts on the clipboard
// (bold parts between asterisks, bullets, blank lines between sections).
namespace ProductHighlightsText {

// A description that is absent, blank or the stored "null" counts as none.
[[nodiscard]] std::optional<QString> description(const ProductLocalModelV2 &product);
// The description as a tile shows it: trimmed, empty when there is none.
[[nodiscard]] QString shownDescription(const ProductLocalModelV2 &product);
[[nodiscard]] bool hasHardware(const ProductLocalModelV2 &product);
[[nodiscard]] bool hasSoftware(const ProductLocalModelV2 &product);
// A "points" text without its backslashes, as a JSON array of texts; none when it is not one.
[[nodiscard]] std::optional<QStringList> decodePoints(const QString &data);

// A part of the software specification: a "heading2" entry's text, or a "points" entry's
// decoded points (none when they are not a list of texts).
struct SoftwarePart {
    bool heading = false;
    QString text;
    std::optional<QStringList> points;
};
// The specification's headings and points in order, past its first entry (its title); other
// kinds of entry are left out.
[[nodiscard]] QList<SoftwarePart> softwareParts(const ProductLocalModelV2 &product);

// The full copy with the section headers in the given words; none when a "points" entry is not a
// list of texts.
[[nodiscard]] std::optional<QString> fullCopy(const ProductLocalModelV2 &product, const QString &hardwareHeader,
                                              const QString &softwareHeader);
// One section's copy, its header always in English capitals.
[[nodiscard]] std::optional<QString> sectionCopy(const ProductLocalModelV2 &product, ProductHighlightsEnum section);

} // namespace ProductHighlightsText
