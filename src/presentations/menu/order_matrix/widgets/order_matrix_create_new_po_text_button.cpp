/*
 * Builds the button that opens the PO editor for a new order, with neither an order nor an id and
 * a callback that does nothing.
 */
#include "order_matrix_create_new_po_text_button.h"

#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "widgets/base/buttons/vd_buttons.h"

VDPrimaryTextButton *OrderMatrixCreateNewPOTextButton::make(QWidget *parent)
{
    // The press handler asks the button for its window at each press, so the button may be moved
    // to another parent after it is made.
    auto *button = new VDPrimaryTextButton(Tr::constantCreate() + QStringLiteral(" PO"), parent);
    button->setIconGlyph(styles().icons().add.glyph());
    button->setIconSize(OrderMatrixEditorStyle::defaults().createPoIcon);
    // The editor drops the order lists itself after a save.
    button->setOnPressed(
        [button] { OrderMatrixAddEditPOWidget::open(button->window(), std::nullopt, std::nullopt, [](bool) {}); });
    return button;
}
