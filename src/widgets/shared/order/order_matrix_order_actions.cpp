/*
 * Builds the actions menu of an order row and carries out what its entries start. The order's
 * status and the user's rights give the list of entries; each becomes a menu row that opens an
 * editor, holds a submenu or launches a coroutine. The coroutines ask where needed, send their
 * request through OrderMatrixController and then bring the record, the cached lists, the customer
 * analysis and the row into line. They work on one shared order record, held through
 * OrderMatrixOrderDetailsRef, so the record has to change before anything that reads it is redrawn
 * or amended.
 */
#include "order_matrix_order_actions.h"

#include "l10n/app_date_format.h"
#include "l10n/text_accessors.h"
#include "order_matrix_openers.h"
#include "functions/text_case.h"

#include "constants/app_styles.h"
#include "constants/order_general_status_colors.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/request_failure.h"
#include "data/models/general/notification_model.h"
#include "functions/quote_matrix/quote_matrix_quote_search.h"
#include "functions/show_notification.h"
#include "functions/text_conversions.h"
#include "functions/status_colors.h"
#include "widgets/base/show_confirmation_dialog.h"
#include "widgets/shared/comman/matrix_status_selector_widget.h"

#include <QLocale>
#include <QScopeGuard>
#include <QWidget>

namespace {

// The library name that failure reports and detached tasks from here carry.
const QString kOrderActionsLibrary = QStringLiteral("OrderMatrixOrderActions");
// Stands where an order has no company name or no readable grand total.
const QString kOrderActionDash = QStringLiteral("\u2013");

void orderActionNotify(NotificationType type, const QString &body)
{
    showNotification(NotificationModel(type, {.body = body}));
}

// The action's text, then the order's number on a line of its own.
void orderActionSucceeded(const QString &text, const OrderMatrixOrderDetailsRemoteModel &order)
{
    // The full stop is added here, so `text` has to come without one. For order number 1042 the
    // message ends with the label, a colon and "1042" in quotes.
    orderActionNotify(NotificationType::success, text + QStringLiteral(".\n\n") + Tr::constantOrderNumber()
                                                     + QStringLiteral(": \"") + order.orderNo + QLatin1Char('"'));
}

// The values are plain text: confirmationTable escapes them. The dash replaces an absent company
// name only; one that is present but empty stays empty.
QList<QPair<QString, QString>> orderIdentityRows(const OrderMatrixOrderDetailsRemoteModel &order)
{
    return {{TextCase::sentenceCase(Tr::constantOrderNumber() + QLatin1Char(':')), order.orderNo},
            {Tr::constantCompany() + QLatin1Char(':'), order.companyName.value_or(kOrderActionDash)}};
}

// The filtered list is built again from the changed orders.
void orderActionRegroup()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    // Cleared before the refresh is flipped, so that whatever reacts to the flip no longer finds
    // the old grouping.
    matrix.setFilteredOrdersData(std::nullopt);
    matrix.invertRefresh();
}

// The stored customer analysis holds the order's statuses as they now are: an open panel shows
// them where the order stands, and a panel built from it later starts with them.
void orderActionAmendAnalysis(const OrderMatrixOrderDetailsRemoteModel &order)
{
    // Without a registered analysis controller there is no stored analysis to amend, and the call
    // does nothing.
    if (OrdersAnalysisController *analysis = ControllerRegistry::find<OrdersAnalysisController>())
        analysis->amendCustomerOrder(order);
}

// An open customer orders panel of this order's customer shows fresh figures.
void orderActionRefreshAnalysis(const OrderMatrixOrderDetailsRemoteModel &order)
{
    OrdersAnalysisController *analysis = ControllerRegistry::find<OrdersAnalysisController>();
    if (!analysis)
        return;
    // The stored parameters tell whose panel is meant. With none stored, or with another
    // customer's, nothing is loaded again.
    const std::optional<CustomerAnalysisParamsEntity> subject = analysis->customerAnalysisParams();
    if (subject && subject->customerId == order.customerId)
        analysis->refreshCustomerOrdersAnalysis();
}

QString orderEmailTitle(OrderMatrixEmailTriggerEnum kind)
{
    // The reminder breaks out to the last return, so that return also covers a value outside the
    // listed ones.
    switch (kind) {
    case OrderMatrixEmailTriggerEnum::paymentReminder: break;
    case OrderMatrixEmailTriggerEnum::paymentReceived: return Tr::constantPaymentReceived();
    case OrderMatrixEmailTriggerEnum::orderReceived: return Tr::constantOrderReceived();
    }
    return Tr::constantPaymentReminder();
}

// Gives the general status that goes with a payment status; changePaymentStatus writes it into the
// record. generalStatusItems ticks the entry equal to `order->status`, so a text here that differs
// from the list's spelling would leave no entry ticked.
QString orderGeneralStatusFor(OrderPaymentStatus status)
{
    switch (status) {
    case OrderPaymentStatus::pending: break;
    case OrderPaymentStatus::partial: return QStringLiteral("Payment Partial");
    case OrderPaymentStatus::received: return QStringLiteral("Processing");
    }
    return QStringLiteral("Payment Pending");
}

VDWidgetFactory orderStatusDot(const QColor &colour)
{
    return MatrixStatusSelectorWidget::dotFactory(colour);
}

QString orderCheckedTitle(const QString &title, bool checked)
{
    // The five blanks take the place of the tick and its two blanks, which keeps ticked and
    // unticked titles roughly in line.
    return checked ? QStringLiteral("\u2713  ") + title : QStringLiteral("     ") + title;
}

// What cancelling or reopening differs in.
struct OrderStatusFlip {
    // The status shown at once, before the back-end has answered.
    OrderStatus target = OrderStatus::cancelled;
    QString title;
    // Title and question come without a question mark; orderFlipStatus adds it to both.
    QString question;
    std::optional<QString> confirmTitle;
    std::optional<QString> cancelTitle;
    // Takes the id by value, so a coroutine behind it keeps its own copy while it is suspended.
    std::function<QCoro::Task<void>(QString orderId)> request;
    // Without a full stop at its end, since orderActionSucceeded adds one.
    QString success;
    // Names the action in the failure report; the user does not see it.
    QString context;
};

// Sends a status change of the order; once the back-end took it, `apply` changes the record, the
// row is drawn again, a list under a chip regrouped, the analysis amended and `updated` told. A
// refusal tells `failed` and leaves the record as it was.
QCoro::Task<void> orderSendStatus(OrderMatrixOrderDetailsRef order, std::function<QCoro::Task<void>()> send,
                                  std::function<void()> apply, std::function<void()> redraw, QString (*updated)(),
                                  QString (*failed)())
{
    // RequestFailure::of hands a failure back as an exception pointer instead of throwing it; null
    // means the request went through.
    const std::exception_ptr error = co_await RequestFailure::of(send);
    if (!error) {
        // Has to come first: the redraw, the regrouping and the amended analysis below all work
        // from the record's new values.
        apply();
        if (redraw)
            redraw();
        // With a sub-tab selected, the new status may move the order into or out of the shown
        // group, which redrawing its row alone would not show.
        if (OrderMatrixController::instance().selectedSubTab())
            orderActionRegroup();
        orderActionAmendAnalysis(*order);
        orderActionNotify(NotificationType::success, updated());
        co_return;
    }
    if (isAppException(error))
        orderActionNotify(NotificationType::error, failed());
}

// Asks; then sets the order status at once, asks the back-end and undoes the change when refused.
QCoro::Task<void> orderFlipStatus(OrderMatrixOrderDetailsRef order, OrderMatrixOrderActions::Confirm confirm,
                                  std::function<void()> redraw, OrderStatusFlip flip)
{
    // The message is rich text. Only the table's rows are escaped, so the question has to be a
    // fixed text without order data.
    const QString message = TextCase::sentenceCase(flip.question + QLatin1Char('?')) + QStringLiteral("<br><br>")
                            + OrderMatrixOrderActions::confirmationTable(orderIdentityRows(*order));
    // Reopening uses the cancel type of dialog too; the two actions differ only in what `flip`
    // holds.
    const bool confirmed = co_await confirm(TextCase::sentenceCase(flip.title + QLatin1Char('?')), message,
                                            ConfirmationDialogTypeEnum::cancel, flip.confirmTitle, flip.cancelTitle);
    if (!confirmed)
        co_return;
    // Read after the answer, not before the question: the record may change while the dialog is
    // open, and an undo has to return to the status that was replaced.
    const OrderStatus before = order->orderStatus;
    // Serves both the change and its undo, so either way the record, the analysis and the row
    // follow in the same order. The record goes first because the other two read it.
    const auto show = [order, redraw](OrderStatus status) {
        order->orderStatus = status;
        orderActionAmendAnalysis(*order);
        if (redraw)
            redraw();
    };
    show(flip.target);
    // Done whether or not a sub-tab is selected, unlike in orderSendStatus.
    orderActionRegroup();
    // Capturing by reference works because `flip` and `order` live in this coroutine's frame,
    // which stays in place while the request is awaited.
    const auto request = [&] { return flip.request(order->orderId); };
    const std::exception_ptr error = co_await RequestFailure::of(request);
    if (!error) {
        orderActionSucceeded(flip.success, *order);
        co_return;
    }
    reportUnexpectedError(error, kOrderActionsLibrary, flip.context);
    // An open order whose cancelling is refused goes from open to cancelled and back to open; the
    // analysis and the row are put back with it.
    show(before);
    orderActionRegroup();
    // The back-end's own reason where it gave one.
    QString reason = Tr::messageBannerSomethingWentWrong();
    // The exception pointer has to be rethrown to get at its type. A message of blanks only counts
    // as none and keeps the general text; any other is shown untrimmed.
    try {
        std::rethrow_exception(error);
    } catch (const AppException &refused) {
        if (!refused.message().trimmed().isEmpty())
            reason = refused.message();
    } catch (...) {
        // Anything else keeps the general text.
    }
    orderActionNotify(NotificationType::error, reason);
}

} // namespace

namespace OrderMatrixOrderActions {

namespace {

// Runs an order action on its own, its failure reported under its name.
void launchOrderAction(QCoro::Task<void> task, const char *what)
{
    // A menu tap is a plain callback that cannot await, so the task runs detached and `what` is
    // the name its failure goes under.
    launchDetached(std::move(task), kOrderActionsLibrary, QString::fromLatin1(what));
}

// A saved order's lists load again.
void dropLoadedOrders()
{
    // Handed to the editors as their `onSaved`, which does not tell what was changed. That is why
    // the loaded lists are dropped as a whole instead of one record being amended.
    OrderMatrixController &matrix = OrderMatrixController::instance();
    matrix.setAllOrdersData(std::nullopt);
    matrix.dropOrderLists();
}

// Sends one of the order's e-mails.
VDDropDownTap emailTap(OrderMatrixOrderDetailsRef order, OrderMatrixEmailTriggerEnum kind, Confirm ask)
{
    // All captures are by value, since the tap runs long after this function has returned.
    return [ask, order, kind](const QVariant &) { launchOrderAction(sendEmail(order, kind, ask), "e-mail"); };
}

// The payment statuses to choose from, the order's own ticked.
VDDropDownEntries paymentStatusItems(OrderMatrixOrderDetailsRef order, std::function<void()> redraw)
{
    VDDropDownEntries items;
    for (OrderPaymentStatus status :
         {OrderPaymentStatus::pending, OrderPaymentStatus::partial, OrderPaymentStatus::received}) {
        VDDropDownTileDataEntity item;
        // The tick is worked out while the menu is built; a later change of status shows only in a
        // menu built anew.
        item.title =
            orderCheckedTitle(StatusColors::getOrderPaymentStatusTooltip(status), order->paymentStatus == status);
        item.suffix.append(orderStatusDot(StatusColors::getOrderPaymentStatusColor(status)));
        // The ticked status can be chosen as well and sends its request again.
        item.onTap = [order, status, redraw](const QVariant &) {
            launchOrderAction(changePaymentStatus(order, status, redraw), "payment status");
        };
        items.append(item);
    }
    return items;
}

// The general statuses to choose from, the order's own ticked.
VDDropDownEntries generalStatusItems(OrderMatrixOrderDetailsRef order, std::function<void()> redraw)
{
    const AppColors &colors = styles().colors();
    VDDropDownEntries items;
    for (const QString &status : OrderMatrixStatusWire::generalStatuses()) {
        VDDropDownTileDataEntity item;
        item.title = orderCheckedTitle(status, order->status == status);
        // A status without a colour of its own gets the muted text colour.
        item.suffix.append(orderStatusDot(OrderGeneralStatusColors::of(status).value_or(colors.mutedTextColor)));
        item.onTap = [order, status, redraw](const QVariant &) {
            launchOrderAction(changeGeneralStatus(order, status, redraw), "general status");
        };
        items.append(item);
    }
    return items;
}

} // namespace

// The order of the result is the order of the menu. An open, unpaid order with edit rights gives
// edit, create shipment, payment status, order status, the three e-mails, cancel and delete. A
// completed order without those rights gives edit order, edit shipment and payment status.
QList<Entry> entriesFor(const AppAccessLevelEntity &access, const OrderMatrixOrderDetailsRemoteModel &order)
{
    // Returns before all other rules, so neither rights nor payment status add anything to a
    // cancelled order.
    if (order.orderStatus == OrderStatus::cancelled)
        return {Entry::openOrder};
    const bool completed = order.orderStatus == OrderStatus::completed;
    QList<Entry> entries{Entry::editOrder};
    if (!completed)
        entries.append(Entry::createShipment);
    if (order.orderStatus == OrderStatus::partial || completed)
        entries.append(Entry::editShipment);
    entries.append(Entry::paymentStatus);
    if (access.isAdmin || access.orderMatrixEdit)
        entries.append(Entry::orderStatus);
    if (!completed) {
        if (order.paymentStatus != OrderPaymentStatus::received)
            entries.append(Entry::paymentReminder);
        entries += {Entry::paymentReceived, Entry::orderReceived};
    }
    // A partly shipped order is no longer open, so it can be neither cancelled nor deleted from
    // the menu.
    if (order.orderStatus == OrderStatus::open)
        entries += {Entry::cancel, Entry::deleteOrder};
    return entries;
}

Confirm dialogConfirm(QPointer<QWidget> context)
{
    // The captured `context` belongs to the closure, not to the coroutine's frame, so a Confirm
    // has to stay alive while its answer is awaited. The callers here hold it as a by-value
    // parameter.
    return [context](QString title, QString message, ConfirmationDialogTypeEnum type,
                     std::optional<QString> confirmTitle, std::optional<QString> cancelTitle) -> QCoro::Task<bool> {
        // Starts as false, and only the confirm callback sets it, so every other way of closing
        // the dialog counts as a no. It is shared because the callback keeps its own hold on it,
        // apart from this coroutine's frame.
        auto confirmed = std::make_shared<bool>(false);
        const std::function<void()> onConfirm = [confirmed] { *confirmed = true; };
        ConfirmationDialogOptions options;
        options.confirmButtonTitle = std::move(confirmTitle);
        options.cancelButtonTitle = std::move(cancelTitle);
        co_await showConfirmationDialog(context, std::move(title), std::move(message), type, onConfirm, options);
        co_return *confirmed;
    };
}

QString confirmationTable(const QList<QPair<QString, QString>> &rows)
{
    QString table = QStringLiteral("<table cellspacing='6'>");
    // Both texts go into one arg() call, which fills the places in a single pass. With two chained
    // calls, a label containing %2 would be filled with the value as well.
    for (const auto &[label, value] : rows)
        table += QStringLiteral("<tr><td width='37%'>%1</td><td>%2</td></tr>")
                     .arg(label.toHtmlEscaped(), value.toHtmlEscaped());
    return table + QStringLiteral("</table>");
}

QString deletionMessage(const QString &question, const QList<QPair<QString, QString>> &rows)
{
    // Only the rows are escaped; the question enters the rich text as it stands and must not
    // contain order data.
    return TextCase::sentenceCase(question + QStringLiteral("?. ")) + Tr::constantThisActionCannotBeUndone()
           + QStringLiteral(".<br><br>") + confirmationTable(rows);
}

VDDropDownEntries menu(QWidget *context, OrderMatrixOrderDetailsRef order, std::function<void()> redraw,
                       ShowEntries showChoices)
{
    const AppIcons &icons = styles().icons();
    // The taps run later, when the widget may be gone; the guard then reads as null instead of
    // dangling.
    QPointer<QWidget> guard(context);
    const Confirm ask = dialogConfirm(guard);
    const auto launch = launchOrderAction;
    const std::function<void()> saved = dropLoadedOrders;
    const auto email = [ask, order](OrderMatrixEmailTriggerEnum kind) { return emailTap(order, kind, ask); };
    VDDropDownEntries out;
    bool emailsSeparated = false;
    // The user's rights are read on each build, so a change in them shows in the next menu.
    for (Entry entry : entriesFor(AuthController::instance().accessLevel(), *order)) {
        // The e-mails stand apart, from the first one offered (the reminder is not always).
        if ((entry == Entry::paymentReminder || entry == Entry::paymentReceived) && !emailsSeparated) {
            // For an unpaid order the reminder brings the separator, and the flag keeps Payment
            // Received from adding a second. For a paid one Payment Received brings it. Order
            // Received needs no test, as entriesFor puts it right after Payment Received.
            out.append(VDDropDownSeparatorEntity());
            emailsSeparated = true;
        }
        VDDropDownTileDataEntity row;
        switch (entry) {
        case Entry::openOrder:
            row.title = Tr::constantOpenOrder();
            row.iconGlyph = icons.refresh.glyph();
            row.shortcut = QKeyCombination(Qt::Key_O);
            row.onTap = [ask, order, redraw, launch](const QVariant &) {
                launch(reopen(order, ask, redraw), "reopen");
            };
            break;
        case Entry::editOrder:
            row.title = Tr::constantEditOrder();
            row.iconGlyph = icons.edit.glyph();
            row.shortcut = QKeyCombination(Qt::Key_E);
            // The opener is looked up at the tap, not while the menu is built, so one that is set
            // in between is still used.
            row.onTap = [guard, order, saved](const QVariant &) {
                if (const auto &open = OrderMatrixOpeners::instance().editPO)
                    open(guard, order->orderId, saved);
            };
            break;
        case Entry::createShipment:
            row.title = Tr::constantCreateShipment();
            row.iconGlyph = icons.add.glyph();
            row.shortcut = QKeyCombination(Qt::Key_N);
            row.onTap = [guard, order, saved](const QVariant &) {
                if (const auto &open = OrderMatrixOpeners::instance().createShipment)
                    open(guard, order->orderId, saved);
            };
            break;
        case Entry::editShipment:
            row.title = Tr::constantEditShipment();
            row.iconGlyph = icons.edit.glyph();
            row.onTap = [guard, order, saved, showChoices, launch](const QVariant &) {
                launch(editShipment(guard, order, showChoices, saved), "edit shipment");
            };
            break;
        case Entry::paymentStatus:
            // The row itself is appended after the switch, so a separator appended here lands
            // above it.
            out.append(VDDropDownSeparatorEntity());
            row.title = Tr::constantPaymentStatus();
            // The row opens a submenu and has no tap of its own; the nested tiles send the change.
            row.items = paymentStatusItems(order, redraw);
            break;
        case Entry::orderStatus:
            row.title = Tr::constantOrderStatus();
            row.items = generalStatusItems(order, redraw);
            break;
        case Entry::paymentReminder:
            row.title = Tr::constantPaymentReminder();
            row.shortcut = QKeyCombination(Qt::Key_J);
            row.onTap = email(OrderMatrixEmailTriggerEnum::paymentReminder);
            break;
        case Entry::paymentReceived:
            row.title = Tr::constantPaymentReceived();
            row.shortcut = QKeyCombination(Qt::Key_K);
            row.onTap = email(OrderMatrixEmailTriggerEnum::paymentReceived);
            break;
        case Entry::orderReceived:
            row.title = Tr::constantOrderReceived();
            row.shortcut = QKeyCombination(Qt::Key_L);
            row.onTap = email(OrderMatrixEmailTriggerEnum::orderReceived);
            break;
        case Entry::cancel:
            out.append(VDDropDownSeparatorEntity());
            row.title = Tr::buttonCancel();
            row.iconGlyph = icons.close.glyph();
            row.shortcut = QKeyCombination(Qt::Key_X);
            row.useErrorColor();
            row.onTap = [ask, order, redraw, launch](const QVariant &) {
                launch(cancel(order, ask, redraw), "cancel");
            };
            break;
        case Entry::deleteOrder:
            row.title = Tr::constantDelete();
            row.iconGlyph = icons.deleteIcon.glyph();
            row.useErrorColor();
            // No `redraw` is passed on: a deleted order's row goes away with the regrouped list
            // instead of being drawn again.
            row.onTap = [ask, order, launch](const QVariant &) { launch(remove(order, ask), "delete"); };
            break;
        }
        out.append(row);
    }
    return out;
}

QCoro::Task<void> editShipment(QPointer<QWidget> context, OrderMatrixOrderDetailsRef order, ShowEntries showChoices,
                               std::function<void()> onSaved)
{
    // Copied so that the editor calls below, which may run after this coroutine has ended, do not
    // depend on the record.
    const QString orderId = order->orderId;
    QList<OrderMatrixShipmentRemoteModel> shipments;
    {
        AppController::instance().setAppBusy(true);
        // The guard clears the busy state on every way out of this block, early returns included,
        // and before an editor or the choices open.
        const auto idle = qScopeGuard([] { AppController::instance().setAppBusy(false); });
        try {
            shipments = (co_await OrderMatrixController::instance().getOrderDetails(orderId)).orderShipmentList;
        } catch (const AppException &refused) {
            // A refusal whose message is empty or blank gets the general text instead.
            orderActionNotify(NotificationType::error, refused.message().trimmed().isEmpty()
                                                           ? Tr::constantFailedToFetchTheOrderDetails()
                                                           : refused.message());
            co_return;
        } catch (...) {
            // The controller has reported it.
            orderActionNotify(NotificationType::error, Tr::constantFailedToFetchTheOrderDetails());
            co_return;
        }
    }
    // The widget may have been destroyed while the order loaded; then nothing more is shown, not
    // even that there are no shipments.
    if (!context)
        co_return;
    // Captures by value because the choices' taps use it after this coroutine has finished.
    const auto open = [context, orderId, onSaved](const OrderMatrixShipmentRemoteModel &shipment) {
        // The shipment's own id is used when it has one, otherwise the id in its details.
        if (const auto &edit = OrderMatrixOpeners::instance().editShipment)
            edit(context, orderId, shipment.orderShipmentId.value_or(shipment.orderShipmentDetail.orderShipmentId),
                 onSaved);
    };
    // Has to be tested before `first()` below, which needs a list that is not empty.
    if (shipments.isEmpty()) {
        orderActionNotify(NotificationType::info, Tr::constantNoShipmentsFound());
        co_return;
    }
    // Without `showChoices` there is nowhere to offer a choice, so with three shipments the first
    // one opens.
    if (shipments.size() == 1 || !showChoices) {
        open(shipments.first());
        co_return;
    }
    VDDropDownEntries choices;
    // The const view keeps the loop from detaching the Qt list.
    for (const OrderMatrixShipmentRemoteModel &shipment : std::as_const(shipments)) {
        const OrderMatrixOrderShipmentDetailsRemoteModel &detail = shipment.orderShipmentDetail;
        VDDropDownTileDataEntity row;
        // Without a valid date the shipment number stands alone, with no dash after it.
        row.title = detail.orderShipmentDate.isValid()
                        ? detail.orderShipmentNo + QStringLiteral(" \u2013 ")
                              + AppDateFormat::format(detail.orderShipmentDate, QStringLiteral("MMM dd, yyyy"))
                        : detail.orderShipmentNo;
        row.iconGlyph = styles().icons().edit.glyph();
        row.onTap = [open, shipment](const QVariant &) { open(shipment); };
        choices.append(row);
    }
    showChoices(choices);
}

QCoro::Task<void> changePaymentStatus(OrderMatrixOrderDetailsRef order, OrderPaymentStatus status,
                                      std::function<void()> redraw)
{
    const std::function<QCoro::Task<void>()> send = [order, status] {
        const OrderMatrixTogglePaymentStatusParamsModel params{order->orderId, status};
        return OrderMatrixController::instance().updateOrderPaymentStatus(params);
    };
    const std::function<void()> apply = [order, status] {
        order->paymentStatus = status;
        // The request carries the payment status only; the matching general status is set here.
        // Choosing partial thus turns a record on "Processing" into "Payment Partial", replacing
        // what was chosen by hand before.
        order->status = orderGeneralStatusFor(status);
    };
    // `send` and `apply` hold their own copies of `order`, made before this move, so they stay
    // valid.
    return orderSendStatus(std::move(order), send, apply, std::move(redraw), &Tr::constantPaymentStatusUpdated,
                           &Tr::constantFailedToUpdatePaymentStatus);
}

QCoro::Task<void> changeGeneralStatus(OrderMatrixOrderDetailsRef order, QString status, std::function<void()> redraw)
{
    const std::function<QCoro::Task<void>()> send = [order, status] {
        const OrderMatrixUpdateOrderGeneralStatusParamsModel params{order->orderId, status};
        return OrderMatrixController::instance().updateOrderGeneralStatus(params);
    };
    // Leaves the payment status alone; only changePaymentStatus moves the two together.
    const std::function<void()> apply = [order, status] { order->status = status; };
    return orderSendStatus(std::move(order), send, apply, std::move(redraw), &Tr::constantOrderStatusUpdated,
                           &Tr::constantFailedToUpdateTheOrderStatus);
}

QCoro::Task<void> sendEmail(OrderMatrixOrderDetailsRef order, OrderMatrixEmailTriggerEnum kind, Confirm confirm)
{
    const QString title = orderEmailTitle(kind);
    const bool confirmed = co_await confirm(title + QLatin1Char('?'), confirmationTable(orderIdentityRows(*order)),
                                            ConfirmationDialogTypeEnum::info, std::nullopt, std::nullopt);
    if (!confirmed)
        co_return;
    // Sending an e-mail changes nothing in the record, so there is nothing to redraw, regroup or
    // undo afterwards.
    const auto request = [&] { return OrderMatrixController::instance().triggerEmail({order->orderId, kind}); };
    const std::exception_ptr error = co_await RequestFailure::of(request);
    if (!error) {
        orderActionNotify(NotificationType::success, Tr::constantEmailSentSuccessfully());
        co_return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const AppException &e) {
        orderActionNotify(NotificationType::error, e.message());
    } catch (...) {
        orderActionNotify(NotificationType::error, Tr::constantFailedToSentEmail());
    }
}

QCoro::Task<void> cancel(OrderMatrixOrderDetailsRef order, Confirm confirm, std::function<void()> redraw)
{
    // The confirming button is itself captioned Cancel, so the way out gets the caption Discard to
    // keep the two apart.
    OrderStatusFlip flip{OrderStatus::cancelled,
                         Tr::constantCancelOrder(),
                         Tr::constantAreYouSureYouWantToCancelTheOrder(),
                         Tr::buttonCancel(),
                         Tr::constantDiscard(),
                         [](QString id) -> QCoro::Task<void> {
                             // A local of this coroutine, so it lasts until the awaited request is
                             // done.
                             const OrderMatrixCancelOrderParamsModel params{{id}};
                             co_await OrderMatrixController::instance().cancelOrder(params);
                         },
                         Tr::constantOrderCancelledSuccessfully(),
                         QStringLiteral("cancel")};
    co_await orderFlipStatus(std::move(order), std::move(confirm), std::move(redraw), std::move(flip));
}

QCoro::Task<void> reopen(OrderMatrixOrderDetailsRef order, Confirm confirm, std::function<void()> redraw)
{
    // The target is open whatever the order was before it was cancelled. If the request is
    // refused, orderFlipStatus puts back the status it found.
    OrderStatusFlip flip{OrderStatus::open,
                         Tr::constantOpenOrder(),
                         Tr::constantAreYouSureYouWantToOpenTheOrder(),
                         Tr::constantOpen(),
                         std::nullopt,
                         [](QString id) -> QCoro::Task<void> {
                             const OrderMatrixOpenOrderParamsModel params{{id}};
                             co_await OrderMatrixController::instance().openOrder(params);
                         },
                         Tr::constantOrderOpenedAgainSuccessfully(),
                         QStringLiteral("reopen")};
    co_await orderFlipStatus(std::move(order), std::move(confirm), std::move(redraw), std::move(flip));
}

QCoro::Task<void> remove(OrderMatrixOrderDetailsRef order, Confirm confirm)
{
    // Empty when there is no amount to show; the row then holds the dash, without a currency
    // symbol.
    const std::optional<QString> amount = QuoteMatrixQuoteSearch::amountText(order->grandTotal);
    QList<QPair<QString, QString>> rows = orderIdentityRows(*order);
    rows.append({TextCase::sentenceCase(Tr::constantGrandTotal() + QLatin1Char(':')),
                 amount ? TextConversions::currencySymbol(TextConversions::getCurrencyEnum(order->currency)) + *amount
                        : kOrderActionDash});
    const QString message = deletionMessage(Tr::constantAreYouSureYouWantToDeleteTheOrder(), rows);
    const bool confirmed = co_await confirm(TextCase::sentenceCase(Tr::constantDeleteOrder() + QLatin1Char('?')),
                                            message, ConfirmationDialogTypeEnum::delete_, std::nullopt, std::nullopt);
    if (!confirmed)
        co_return;

    OrderMatrixController &matrix = OrderMatrixController::instance();
    // The cached list, when one is cached and readable: a failed or missing list is left alone.
    const auto cachedList = [&matrix]() -> QCoro::Task<std::optional<OrderMatrixOrderList>> {
        // Read anew on each call, because the controller's list can be replaced between the
        // removal and a later undo.
        const std::optional<OrderMatrixController::OrderListResult> pending = matrix.allOrdersData();
        if (!pending)
            co_return std::nullopt;
        // A list that fails to load must not stop the deletion, so its failure is turned into "no
        // list" here.
        try {
            OrderMatrixOrderList list = co_await pending->wait();
            co_return list;
        } catch (...) {
            co_return std::nullopt;
        }
    };
    // Stays -1 when the order was not taken out of a list; the undo below then has nothing to put
    // back.
    qsizetype position = -1;
    std::optional<OrderMatrixOrderList> list = co_await cachedList();
    if (list) {
        // Compared by id, so the order is also found when the list holds a different record of it.
        const auto found = std::find_if(list->cbegin(), list->cend(),
                                        [&order](const auto &o) { return o->orderId == order->orderId; });
        if (found != list->cend()) {
            position = found - list->cbegin();
            list->removeAt(position);
            // `list` is a local copy, so the removal counts only once it is stored again as a
            // finished result.
            matrix.setAllOrdersData(OrderMatrixController::OrderListResult::ready(*list));
        }
    }
    // Runs before the request, so the row disappears without waiting for the back-end.
    orderActionRegroup();
    const auto request = [&] { return matrix.deleteOrder(OrderMatrixDeleteOrderParamsModel{{order->orderId}}); };
    const std::exception_ptr error = co_await RequestFailure::of(request);
    if (!error) {
        // Done only after the back-end accepted, since a refused deletion leaves the order in
        // place.
        if (OrdersAnalysisController *analysis = ControllerRegistry::find<OrdersAnalysisController>())
            analysis->setSelectedOrder(std::nullopt);
        // A deleted order changes the customer's figures, so the analysis is loaded again instead
        // of having one order amended.
        orderActionRefreshAnalysis(*order);
        orderActionSucceeded(Tr::constantOrderDeletedSuccessfully(), *order);
        co_return;
    }
    reportUnexpectedError(error, kOrderActionsLibrary, QStringLiteral("delete"));
    if (position >= 0) {
        // The list is fetched again, as it may have been replaced or dropped during the request.
        // If none is cached now, nothing is put back.
        std::optional<OrderMatrixOrderList> current = co_await cachedList();
        if (current) {
            // The old position is capped at the present length: an order taken from position 3
            // returns to 3, but goes to the end, position 2, if only two orders are left.
            current->insert(std::min(position, current->size()), order);
            matrix.setAllOrdersData(OrderMatrixController::OrderListResult::ready(*current));
        }
    }
    orderActionRegroup();
    // Unlike with cancel and reopen, the text is the general one whatever the reason; the error
    // itself goes into the report above.
    orderActionNotify(NotificationType::error, Tr::constantFailedToDeleteTheOrder());
}

} // namespace OrderMatrixOrderActions
