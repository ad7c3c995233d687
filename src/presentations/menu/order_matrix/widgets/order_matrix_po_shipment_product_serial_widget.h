#pragma once

#include "data/models/entities/order_matrix/order_matrix_po_shipment_product_data_entity.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class OrderMatrixPOShipmentFormState;
class OrderMatrixPoShipmentProductSerialEditor;

// The serial cell: the line's serials (the non-blank ones of its units, joined with ",") in a
// read-only field with a table of them as its tooltip. A tap opens the serial editor, or asks
// for the shipment quantity first when there is none.
class OrderMatrixPOShipmentProductSerialWidget final : public QWidget {
    Q_OBJECT
public:
    OrderMatrixPOShipmentProductSerialWidget(std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line,
                                             std::function<void()> lineChanged, OrderMatrixPOShipmentFormState *state,
                                             QWidget *parent = nullptr);

    [[nodiscard]] QLineEdit *input() const { return m_input; }
    [[nodiscard]] QString getText() const;
    [[nodiscard]] QString getTooltipMsg() const;
    [[nodiscard]] OrderMatrixPoShipmentProductSerialEditor *openEditor() const { return m_editor; }
    // What a tap on the field does.
    void tap();
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> m_line;
    std::function<void()> m_lineChanged;
    QPointer<OrderMatrixPOShipmentFormState> m_state;
    QLineEdit *m_input;
    QPointer<OrderMatrixPoShipmentProductSerialEditor> m_editor;
};
