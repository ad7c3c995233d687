#include "price_list_download_button.h"

#include "l10n/text_accessors.h"
#include "price_list_export_run.h"
#include "price_list_scope_inputs.h"

#include "constants/app_styles.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "widgets/base/buttons/vd_split_menu_button.h"

#include <QHBoxLayout>
#include <QPointer>

PriceListDownloadButton::PriceListDownloadButton(QBindable<int> tabIndex, QWidget *parent)
    : QWidget(parent), m_tabIndex(tabIndex)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    VDSplitMenuButtonOptions options;
    options.text = Tr::buttonDownload();
    options.iconGlyph = styles().icons().download.glyph();
    options.style.background = styles().colors().successColor;
    QPointer<PriceListDownloadButton> self(this);
    const auto entries = [self] {
        if (!self)
            return VDDropDownEntries();
        return priceListScopeMenu(
            PriceListScopes::menuEntries(priceListScopeInputs(self->m_tabIndex.value())),
            [self](int, const PriceListScopes::Entry &entry) {
                if (!self)
                    return;
                const QList<ProductLocalModelV2> rows = entry.products(priceListScopeInputs(self->m_tabIndex.value()));
                launchDetached(runPriceListExport(rows), QStringLiteral("price_list_download_button"),
                               QStringLiteral("menu"));
            });
    };
    m_split = new VDSplitMenuButton(
        options, [this] { onPrimaryDownloadPressed(); }, entries, this);
    row->addWidget(m_split);
    auto *inputsWatch = new CoalescedChangeWatch(this, [this] { refresh(); });
    watchPriceListScopeInputs(*inputsWatch);
    inputsWatch->watch(m_tabIndex);
    refresh();
}

VDPrimaryTextButton *PriceListDownloadButton::mainButton() const
{
    return m_split->mainButton();
}
VDPrimaryTextButton *PriceListDownloadButton::arrowButton() const
{
    return m_split->arrowButton();
}
VDDropdownWidget *PriceListDownloadButton::dropDown() const
{
    return m_split->dropDown();
}

void PriceListDownloadButton::refresh()
{
    const PriceListScopes::Inputs in = priceListScopeInputs(m_tabIndex.value());
    const bool enabled = !in.catalog.isEmpty();
    mainButton()->setEnabled(enabled);
    mainButton()->setTooltipText(
        enabled ? (Tr::buttonDownload() + QLatin1Char(' ') + PriceListScopes::scopeLabel(in)).trimmed() : QString());
    m_split->refreshEntries();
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
