/*
 * Wraps a danger-styled button that opens the edit dialog while partner products are selected. The
 * selection lives in the price list controller; a watch on it runs refresh(), which sets the
 * enabled state and the tooltip, and a press goes through onEditPressed() to the dialog together
 * with the update callback.
 */
#include "my_price_list_edit_button.h"

#include "presentations/my_price_list/my_price_list_style.h"

#include "l10n/text_accessors.h"
#include "my_prict_list_edit_products_widget.h"

#include "constants/app_styles.h"
#include "controllers/my_price_list_controller.h"
#include "core/coalesced_change_watch.h"
#include "widgets/base/buttons/vd_buttons.h"

#include <QHBoxLayout>

MyPriceListEditButton::MyPriceListEditButton(std::function<void()> onUpdated, QWidget *parent)
    : QWidget(parent), m_onUpdated(std::move(onUpdated))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_button = new VDPrimaryTextButton(Tr::constantEdit(), this);
    m_button->setObjectName(QStringLiteral("myPriceListEdit"));
    m_button->setStyle(VDPrimaryTextButtonStyle::danger());
    m_button->setIconGlyph(styles().icons().edit.glyph());
    m_button->setIconSize(MyPriceListStyle::defaults().editIcon);
    m_button->setFixedButtonHeight(MyPriceListStyle::defaults().editHeight);
    m_button->setOnPressed([this] { onEditPressed(); });
    row->addWidget(m_button);
    (new CoalescedChangeWatch(this, [this] {
        refresh();
    }))->watch(MyPriceListController::instance().bindableSelectedProducts());
    refresh();
}

void MyPriceListEditButton::refresh()
{
    const bool any = !MyPriceListController::instance().selectedProducts().isEmpty();
    m_button->setEnabled(any);
    // The disabled button's tooltip asks for a selection, so the text has to change together with
    // the enabled state.
    m_button->setTooltipText(any ? Tr::constantEditSelectedProducts() : Tr::constantSelectProductsToEdit());
}

void MyPriceListEditButton::onEditPressed()
{
    // Checked again here because onEditPressed() is public and can be called without going through
    // the button.
    if (MyPriceListController::instance().selectedProducts().isEmpty())
        return;
    MyPrictListEditProductsWidget::open(window(), m_onUpdated);
}
