#pragma once

#include "data/models/entities/app_access_level_entity.h"
#include "data/models/remote/order_matrix/order_matrix_order_details_remote_model.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "widgets/base/confirmation_dialog_type_enum.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

// What an order row's actions menu offers and what its entries do. Cancel, reopen and delete
// change the row and the cached lists at once and put them back when the back-end refuses; the
// payment and general status change the order only once the back-end accepted. Every outcome is
// told in a notification; the three e-mails, like cancel, reopen and delete, ask first.
namespace OrderMatrixOrderActions {

enum class Entry {
    openOrder,
    editOrder,
    createShipment,
    editShipment,
    paymentStatus,
    orderStatus,
    paymentReminder,
    paymentReceived,
    orderReceived,
    cancel,
    deleteOrder,
};

// A cancelled order offers Open Order alone; Create Shipment and the e-mails need an order that
// is not completed (Payment Reminder also a payment not received); Edit Shipment an order that
// has shipped (partly or wholly); Order Status needs an administrator or order-matrix edit
// rights; Cancel and Delete need an open order.
[[nodiscard]] QList<Entry> entriesFor(const AppAccessLevelEntity &access,
                                      const OrderMatrixOrderDetailsRemoteModel &order);

// Asks a question (title, rich-text message, type, confirm and cancel captions) and answers
// whether it was confirmed.
using Confirm = std::function<QCoro::Task<bool>(QString, QString, ConfirmationDialogTypeEnum, std::optional<QString>,
                                                std::optional<QString>)>;
// The app's confirmation dialog over `context`.
[[nodiscard]] Confirm dialogConfirm(QPointer<QWidget> context);

// Label and value rows as a rich-text table for a confirmation's message, each text escaped.
[[nodiscard]] QString confirmationTable(const QList<QPair<QString, QString>> &rows);
// A deletion's message: the question, that it cannot be undone, then the rows' table.
[[nodiscard]] QString deletionMessage(const QString &question, const QList<QPair<QString, QString>> &rows);

// Shows a menu of further entries where the order's menu was (the shipments to choose from).
using ShowEntries = std::function<void(VDDropDownEntries)>;

// The menu's entries; `redraw` runs after the order changed in place (also when a change is undone);
// `showChoices` offers the shipments when Edit Shipment finds more than one.
[[nodiscard]] VDDropDownEntries menu(QWidget *context, OrderMatrixOrderDetailsRef order, std::function<void()> redraw,
                                     ShowEntries showChoices = {});

// Loads the order's shipments and opens the shipment editor on the one shipment, or offers them
// all through `showChoices` (each entry opens the editor on its shipment); an order without
// shipments and a failed load are told in a notification. `onSaved` runs after a saved change.
QCoro::Task<void> editShipment(QPointer<QWidget> context, OrderMatrixOrderDetailsRef order, ShowEntries showChoices,
                               std::function<void()> onSaved);

QCoro::Task<void> changePaymentStatus(OrderMatrixOrderDetailsRef order, OrderPaymentStatus status,
                                      std::function<void()> redraw);
QCoro::Task<void> changeGeneralStatus(OrderMatrixOrderDetailsRef order, QString status, std::function<void()> redraw);
QCoro::Task<void> sendEmail(OrderMatrixOrderDetailsRef order, OrderMatrixEmailTriggerEnum kind, Confirm confirm);
QCoro::Task<void> cancel(OrderMatrixOrderDetailsRef order, Confirm confirm, std::function<void()> redraw);
QCoro::Task<void> reopen(OrderMatrixOrderDetailsRef order, Confirm confirm, std::function<void()> redraw);
// Takes the order out of the cached all-orders list (when one is cached and readable), asks the
// back-end always, and puts the order back at its place when refused.
QCoro::Task<void> remove(OrderMatrixOrderDetailsRef order, Confirm confirm);

} // namespace OrderMatrixOrderActions
