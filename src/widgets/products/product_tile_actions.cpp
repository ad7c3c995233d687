#include "product_tile_actions.h"

#include "controllers/products_controller.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/app_localizations.h"
#include "presentations/products/products_texts.h"
#include "widgets/shared/product_actions.h"

#include <QPointer>
#include <QTimer>

namespace ProductTileActions {

void copy(const QString &partcode, const QString &description)
{
    onProductCopyIconPress(AppLocalizations::current(), partcode, description);
}

void share(QWidget *context, const ProductLocalModelV2 &product)
{
    onProductShareIconPress(context, product);
}

void addToQuote(QWidget *context, const ProductLocalModelV2 &product)
{
    onProductQuoteIconPress(context, product);
}

void toggleFavorite(const ProductLocalModelV2 &product, bool favorite, bool announce)
{
    auto &catalog = ProductsController::instance();
    if (favorite)
        catalog.unFavoriteProduct(product.modelId);
    else
        catalog.favoriteProduct(product.modelId);
    if (!announce)
        return;
    const QString body = QLatin1Char('"') + product.partcode + QStringLiteral("\" ") +
        (favorite ? ProductsTexts::removedFromFavorites() : ProductsTexts::addedToFavorites());
    showNotification(NotificationModel(NotificationType::success, {.body = body}));
}

bool isFavorite(const QString &modelId)
{
    return ProductsController::instance().favorites.value().contains(modelId);
}

} // namespace ProductTileActions
