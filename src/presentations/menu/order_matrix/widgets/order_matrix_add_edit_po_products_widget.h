#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_po_form_state.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;
class VDTableWidget;
class WidgetGlow;
class OrderMatrixPOProductCodeWidget;
class OrderMatrixPOProductQuantityWidget;
class OrderMatrixPOProductPriceWidget;

// The PO lines table: "#" (or the selection boxes), code, quantity, unit price and line total.
// Rows are kept by line key, so a line's cells keep their text and focus when other lines come
// or go; a keystroke in a quantity or price redraws that row's total only. On creation it adds
// one blank line to the editor's list.
class OrderMatrixAddEditPOProductsWidget final : public QWidget {
    Q_OBJECT
public:
    explicit OrderMatrixAddEditPOProductsWidget(OrderMatrixPOFormState *state, QWidget *parent = nullptr);

    [[nodiscard]] QList<quint64> rowKeys() const { return m_order; }
    [[nodiscard]] QString numberText(quint64 key) const;
    [[nodiscard]] QString totalText(quint64 key) const;
    [[nodiscard]] bool totalMuted(quint64 key) const;
    [[nodiscard]] OrderMatrixPOProductCodeWidget *codeCell(quint64 key) const;
    [[nodiscard]] OrderMatrixPOProductQuantityWidget *quantityCell(quint64 key) const;
    [[nodiscard]] OrderMatrixPOProductPriceWidget *priceCell(quint64 key) const;
    [[nodiscard]] QToolButton *selectButton(quint64 key) const;
    [[nodiscard]] QToolButton *selectAllButton() const { return m_selectAll; }
    [[nodiscard]] bool isGlowing(quint64 key, int column) const;

    // The line total as shown: the sign, then quantity × price with the decimals it needs.
    [[nodiscard]] static QString lineTotalText(const OrderMatrixPOProductDataEntity &line,
                                               OrderMatrixPOCurrencyEnum currency, bool *muted = nullptr);

private:
    struct Row {
        std::shared_ptr<OrderMatrixPOProductDataEntity> line;
        QWidget *numberCell = nullptr;
        QLabel *number = nullptr;
        QToolButton *select = nullptr;
        OrderMatrixPOProductCodeWidget *code = nullptr;
        OrderMatrixPOProductQuantityWidget *quantity = nullptr;
        OrderMatrixPOProductPriceWidget *price = nullptr;
        WidgetGlow *glows[3] = {nullptr, nullptr, nullptr};
        QLabel *total = nullptr;
    };

    void followLines();
    void followSelection();
    void followFlag();
    void updateTotal(quint64 key);
    void makeRow(const std::shared_ptr<OrderMatrixPOProductDataEntity> &line);
    void placeRows();
    void toggleKey(quint64 key);

    QPointer<OrderMatrixPOFormState> m_state;
    VDTableWidget *m_table = nullptr;
    QWidget *m_headerNumberCell = nullptr;
    QLabel *m_headerNumber = nullptr;
    QToolButton *m_selectAll = nullptr;
    QList<QWidget *> m_headerCells;
    QHash<quint64, Row> m_rows;
    QList<quint64> m_order;
};
