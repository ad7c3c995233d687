#pragma once

#include <QString>

class QWidget;
struct ProductLocalModelV2;

// What the catalog's tiles, rows, menus and product page do with a product: the app's product
// hooks, and the favourite switch with its notification (the action menu's form).
namespace ProductTileActions {

// The part code and the description (empty when none), each followed by a line break, on the
// clipboard; "Copied", or "Failed to Copy".
void copy(const QString &partcode, const QString &description);
void share(QWidget *context, const ProductLocalModelV2 &product);
void addToQuote(QWidget *context, const ProductLocalModelV2 &product);
// Likes or unlikes the product as a separate task; with `announce` a success notification of
// the quoted part code and "Added to Favorites" / "Removed from Favorites" follows.
void toggleFavorite(const ProductLocalModelV2 &product, bool isFavorite, bool announce);
[[nodiscard]] bool isFavorite(const QString &modelId);
// What a product's action icons depend on, read reactively as one value that changes whenever
// any of them does: whether it is a favourite, the user's quote-tool flag and, with
// `withSection`, whether the products section is the current one.
[[nodiscard]] int actionsKey(const QString &modelId, bool withSection);

} // namespace ProductTileActions
