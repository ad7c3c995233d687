/*
 * Fills the shared single date picker's params from the host's and adds what the order matrix
 * fixes: the range of months, the opening month, the hint and a Reset that keeps the card open.
 */
#include "order_matrix_date_picker_widget.h"

#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "widgets/base/vd_single_date_picker_widget.h"

#include <QWidget>

VDSingleDatePickerWidget *OrderMatrixDatePickerWidget::open(Params params)
{
    VDSingleDatePickerParams picker;
    picker.initialDate = params.date;
    picker.anchor = params.anchor;
    picker.firstDate = params.firstDate;
    picker.lastDate = params.lastDate;
    picker.onChanged = std::move(params.onChanged);
    picker.resetKeepsOpen = true;
    picker.openOn = QDate::currentDate();
    picker.moveFirst = moveFirst;
    picker.moveLast = moveLast;
    picker.applyHint = Tr::constantPickOrderDate();
    auto *widget = new VDSingleDatePickerWidget(picker, params.anchor ? params.anchor->window() : nullptr);
    // With a missing or hidden anchor the picker is still made and returned, but not shown.
    if (params.anchor && params.anchor->isVisible())
        widget->show();
    return widget;
}
