#pragma once

#include "data/models/entities/app_access_level_entity.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/shared/order/customer_order_tile_widget.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <optional>

class MatrixStatusSelectorWidget;
class VDDropdownWidget;
class VDTertiaryTextButton;

// The actions of one order in the customer orders panel: reopen, delete, cancel, edit, a new
// shipment, the three e-mails, the general and the payment status. An action with a dialog takes
// the panel away while the dialog is open and brings it back for the same customer afterwards,
// with the order in view when nothing was done. After a change the order matrix and the panel's
// own list follow, where the order stands. One action of an order runs at a time.
class CustomerOrderActionsRowWidget final : public QWidget {
    Q_OBJECT
public:
    enum class Control {
        reopen,
        deleteOrder,
        cancel,
        edit,
        createShipment,
        reminders,
        generalStatus,
        shipments,
        paymentStatus
    };

    // The controls an order in that state shows: a cancelled order only Reopen; Delete and
    // Cancel only for an open order; a new shipment and the reminders not for a completed one.
    [[nodiscard]] static QList<Control> controlsFor(OrderStatus status, const AppAccessLevelEntity &access);
    // The e-mails offered: Payment Reminder only while the payment has not been received.
    [[nodiscard]] static QList<OrderMatrixEmailTriggerEnum> emailsFor(OrderPaymentStatus payment);
    // The tiles' row for a signed-in user: none without administrator or order-matrix edit rights.
    [[nodiscard]] static CustomerOrderTileWidget::ActionsFactory factoryFor(const AppAccessLevelEntity &access);

    CustomerOrderActionsRowWidget(CustomerOrderTileWidget *tile, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *control(Control which) const { return m_controls.value(which); }
    [[nodiscard]] OrderPaymentStatus paymentStatus() const { return m_paymentStatus; }
    [[nodiscard]] VDDropdownWidget *paymentMenu() const { return m_paymentMenu; }
    [[nodiscard]] VDDropdownWidget *remindersMenu() const { return m_remindersMenu; }
    // Whether an action of the order is running.
    [[nodiscard]] static bool isBusy(const QString &orderId);

    // What the buttons and menu entries run.
    void reopen();
    void cancel();
    void remove();
    void edit();
    void createShipment();
    void setPaymentStatus(OrderPaymentStatus status);
    void sendEmail(OrderMatrixEmailTriggerEnum kind);
    // The order's shipments in place of the order list.
    void showShipments();

private:
    // The payment button, its menu and the general status show what the order's header holds.
    void followOrder();
    VDTertiaryTextButton *iconButton(Control which, const QString &glyph, int size, const QString &tooltip,
                                     bool destructive);
    // One control of the row, kept under its kind.
    QWidget *makeControl(Control which);
    QWidget *makeRemindersMenu();
    QWidget *makeGeneralStatus();
    QWidget *makeShipmentsButton();
    QWidget *makePaymentMenu();
    void refreshPayment();
    [[nodiscard]] VDDropDownEntries paymentEntries();
    [[nodiscard]] VDDropDownEntries emailEntries();

    QPointer<CustomerOrderTileWidget> m_tile;
    OrderMatrixOrderDetailsRef m_order;
    OrderMatrixOrderRemoteModel m_whole;
    OrderPaymentStatus m_paymentStatus = OrderPaymentStatus::pending;
    QHash<Control, QWidget *> m_controls;
    VDTertiaryTextButton *m_paymentButton = nullptr;
    VDDropdownWidget *m_paymentMenu = nullptr;
    VDDropdownWidget *m_remindersMenu = nullptr;
    MatrixStatusSelectorWidget *m_generalStatus = nullptr;
};
