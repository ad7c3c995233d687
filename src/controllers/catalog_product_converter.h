#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>

class CatalogPathResolver;
class QDateTime;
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
// The same with serverUpdatedAt given: what many records built in one pass share (reading the
// clock in local time looks at the time zone each time).
[[nodiscard]] ProductLocalModelV2 toLocalModel(const ProductRemoteModel &remote, CatalogPathResolver &paths,
                                               const QString &webBaseUrl, GuideFlags flags, const QDateTime &builtAt);

// The records of many fetched products (toLocalModel), in their order, converted in chunks side by
// side on the app's worker pool; the calling thread converts a chunk too and waits for the
// others. flags.at(i) are the guide flags of products.at(i), none set past the end of flags. The
// records of one chunk share their serverUpdatedAt, the time their chunk began.
struct ConvertedProducts {
    // The records of the products before the first that could not be converted (all of them
    // when error is empty).
    QList<ProductLocalModelV2> records;
    // What the first product that could not be converted failed with; empty when none failed.
    std::string error;
};
[[nodiscard]] ConvertedProducts toLocalModels(const QList<ProductRemoteModel> &products, const QList<GuideFlags> &flags,
                                              const QString &dataFolder, const QString &webBaseUrl);

// A product's hardware specification: none when the text is blank, else the text without its
// backslashes read as a JSON list of texts; anything else throws ReplyFormatError.
[[nodiscard]] QStringList hardwareSpecification(const QString &text);

// The image file of a product, or none (see toLocalModel).
[[nodiscard]] std::optional<QString> imagePath(CatalogPathResolver &paths, const QString &category,
                                               const QString &image);

// Catalog order (ProductPriorityOrder): a product without a priority ranks as "0", so it comes
// first. Equal priorities keep their order.
void sortByPriority(QList<ProductLocalModelV2> &products);

} // namespace CatalogProductConverter
