/*
 * Builds the editable lines of a shipment, either from an order's open lines or from an existing
 * shipment, and keeps each line's serial list in step with its quantity. While editing, serial
 * lists only grow; the cut to the quantity happens when entries are read by unitSerials,
 * serialsToSend or serialsComplete. Quantities are texts, turned into whole unit counts by
 * OrderMatrixPOSaveRules::wholeQuantity wherever serials are counted. The functions hold no state,
 * and followQuantity and sizeForEditor change the line they are given.
 */
#include "order_matrix_po_shipment_lines.h"

#include "functions/order_matrix/order_matrix_number.h"
#include "functions/order_matrix/order_matrix_po_save_rules.h"
#include "functions/text_conversions.h"

#include <algorithm>

OrderMatrixPOShipmentLineList OrderMatrixPOShipmentLines::fromOrder(const OrderMatrixOrderRemoteModel &order)
{
    OrderMatrixPOShipmentLineList lines;
    for (const OrderMatrixOrderProductRemoteModel &product : order.orderProductList) {
        if (product.productStatus == OrderProductStatusEnum::completed)
            continue;
        lines.append(std::make_shared<OrderMatrixPOShipmentProductDataEntity>(
            product.partCode, product.pendingQty, product.unitPrice, product.orderProductId, QStringList{}));
    }
    return lines;
}

// What this shipment already carries is added back to the pending quantity: 4 pending and 6
// shipped here give a limit of 10, so the stored 6 can be kept or raised. Products are matched by
// order product id, and the first match counts.
OrderMatrixPOShipmentLineList OrderMatrixPOShipmentLines::fromShipment(const OrderMatrixOrderRemoteModel &order,
                                                                       const OrderMatrixShipmentRemoteModel &shipment)
{
    OrderMatrixPOShipmentLineList lines;
    for (const OrderMatrixOrderShipmentProductRemoteModel &shipped : shipment.orderShipmentProductList) {
        QString available = shipped.orderQty;
        const auto match = std::find_if(order.orderProductList.cbegin(), order.orderProductList.cend(),
                                        [&shipped](const OrderMatrixOrderProductRemoteModel &product) {
                                            return product.orderProductId == shipped.orderProductId;
                                        });
        if (match != order.orderProductList.cend())
            available = QString::number(OrderMatrixPOSaveRules::wholeQuantity(match->pendingQty)
                                        + OrderMatrixPOSaveRules::wholeQuantity(shipped.shipmentQty));
        lines.append(std::make_shared<OrderMatrixPOShipmentProductDataEntity>(
            shipped.partCode, available, shipped.unitPrice, shipped.orderProductId, shipped.serialNo,
            shipped.orderShipmentProductId, shipped.shipmentQty));
    }
    return lines;
}

// "1,200" typed against "1000" available returns "1000". No result means the edit stands, which
// includes an empty text and a quantity equal to the limit.
std::optional<QString> OrderMatrixPOShipmentLines::capped(const QString &typed, const QString &available)
{
    if (typed.isEmpty())
        return std::nullopt;
    const double wanted = OrderMatrixNumber::finiteOrZero(TextConversions::removeCommaDilimitter(typed));
    const double most = OrderMatrixNumber::finiteOrZero(available);
    if (wanted <= most)
        return std::nullopt;
    return QString::number(most, 'f', 0);
}

// Three serials with a count of 5 gain two empty entries; with a count of 2 all three stay. The
// clamp makes a negative count add nothing and stops a mistyped huge quantity from allocating more
// than a million entries.
QStringList OrderMatrixPOShipmentLines::grown(const QStringList &serials, qint64 count)
{
    const qsizetype n = static_cast<qsizetype>(std::clamp<qint64>(count, 0, 1'000'000));
    QStringList out = serials;
    if (out.size() < n) {
        out.reserve(n);
        while (out.size() < n)
            out.append(QString());
    }
    return out;
}

// An empty list stays empty here, so changing the quantity alone does not create blank serials;
// sizeForEditor has no such test and fills the list from nothing.
void OrderMatrixPOShipmentLines::followQuantity(OrderMatrixPOShipmentProductDataEntity &line)
{
    if (line.serialNumbers.isEmpty())
        return;
    line.serialNumbers = grown(line.serialNumbers, OrderMatrixPOSaveRules::wholeQuantity(line.shipmentQuantity));
}

void OrderMatrixPOShipmentLines::sizeForEditor(OrderMatrixPOShipmentProductDataEntity &line)
{
    line.serialNumbers = grown(line.serialNumbers, OrderMatrixPOSaveRules::wholeQuantity(line.shipmentQuantity));
}

// The lower clamp matters because mid() with a negative length returns the rest of the list, so a
// negative quantity would yield every serial instead of none.
QStringList OrderMatrixPOShipmentLines::unitSerials(const OrderMatrixPOShipmentProductDataEntity &line)
{
    if (!line.shipmentQuantity)
        return line.serialNumbers;
    return line.serialNumbers.mid(
        0, static_cast<qsizetype>(std::clamp<qint64>(OrderMatrixPOSaveRules::wholeQuantity(line.shipmentQuantity), 0,
                                                     line.serialNumbers.size())));
}

// Nothing returned means refused, which differs from an empty text: clearing the entry is accepted
// and gives an empty string.
std::optional<QString> OrderMatrixPOShipmentLines::serialEntry(const QString &typed)
{
    if (typed.contains(QLatin1Char(',')) || typed.contains(QLatin1Char(';')))
        return std::nullopt;
    return typed.trimmed();
}

QString OrderMatrixPOShipmentLines::serialCellText(const QStringList &serials)
{
    QStringList shown;
    for (const QString &serial : serials)
        if (!serial.trimmed().isEmpty())
            shown.append(serial);
    return shown.join(QLatin1Char(','));
}

// Case and outer spaces are ignored, so " Na " counts as NA.
bool OrderMatrixPOShipmentLines::isNA(const QString &serial)
{
    return serial.trimmed().toLower() == QLatin1String("na");
}

QStringList OrderMatrixPOShipmentLines::filledNA(const QStringList &serials)
{
    QStringList out = serials;
    for (QString &serial : out)
        if (serial.isEmpty())
            serial = QStringLiteral("NA");
    return out;
}

// An absent quantity counts as 0 units and sends no serials, unlike unitSerials, which then
// returns them all. With quantity 3, "NA", "na" and "NA" are sent as a single "NA".
QStringList OrderMatrixPOShipmentLines::serialsToSend(const OrderMatrixPOShipmentProductDataEntity &line)
{
    const QStringList sent = line.serialNumbers.mid(
        0, static_cast<qsizetype>(std::clamp<qint64>(OrderMatrixPOSaveRules::wholeQuantity(line.shipmentQuantity), 0,
                                                     line.serialNumbers.size())));
    // The empty test is needed because all_of is true for an empty range, which would send "NA"
    // for a line without serials.
    if (!sent.isEmpty() && std::all_of(sent.cbegin(), sent.cend(), isNA))
        return {QStringLiteral("NA")};
    return sent;
}

// An empty list is incomplete whatever the quantity. For 3 units, "A1" and "B2" are too few, while
// a blank fourth entry does no harm because only the first three are examined.
bool OrderMatrixPOShipmentLines::serialsComplete(const OrderMatrixPOShipmentProductDataEntity &line)
{
    const QStringList &all = line.serialNumbers;
    if (all.isEmpty())
        return false;
    const qint64 n = OrderMatrixPOSaveRules::wholeQuantity(line.shipmentQuantity);
    const QStringList sent = all.mid(0, static_cast<qsizetype>(std::clamp<qint64>(n, 0, all.size())));
    // Comes before the length test because serialsToSend shortens an all-NA line to one entry: a
    // lone "NA" must still cover a quantity of 3.
    if (!sent.isEmpty() && std::all_of(sent.cbegin(), sent.cend(), isNA))
        return true;
    if (all.size() < n)
        return false;
    return std::none_of(sent.cbegin(), sent.cend(), [](const QString &serial) { return serial.trimmed().isEmpty(); });
}
