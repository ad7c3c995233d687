/*
 * Builds the Delete and Edit buttons of one shipment and runs what they start. Delete launches a
 * free coroutine that takes the panel away, asks for confirmation, sends the request and then
 * refreshes the order data. Edit hands over to the shipment editor of the shipments list. The
 * widget keeps its own shipment, while the order around it is read from the list tab's static
 * shipmentsOrder once a button is pressed.
 */
#include "customer_order_shipment_actions_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "core/detached_task.h"
#include "functions/analysis/customer_order_figures.h"
#include "l10n/text_accessors.h"
#include "widgets/shared/request_sent.h"
#include "widgets/shared/order/order_matrix_order_actions.h"
#include "functions/text_case.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "widgets/shared/order/customer_order_panel_away.h"
#include "widgets/shared/order/customer_order_shipments_list_widget.h"
#include "widgets/shared/order/customer_orders_list_tab_widget.h"

#include <QHBoxLayout>
#include <QPointer>

namespace {

const QString kShipmentActionsLibrary = QStringLiteral("CustomerOrderShipmentActionsWidget");

// The shipment comes by value and the window as a QPointer, so the coroutine has its own data
// across both waits and never touches the widget that started it, which may go when leave() clears
// the panel's subject.
QCoro::Task<void> shipmentActionDelete(OrderMatrixShipmentRemoteModel shipment, QPointer<QWidget> window)
{
    const OrderMatrixOrderShipmentDetailsRemoteModel &detail = shipment.orderShipmentDetail;
    // Copied before the dialog opens, so the order id and the count below describe the order as it
    // was when Delete was pressed.
    const std::optional<OrderMatrixOrderRemoteModel> order = CustomerOrdersListTabWidget::shipmentsOrder;
    const QString orderId = order ? order->orderDetail->orderId : QString();
    // Decides where the panel ends up. With one shipment in the list none would be left to show
    // after the deletion, so the panel is not sent back to the shipments; with two or more it is.
    // An unknown order counts as false.
    const bool onlyShipment = order && order->orderShipmentList.size() == 1;
    using TextCase::sentenceCase;
    const QString dash = QStringLiteral("\u2013");
    // A total that is empty or only spaces becomes a dash here and does not reach the amount
    // formatting.
    const QString total = detail.grandTotal.trimmed().isEmpty()
                              ? dash
                              : CustomerOrderFigures::amountOrDash(detail.grandTotal, detail.currency);
    const QString message = OrderMatrixOrderActions::deletionMessage(
        Tr::constantAreYouSureYouWantToDeleteTheShipment(),
        {{sentenceCase(Tr::constantShipmentNumber() + QLatin1Char(':')), detail.orderShipmentNo},
         {Tr::constantCompany() + QLatin1Char(':'), detail.companyName.value_or(dash)},
         {sentenceCase(Tr::constantGrandTotal() + QLatin1Char(':')), total}});
    const OrderMatrixOrderActions::Confirm ask = OrderMatrixOrderActions::dialogConfirm(window);
    CustomerOrderPanelAway away;
    away.orderId = orderId;
    away.leave();
    const QString title = sentenceCase(Tr::constantDeleteShipment() + QLatin1Char('?'));
    const bool confirmed =
        co_await ask(title, message, ConfirmationDialogTypeEnum::delete_, std::nullopt, std::nullopt);
    // Runs before the request, so the panel's subject is already back while the deletion is being
    // sent. A confirmed deletion restores only the customer, a declined one the order in view as
    // well.
    away.comeBack(confirmed);
    if (!confirmed) {
        // Back on the shipments that were left.
        CustomerOrdersListTabWidget::returnToShipmentsOf(orderId);
        co_return;
    }
    const OrderMatrixDeleteShipmentParamsModel params{CustomerOrderShipmentActionsWidget::deletionId(shipment)};
    // Capturing by reference works because params lives in the coroutine's frame, which outlasts
    // the wait below.
    const auto request = [&] { return OrderMatrixController::instance().deleteShipment(params); };
    // A deletion that does not go through ends here: the order lists are kept, nothing is
    // refreshed and no success message appears.
    if (!co_await RequestFailure::sent(request, kShipmentActionsLibrary, QStringLiteral("delete"),
                                       RequestFailure::Busy::app))
        co_return;
    OrderMatrixController::instance().dropOrderLists();
    if (!onlyShipment)
        CustomerOrdersListTabWidget::returnToShipmentsOf(orderId);
    OrdersAnalysisController::instance().refreshCustomerOrdersAnalysis();
    showNotification(NotificationModel(NotificationType::success,
                                       {.body = Tr::constantShipmentDeletedSuccessfully() + QStringLiteral(".\n\n")
                                                + Tr::constantShipmentNumber() + QStringLiteral(": \"")
                                                + detail.orderShipmentNo + QLatin1Char('"')}));
}

} // namespace

QString CustomerOrderShipmentActionsWidget::deletionId(const OrderMatrixShipmentRemoteModel &shipment)
{
    // An id that is present but empty counts as missing, so the detail's id is sent instead of an
    // empty one.
    if (shipment.orderShipmentId && !shipment.orderShipmentId->isEmpty())
        return *shipment.orderShipmentId;
    return shipment.orderShipmentDetail.orderShipmentId;
}

CustomerOrderShipmentActionsWidget::CustomerOrderShipmentActionsWidget(OrderMatrixShipmentRemoteModel shipment,
                                                                       QWidget *parent)
    : QWidget(parent), m_shipment(std::move(shipment))
{
    setObjectName(QStringLiteral("customerOrderShipmentActions"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_delete = new VDTertiaryTextButton(QString(), this);
    m_delete->setIconGlyph(styles().icons().deleteIcon.glyph());
    m_delete->setIconSize(AppTypeScale::panelTitle);
    m_delete->setTooltipText(Tr::constantDeleteShipment());
    // The colours are looked up inside the callback instead of being captured, so each call takes
    // them from the current styles. Only this button turns to the error colour under the pointer.
    m_delete->setColorProperty([](const VDButtonState &state) {
        return state.hovered ? styles().colors().errorColor : styles().colors().mutedTextColor;
    });
    m_delete->setOnPressed([this] { remove(); });
    row->addWidget(m_delete);
    m_edit = new VDTertiaryTextButton(QString(), this);
    m_edit->setIconGlyph(styles().icons().edit.glyph());
    m_edit->setIconSize(AppTypeScale::sectionTitle);
    m_edit->setTooltipText(Tr::constantEditShipment());
    m_edit->setColorProperty([](const VDButtonState &) { return styles().colors().mutedTextColor; });
    m_edit->setOnPressed([this] { edit(); });
    row->addWidget(m_edit);
    row->addStretch(1);
}

void CustomerOrderShipmentActionsWidget::remove()
{
    launchDetached(shipmentActionDelete(m_shipment, QPointer<QWidget>(window())), kShipmentActionsLibrary,
                   QStringLiteral("delete"));
}

void CustomerOrderShipmentActionsWidget::edit()
{
    CustomerOrderShipmentsListWidget::openShipmentEditor(window(), CustomerOrdersListTabWidget::shipmentsOrder,
                                                         m_shipment);
}
