#include "order_matrix_create_new_po_text_button.h"

#include "constants/app_styles.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "widgets/base/buttons/vd_buttons.h"

#include <QHBoxLayout>

OrderMatrixCreateNewPOTextButton::OrderMatrixCreateNewPOTextButton(QWidget *parent)
    : QWidget(parent), m_button(new VDPrimaryTextButton(Tr::constantCreate() + QStringLiteral(" PO"), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);
    m_button->setIconGlyph(styles().icons().add.glyph());
    m_button->setIconSize(OrderMatrixEditorStyle::defaults().createPoIcon);
    m_button->setOnPressed(
        [this] { OrderMatrixAddEditPOWidget::open(window(), std::nullopt, std::nullopt, [](bool) {}); });
}
