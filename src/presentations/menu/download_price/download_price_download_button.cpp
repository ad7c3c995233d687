#include "download_price_download_button.h"

#include "download_price_export_run.h"
#include "download_price_scope_inputs.h"
#include "download_price_texts.h"

#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/download_price/download_price_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include <QHBoxLayout>
#include <QPointer>

namespace {

VDPrimaryTextButtonStyle downloadPriceButtonStyle()
{
    VDPrimaryTextButtonStyle style = VDPrimaryTextButtonStyle::defaults();
    style.background = styles().colors().successColor;
    return style;
}

DownloadPriceDownloadTypeEnum downloadPriceScopeOf(const PriceListScopes::Inputs &in)
{
    if (!in.isFiltering)
        return DownloadPriceDownloadTypeEnum::category;
    return in.hasPinnedProducts ? DownloadPriceDownloadTypeEnum::pinned : DownloadPriceDownloadTypeEnum::filtered;
}

QString downloadPriceTabTitle(const PriceListScopes::Inputs &in)
{
    if (in.tabIndex >= 0 && in.tabIndex < in.productTabs.size())
        return in.productTabs.at(in.tabIndex);
    return DownloadPriceTexts::products();
}

} // namespace

DownloadPriceDownloadButton::DownloadPriceDownloadButton(QBindable<int> tabIndex, QWidget *parent)
    : QWidget(parent), m_tabIndex(tabIndex), m_controller(new VDDropDownController(this))
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    m_kinds = DownloadPriceKinds::exportKindsFor(access.isAdmin, access.isLogisticsUser);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_main = new VDPrimaryTextButton(DownloadPriceTexts::download(), this);
    m_main->setObjectName(QStringLiteral("downloadPriceDownload"));
    m_main->setType(VDPrimaryButtonTypeEnum::primary);
    m_main->setStyle(downloadPriceButtonStyle());
    m_main->setIconGlyph(styles().icons().download.glyph());
    m_main->setIconSize(18);
    m_main->setFixedButtonHeight(36);
    m_main->setOnPressed([this] { onDownloadPressed(); });
    m_arrow = new VDPrimaryTextButton(QString(), this);
    m_arrow->setType(VDPrimaryButtonTypeEnum::secondary);
    m_arrow->setStyle(downloadPriceButtonStyle());
    m_arrow->setIconGlyph(styles().icons().chevronDown.glyph());
    m_arrow->setIconSize(18);
    m_arrow->setFixedButtonHeight(36);
    m_dropDown = new VDDropdownWidget(m_arrow, this);
    m_dropDown->setController(m_controller);
    m_dropDown->setContext(m_arrow);
    m_arrow->setOnPressed([this] {
        rebuildEntries();
        m_controller->show();
    });
    m_main->setTrailing(m_dropDown);
    row->addWidget(m_main);
    // The arrow sits after the main part, outside its layout box.
    row->addSpacing(m_arrow->sizeHint().width());
    auto *inputsWatch = new CoalescedChangeWatch(this, [this] { refresh(); });
    watchDownloadPriceScopeInputs(*inputsWatch);
    inputsWatch->watch(m_tabIndex);
    refresh();
}

DownloadPriceDownloadButton::~DownloadPriceDownloadButton()
{
    m_controller->dispose();
}

std::optional<DownloadPriceDownloadActionType> DownloadPriceDownloadButton::effectiveKind() const
{
    if (m_kinds.isEmpty())
        return std::nullopt;
    const DownloadPriceDownloadActionType chosen = DownloadPriceController::instance().downloadActionType();
    return m_kinds.contains(chosen) ? chosen : m_kinds.first();
}

void DownloadPriceDownloadButton::refresh()
{
    const PriceListScopes::Inputs in = downloadPriceScopeInputs(m_tabIndex.value());
    DownloadPriceController::instance().setDownloadType(downloadPriceScopeOf(in));
    const std::optional<DownloadPriceDownloadActionType> kind = effectiveKind();
    const bool enabled = !in.catalog.isEmpty() && kind.has_value();
    m_main->setEnabled(enabled);
    QString tip;
    if (enabled) {
        const DownloadPriceDownloadTypeEnum scope = downloadPriceScopeOf(in);
        const QString word = scope == DownloadPriceDownloadTypeEnum::pinned     ? DownloadPriceTexts::pinned()
                             : scope == DownloadPriceDownloadTypeEnum::filtered ? DownloadPriceTexts::filtered()
                                                                                : QString();
        tip = QStringList{DownloadPriceTexts::download().trimmed(), word.trimmed(), downloadPriceTabTitle(in).trimmed(),
                          DownloadPriceTexts::getDownloadActionName(AppLocalizations::current(), *kind).trimmed()}
                  .join(QLatin1Char(' '))
                  .simplified();
    }
    m_tooltip = tip;
    m_main->setTooltipText(tip);
    rebuildEntries();
}

void DownloadPriceDownloadButton::rebuildEntries()
{
    const PriceListScopes::Inputs in = downloadPriceScopeInputs(m_tabIndex.value());
    const QList<PriceListScopes::Entry> sets = PriceListScopes::menuEntries(in);
    VDDropDownEntries entries;
    for (const DownloadPriceDownloadActionType kind : m_kinds) {
        VDDropDownTileDataEntity tile;
        tile.title = DownloadPriceTexts::getDownloadActionName(AppLocalizations::current(), kind);
        tile.onTap = [](const QVariant &) {};
        for (int i = 0; i < sets.size(); ++i) {
            if (sets.at(i).separator) {
                tile.items.append(VDDropDownSeparatorEntity());
                continue;
            }
            VDDropDownTileDataEntity item;
            item.title = sets.at(i).title;
            QPointer<DownloadPriceDownloadButton> self(this);
            item.onTap = [self, kind, i](const QVariant &) {
                if (self)
                    self->chooseMenuEntry(kind, i);
            };
            tile.items.append(item);
        }
        entries.append(tile);
    }
    m_dropDown->setEntries(entries);
}

QStringList DownloadPriceDownloadButton::menuTitles() const
{
    QStringList titles;
    for (const PriceListScopes::Entry &entry : PriceListScopes::menuEntries(downloadPriceScopeInputs(m_tabIndex.value())))
        titles.append(entry.separator ? QString() : entry.title);
    return titles;
}

void DownloadPriceDownloadButton::chooseMenuEntry(DownloadPriceDownloadActionType kind, int entry)
{
    if (!m_kinds.contains(kind))
        return;
    const PriceListScopes::Inputs in = downloadPriceScopeInputs(m_tabIndex.value());
    const QList<PriceListScopes::Entry> sets = PriceListScopes::menuEntries(in);
    if (entry < 0 || entry >= sets.size() || sets.at(entry).separator)
        return;
    const QList<ProductLocalModelV2> products = sets.at(entry).products(in);
    launchDetached(downloadDownloadPriceFile(products, kind), QStringLiteral("download_price_download_button"),
                   QStringLiteral("menu"));
    DownloadPriceController::instance().setDownloadActionType(kind);
}

void DownloadPriceDownloadButton::onDownloadPressed()
{
    // Checked again here: a kind chosen under another user's rights is never exported.
    const std::optional<DownloadPriceDownloadActionType> kind = effectiveKind();
    if (!kind)
        return;
    const PriceListScopes::Inputs in = downloadPriceScopeInputs(m_tabIndex.value());
    DownloadPriceController::instance().setDownloadType(downloadPriceScopeOf(in));
    launchDetached(downloadDownloadPriceFile(PriceListScopes::primary(in), *kind),
                   QStringLiteral("download_price_download_button"), QStringLiteral("primary"));
}
