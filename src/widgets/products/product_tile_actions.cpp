/*
 * Connects the product buttons and menus to the app's product coroutines. Copy, share and quote
 * only pass such a coroutine to launchDetached() with names for reporting, while the favourite
 * switch wraps the controller's call in its own coroutine to undo a failed change. isFavorite()
 * and actionsKey() read the shared controllers, so callers see the state those changes leave
 * behind.
 */
#include "product_tile_actions.h"

#include "core/detached_task.h"
#include "core/failure_report.h"

#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "widgets/shared/product_actions.h"

#include <QPointer>
#include <QTimer>

namespace ProductTileActions {

void copy(const QString &partcode, const QString &description)
{
    launchDetached(onProductCopyIconPress(partcode, description), QStringLiteral("product_tile_actions"),
                   QStringLiteral("onProductCopyIconPress"));
}

void share(QWidget *context, const ProductLocalModelV2 &product)
{
    launchDetached(onProductShareIconPress(context, product), QStringLiteral("product_tile_actions"),
                   QStringLiteral("onProductShareIconPress"));
}

void addToQuote(QWidget *context, const ProductLocalModelV2 &product)
{
    launchDetached(onProductQuoteIconPress(context, product), QStringLiteral("product_tile_actions"),
                   QStringLiteral("onProductQuoteIconPress"));
}

namespace {

// The favourite change, reported once the store has it; a failed store puts the favourite back
// and says so.
QCoro::Task<void> changeFavoriteAndReport(QString modelId, QString partcode, bool favorite, bool announce)
{
    auto &catalog = ProductsController::instance();
    // Taken before the first co_await, so a failure can tell whether the product was a favourite
    // and with which entry.
    const QMap<QString, FavoriteProducts> before = catalog.favorites();
    try {
        // The flag is the state before the press: true removes the favourite, false adds it.
        if (favorite)
            co_await catalog.unFavoriteProduct(modelId);
        else
            co_await catalog.favoriteProduct(modelId);
    } catch (...) {
        // Starts from the current favourites, not from the earlier copy, so other changes made
        // during the wait survive. If liking A fails after B was added meanwhile, the result keeps
        // B and drops A.
        QMap<QString, FavoriteProducts> restored = catalog.favorites();
        if (before.contains(modelId))
            restored.insert(modelId, before.value(modelId));
        else
            restored.remove(modelId);
        catalog.setFavorites(restored);
        reportUnexpectedError(std::current_exception(), QStringLiteral("product_tile_actions"),
                              QStringLiteral("favorite"));
        // Shown even when announce is false; that flag silences only the success message.
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerSomethingWentWrong()}));
        co_return;
    }
    if (!announce)
        co_return;
    const QString body = QLatin1Char('"') + partcode + QStringLiteral("\" ")
                         + (favorite ? Tr::constantRemovedFromFavorites() : Tr::constantAddedToFavorites());
    showNotification(NotificationModel(NotificationType::success, {.body = body}));
}

} // namespace

void toggleFavorite(const ProductLocalModelV2 &product, bool favorite, bool announce)
{
    // The coroutine takes its strings by value, because it can still be running after the caller's
    // product reference has gone.
    launchDetached(changeFavoriteAndReport(product.modelId, product.partcode, favorite, announce),
                   QStringLiteral("product_tile_actions"), QStringLiteral("toggleFavorite"));
}

bool isFavorite(const QString &modelId)
{
    return ProductsController::instance().favorites().contains(modelId);
}

int actionsKey(const QString &modelId, bool withSection)
{
    const bool favorite = isFavorite(modelId);
    const bool quoteTool = AuthController::instance().accessLevel().quoteTool;
    const bool productsSection = withSection && RootController::instance().sideBarEnum() == SideBarEnum::products;
    // Each flag has its own bit, so every combination gives a different number from 0 to 7. A
    // favourite with the quote tool and no products section gives 1 + 2 = 3.
    return int(favorite) | int(quoteTool) << 1 | int(productsSection) << 2;
}

} // namespace ProductTileActions
