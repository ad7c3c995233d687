/*
 * Builds the action menu of one product row and runs the like or unlike behind it. The constructor
 * reads the pin and favourite state once to choose icons and captions, then gives each entry a
 * callback holding its own copies of what it needs. Pinning and liking are queued to the event
 * loop, while copy, quote and share start as detached tasks straight from the click.
 */
#include "price_table_row_menu.h"

#include "functions/failure_notification.h"
#include "constants/app_styles.h"
#include "controllers/products_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "widgets/shared/product_actions.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace {

// Takes the product by value because the coroutine outlives the call that launched it; a reference
// could dangle after the first suspension.
QCoro::Task<void> priceTableFavourite(ProductLocalModelV2 product)
{
    auto &catalog = ProductsController::instance();
    // Read before the store changes, since this one answer picks both the request and the wording
    // of the message afterwards.
    const bool favourite = catalog.favorites().contains(product.modelId);
    try {
        if (favourite)
            co_await catalog.unFavoriteProduct(product.modelId);
        else
            co_await catalog.favoriteProduct(product.modelId);
    } catch (...) {
        // The exception is still current only inside the handler. Returning here keeps the success
        // message from following a failure.
        showFailureNotification(std::current_exception(), QStringLiteral("price_table_row_menu"));
        co_return;
    }
    const QString body = QLatin1Char('"') + product.partcode + QStringLiteral("\" ")
                         + (favourite ? Tr::constantRemovedFromFavorites() : Tr::constantAddedToFavorites());
    showNotification(NotificationModel(NotificationType::success, {.body = body}));
}

} // namespace

void togglePriceTableFavourite(const ProductLocalModelV2 &product)
{
    launchDetached(priceTableFavourite(product), QStringLiteral("price_table_row_menu"), QStringLiteral("favourite"));
}

PriceTableRowMenu::PriceTableRowMenu(Params params, QWidget *window)
    : RowActionsMenu(window, styles().colors().accentTintColor), m_params(std::move(params))
{
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    // A local copy for the callbacks to capture, so that none of them reaches back into the menu's
    // own fields when it runs.
    const ProductLocalModelV2 product = m_params.product;
    const bool pinned = isPinned(m_params.pinnedProducts, product);
    // The toggled list is worked out now, from the pins the menu was built with, and not at the
    // click.
    addEntry({icons.pin, pinned ? 22 : 20, colors.textColor, pinned ? Tr::constantUnpin() : Tr::constantPin(),
              [next = togglePinned(m_params.pinnedProducts, product), changed = m_params.onPinnedProductsChanged] {
                  // After the menu has gone: the page rebuilds the table when it stores the pins.
                  QTimer::singleShot(0, QCoreApplication::instance(), [changed, next] {
                      // The callback is optional, and calling an empty std::function would throw.
                      if (changed)
                          changed(next);
                  });
              },
              pinned ? 0.0 : 45.0});
    addEntry({icons.copy, 22, colors.textColor, Tr::buttonCopy(), [product] {
                  launchDetached(
                      onProductCopyIconPress(product.partcode, product.onelineDescription.value_or(QString())),
                      QStringLiteral("price_table_row_menu"), QStringLiteral("copy"));
              }});
    // Decides only the icon, colour and caption. The click goes through togglePriceTableFavourite,
    // which looks the favourite up again, so the action follows the state at that moment.
    const bool favourite = ProductsController::instance().favorites().contains(product.modelId);
    addEntry({favourite ? icons.heartFilled : icons.heart, 22, favourite ? colors.errorColor : colors.textColor,
              favourite ? Tr::constantUnlike() : Tr::buttonLike(), [product] {
                  // The application object is the timer's context, so the call still runs if the
                  // menu has been destroyed by then.
                  QTimer::singleShot(0, QCoreApplication::instance(),
                                     [product] { togglePriceTableFavourite(product); });
              }});
    // Becomes null if the window is destroyed, where a raw pointer kept in the callbacks would
    // dangle.
    QPointer<QWidget> context = window;
    if (m_params.canAddToQuote) {
        addEntry({icons.addToQuote, 22, colors.textColor, Tr::constantAddToQuote(), [context, product] {
                      launchDetached(onProductQuoteIconPress(context, product), QStringLiteral("price_table_row_menu"),
                                     QStringLiteral("quote"));
                  }});
    }
    addEntry({icons.share, 22, colors.textColor, Tr::constantShare(), [context, product] {
                  launchDetached(onProductShareIconPress(context, product), QStringLiteral("price_table_row_menu"),
                                 QStringLiteral("share"));
              }});
}
