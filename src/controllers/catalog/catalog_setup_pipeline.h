#pragma once

#include "controllers/catalog_product_converter.h"
#include "data/models/entities/product_process_queue.h"
#include "data/models/entities/products_catalog_map.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class ObjectStore;
struct ProductRemoteModel;

// The set-up of fetched products as one pipeline: their places in the catalog, and so their
// store ids, are given out before any of them is converted; consecutive parts of the catalog are
// converted and encoded side by side on the app's worker pool while the store's one writer puts
// the parts before them, all in one write transaction; and the in-memory catalog is made of the
// bytes encoded for the store, with the ids they are stored under. Nothing is decoded: products of
// the catalog shown before that stay in it keep their bytes.
//
// The catalog comes out as the set-up always made it: the products of the shown catalog that the
// fetch does not replace, then the fetched ones, without blank model ids, in catalog order, a
// repeated model id keeping the later product in the earlier one's place.
namespace CatalogSetupPipeline {

// What the set-up decided for one fetched product, beside its conversion.
struct ProductSetup {
    CatalogProductConverter::GuideFlags flags;
    // Its next refresh time.
    std::optional<QDateTime> updatedAt;
    // Due for its daily refresh (the work item's mark).
    bool due = false;
    // A sign-in run: no web address for the image, and the stored product's image file.
    bool keepsStoredImage = false;
    std::optional<QString> storedImagePath;
};

struct Input {
    // In reply order, with one setup each.
    QList<ProductRemoteModel> products;
    QList<ProductSetup> setups;
    // The catalog shown before, and the model ids of fetched products that were stored: the shown
    // products of those model ids give way.
    ProductsCatalogMap shown;
    QSet<QString> replaced;
    // A regular run queues a work item for every fetched product, in reply order.
    bool queues = false;
    // Signed out: the records lose their signed-in data (the work items keep it).
    bool stripsSignedInData = false;
    QString dataFolder;
    QString webBaseUrl;
    // Every record's serverUpdatedAt.
    QDateTime builtAt;
};

struct Outcome {
    // In catalog order, each product with the id it is stored under.
    ProductsCatalogMap catalog;
    // The work items of a regular run, in reply order.
    ProductProcessQueue queue;
    // The catalog is stored. False when the store keeps another layout (nothing was written, and
    // the new products hold no ids yet) or its write failed (rolled back, see storeFailure).
    bool stored = false;
    std::exception_ptr storeFailure;
};

// Runs the set-up off the UI thread and stores the catalog into the store's products. When a
// fetched product cannot be converted, nothing is stored and its failure (ReplyFormatError) is
// thrown: that of the first such product in reply order.
QCoro::Task<Outcome> run(std::shared_ptr<ObjectStore> store, Input input);

} // namespace CatalogSetupPipeline
