#pragma once

#include "functions/order_matrix/order_matrix_po_totals.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_form_state.h"

#include <QCoroTask>
#include <QPointer>
#include <QProperty>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QTimer;
class VDTabController;
class VDTextController;
class OrderMatrixPOAmountField;

// The inputs of a totals block, owned by the editor; `State` holds the currency and the lines.
template<typename State>
struct OrderMatrixTotalsBlockInputs {
    std::function<void(int)> onDiscountTypeChanged;
    State *state = nullptr;
    VDTextController *vatController = nullptr;
    VDTextController *shipmentController = nullptr;
    VDTextController *discountController = nullptr;
    VDTextController *vatAmtController = nullptr;
    VDTextController *grandTotalController = nullptr;

    // The same fields over another state.
    template<typename Other>
    [[nodiscard]] OrderMatrixTotalsBlockInputs<Other> over(Other *other) &&
    {
        return {std::move(onDiscountTypeChanged),
                other,
                vatController,
                shipmentController,
                discountController,
                vatAmtController,
                grandTotalController};
    }
};
using OrderMatrixPOExtraTotalInputs = OrderMatrixTotalsBlockInputs<OrderMatrixPOFormState>;

// The PO editor's totals block: discount (a percent or an amount), shipping, VAT with the VAT
// amount, and the grand total. Every 300 ms it sums the lines in a worker and writes the VAT
// amount and the grand total into the editor's fields; only the newest answer is applied.
class OrderMatrixPOExtraTotalWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int evalIntervalMs = 300;

    OrderMatrixPOExtraTotalWidget(OrderMatrixPOExtraTotalInputs inputs, QWidget *parent = nullptr);

    [[nodiscard]] int discountTabType() const { return m_discountTabType.value(); }
    [[nodiscard]] std::optional<double> vatAmt() const { return m_vatAmt.value(); }
    [[nodiscard]] std::optional<double> grandTotal() const { return m_grandTotal.value(); }
    [[nodiscard]] QLabel *grandTotalLabel() const { return m_grandTotalLabel; }
    [[nodiscard]] QLabel *vatAmountLabel() const { return m_vatAmountLabel; }
    [[nodiscard]] QLabel *shippingSign() const { return m_shippingSign; }
    [[nodiscard]] QStringList discountTabLabels() const;

    // A tap on discount tab `index`; the selected tab changes nothing.
    void tapDiscountTab(int index);

signals:
    void evaluated();
    void discountConverted();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QList<OrderMatrixLineFigures> lineFigures() const;
    QCoro::Task<void> eval();
    QCoro::Task<void> evalDiscount(int newType);
    void refreshSigns();
    QWidget *buildDiscountHeader();

    OrderMatrixPOExtraTotalInputs m_in;
    QProperty<int> m_discountTabType{1};
    QProperty<std::optional<double>> m_vatAmt;
    QProperty<std::optional<double>> m_grandTotal;
    QTimer *m_timer;
    quint64 m_evalRequest = 0;
    quint64 m_discountRequest = 0;
    VDTabController *m_discountTabs = nullptr;
    QWidget *m_discountTabBar = nullptr;
    QLabel *m_discountSign = nullptr;
    QLabel *m_discountPercent = nullptr;
    QLabel *m_shippingSign = nullptr;
    QLabel *m_vatAmountLabel = nullptr;
    QLabel *m_grandTotalLabel = nullptr;
    OrderMatrixPOAmountField *m_discountField = nullptr;
    OrderMatrixPOAmountField *m_shippingField = nullptr;
    OrderMatrixPOAmountField *m_vatField = nullptr;
};
