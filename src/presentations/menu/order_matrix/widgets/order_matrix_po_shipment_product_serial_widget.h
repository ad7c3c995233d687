#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_line_cell.h"

#include <QPointer>

#include <functional>
#include <memory>

class OrderMatrixPoShipmentProductSerialEditor;

// The serial cell: the line's serials (the non-blank ones of its units, joined with ",") in a
// read-only field with a table of them as its tooltip. A tap opens the serial editor, or asks
// for the shipment quantity first when there is none.
class OrderMatrixPOShipmentProductSerialWidget final : public OrderMatrixPOShipmentLineCell {
    Q_OBJECT
public:
    OrderMatrixPOShipmentProductSerialWidget(std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line,
                                             std::function<void()> lineChanged, OrderMatrixPOShipmentFormState *state,
                                             QWidget *parent = nullptr);

    [[nodiscard]] QString getText() const;
    [[nodiscard]] QString getTooltipMsg() const;
    [[nodiscard]] OrderMatrixPoShipmentProductSerialEditor *openEditor() const { return m_editor; }
    // What a tap on the field does.
    void tap();
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<OrderMatrixPoShipmentProductSerialEditor> m_editor;
};
