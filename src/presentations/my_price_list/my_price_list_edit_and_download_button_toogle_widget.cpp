/*
 * Shows one of two buttons according to the price list controller's edit mode. Each run of the
 * watch removes the button in place and builds a new one, so no widget state carries over. A
 * pointer from current() is therefore good only until the mode changes.
 */
#include "my_price_list_edit_and_download_button_toogle_widget.h"

#include "my_price_list_download_price_list_button.h"
#include "my_price_list_edit_button.h"

#include "controllers/my_price_list_controller.h"
#include "core/reactive.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>

MyPriceListEditAndDownloadButtonToogleWidget::MyPriceListEditAndDownloadButtonToogleWidget(
    std::function<void()> onUpdated, QWidget *parent)
    : QWidget(parent), m_onUpdated(std::move(onUpdated))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    Reactive::watch<bool>(
        this, [] { return MyPriceListController::instance().editMode(); },
        [this, row](bool editMode) {
            // Hidden at once: the two buttons never show side by side until the old one goes.
            if (m_current) {
                VDLayoutItems::hideThenDeleteLater(m_current);
            }
            // The casts give both branches of the conditional one type, as pointers to two
            // unrelated button classes have none in common.
            m_current = editMode ? static_cast<QWidget *>(new MyPriceListEditButton(m_onUpdated, this))
                                 : static_cast<QWidget *>(new MyPriceListDownloadPriceListButton(this));
            row->addWidget(m_current);
        });
}
