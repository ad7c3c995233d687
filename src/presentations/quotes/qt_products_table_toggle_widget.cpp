/*
 * Lets the user switch the product table through a button with a menu. refresh takes the state
 * from its caller and rebuilds the text, the visibility and the rows, while a tap leads to choose,
 * which just writes the table to the manager controller. The button's name and the tick do not
 * follow a choice by themselves: refresh has to be called again.
 */
#include "qt_products_table_toggle_widget.h"

#include "constants/app_styles.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/vd_drop_down/vd_menu_button_anchor.h"

#include <QPointer>

QTProductsTableToggleWidget::QTProductsTableToggleWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QTProductsTableToggleWidget"));
    m_button = new VDSecondaryTextButton;
    m_menu = anchorMenuOnButton(m_button, this);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The arrow follows the menu's own signal and not the click, so it also turns back when
    // refresh closes the menu.
    connect(m_menu, &VDDropdownWidget::visibilityChanged, this, [this](bool visible, bool) {
        m_button->setIconGlyph(visible ? styles().icons().chevronUp.glyph() : styles().icons().chevronDown.glyph());
    });
}

QString QTProductsTableToggleWidget::tableName(QTProductDataTableEnum table)
{
    switch (table) {
    case QTProductDataTableEnum::price: return Tr::constantPriceTable();
    case QTProductDataTableEnum::stock: return Tr::constantStockTable();
    case QTProductDataTableEnum::carton: return Tr::constantCartonTable();
    }
    return {};
}

void QTProductsTableToggleWidget::choose(QTProductDataTableEnum table)
{
    // Checked against the list of the latest refresh, so a tap on an older row cannot select a
    // table that is no longer allowed.
    if (m_allowed.contains(table))
        QuoteToolManagerController::instance().setProductsDataTable(table);
}

void QTProductsTableToggleWidget::refresh(QTProductDataTableEnum current, const QList<QTProductDataTableEnum> &allowed,
                                          bool hasLines)
{
    // The comparison has to come before m_allowed is overwritten below.
    if (allowed != m_allowed)
        m_menu->close(); // the rights changed under an open menu
    m_allowed = allowed;
    setVisible(hasLines && allowed.size() >= 2);
    m_button->setText(tableName(current));
    VDDropDownEntries entries;
    QPointer<QTProductsTableToggleWidget> self(this);
    for (const QTProductDataTableEnum table : allowed) {
        VDDropDownTileDataEntity row;
        row.title = tableName(table);
        row.value = int(table);
        if (table == current)
            row.iconGlyph = styles().icons().tickCircle.glyph();
        // The row's value comes back as the integer stored above and is cast to the table again.
        row.onTap = [self](const QVariant &value) {
            if (self)
                self->choose(QTProductDataTableEnum(value.toInt()));
        };
        entries << row;
    }
    m_menu->setEntries(entries);
}
