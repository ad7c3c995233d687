/*
 * Fills a shipment line from its parts and numbers it from a counter of its own, apart from that
 * of the PO editor's lines. A copied line keeps its key.
 */
#include "order_matrix_po_shipment_product_data_entity.h"

#include <atomic>

namespace {
// Atomic, so that lines made on two threads at once get different keys.
std::atomic<quint64> shipmentProductNextKey{1};
}

OrderMatrixPOShipmentProductDataEntity::OrderMatrixPOShipmentProductDataEntity(
    QString partcode, QString availableQuantity, QString price, QString orderProductId, QStringList serialNumbers,
    std::optional<QString> shipmentProductId, std::optional<QString> shipmentQuantity)
    : key(shipmentProductNextKey.fetch_add(1)), orderProductId(std::move(orderProductId)),
      shipmentProductId(std::move(shipmentProductId)), partcode(std::move(partcode)),
      availableQuantity(std::move(availableQuantity)), shipmentQuantity(std::move(shipmentQuantity)),
      price(std::move(price)), serialNumbers(std::move(serialNumbers))
{
}
