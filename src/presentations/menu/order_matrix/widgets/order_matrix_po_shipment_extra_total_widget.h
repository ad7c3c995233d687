#pragma once

#include <QWidget>

class OrderMatrixPOExtraTotalWidget;
class OrderMatrixPOFormState;
class OrderMatrixPOShipmentFormState;
class VDTextController;

// The shipment editor's totals block: the PO editor's block, fed with the shipment lines'
// quantities and unit prices and the shipment's currency.
class OrderMatrixPOShipmentExtraTotalWidget final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        std::function<void(int)> onDiscountTypeChanged;
        OrderMatrixPOShipmentFormState *state = nullptr;
        VDTextController *vatController = nullptr;
        VDTextController *shipmentController = nullptr;
        VDTextController *discountController = nullptr;
        VDTextController *vatAmtController = nullptr;
        VDTextController *grandTotalController = nullptr;
    };

    OrderMatrixPOShipmentExtraTotalWidget(Inputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] OrderMatrixPOExtraTotalWidget *block() const { return m_block; }
    // A line's quantity changed in place.
    void lineChanged();

private:
    void followLines();

    OrderMatrixPOShipmentFormState *m_state;
    OrderMatrixPOFormState *m_figures;
    OrderMatrixPOExtraTotalWidget *m_block = nullptr;
};
