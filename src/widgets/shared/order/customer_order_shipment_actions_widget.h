#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"

#include <QWidget>

class VDTertiaryTextButton;

// Delete and Edit of one shipment in the customer orders panel. Both take the panel away while
// their dialog is open; after a change the order matrix and the panel's list follow, and the
// panel comes back on the shipments of the same order (after deleting an order's last shipment,
// on the order list).
class CustomerOrderShipmentActionsWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CustomerOrderShipmentActionsWidget(OrderMatrixShipmentRemoteModel shipment, QWidget *parent = nullptr);

    [[nodiscard]] VDTertiaryTextButton *deleteButton() const { return m_delete; }
    [[nodiscard]] VDTertiaryTextButton *editButton() const { return m_edit; }
    // The id a deletion sends: the shipment's own, else its detail's.
    [[nodiscard]] static QString deletionId(const OrderMatrixShipmentRemoteModel &shipment);

    void remove();
    void edit();

private:
    OrderMatrixShipmentRemoteModel m_shipment;
    VDTertiaryTextButton *m_delete = nullptr;
    VDTertiaryTextButton *m_edit = nullptr;
};
