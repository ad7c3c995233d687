#pragma once

#include <QString>

#include <functional>

class QWidget;

// Where the order matrix hands over to screens of other sections: the purchase-order and
// shipment editors and the analysis panels. Each opener is set by whoever provides that screen;
// an opener left unset does nothing. `onSaved` runs when an editor saved a change.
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
