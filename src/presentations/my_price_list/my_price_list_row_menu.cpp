/*
 * Builds the Pin or Unpin entry and the Copy entry of one product's row. Both actions capture
 * copies of what they need while the menu is being built, so a click works on the product and pins
 * as they were when the menu was made.
 */
#include "my_price_list_row_menu.h"

#include "l10n/text_accessors.h"
#include "my_price_list_table_delegate.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "core/detached_task.h"
#include "widgets/shared/product_actions.h"

#include <QCoreApplication>
#include <QTimer>

MyPriceListRowMenu::MyPriceListRowMenu(Params params, QWidget *window) : RowActionsMenu(window, std::nullopt)
{
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    const PartnerProductLocalModel product = std::move(params.product);
    const bool pinned = isPinned(params.pinnedProducts, product);
    // The next pin list is computed here, not at the click. A pinned product gets an upright icon
    // and the Unpin caption, and an unpinned one an icon turned by 45 degrees and Pin.
    addEntry(
        {icons.pin, pinned ? MyPriceListTableDelegate::labelIconSize : AppSpacing::blockGap, colors.textColor,
         pinned ? Tr::constantUnpin() : Tr::constantPin(),
         [next = togglePinned(params.pinnedProducts, product), changed = std::move(params.onPinnedProductsChanged)] {
             // After the menu has gone: the page rebuilds the table when it stores the pins.
             QTimer::singleShot(0, QCoreApplication::instance(), [changed, next] {
                 // The callback may be empty, in which case a click changes nothing.
                 if (changed)
                     changed(next);
             });
         },
         pinned ? 0.0 : 45.0});
    addEntry({icons.copy, MyPriceListTableDelegate::copyIconSize, colors.textColor, Tr::buttonCopy(), [product] {
                  launchDetached(
                      onProductCopyIconPress(product.partcode, product.onelineDescription.value_or(QString())),
                      QStringLiteral("my price list"), QStringLiteral("copy"));
              }});
}
