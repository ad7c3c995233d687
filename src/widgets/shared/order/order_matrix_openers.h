#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// What the shipment editor opens on: the shipment to edit (none: a new one) of the order as it
// is, or of the order loaded by its id. `onDone(true)` follows a save, `onDone(false)` every
// other way out, exactly once.
struct OrderMatrixShipmentEditorParams {
    std::optional<OrderMatrixShipmentRemoteModel> shipment; // the shipment to edit
    std::optional<QString> orderId;                         // used when `order` is absent
    std::optional<OrderMatrixOrderRemoteModel> order;
    // With `orderId` alone: the shipment of the loaded order to edit.
    std::optional<QString> shipmentId;
    std::function<void(bool)> onDone;
};

// Where the order matrix and the customer's order rows hand over to screens of other sections:
// the purchase-order and shipment editors and the analysis panels. Each opener is set by
// whoever provides that screen; an opener left unset does nothing. `onSaved` runs when an editor
// saved a change.
struct OrderMatrixOpeners {
    // A new purchase order.
    std::function<void(QWidget *context, std::function<void()> onSaved)> newPO;
    // The purchase order of `orderId`.
    std::function<void(QWidget *context, QString orderId, std::function<void()> onSaved)> editPO;
    // A new shipment of the order `orderId`.
    std::function<void(QWidget *context, QString orderId, std::function<void()> onSaved)> createShipment;
    // The shipment `orderShipmentId` of the order `orderId`.
    std::function<void(QWidget *context, QString orderId, QString orderShipmentId, std::function<void()> onSaved)>
        editShipment;
    // The purchase-order editor over `window` on the order as it is; `onDone` as the editor's.
    std::function<void(QWidget *window, OrderMatrixOrderRemoteModel order, std::function<void(bool)> onDone)> poEditor;
    // The shipment editor over `window`.
    std::function<void(QWidget *window, OrderMatrixShipmentEditorParams params)> shipmentEditor;
    // A customer's order analysis (id, name, customer type, country).
    std::function<void(QString id, QString name, QString type, QString country)> customerAnalysis;
    // An aggregate entry's analysis: the tab's type ("continent", "country", ...), its id and name.
    std::function<void(QString type, QString id, QString name)> entryAnalysis;

    [[nodiscard]] static OrderMatrixOpeners &instance()
    {
        static OrderMatrixOpeners openers;
        return openers;
    }
};
