#include "product_tile_actions.h"

#include "core/detached_task.h"

#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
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
    launchDetached(onProductCopyIconPress(AppLocalizations::current(), partcode, description), QStringLiteral("product_tile_actions"), QStringLiteral("onProductCopyIconPress"));
}

void share(QWidget *context, const ProductLocalModelV2 &product)
{
    launchDetached(onProductShareIconPress(context, product), QStringLiteral("product_tile_actions"), QStringLiteral("onProductShareIconPress"));
}

void addToQuote(QWidget *context, const ProductLocalModelV2 &product)
{
    launchDetached(onProductQuoteIconPress(context, product), QStringLiteral("product_tile_actions"), QStringLiteral("onProductQuoteIconPress"));
}

void toggleFavorite(const ProductLocalModelV2 &product, bool favorite, bool announce)
{
    auto &catalog = ProductsController::instance();
    if (favorite)
        launchDetached(catalog.unFavoriteProduct(product.modelId), QStringLiteral("product_tile_actions"), QStringLiteral("unFavoriteProduct"));
    else
        launchDetached(catalog.favoriteProduct(product.modelId), QStringLiteral("product_tile_actions"), QStringLiteral("favoriteProduct"));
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

int actionsKey(const QString &modelId, bool withSection)
{
    const bool favorite = isFavorite(modelId);
    const bool quoteTool = AuthController::instance().accessLevel().quoteTool;
    const bool productsSection = withSection && RootController::instance().sideBarEnum.value() == SideBarEnum::products;
    return int(favorite) | int(quoteTool) << 1 | int(productsSection) << 2;
}

} // namespace ProductTileActions
