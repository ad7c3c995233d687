#pragma once

#include "data/models/entities/order_matrix/order_matrix_po_shipment_product_data_entity.h"
#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"

#include <QList>

#include <memory>
#include <optional>

using OrderMatrixPOShipmentLineList = QList<std::shared_ptr<OrderMatrixPOShipmentProductDataEntity>>;

// The shipment editor's lines: made from the order or the shipment, capped, and their serials.
class OrderMatrixPOShipmentLines final {
public:
    // Every order line not yet completed, each allowed up to its pending quantity.
    [[nodiscard]] static OrderMatrixPOShipmentLineList fromOrder(const OrderMatrixOrderRemoteModel &order);
    // The shipment's own lines, each allowed up to its order line's pending quantity plus what it
    // already carries; a line whose order line is gone keeps its own "order_qty" as the limit.
    [[nodiscard]] static OrderMatrixPOShipmentLineList fromShipment(const OrderMatrixOrderRemoteModel &order,
                                                                    const OrderMatrixShipmentRemoteModel &shipment);

    // The typed quantity (read without group separators) when it exceeds `available`: the
    // available quantity without decimals; none when the edit stands.
    [[nodiscard]] static std::optional<QString> capped(const QString &typed, const QString &available);

    // The serial list with empty texts appended up to `count`; a longer list stays whole, so
    // lowering the quantity or opening the editor loses no serial before the save.
    [[nodiscard]] static QStringList grown(const QStringList &serials, qint64 count);
    // What the quantity cell does on losing focus: a non-empty list grows with the quantity.
    static void followQuantity(OrderMatrixPOShipmentProductDataEntity &line);
    // What the serial editor does when it opens: one entry at least per unit.
    static void sizeForEditor(OrderMatrixPOShipmentProductDataEntity &line);
    // The entries that count: one per unit of the quantity (all when the quantity is none).
    [[nodiscard]] static QStringList unitSerials(const OrderMatrixPOShipmentProductDataEntity &line);

    // A serial as stored: trimmed; none for one holding "," or ";" (they would split it when read
    // back), which is refused rather than joined.
    [[nodiscard]] static std::optional<QString> serialEntry(const QString &typed);
    // The non-blank entries joined with ",".
    [[nodiscard]] static QString serialCellText(const QStringList &serials);
    [[nodiscard]] static bool isNA(const QString &serial);
    // Every empty entry becomes "NA"; entries with text stay.
    [[nodiscard]] static QStringList filledNA(const QStringList &serials);
    // The serials a save sends of a line: the first `quantity` entries, or "NA" when all are NA.
    [[nodiscard]] static QStringList serialsToSend(const OrderMatrixPOShipmentProductDataEntity &line);
    // Serials given and enough for the quantity (the first n non-blank), or the first n all NA.
    [[nodiscard]] static bool serialsComplete(const OrderMatrixPOShipmentProductDataEntity &line);
};
