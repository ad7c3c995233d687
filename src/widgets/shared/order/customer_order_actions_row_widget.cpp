/*
 * Builds the row of controls under a customer's order and runs the actions behind them.
 * controlsFor() picks the controls from the order's status and the user's rights, and each press
 * starts a detached coroutine or opens an editor. The coroutines take the shared order details and
 * guarded pointers instead of the row, since the row can disappear while they wait. A process-wide
 * set of keys keeps two conflicting actions off the same order. Where a dialog or an editor opens,
 * the panel leaves first and comes back afterwards.
 */
#include "customer_order_actions_row_widget.h"

#include "controllers/app_busy_guard.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "core/detached_task.h"
#include "functions/status_colors.h"
#include "l10n/text_accessors.h"
#include "widgets/shared/order/order_matrix_order_actions.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/comman/order_status_selector_widget.h"
#include "widgets/shared/order/customer_order_panel_away.h"
#include "widgets/shared/order/customer_orders_list_tab_widget.h"
#include "widgets/shared/order/order_matrix_openers.h"

#include <QHBoxLayout>
#include <QSet>
#include <QTimer>

namespace {

const QString kOrderActionsRowLibrary = QStringLiteral("CustomerOrderActionsRowWidget");

// The orders with an action running; a second press waits for the first to end.
QSet<QString> &orderActionsInFlight()
{
    // One set serves all rows, so an order shown in two places is still guarded once.
    static QSet<QString> running;
    return running;
}

// Holds a key in the running set for as long as the object lives. As a local of a coroutine it is
// destroyed when the coroutine ends, by return or by exception, so a failed action does not leave
// its order blocked. It cannot be copied, because the first copy to go would release the key while
// the action still runs.
class OrderActionInFlight final {
public:
    explicit OrderActionInFlight(QString orderId) : m_orderId(std::move(orderId))
    {
        orderActionsInFlight().insert(m_orderId);
    }
    ~OrderActionInFlight() { orderActionsInFlight().remove(m_orderId); }
    OrderActionInFlight(const OrderActionInFlight &) = delete;
    OrderActionInFlight &operator=(const OrderActionInFlight &) = delete;

private:
    QString m_orderId;
};

// The confirmation of the order actions, with the panel away while it is asked.
OrderMatrixOrderActions::Confirm orderActionPanelConfirm(QPointer<QWidget> window, QString orderId,
                                                         std::shared_ptr<bool> confirmed)
{
    const OrderMatrixOrderActions::Confirm ask = OrderMatrixOrderActions::dialogConfirm(window);
    // This lambda is a coroutine, and its captures live in the function object, not in the
    // coroutine's frame. The object has to outlive the wait, since confirmed is still used after
    // it; the callers below keep it in a local until their action has ended.
    return
        [ask, orderId, confirmed](QString title, QString message, ConfirmationDialogTypeEnum type,
                                  std::optional<QString> confirm, std::optional<QString> dismiss) -> QCoro::Task<bool> {
            // The panel leaves before the question is asked and returns for either answer. The
            // answer is also written to confirmed, because the caller gets no result from the
            // action it awaits.
            CustomerOrderPanelAway away;
            away.orderId = orderId;
            away.leave();
            const bool yes =
                co_await ask(std::move(title), std::move(message), type, std::move(confirm), std::move(dismiss));
            away.comeBack(yes);
            *confirmed = yes;
            co_return yes;
        };
}

// After an order changed: the order matrix fetches its lists again when shown.
void orderActionDropMatrixLists()
{
    OrderMatrixController::instance().dropOrderLists();
}

QCoro::Task<void> orderActionFlip(OrderMatrixOrderDetailsRef order, QPointer<QWidget> window, bool reopen)
{
    // A press while an action runs on the order ends here and is not queued. Nothing is awaited
    // between this test and the guard below, so no other press can slip in between them.
    if (orderActionsInFlight().contains(order->orderId))
        co_return;
    const OrderActionInFlight guard(order->orderId);
    // The status the order must hold afterwards for the change to count as done.
    const OrderStatus target = reopen ? OrderStatus::open : OrderStatus::cancelled;
    auto confirmed = std::make_shared<bool>(false);
    const OrderMatrixOrderActions::Confirm confirm = orderActionPanelConfirm(window, order->orderId, confirmed);
    const std::function<void()> redraw;
    // Both calls work on the shared order details, so the outcome is read from the order itself.
    // If a reopen was confirmed but the order is still cancelled, it does not match the target and
    // the matrix keeps its lists.
    if (reopen)
        co_await OrderMatrixOrderActions::reopen(order, confirm, redraw);
    else
        co_await OrderMatrixOrderActions::cancel(order, confirm, redraw);
    // The matrix keeps its own copy of each order: it fetches again once the change is in.
    if (*confirmed && order->orderStatus == target)
        orderActionDropMatrixLists();
}

QCoro::Task<void> orderActionRemove(OrderMatrixOrderDetailsRef order, QPointer<QWidget> window)
{
    if (orderActionsInFlight().contains(order->orderId))
        co_return;
    // Same key as in orderActionFlip() and orderActionPayment(), so a deletion and a status change
    // exclude each other.
    const OrderActionInFlight guard(order->orderId);
    auto confirmed = std::make_shared<bool>(false);
    const OrderMatrixOrderActions::Confirm ask = orderActionPanelConfirm(window, order->orderId, confirmed);
    // The app waits under its loading overlay while the order is deleted.
    auto busy = std::make_shared<std::optional<AppBusyGuard>>();
    const OrderMatrixOrderActions::Confirm confirm =
        [ask, busy](QString title, QString message, ConfirmationDialogTypeEnum type, std::optional<QString> yes,
                    std::optional<QString> no) -> QCoro::Task<bool> {
        const bool done = co_await ask(std::move(title), std::move(message), type, std::move(yes), std::move(no));
        // The guard starts only after a yes. Started earlier, the overlay would already be up
        // while the question is asked.
        if (done)
            busy->emplace();
        co_return done;
    };
    co_await OrderMatrixOrderActions::remove(order, confirm);
    // Ends the busy state before the lists are dropped; after a no the optional is empty and this
    // does nothing.
    busy->reset();
    if (*confirmed)
        orderActionDropMatrixLists();
}

QCoro::Task<void> orderActionPayment(OrderMatrixOrderDetailsRef order, OrderPaymentStatus status,
                                     QPointer<CustomerOrderTileWidget> tile)
{
    if (orderActionsInFlight().contains(order->orderId))
        co_return;
    const OrderActionInFlight guard(order->orderId);
    // Both statuses are remembered because the call returns no result and the general status may
    // change along with the payment. Comparing them afterwards shows whether the tile has anything
    // new to display.
    const OrderPaymentStatus before = order->paymentStatus;
    const std::optional<QString> generalBefore = order->status;
    // Left empty, since the tile is told through onStatusChanged() once the call has returned.
    const std::function<void()> redraw;
    co_await OrderMatrixOrderActions::changePaymentStatus(order, status, redraw);
    // The tile, the row and the matrix's copy show what the order now holds, where they stand.
    if (order->paymentStatus != before || order->status != generalBefore) {
        // The tile may have been destroyed during the wait. The order details stay valid because
        // this coroutine holds its own reference.
        if (tile)
            tile->onStatusChanged(order->status, order->paymentStatus);
    }
}

QCoro::Task<void> orderActionEmail(OrderMatrixOrderDetailsRef order, OrderMatrixEmailTriggerEnum kind)
{
    // E-mails use a key of their own: order \"A1\" is guarded as \"A1/email\". Sending one does
    // not block a status change, and isBusy() does not report it, but a second e-mail of either
    // kind for that order is dropped until the first is done.
    const QString key = order->orderId + QStringLiteral("/email");
    if (orderActionsInFlight().contains(key))
        co_return;
    const OrderActionInFlight guard(key);
    // The panel's e-mails go without a question.
    const OrderMatrixOrderActions::Confirm send = [](QString, QString, ConfirmationDialogTypeEnum,
                                                     std::optional<QString>,
                                                     std::optional<QString>) -> QCoro::Task<bool> { co_return true; };
    co_await OrderMatrixOrderActions::sendEmail(order, kind, send);
}

} // namespace

QList<CustomerOrderActionsRowWidget::Control>
CustomerOrderActionsRowWidget::controlsFor(OrderStatus status, const AppAccessLevelEntity &access)
{
    // A cancelled order can only be reopened, whatever the user's rights.
    if (status == OrderStatus::cancelled)
        return {Control::reopen};
    // The constructor lays the controls out in this order. An open order gives an admin all eight,
    // from deleteOrder to paymentStatus, while a completed order without edit rights gives just
    // edit, shipments and paymentStatus.
    QList<Control> out;
    if (status == OrderStatus::open)
        out << Control::deleteOrder << Control::cancel;
    out << Control::edit;
    if (status != OrderStatus::completed)
        out << Control::createShipment << Control::reminders;
    if (access.isAdmin || access.orderMatrixEdit)
        out << Control::generalStatus;
    out << Control::shipments << Control::paymentStatus;
    return out;
}

QList<OrderMatrixEmailTriggerEnum> CustomerOrderActionsRowWidget::emailsFor(OrderPaymentStatus payment)
{
    QList<OrderMatrixEmailTriggerEnum> out;
    // The reminder is left out once the payment is in; the other two are offered for each payment
    // status.
    if (payment != OrderPaymentStatus::received)
        out << OrderMatrixEmailTriggerEnum::paymentReminder;
    out << OrderMatrixEmailTriggerEnum::paymentReceived << OrderMatrixEmailTriggerEnum::orderReceived;
    return out;
}

CustomerOrderTileWidget::ActionsFactory CustomerOrderActionsRowWidget::factoryFor(const AppAccessLevelEntity &access)
{
    // Without edit rights an empty factory is returned, so there is nothing to build a row with.
    // The rights are checked when the factory is made; the row's constructor reads them again from
    // AuthController.
    if (!access.isAdmin && !access.orderMatrixEdit)
        return {};
    // The tile is also the parent, so the row is destroyed with it.
    return [](CustomerOrderTileWidget *tile) -> QWidget * { return new CustomerOrderActionsRowWidget(tile, tile); };
}

bool CustomerOrderActionsRowWidget::isBusy(const QString &orderId)
{
    return orderActionsInFlight().contains(orderId);
}

CustomerOrderActionsRowWidget::CustomerOrderActionsRowWidget(CustomerOrderTileWidget *tile, QWidget *parent)
    : QWidget(parent), m_tile(tile), m_order(tile->order().orderDetail), m_whole(tile->order())
{
    setObjectName(QStringLiteral("customerOrderActions"));
    // Has to be set before the loop below, because the reminders and payment menus build their
    // entries from it.
    m_paymentStatus = m_order->paymentStatus;
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    const QList<Control> shown = controlsFor(m_order->orderStatus, AuthController::instance().accessLevel());
    // One stretch is added in the loop at most: before generalStatus when it is shown, otherwise
    // before shipments. With edit, shipments and paymentStatus, edit stays on the left and the
    // other two move to the right.
    for (Control which : shown) {
        // Everything from the status controls on sits at the row's end.
        if (which == Control::generalStatus || (which == Control::shipments && !shown.contains(Control::generalStatus)))
            row->addStretch(1);
        row->addWidget(makeControl(which));
        // makePaymentMenu() leaves the button without colour, tooltip and entries; they are filled
        // in here, once both the button and its menu exist.
        if (which == Control::paymentStatus)
            refreshPayment();
    }
    // The loop adds no stretch for a lone reopen button, so this one keeps it at the left.
    if (shown == QList<Control>{Control::reopen})
        row->addStretch(1);
    // Changes shown on the tile flow back into the row. Qt drops the connection when either side
    // is destroyed.
    connect(tile, &CustomerOrderTileWidget::statusShown, this, &CustomerOrderActionsRowWidget::followOrder);
}

QWidget *CustomerOrderActionsRowWidget::makeControl(Control which)
{
    const AppIcons &icons = styles().icons();
    // The plain icon buttons register themselves in m_controls through iconButton() and are
    // fetched from there at the end. The menus, the status selector and the shipments button are
    // returned by their own makers.
    switch (which) {
    case Control::reopen: {
        VDTertiaryTextButton *button =
            iconButton(which, icons.refresh.glyph(), AppTypeScale::sectionTitle, Tr::constantOpenOrder(), false);
        // Replaces the muted colour set by iconButton(), so this button is red even without the
        // pointer over it.
        button->setColorProperty([](const VDButtonState &) { return styles().colors().errorColor; });
        button->setOnPressed([this] { reopen(); });
        return button;
    }
    case Control::deleteOrder:
        iconButton(which, icons.deleteIcon.glyph(), AppTypeScale::sectionTitle, Tr::constantDeleteOrder(), true)
            ->setOnPressed([this] { remove(); });
        break;
    case Control::cancel:
        iconButton(which, icons.closeCircle.glyph(), AppTypeScale::sectionTitle, Tr::constantCancelOrder(), true)
            ->setOnPressed([this] { cancel(); });
        break;
    case Control::edit:
        iconButton(which, icons.edit.glyph(), AppTypeScale::subtitle, Tr::constantEditOrder(), false)
            ->setOnPressed([this] { edit(); });
        break;
    case Control::createShipment:
        iconButton(which, icons.shipment.glyph(), AppTypeScale::subtitle, Tr::constantCreateShipment(), false)
            ->setOnPressed([this] { createShipment(); });
        break;
    case Control::reminders: return makeRemindersMenu();
    case Control::generalStatus: return makeGeneralStatus();
    case Control::shipments: return makeShipmentsButton();
    case Control::paymentStatus: return makePaymentMenu();
    }
    return m_controls.value(which);
}

QWidget *CustomerOrderActionsRowWidget::makeRemindersMenu()
{
    auto *bell = new VDTertiaryTextButton(QString(), this);
    bell->setIconGlyph(styles().icons().bell.glyph());
    bell->setIconSize(AppTypeScale::sectionTitle);
    bell->setTooltipText(Tr::constantReminders());
    bell->setColorProperty([](const VDButtonState &) { return styles().colors().mutedTextColor; });
    m_remindersMenu = new VDDropdownWidget(bell, this);
    QPointer<CustomerOrderActionsRowWidget> self(this);
    // The entries are made again at each opening, so they match the payment status of that moment.
    connect(m_remindersMenu, &VDDropdownWidget::visibilityChanged, this, [self](bool visible, bool) {
        if (self && visible)
            self->m_remindersMenu->setEntries(self->emailEntries());
    });
    // Filled once now, so the menu is not empty before its first opening.
    m_remindersMenu->setEntries(emailEntries());
    m_controls.insert(Control::reminders, m_remindersMenu);
    return m_remindersMenu;
}

QWidget *CustomerOrderActionsRowWidget::makeGeneralStatus()
{
    QPointer<CustomerOrderTileWidget> guardTile(m_tile);
    OrderMatrixOrderDetailsRef order = m_order;
    // The callback holds the shared order and a guarded tile instead of the row, so it does not
    // depend on the row still being there. The chosen status is written to the order first, then
    // shown on the tile; nullopt stands for no new payment status.
    auto *selector = new MatrixStatusSelectorWidget(
        m_order->status,
        [guardTile, order](const QString &status) {
            order->status = status;
            if (guardTile)
                guardTile->onStatusChanged(order->status, std::nullopt);
        },
        orderStatusSelectorLook(m_whole), this);
    m_controls.insert(Control::generalStatus, selector);
    m_generalStatus = selector;
    return selector;
}

QWidget *CustomerOrderActionsRowWidget::makeShipmentsButton()
{
    auto *button = new VDTertiaryTextButton(QString(), this);
    button->setIconGlyph(styles().icons().shipment.glyph());
    button->setIconSize(AppTypeScale::subtitle);
    button->setTooltipText(Tr::constantShipments());
    // A wide window has room for the caption.
    const QWidget *top = window();
    // The width is read once, when the row is built: at 1400 the button has only its icon, at 1401
    // also the caption. Resizing the window later does not change it.
    if (top && top->width() > 1400)
        button->setText(Tr::constantShipments());
    button->setColorProperty([](const VDButtonState &) { return styles().colors().accentColor; });
    button->setOnPressed([this] { showShipments(); });
    m_controls.insert(Control::shipments, button);
    return button;
}

QWidget *CustomerOrderActionsRowWidget::makePaymentMenu()
{
    m_paymentButton = new VDTertiaryTextButton(QString(), this);
    m_paymentButton->setIconGlyph(styles().icons().info.glyph());
    m_paymentButton->setIconSize(AppTypeScale::subtitle);
    m_paymentMenu = new VDDropdownWidget(m_paymentButton, this);
    QPointer<CustomerOrderActionsRowWidget> self(this);
    connect(m_paymentMenu, &VDDropdownWidget::visibilityChanged, this, [self](bool visible, bool) {
        if (self && visible)
            self->m_paymentMenu->setEntries(self->paymentEntries());
    });
    m_controls.insert(Control::paymentStatus, m_paymentMenu);
    return m_paymentMenu;
}

void CustomerOrderActionsRowWidget::followOrder()
{
    // Updated first, because refreshPayment() and emailEntries() read this member and not the
    // order. The set of controls is chosen only in the constructor, so a move to another order
    // status needs a new row.
    m_paymentStatus = m_order->paymentStatus;
    refreshPayment();
    if (m_remindersMenu)
        m_remindersMenu->setEntries(emailEntries());
    if (m_generalStatus)
        m_generalStatus->setStatus(m_order->status);
}

VDTertiaryTextButton *CustomerOrderActionsRowWidget::iconButton(Control which, const QString &glyph, int size,
                                                                const QString &tooltip, bool destructive)
{
    auto *button = new VDTertiaryTextButton(QString(), this);
    button->setIconGlyph(glyph);
    button->setIconSize(size);
    button->setTooltipText(tooltip);
    // Delete and Cancel turn red while the pointer is over them.
    button->setColorProperty([destructive](const VDButtonState &state) {
        return destructive && state.hovered ? styles().colors().errorColor : styles().colors().mutedTextColor;
    });
    m_controls.insert(which, button);
    return button;
}

void CustomerOrderActionsRowWidget::refreshPayment()
{
    // A cancelled order's row has no payment menu.
    if (!m_paymentButton)
        return;
    // The colour is captured by value, so each change of status needs another call of this method.
    const QColor colour = StatusColors::getOrderPaymentStatusColor(m_paymentStatus);
    m_paymentButton->setColorProperty([colour](const VDButtonState &) { return colour; });
    m_paymentButton->setTooltipText(Tr::constantPaymentStatus() + QStringLiteral(" - \"")
                                    + StatusColors::getOrderPaymentStatusTooltip(m_paymentStatus) + QLatin1Char('"'));
    m_paymentButton->update();
    m_paymentMenu->setEntries(paymentEntries());
}

VDDropDownEntries CustomerOrderActionsRowWidget::paymentEntries()
{
    VDDropDownEntries entries;
    QPointer<CustomerOrderActionsRowWidget> self(this);
    for (OrderPaymentStatus status :
         {OrderPaymentStatus::pending, OrderPaymentStatus::partial, OrderPaymentStatus::received}) {
        VDDropDownTileDataEntity entry;
        entry.title = StatusColors::getOrderPaymentStatusTooltip(status);
        // The tick marks the current status, so the entries have to be rebuilt whenever
        // m_paymentStatus changes.
        entry.iconGlyph = status == m_paymentStatus ? styles().icons().tickCircle.glyph() : QString();
        entry.iconSize = 20;
        entry.value = int(status);
        entry.onTap = [self, status](const QVariant &) {
            if (self)
                self->setPaymentStatus(status);
        };
        entries.append(entry);
    }
    return entries;
}

VDDropDownEntries CustomerOrderActionsRowWidget::emailEntries()
{
    VDDropDownEntries entries;
    QPointer<CustomerOrderActionsRowWidget> self(this);
    for (OrderMatrixEmailTriggerEnum kind : emailsFor(m_paymentStatus)) {
        VDDropDownTileDataEntity entry;
        // Two kinds are named and the rest take the last title, so a new kind added to emailsFor()
        // needs its own branch here.
        entry.title = kind == OrderMatrixEmailTriggerEnum::paymentReminder   ? Tr::constantPaymentReminder()
                      : kind == OrderMatrixEmailTriggerEnum::paymentReceived ? Tr::constantPaymentReceived()
                                                                             : Tr::constantOrderReceived();
        entry.onTap = [self, kind](const QVariant &) {
            if (self)
                self->sendEmail(kind);
        };
        entries.append(entry);
    }
    return entries;
}

void CustomerOrderActionsRowWidget::reopen()
{
    // The task gets its own reference to the order and a guarded window, so it can go on after the
    // row has been removed along with the panel.
    launchDetached(orderActionFlip(m_order, QPointer<QWidget>(window()), true), kOrderActionsRowLibrary,
                   QStringLiteral("reopen"));
}

void CustomerOrderActionsRowWidget::cancel()
{
    launchDetached(orderActionFlip(m_order, QPointer<QWidget>(window()), false), kOrderActionsRowLibrary,
                   QStringLiteral("cancel"));
}

void CustomerOrderActionsRowWidget::remove()
{
    launchDetached(orderActionRemove(m_order, QPointer<QWidget>(window())), kOrderActionsRowLibrary,
                   QStringLiteral("delete"));
}

void CustomerOrderActionsRowWidget::setPaymentStatus(OrderPaymentStatus status)
{
    // The tile is passed rather than the row: it shows the new status, and the row then follows
    // through statusShown.
    launchDetached(orderActionPayment(m_order, status, m_tile), kOrderActionsRowLibrary, QStringLiteral("payment"));
}

void CustomerOrderActionsRowWidget::sendEmail(OrderMatrixEmailTriggerEnum kind)
{
    launchDetached(orderActionEmail(m_order, kind), kOrderActionsRowLibrary, QStringLiteral("email"));
}

void CustomerOrderActionsRowWidget::edit()
{
    const auto &open = OrderMatrixOpeners::instance().poEditor;
    // With no editor registered the method ends before leave(), so the panel does not vanish for
    // nothing.
    if (!open)
        return;
    // The editor covers the window; the panel goes meanwhile and comes back for the customer.
    CustomerOrderPanelAway away;
    away.orderId = m_order->orderId;
    QWidget *host = window();
    // A copy, taken like the window and the order id before leave(), because the row may not
    // survive the panel's going.
    const OrderMatrixOrderRemoteModel order = m_whole;
    away.leave();
    // The callback carries its own copy of away, since it can run long after this method has
    // returned. The panel comes back whether or not the order was saved; only a save makes the
    // matrix drop its lists.
    open(host, order, [away](bool saved) {
        away.comeBack(saved);
        if (!saved)
            return;
        // The editor stored the customer's new analysis when it saved: no second request.
        orderActionDropMatrixLists();
        // An open CRM customer list shows the saved order after the next frame.
        QTimer::singleShot(0, qApp, [] { CRMController::instance().toggleRefreshLists(); });
    });
}

void CustomerOrderActionsRowWidget::createShipment()
{
    const auto &open = OrderMatrixOpeners::instance().shipmentEditor;
    // As in edit(), the panel stays put when no editor is registered.
    if (!open)
        return;
    CustomerOrderPanelAway away;
    away.orderId = m_order->orderId;
    QWidget *host = window();
    OrderMatrixShipmentEditorParams params;
    params.order = m_whole;
    // Captured by value, so the callback needs neither the row nor its order members when the
    // editor closes.
    const QString orderId = m_order->orderId;
    params.onDone = [away, orderId](bool saved) {
        away.comeBack(saved);
        if (!saved)
            return;
        orderActionDropMatrixLists();
        // The editor stored the customer's new analysis when it saved: no second request. The
        // panel opens on the shipments of the order once that one is in.
        CustomerOrdersListTabWidget::returnToShipmentsOf(orderId);
    };
    // Called once params is complete, so nothing more is read from the row after the panel has
    // left.
    away.leave();
    open(host, std::move(params));
}

void CustomerOrderActionsRowWidget::showShipments()
{
    // The row keeps no pointer to the tab and looks for it among its ancestors at each press. The
    // nearest one is used, and a tile placed outside such a tab ignores the press.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget())
        if (auto *tab = qobject_cast<CustomerOrdersListTabWidget *>(up)) {
            tab->showShipments(m_whole);
            return;
        }
}
