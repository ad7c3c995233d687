#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_form_state.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QToolButton;
class VDTableWidget;
class WidgetGlow;
class OrderMatrixPOShipmentProductSerialWidget;
class OrderMatrixPOShipmentProductShipmentQuantityWidget;

// The shipment lines table: "#" (or the selection boxes), code, the quantity still available,
// the shipment quantity, the serials, the unit price and the line total. Rows are kept by line
// key; a change of a quantity redraws that row's total and tells `lineEdited`.
class OrderMatrixAddEditPOShipmentProductsWidget final : public QWidget {
    Q_OBJECT
public:
    explicit OrderMatrixAddEditPOShipmentProductsWidget(OrderMatrixPOShipmentFormState *state, QWidget *parent = nullptr);

    [[nodiscard]] QList<quint64> rowKeys() const { return m_order; }
    [[nodiscard]] QString numberText(quint64 key) const;
    [[nodiscard]] QString availableText(quint64 key) const;
    [[nodiscard]] QString priceText(quint64 key) const;
    [[nodiscard]] QString totalText(quint64 key) const;
    [[nodiscard]] bool totalMuted(quint64 key) const;
    [[nodiscard]] OrderMatrixPOShipmentProductShipmentQuantityWidget *quantityCell(quint64 key) const;
    [[nodiscard]] OrderMatrixPOShipmentProductSerialWidget *serialCell(quint64 key) const;
    [[nodiscard]] QToolButton *selectButton(quint64 key) const;
    [[nodiscard]] QToolButton *selectAllButton() const { return m_selectAll; }
    [[nodiscard]] bool isGlowing(quint64 key, int cell) const;

    // The sign, then the amount with the decimals it needs (two for 0, then muted).
    [[nodiscard]] static QString lineTotalText(const OrderMatrixPOShipmentProductDataEntity &line,
                                               OrderMatrixPOCurrencyEnum currency, bool *muted = nullptr);
    [[nodiscard]] static QString priceCellText(const OrderMatrixPOShipmentProductDataEntity &line,
                                               OrderMatrixPOCurrencyEnum currency);

signals:
    void lineEdited();

private:
    struct Row {
        std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> line;
        QWidget *numberCell = nullptr;
        QLabel *number = nullptr;
        QToolButton *select = nullptr;
        QLineEdit *code = nullptr;
        QLabel *available = nullptr;
        OrderMatrixPOShipmentProductShipmentQuantityWidget *quantity = nullptr;
        OrderMatrixPOShipmentProductSerialWidget *serial = nullptr;
        WidgetGlow *glows[2] = {nullptr, nullptr};
        QLabel *price = nullptr;
        QLabel *total = nullptr;
    };

    void followLines();
    void followSelection();
    void followFlag();
    void followCurrency();
    void updateTotal(quint64 key);
    void makeRow(const std::shared_ptr<OrderMatrixPOShipmentProductDataEntity> &line);
    void placeRows();
    void toggleKey(quint64 key);

    QPointer<OrderMatrixPOShipmentFormState> m_state;
    VDTableWidget *m_table = nullptr;
    QWidget *m_headerNumberCell = nullptr;
    QLabel *m_headerNumber = nullptr;
    QToolButton *m_selectAll = nullptr;
    QList<QWidget *> m_headerCells;
    QHash<quint64, Row> m_rows;
    QList<quint64> m_order;
};
