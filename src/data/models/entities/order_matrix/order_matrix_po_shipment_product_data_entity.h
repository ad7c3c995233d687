#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// One line of the shipment being edited. A plain record that the lines table and the serial
// editor change in place; the form's line list is replaced as a whole when lines go. `key` is
// made with the record and names the line in the table, the removal selection and the cell glow.
struct OrderMatrixPOShipmentProductDataEntity {
    OrderMatrixPOShipmentProductDataEntity(QString partcode, QString availableQuantity, QString price,
                                           QString orderProductId, QStringList serialNumbers,
                                           std::optional<QString> shipmentProductId = std::nullopt,
                                           std::optional<QString> shipmentQuantity = std::nullopt);

    quint64 key;
    QString orderProductId;
    std::optional<QString> shipmentProductId;
    QString partcode;
    QString availableQuantity; // the most this shipment may carry, a whole number
    std::optional<QString> shipmentQuantity;
    QString price;
    // May hold more entries than the quantity: they stay until the save, which sends the first n.
    QStringList serialNumbers;

    // Neither a quantity nor serial numbers.
    [[nodiscard]] bool isEmpty() const { return !shipmentQuantity && serialNumbers.isEmpty(); }
};
