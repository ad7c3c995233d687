#pragma once

#include <QList>
#include <QString>

#include <optional>

class CatalogPathResolver;
struct ProductLocalModelV2;
struct ProductRemoteModel;

// How a fetched product becomes a stored product, and the catalog order.
namespace CatalogProductConverter {

struct GuideFlags {
    bool hasCLI = false;
    bool hasDatasheet = false;
    bool hasGUI = false;
};

// A new record (next free id) from the fetched product, with the given guide flags, no
// updatedAt and serverUpdatedAt now. The image's web address is the web server's base address
// and the trimmed "image"; its local file is the data folder, "products", the trimmed and
// lower-cased category and the image's last path segment, kept inside the resolver's data folder. A
// category or image that would leave the folder gives no image. Throws ReplyFormatError when
// "hardware_specification" is not blank and not a JSON list of texts.
[[nodiscard]] ProductLocalModelV2 toLocalModel(const ProductRemoteModel &remote, CatalogPathResolver &paths,
                                               const QString &webBaseUrl, GuideFlags flags);

// The image file of a product, or none (see toLocalModel).
[[nodiscard]] std::optional<QString> imagePath(CatalogPathResolver &paths, const QString &category, const QString &image);

// Catalog order (ProductPriorityOrder): a product without a priority ranks as "0", so it comes
// first. Equal priorities keep their order.
void sortByPriority(QList<ProductLocalModelV2> &products);

} // namespace CatalogProductConverter
