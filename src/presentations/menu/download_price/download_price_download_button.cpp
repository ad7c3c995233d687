/*
 * Drives the Download Price export button. Changes in the scope inputs or the tab index lead to
 * refresh(), which publishes the scope to the controller and updates the main part's state and
 * tooltip. Both the main part and the menu read the inputs anew when used, pick a product set and
 * start the export as a detached task. The kind chosen last lives in the controller, and
 * effectiveKind() checks it against the kinds this user may export.
 */
#include "download_price_download_button.h"

#include "download_price_export_run.h"
#include "download_price_scope_inputs.h"
#include "download_price_style.h"
#include "download_price_texts.h"

#include "controllers/auth_controller.h"
#include "controllers/download_price/download_price_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/pricelist/price_list_scope_inputs.h"
#include "widgets/base/buttons/vd_split_menu_button.h"

#include <QPointer>

namespace {

// The room between a kind's title and its sub-menu arrow.
class DownloadPriceKindTitleGap final : public QWidget {
public:
    explicit DownloadPriceKindTitleGap(QWidget *parent) : QWidget(parent)
    {
        // Clicks and hovering pass through the gap to the widget beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    [[nodiscard]] QSize sizeHint() const override { return {DownloadPriceStyle::defaults().kindTitleGap, 0}; }
};

// Pins count only while a filter is on: pinned products without filtering still give the category
// scope.
DownloadPriceDownloadTypeEnum downloadPriceScopeOf(const PriceListScopes::Inputs &in)
{
    if (!in.isFiltering)
        return DownloadPriceDownloadTypeEnum::category;
    return in.hasPinnedProducts ? DownloadPriceDownloadTypeEnum::pinned : DownloadPriceDownloadTypeEnum::filtered;
}

QString downloadPriceTabTitle(const PriceListScopes::Inputs &in)
{
    // An index outside the tabs, such as -1 or 3 with three tabs, falls back to the general
    // products title.
    if (in.tabIndex >= 0 && in.tabIndex < in.productTabs.size())
        return in.productTabs.at(in.tabIndex);
    return Tr::sidebarTileProducts();
}

} // namespace

DownloadPriceDownloadButton::DownloadPriceDownloadButton(QBindable<int> tabIndex, QWidget *parent)
    : PriceDownloadSplitButton([this] { onDownloadPressed(); }, [this] { return menuEntries(); }, parent),
      m_tabIndex(tabIndex)
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    m_kinds = DownloadPriceKinds::exportKindsFor(access.isAdmin, access.isLogisticsUser);
    mainButton()->setObjectName(QStringLiteral("downloadPriceDownload"));
    auto *inputsWatch = new CoalescedChangeWatch(this, [this] { refresh(); });
    watchDownloadPriceScopeInputs(*inputsWatch);
    inputsWatch->watch(m_tabIndex);
    // Sets the first state, before any watched input has changed.
    refresh();
}

std::optional<DownloadPriceDownloadActionType> DownloadPriceDownloadButton::effectiveKind() const
{
    if (m_kinds.isEmpty())
        return std::nullopt;
    const DownloadPriceDownloadActionType chosen = DownloadPriceController::instance().downloadActionType();
    // The fallback is not written back, so the controller keeps the stored choice.
    return m_kinds.contains(chosen) ? chosen : m_kinds.first();
}

void DownloadPriceDownloadButton::refresh()
{
    const PriceListScopes::Inputs in = downloadPriceScopeInputs(m_tabIndex.value());
    DownloadPriceController::instance().setDownloadType(downloadPriceScopeOf(in));
    const std::optional<DownloadPriceDownloadActionType> kind = effectiveKind();
    // Without products in the catalog or without an exportable kind the main part is disabled and
    // its tooltip stays empty.
    const bool enabled = !in.catalog.isEmpty() && kind.has_value();
    mainButton()->setEnabled(enabled);
    QString tip;
    if (enabled) {
        const DownloadPriceDownloadTypeEnum scope = downloadPriceScopeOf(in);
        const QString word = scope == DownloadPriceDownloadTypeEnum::pinned     ? Tr::constantPinned()
                             : scope == DownloadPriceDownloadTypeEnum::filtered ? Tr::constantFiltered()
                                                                                : QString();
        // The category scope has no word of its own, which leaves two spaces in a row after the
        // join; simplified() makes them one.
        tip = QStringList{Tr::buttonDownload().trimmed(), word.trimmed(), downloadPriceTabTitle(in).trimmed(),
                          DownloadPriceTexts::getDownloadActionName(*kind).trimmed()}
                  .join(QLatin1Char(' '))
                  .simplified();
    }
    m_tooltip = tip;
    mainButton()->setTooltipText(tip);
    splitButton()->refreshEntries();
}

VDDropDownEntries DownloadPriceDownloadButton::menuEntries()
{
    const QList<PriceListScopes::Entry> sets =
        PriceListScopes::menuEntries(downloadPriceScopeInputs(m_tabIndex.value()));
    VDDropDownEntries entries;
    for (const DownloadPriceDownloadActionType kind : m_kinds) {
        VDDropDownTileDataEntity tile;
        tile.title = DownloadPriceTexts::getDownloadActionName(kind);
        // Tapping a kind itself exports nothing; the export starts from the product sets in its
        // sub-menu.
        tile.onTap = [](const QVariant &) {};
        tile.suffix = {[](QWidget *parent) -> QWidget * { return new DownloadPriceKindTitleGap(parent); }};
        QPointer<DownloadPriceDownloadButton> self(this);
        // Only the kind and the entry's position are handed on; chooseMenuEntry() looks the set up
        // again.
        tile.items = priceListScopeMenu(sets, [self, kind](int index, const PriceListScopes::Entry &) {
            if (self)
                self->chooseMenuEntry(kind, index);
        });
        entries.append(tile);
    }
    return entries;
}

QStringList DownloadPriceDownloadButton::menuTitles() const
{
    // The titles come from the same list as the menu, so a position here is the `entry` that
    // chooseMenuEntry() takes.
    return priceListScopeTitles(PriceListScopes::menuEntries(downloadPriceScopeInputs(m_tabIndex.value())));
}

void DownloadPriceDownloadButton::chooseMenuEntry(DownloadPriceDownloadActionType kind, int entry)
{
    if (!m_kinds.contains(kind))
        return;
    const PriceListScopes::Inputs in = downloadPriceScopeInputs(m_tabIndex.value());
    const QList<PriceListScopes::Entry> sets = PriceListScopes::menuEntries(in);
    // The position is resolved against the inputs of this moment, not those the menu was built
    // from, so it is checked against the new list. Separators hold a position too but cannot be
    // exported.
    if (entry < 0 || entry >= sets.size() || sets.at(entry).separator)
        return;
    const QList<ProductLocalModelV2> products = sets.at(entry).products(in);
    launchDetached(downloadDownloadPriceFile(products, kind), QStringLiteral("download_price_download_button"),
                   QStringLiteral("menu"));
    // From now on effectiveKind() returns this kind, so the main part exports it as well.
    DownloadPriceController::instance().setDownloadActionType(kind);
}

void DownloadPriceDownloadButton::onDownloadPressed()
{
    // Checked again here: a kind chosen under another user's rights is never exported.
    const std::optional<DownloadPriceDownloadActionType> kind = effectiveKind();
    if (!kind)
        return;
    // The inputs are read at the press, so the published scope and the exported products come from
    // the same state.
    const PriceListScopes::Inputs in = downloadPriceScopeInputs(m_tabIndex.value());
    DownloadPriceController::instance().setDownloadType(downloadPriceScopeOf(in));
    launchDetached(downloadDownloadPriceFile(PriceListScopes::primary(in), *kind),
                   QStringLiteral("download_price_download_button"), QStringLiteral("primary"));
}
