#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"

#include <QWidget>

#include <functional>
#include <optional>

class CustomerOrderShipmentTileWidget;
class VDPrimaryTextButton;
class VDSecondaryTextButton;

// The shipments of one order in the customer orders panel: "Shipments" with Create Shipment (for
// an order neither completed nor cancelled) and Back, then one tile per shipment, or "No
// Shipments Found".
class CustomerOrderShipmentsListWidget final : public QWidget {
    Q_OBJECT
public:
    CustomerOrderShipmentsListWidget(std::optional<OrderMatrixOrderRemoteModel> order, bool withActions,
                                     std::function<void()> onBack, QWidget *parent = nullptr);

    [[nodiscard]] QList<CustomerOrderShipmentTileWidget *> tiles() const;
    [[nodiscard]] VDPrimaryTextButton *createButton() const { return m_create; }
    [[nodiscard]] VDSecondaryTextButton *backButton() const { return m_back; }
    [[nodiscard]] bool showsNoShipments() const { return m_empty; }

    // A new shipment of the order, in the shipment editor; the panel goes meanwhile.
    void createShipment();
    // The shipment editor over `host` while the panel is away: `shipment` to edit, none to
    // create one for `order`; after a save the panel opens on the order's shipments.
    static void openShipmentEditor(QWidget *host, const std::optional<OrderMatrixOrderRemoteModel> &order,
                                   const std::optional<OrderMatrixShipmentRemoteModel> &shipment);

private:
    std::optional<OrderMatrixOrderRemoteModel> m_order;
    QWidget *m_list = nullptr;
    VDPrimaryTextButton *m_create = nullptr;
    VDSecondaryTextButton *m_back = nullptr;
    bool m_empty = false;
};
