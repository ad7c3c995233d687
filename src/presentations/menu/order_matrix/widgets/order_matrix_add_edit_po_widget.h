#pragma once

#include "presentations/menu/order_matrix/widgets/order_matrix_add_edit_po_loader.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_frame_of.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_order_add_edit_po_data_widget.h"

#include <QPointer>

// The purchase-order editor over the whole window, on the editors' frame: it loads the order
// when only its id is given, and primes the partner and customer lists its selectors need.
// onDone(true) follows a save; onDone(false) every other way out.
class OrderMatrixAddEditPOWidget final
    : public OrderMatrixEditorFrameOf<OrderMatrixOrderAddEditPODataWidget, OrderMatrixAddEditPoLoader> {
    Q_OBJECT
public:
    // The one way in: a new PO (neither order nor id), an order to edit as it is, or an order
    // to load by its id. The editor covers `window` and deletes itself when it closes.
    static OrderMatrixAddEditPOWidget *open(QWidget *window, std::optional<OrderMatrixOrderRemoteModel> order,
                                            std::optional<QString> orderId, std::function<void(bool)> onDone);
    // Makes the order matrix's "new PO" and "edit PO" openers open this editor over the window of
    // their context (their onSaved runs after a save), and the order rows' editor over theirs.
    static void provideOpeners();

protected:
    [[nodiscard]] DiscardQuestion discardQuestion() const override;
    [[nodiscard]] bool canReload() const override { return m_orderId.has_value(); }
    QCoro::Task<void> loadOrder() override;

private:
    OrderMatrixAddEditPOWidget(QWidget *window, std::optional<OrderMatrixOrderRemoteModel> order,
                               std::optional<QString> orderId, std::function<void(bool)> onDone);
    void showForm(std::optional<OrderMatrixOrderRemoteModel> order);

    std::optional<QString> m_orderId;
};
