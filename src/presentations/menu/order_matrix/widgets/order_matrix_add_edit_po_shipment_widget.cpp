/*
 * Opens the shipment editor over a window and feeds its form. The openers and `open` lead to the
 * private constructor, which shows the form at once when an order is given; otherwise it puts up
 * the loader and starts `loadOrder`. The load ends in the same `showForm`, or in the failure view
 * when the order or the wanted shipment is not found. A form shown without a shipment is one for a
 * new shipment.
 */
#include "order_matrix_add_edit_po_shipment_widget.h"

#include "l10n/text_accessors.h"
#include "widgets/shared/order/order_matrix_openers.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_shipment_loader.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_order_shipment_add_edit_po_data_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"

OrderMatrixAddEditPOShipmentWidget *OrderMatrixAddEditPOShipmentWidget::open(QWidget *window, Params params)
{
    auto *editor = new OrderMatrixAddEditPOShipmentWidget(window, std::move(params));
    editor->show();
    editor->raise();
    return editor;
}

void OrderMatrixAddEditPOShipmentWidget::installOpeners()
{
    OrderMatrixOpeners &openers = OrderMatrixOpeners::instance();
    // Only the order's id is set, so the editor loads the order and then, with no shipment id to
    // look up, shows the form without a shipment.
    openers.createShipment = [](QWidget *context, QString orderId, std::function<void()> onSaved) {
        Params params;
        params.orderId = std::move(orderId);
        params.onDone = afterSave(std::move(onSaved));
        open(context ? context->window() : nullptr, std::move(params));
    };
    openers.editShipment = [](QWidget *context, QString orderId, QString shipmentId, std::function<void()> onSaved) {
        Params params;
        params.orderId = std::move(orderId);
        params.shipmentId = std::move(shipmentId);
        params.onDone = afterSave(std::move(onSaved));
        open(context ? context->window() : nullptr, std::move(params));
    };
    // The caller fills the params itself, so it can pass an order and skip the load.
    openers.shipmentEditor = [](QWidget *window, Params params) { open(window, std::move(params)); };
}

// The base gets a copy of `onDone`; the params are moved into the member only afterwards, since a
// base is initialized before the members.
OrderMatrixAddEditPOShipmentWidget::OrderMatrixAddEditPOShipmentWidget(QWidget *window, Params params)
    : OrderMatrixEditorFrameOf(window, QStringLiteral("shipmentEditor"),
                               QStringLiteral("order_matrix_add_edit_po_shipment"), params.onDone),
      m_params(std::move(params))
{
    // Nothing but the order is fetched, and only when it was not given.
    if (m_params.order) {
        showForm(*m_params.order, m_params.shipment);
    } else {
        showLoader();
        startLoad(QStringLiteral("order"));
    }
}

OrderMatrixEditorFrame::DiscardQuestion OrderMatrixAddEditPOShipmentWidget::discardQuestion() const
{
    return {OrderMatrixPOEditorTexts::sentenceCase(Tr::constantDiscardShipment() + QLatin1Char('?')),
            Tr::constantAreYouSureWantToDiscardTheShipmentOfTheOrder() + QStringLiteral("?. ")
                + Tr::constantAllTheChangesThatYouHaveDoneWillBeLost() + QLatin1Char('.')};
}

QCoro::Task<void> OrderMatrixAddEditPOShipmentWidget::loadOrder()
{
    // The editor can be closed and deleted while the fetch is awaited. The pointer is tested
    // before `isFinished()`, which must not be called on a deleted editor.
    QPointer<OrderMatrixAddEditPOShipmentWidget> self(this);
    std::optional<OrderMatrixOrderRemoteModel> order = co_await fetchOrder(m_params.orderId.value_or(QString()));
    if (!self || isFinished())
        co_return;
    if (!order) {
        showFailure();
        co_return;
    }
    std::optional<OrderMatrixShipmentRemoteModel> shipment = m_params.shipment;
    if (!shipment && m_params.shipmentId) {
        // A shipment given in the params wins over the id. A listed shipment without an id of its
        // own is matched by the id in its detail, and the loop runs to the end, so the last match
        // counts.
        for (const OrderMatrixShipmentRemoteModel &candidate : order->orderShipmentList)
            if (candidate.orderShipmentId.value_or(candidate.orderShipmentDetail.orderShipmentId)
                == *m_params.shipmentId)
                shipment = candidate;
        // An id that matches nothing fails the load; going on would show the form for a new
        // shipment instead of the one asked for.
        if (!shipment) {
            showFailure();
            co_return;
        }
    }
    showForm(std::move(*order), std::move(shipment));
}

void OrderMatrixAddEditPOShipmentWidget::showForm(OrderMatrixOrderRemoteModel order,
                                                  std::optional<OrderMatrixShipmentRemoteModel> shipment)
{
    showFormWidget(new OrderMatrixOrderShipmentAddEditPODataWidget(std::move(order), std::move(shipment), busyFlag(),
                                                                   finishCallback(), closeCallback(), panel()));
}
