/*
 * Opens the product editor for a scope of the price list. A press or a menu choice yields a list
 * of products, which edit() stores in ProductsController before it calls the hook that opens the
 * editor. The main part prefers an existing selection to the tab's primary scope, and refresh
 * words the tooltip to match.
 */
#include "price_list_edit_button.h"

#include "l10n/text_accessors.h"
#include "price_list_hooks.h"
#include "price_list_scope_inputs.h"

#include "constants/app_styles.h"
#include "controllers/products_controller.h"
#include "core/coalesced_change_watch.h"
#include "widgets/base/buttons/vd_split_menu_button.h"

#include <QHBoxLayout>
#include <QPointer>

PriceListEditButton::PriceListEditButton(QBindable<int> tabIndex, QWidget *parent)
    : QWidget(parent), m_tabIndex(tabIndex)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    VDSplitMenuButtonOptions options;
    options.text = Tr::constantEdit();
    options.iconGlyph = styles().icons().edit.glyph();
    options.style.background = styles().colors().errorColor;
    QPointer<PriceListEditButton> self(this);
    const auto entries = [self] {
        if (!self)
            return VDDropDownEntries();
        return priceListScopeMenu(PriceListScopes::menuEntries(priceListScopeInputs(self->m_tabIndex.value())),
                                  [self](int, const PriceListScopes::Entry &entry) {
                                      // The products are worked out from the inputs at the time of
                                      // the choice, not from those the menu was built with.
                                      if (self)
                                          self->edit(entry.products(priceListScopeInputs(self->m_tabIndex.value())));
                                  });
    };
    m_split = new VDSplitMenuButton(
        options, [this] { onEditPressed(); }, entries, this);
    row->addWidget(m_split);
    // refresh() works on m_split, so the button has to exist before the watch and the first call.
    auto *inputsWatch = new CoalescedChangeWatch(this, [this] { refresh(); });
    watchPriceListScopeInputs(*inputsWatch);
    inputsWatch->watch(m_tabIndex);
    refresh();
}

VDPrimaryTextButton *PriceListEditButton::mainButton() const
{
    return m_split->mainButton();
}
VDDropdownWidget *PriceListEditButton::dropDown() const
{
    return m_split->dropDown();
}

void PriceListEditButton::refresh()
{
    const PriceListScopes::Inputs in = priceListScopeInputs(m_tabIndex.value());
    // Only the catalog decides this; a scope that turns out empty is caught in edit().
    const bool enabled = !in.catalog.isEmpty();
    mainButton()->setEnabled(enabled);
    QString tooltip;
    if (enabled) {
        tooltip = ProductsController::instance().selectedProductsForEdit().isEmpty()
                      ? (Tr::constantEdit() + QLatin1Char(' ') + PriceListScopes::scopeLabel(in)).trimmed()
                      : Tr::constantEditSelectedProducts();
    }
    mainButton()->setTooltipText(tooltip);
    m_split->refreshEntries();
}

void PriceListEditButton::edit(const QList<ProductLocalModelV2> &products)
{
    // Returning before the store leaves the present selection as it was.
    if (products.isEmpty())
        return;
    // Stored first because the hook gets only the window: the products are not passed to it but
    // wait in the controller.
    ProductsController::instance().setSelectedProductsForEdit(products);
    PriceListHooks::openProductsEditor(window());
}

QStringList PriceListEditButton::menuTitles() const
{
    return priceListScopeTitles(PriceListScopes::menuEntries(priceListScopeInputs(m_tabIndex.value())));
}

void PriceListEditButton::onEditPressed()
{
    const QList<ProductLocalModelV2> selection = ProductsController::instance().selectedProductsForEdit();
    // With two products selected and forty in the tab's scope, the two are edited; with none
    // selected, the forty are.
    edit(selection.isEmpty() ? PriceListScopes::primary(priceListScopeInputs(m_tabIndex.value())) : selection);
}
