/*
 * Puts one icon button on a page and links it to the gallery. The constructor keeps the button's
 * state and tooltip in step with the synchronisation, and press() leaves the present page for the
 * gallery and adds the held products to the pins there.
 */
#include "product_gallery_button.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "presentations/root/root_routes.h"
#include "controllers/app_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/root_controller.h"
#include "core/reactive.h"
#include "presentations/navigation/vd_navigator.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_tile_style.h"

#include <QHBoxLayout>

ProductGalleryButton::ProductGalleryButton(int categoryIndex, QList<ProductLocalModelV2> products, QWidget *parent)
    : QWidget(parent), m_categoryIndex(categoryIndex), m_products(std::move(products))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new ProductActionIconButton(
        styles().icons().gallery.glyph(), styles().colors().mutedTextColor, QString(), [this] { press(); },
        ProductTileStyle::actionIconSize, this);
    layout->addWidget(m_button);
    // Set up after m_button is created, because the callback uses it.
    Reactive::watch<bool>(
        this, [] { return AppController::instance().isSyncing(); },
        [this](bool syncing) {
            m_button->setEnabled(!syncing);
            // A disabled button shows no tooltip of its own: the wrapper carries it.
            const QString caption =
                syncing ? Tr::constantFilterUnavailableUntilDataIsFetching() : Tr::sidebarTileGallery();
            setToolTip(PlainLabel::toolTip(caption));
            m_button->setToolTip(PlainLabel::toolTip(caption));
        });
}

void ProductGalleryButton::press()
{
    // press() is public and can be called without a click, so the disabled state is checked here
    // as well.
    if (!m_button->isEnabled())
        return;
    // Showing the gallery may take this page away: nothing of it is read afterwards.
    const int category = m_categoryIndex;
    const QList<ProductLocalModelV2> products = m_products;
    RootController &root = RootController::instance();
    // With the gallery section already current there is no section to switch to, so the nearest
    // enclosing navigator drops a page instead. The break keeps outer navigators from popping too.
    if (root.sideBarEnum() == SideBarEnum::gallery) {
        for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
            if (auto *navigator = qobject_cast<VDNavigator *>(w)) {
                navigator->pop();
                break;
            }
        }
    } else {
        RootRoutes::goToSection(SideBarEnum::gallery);
    }
    GalleryController::instance().setTabIndex(1);
    FiltersController &gallery = FiltersController::instance(QStringLiteral("gallery"));
    gallery.clearFilters();
    // This is a local copy, so the change takes effect through setPinnedProducts. It is read after
    // clearFilters, to build on what clearing left. A category without an entry pins nothing.
    FiltersController::PinnedMap pins = gallery.pinnedProducts();
    if (pins.contains(category)) {
        pins[category].append(products);
        gallery.setPinnedProducts(pins);
    }
}
