#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_po_form_state.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class VDSuggestionTextField;
class VDTextController;
class QLineEdit;
struct ProductLocalModelV2;

// The product code cell of a PO line: a suggestion field over the catalog. Typing writes the
// code into the line; a pick, or leaving the field on a code the catalog knows (any letter
// case), takes the product's code, model id and stock texts; a code the catalog does not know
// clears the model id and the stock texts.
class OrderMatrixPOProductCodeWidget final : public QWidget {
    Q_OBJECT
public:
    static constexpr int matchDelayMs = 20;

    OrderMatrixPOProductCodeWidget(std::shared_ptr<OrderMatrixPOProductDataEntity> line, OrderMatrixPOFormState *state,
                                   QWidget *parent = nullptr);

    [[nodiscard]] VDSuggestionTextField *suggestionField() const { return m_field; }
    [[nodiscard]] QLineEdit *input() const;
    // Takes the catalog's product into the line and the field.
    void takeProduct(const ProductLocalModelV2 &product);
    // What leaving the field does, 20 ms after the focus went.
    void matchTypedCode();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadSuggestions();

    std::shared_ptr<OrderMatrixPOProductDataEntity> m_line;
    QPointer<OrderMatrixPOFormState> m_state;
    VDTextController *m_controller;
    VDSuggestionTextField *m_field;
    QString m_lastTaken;
};
