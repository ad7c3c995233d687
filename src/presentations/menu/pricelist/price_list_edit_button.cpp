#include "price_list_edit_button.h"

#include "price_list_hooks.h"
#include "price_list_scope_inputs.h"
#include "price_list_texts.h"

#include "constants/app_styles.h"
#include "controllers/products_controller.h"
#include "core/coalesced_change_watch.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include <QHBoxLayout>

namespace {
VDPrimaryTextButtonStyle priceListEditStyle()
{
    VDPrimaryTextButtonStyle style = VDPrimaryTextButtonStyle::defaults();
    style.background = styles().colors().errorColor;
    return style;
}
} // namespace

PriceListEditButton::PriceListEditButton(QBindable<int> tabIndex, QWidget *parent)
    : QWidget(parent), m_tabIndex(tabIndex), m_controller(new VDDropDownController(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_main = new VDPrimaryTextButton(PriceListTexts::edit(), this);
    m_main->setStyle(priceListEditStyle());
    m_main->setIconGlyph(styles().icons().edit.glyph());
    m_main->setIconSize(18);
    m_main->setFixedButtonHeight(36);
    m_main->setOnPressed([this] { onEditPressed(); });
    m_arrow = new VDPrimaryTextButton(QString(), this);
    m_arrow->setType(VDPrimaryButtonTypeEnum::secondary);
    m_arrow->setStyle(priceListEditStyle());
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
    auto *inputsWatch = new CoalescedChangeWatch(this, [this] { refresh(); });
    watchPriceListScopeInputs(*inputsWatch);
    inputsWatch->watch(m_tabIndex);
    refresh();
}

PriceListEditButton::~PriceListEditButton()
{
    m_controller->dispose();
}

void PriceListEditButton::refresh()
{
    const PriceListScopes::Inputs in = priceListScopeInputs(m_tabIndex.value());
    const bool enabled = !in.catalog.isEmpty();
    m_main->setEnabled(enabled);
    QString tooltip;
    if (enabled) {
        tooltip = ProductsController::instance().selectedProductsForEdit.value().isEmpty()
                      ? (PriceListTexts::edit() + QLatin1Char(' ') + PriceListScopes::scopeLabel(in)).trimmed()
                      : PriceListTexts::editSelectedProducts();
    }
    m_main->setTooltipText(tooltip);
    rebuildEntries();
}

void PriceListEditButton::edit(const QList<ProductLocalModelV2> &products)
{
    if (products.isEmpty())
        return;
    ProductsController::instance().selectedProductsForEdit = products;
    PriceListHooks::openProductsEditor(window());
}

void PriceListEditButton::rebuildEntries()
{
    const PriceListScopes::Inputs in = priceListScopeInputs(m_tabIndex.value());
    VDDropDownEntries entries;
    for (const PriceListScopes::Entry &entry : PriceListScopes::menuEntries(in)) {
        if (entry.separator) {
            entries.append(VDDropDownSeparatorEntity());
            continue;
        }
        VDDropDownTileDataEntity tile;
        tile.title = entry.title;
        const auto products = entry.products;
        QPointer<PriceListEditButton> self(this);
        tile.onTap = [self, products](const QVariant &) {
            if (self)
                self->edit(products(priceListScopeInputs(self->m_tabIndex.value())));
        };
        entries.append(tile);
    }
    m_dropDown->setEntries(entries);
}

QStringList PriceListEditButton::menuTitles() const
{
    QStringList titles;
    for (const PriceListScopes::Entry &entry : PriceListScopes::menuEntries(priceListScopeInputs(m_tabIndex.value())))
        titles.append(entry.separator ? QString() : entry.title);
    return titles;
}

void PriceListEditButton::onEditPressed()
{
    const QList<ProductLocalModelV2> selection = ProductsController::instance().selectedProductsForEdit.value();
    edit(selection.isEmpty() ? PriceListScopes::primary(priceListScopeInputs(m_tabIndex.value())) : selection);
}
