/*
 * Feeds a totals block that works on its own form state by mirroring the shipment into m_figures.
 * Two watches copy the currency and rebuild the figure lines when m_state publishes a new value. A
 * quantity edited inside a line leaves the list itself in place, so the owner has to call
 * lineChanged for it.
 */
#include "order_matrix_po_shipment_extra_total_widget.h"

#include "core/reactive.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_extra_total_widget.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_form_state.h"

#include <QVBoxLayout>

OrderMatrixPOShipmentExtraTotalWidget::OrderMatrixPOShipmentExtraTotalWidget(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_state(inputs.state), m_figures(new OrderMatrixPOFormState(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_block = new OrderMatrixPOExtraTotalWidget(std::move(inputs).over(m_figures), this);
    layout->addWidget(m_block);
    Reactive::watch<int>(
        this, [this] { return static_cast<int>(m_state->selectedCurrency.value()); },
        [this](const int &currency) {
            m_figures->selectedCurrency = static_cast<OrderMatrixPOCurrencyEnum>(currency);
        });
    Reactive::watch<OrderMatrixPOShipmentLineList>(
        this, [this] { return m_state->products.value(); },
        [this](const OrderMatrixPOShipmentLineList &) { followLines(); });
}

void OrderMatrixPOShipmentExtraTotalWidget::followLines()
{
    // The block sums quantity × price of its lines: one figure line per shipment line.
    OrderMatrixPOLines figures;
    for (const auto &line : m_state->products.value()) {
        if (!line)
            continue;
        auto figure = std::make_shared<OrderMatrixPOProductDataEntity>();
        figure->quantity = line->shipmentQuantity;
        figure->price = line->price;
        figures.append(figure);
    }
    m_figures->products = figures;
}

void OrderMatrixPOShipmentExtraTotalWidget::lineChanged()
{
    const OrderMatrixPOShipmentLineList lines = m_state->products.value();
    const OrderMatrixPOLines figures = m_figures->products.value();
    // followLines skips null lines, so lines A, null, B give two figures for three lines and the
    // indexes no longer pair up. Whenever the sizes differ the figures are rebuilt instead of
    // being patched by position.
    if (figures.size() != lines.size()) {
        followLines();
        return;
    }
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i] && figures[i])
            figures[i]->quantity = lines[i]->shipmentQuantity;
}
