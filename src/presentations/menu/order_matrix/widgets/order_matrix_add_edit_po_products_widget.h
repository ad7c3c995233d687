#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_keyed_lines_table.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_form_state.h"

class QLabel;
class OrderMatrixPOProductCodeWidget;
class OrderMatrixPOProductQuantityWidget;
class OrderMatrixPOProductPriceWidget;

// A PO line's cells.
struct OrderMatrixPOProductRow {
    std::shared_ptr<OrderMatrixPOProductDataEntity> line;
    OrderMatrixPOProductCodeWidget *code = nullptr;
    OrderMatrixPOProductQuantityWidget *quantity = nullptr;
    OrderMatrixPOProductPriceWidget *price = nullptr;
    QList<WidgetGlow *> glows; // code, quantity, price
    QLabel *total = nullptr;
};

// The PO lines table: "#" (or the selection boxes), code, quantity, unit price and line total.
// Rows are kept by line key, so a line's cells keep their text and focus when other lines come
// or go; a keystroke in a quantity or price redraws that row's total only. On creation it adds
// one blank line to the editor's list.
class OrderMatrixAddEditPOProductsWidget final
    : public OrderMatrixKeyedLinesTable<OrderMatrixPOFormState, OrderMatrixPOProductRow,
                                        OrderMatrixAddEditPOProductsWidget> {
    Q_OBJECT
public:
    explicit OrderMatrixAddEditPOProductsWidget(OrderMatrixPOFormState *state, QWidget *parent = nullptr);

    [[nodiscard]] OrderMatrixPOProductCodeWidget *codeCell(quint64 key) const;
    [[nodiscard]] OrderMatrixPOProductQuantityWidget *quantityCell(quint64 key) const;
    [[nodiscard]] OrderMatrixPOProductPriceWidget *priceCell(quint64 key) const;

    // The line total as shown: the sign, then quantity × price with the decimals it needs.
    [[nodiscard]] static QString lineTotalText(const OrderMatrixPOProductDataEntity &line,
                                               OrderMatrixPOCurrencyEnum currency, bool *muted = nullptr);

protected:
    [[nodiscard]] QList<QWidget *> rowCells(quint64 key) const override;
    [[nodiscard]] OrderMatrixPOProductRow makeRow(const std::shared_ptr<OrderMatrixPOProductDataEntity> &line,
                                                  std::function<void()> edited) override;
};
