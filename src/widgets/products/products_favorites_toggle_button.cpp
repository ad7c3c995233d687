/*
 * Wraps one icon button around the catalog's favourites-only flag. A press changes the flag in the
 * controller and leaves the button alone; the watch on that flag then updates heart and tooltip,
 * so they also follow changes made elsewhere.
 */
#include "products_favorites_toggle_button.h"

#include "constants/app_styles.h"
#include "controllers/products_controller.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "widgets/products/product_tile_style.h"

#include <QHBoxLayout>

ProductsFavoritesToggleButton::ProductsFavoritesToggleButton(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new ProductActionIconButton(
        QString(), QColor(), QString(),
        [] {
            auto &catalog = ProductsController::instance();
            catalog.setShowFavoritesOnly(!catalog.showFavoritesOnly());
        },
        ProductTileStyle::actionIconSize, this);
    layout->addWidget(m_button);
    Reactive::watch<bool>(
        this, [] { return ProductsController::instance().showFavoritesOnly(); },
        [this](bool on) {
            // Heart and tooltip are set from the same value here, which keeps them from
            // disagreeing.
            m_button->setHeart(on, styles().colors().mutedTextColor);
            if (on)
                m_button->setToolTip(Tr::constantHideFavorites());
            else
                m_button->setToolTip(Tr::constantShowFavorites());
        });
}
