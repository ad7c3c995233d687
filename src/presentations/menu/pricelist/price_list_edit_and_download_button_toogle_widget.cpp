/*
 * Keeps one button in its row and swaps it whenever the controller's edit mode changes. The old
 * one is hidden and deleted later, and the new one gets the same tab binding.
 */
#include "price_list_edit_and_download_button_toogle_widget.h"

#include "price_list_download_button.h"
#include "price_list_edit_button.h"

#include "controllers/price_list/price_list_controller.h"
#include "core/reactive.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>

PriceListEditAndDownloadButtonToogleWidget::PriceListEditAndDownloadButtonToogleWidget(QBindable<int> tabIndex,
                                                                                       QWidget *parent)
    : QWidget(parent), m_tabIndex(tabIndex)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Nothing else creates the first button, so this relies on the watch also running the callback
    // once when it is set up.
    Reactive::watch<bool>(
        this, [] { return PriceListController::instance().bindableEditMode().value(); },
        [this, row](bool editMode) {
            // Hidden at once: the two buttons never show side by side until the old one goes.
            if (m_current) {
                VDLayoutItems::hideThenDeleteLater(m_current);
            }
            // The casts give both branches one type, as the conditional operator finds none for
            // the two button classes.
            m_current = editMode ? static_cast<QWidget *>(new PriceListEditButton(m_tabIndex, this))
                                 : static_cast<QWidget *>(new PriceListDownloadButton(m_tabIndex, this));
            row->addWidget(m_current);
        });
}
