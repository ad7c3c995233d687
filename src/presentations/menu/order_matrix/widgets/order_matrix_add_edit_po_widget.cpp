/*
 * Opens the purchase-order editor over a window for a new PO, a given order or an order known by
 * its id. `open` and the openers lead to the private constructor, which starts the loads of the
 * selectors' lists and then either shows the form or puts up the loader and starts `loadOrder`.
 * The load ends in the same `showForm` or in the failure view. The form gets the busy flag and the
 * finish and close callbacks from the frame, which is how its outcome gets back to the editor.
 */
#include "order_matrix_add_edit_po_widget.h"

#include "controllers/settings/settings_controller.h"
#include "l10n/text_accessors.h"
#include "widgets/shared/order/order_matrix_openers.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_loader.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_order_add_edit_po_data_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_loads.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"

OrderMatrixAddEditPOWidget *OrderMatrixAddEditPOWidget::open(QWidget *window,
                                                             std::optional<OrderMatrixOrderRemoteModel> order,
                                                             std::optional<QString> orderId,
                                                             std::function<void(bool)> onDone)
{
    auto *editor = new OrderMatrixAddEditPOWidget(window, std::move(order), std::move(orderId), std::move(onDone));
    editor->show();
    editor->raise();
    return editor;
}

void OrderMatrixAddEditPOWidget::provideOpeners()
{
    OrderMatrixOpeners &openers = OrderMatrixOpeners::instance();
    openers.newPO = [](QWidget *context, std::function<void()> onSaved) {
        // Without a context there is no window to cover: nothing opens and `onSaved` is dropped
        // uncalled.
        if (context)
            open(context->window(), std::nullopt, std::nullopt, afterSave(std::move(onSaved)));
    };
    openers.editPO = [](QWidget *context, QString orderId, std::function<void()> onSaved) {
        if (context)
            open(context->window(), std::nullopt, std::move(orderId), afterSave(std::move(onSaved)));
    };
    // The order is passed on as it is, so this way in skips the load and, having no id, leaves
    // `canReload` false.
    openers.poEditor = [](QWidget *window, OrderMatrixOrderRemoteModel order, std::function<void(bool)> onDone) {
        open(window, std::move(order), std::nullopt, std::move(onDone));
    };
}

OrderMatrixAddEditPOWidget::OrderMatrixAddEditPOWidget(QWidget *window,
                                                       std::optional<OrderMatrixOrderRemoteModel> order,
                                                       std::optional<QString> orderId, std::function<void(bool)> onDone)
    : OrderMatrixEditorFrameOf(window, QStringLiteral("poEditor"), QStringLiteral("order_matrix_add_edit_po"),
                               std::move(onDone)),
      m_orderId(std::move(orderId))
{
    // The two lists the selectors need are fetched once and stay cached.
    SettingsController::instance().startChangeGroupPartnersLoad(true);
    OrderMatrixPOEditorLoads::customersAndPartners(std::nullopt, true);

    // Only an id without an order needs the loader. A given order wins over an id, and with
    // neither the form gets an empty order, which means a new PO.
    if (order || !m_orderId) {
        showForm(std::move(order));
    } else {
        showLoader();
        startLoad(QStringLiteral("order"));
    }
}

OrderMatrixEditorFrame::DiscardQuestion OrderMatrixAddEditPOWidget::discardQuestion() const
{
    return {OrderMatrixPOEditorTexts::sentenceCase(Tr::constantDiscard() + QLatin1Char(' ') + Tr::constantOrder()
                                                   + QLatin1Char('?')),
            Tr::constantAreYouSureWantToDiscardTheOrder() + QStringLiteral("?. ")
                + Tr::constantAllTheChangesThatYouHaveDoneWillBeLost() + QLatin1Char('.')};
}

QCoro::Task<void> OrderMatrixAddEditPOWidget::loadOrder()
{
    // The editor can be deleted or finished while the fetch is awaited; in both cases the result
    // is dropped and no form is built.
    QPointer<OrderMatrixAddEditPOWidget> self(this);
    std::optional<OrderMatrixOrderRemoteModel> order = co_await fetchOrder(m_orderId.value_or(QString()));
    if (!self || isFinished())
        co_return;
    // A missing order must end in the failure view: passed on to `showForm`, it would open the
    // form for a new PO.
    if (order)
        showForm(std::move(order));
    else
        showFailure();
}

void OrderMatrixAddEditPOWidget::showForm(std::optional<OrderMatrixOrderRemoteModel> order)
{
    showFormWidget(new OrderMatrixOrderAddEditPODataWidget(std::move(order), busyFlag(), finishCallback(),
                                                           closeCallback(), panel()));
}
