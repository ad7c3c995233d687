/*
 * Turns a press on the split button into a price-list export. The main part and the menu both work
 * out the scope inputs anew when used, so the exported rows fit the tab shown at that moment. A
 * coalesced watch on the same inputs calls refresh, which updates the enabled state, the tooltip
 * and the entries.
 */
#include "price_list_download_button.h"

#include "l10n/text_accessors.h"
#include "price_list_export_run.h"
#include "price_list_scope_inputs.h"

#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "widgets/base/buttons/vd_split_menu_button.h"

#include <QPointer>

// The base is built before m_tabIndex, so neither lambda may run until the initialisers are done.
PriceListDownloadButton::PriceListDownloadButton(QBindable<int> tabIndex, QWidget *parent)
    : PriceDownloadSplitButton([this] { onPrimaryDownloadPressed(); }, [this] { return menuEntries(); }, parent),
      m_tabIndex(tabIndex)
{
    auto *inputsWatch = new CoalescedChangeWatch(this, [this] { refresh(); });
    watchPriceListScopeInputs(*inputsWatch);
    inputsWatch->watch(m_tabIndex);
    refresh();
}

VDDropDownEntries PriceListDownloadButton::menuEntries()
{
    QPointer<PriceListDownloadButton> self(this);
    return priceListScopeMenu(PriceListScopes::menuEntries(priceListScopeInputs(m_tabIndex.value())),
                              [self](int, const PriceListScopes::Entry &entry) {
                                  // The mode switch may have replaced this button while its menu
                                  // was open; nothing is exported then.
                                  if (!self)
                                      return;
                                  const QList<ProductLocalModelV2> rows =
                                      entry.products(priceListScopeInputs(self->m_tabIndex.value()));
                                  // The export takes its rows by value and runs detached, so it
                                  // can go on after this button is deleted.
                                  launchDetached(runPriceListExport(rows), QStringLiteral("price_list_download_button"),
                                                 QStringLiteral("menu"));
                              });
}

void PriceListDownloadButton::refresh()
{
    const PriceListScopes::Inputs in = priceListScopeInputs(m_tabIndex.value());
    const bool enabled = !in.catalog.isEmpty();
    mainButton()->setEnabled(enabled);
    // The trim drops the joining blank when the scope has no label.
    mainButton()->setTooltipText(
        enabled ? (Tr::buttonDownload() + QLatin1Char(' ') + PriceListScopes::scopeLabel(in)).trimmed() : QString());
    splitButton()->refreshEntries();
}

QStringList PriceListDownloadButton::menuTitles() const
{
    return priceListScopeTitles(PriceListScopes::menuEntries(priceListScopeInputs(m_tabIndex.value())));
}

void PriceListDownloadButton::onPrimaryDownloadPressed()
{
    const QList<ProductLocalModelV2> rows = PriceListScopes::primary(priceListScopeInputs(m_tabIndex.value()));
    launchDetached(runPriceListExport(rows), QStringLiteral("price_list_download_button"), QStringLiteral("primary"));
}
