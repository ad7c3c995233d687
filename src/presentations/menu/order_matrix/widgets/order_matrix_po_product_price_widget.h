#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_po_form_state.h"

#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>

// The unit price cell of a PO line: grouped digits with one decimal point after the PO
// currency's sign; the line keeps the number without sign or grouping. A currency switch
// changes the sign only.
class OrderMatrixPOProductPriceWidget final : public QLineEdit {
    Q_OBJECT
public:
    OrderMatrixPOProductPriceWidget(std::shared_ptr<OrderMatrixPOProductDataEntity> line,
                                    std::function<void()> lineChanged, OrderMatrixPOFormState *state,
                                    QWidget *parent = nullptr);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Shows the text again under the current currency's sign (the amount is not converted).
    void followCurrency();
    void onEdited(const QString &text);
    // Shows `text` with the caret at its end; not taken as an edit.
    void writeText(const QString &text);

    std::shared_ptr<OrderMatrixPOProductDataEntity> m_line;
    std::function<void()> m_lineChanged;
    QPointer<OrderMatrixPOFormState> m_state;
    OrderMatrixPOCurrencyEnum m_prevCurr;
    bool m_writing = false;
};
