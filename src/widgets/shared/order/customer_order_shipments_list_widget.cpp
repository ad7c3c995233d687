/*
 * Lays out the shipments of one order below a band with the heading, an optional create button and
 * the back button. Without shipments a notice takes the place of the list and the constructor ends
 * early; otherwise each shipment gets a tile in a scroll area. Creating a shipment goes through
 * openShipmentEditor(), which the shipment tile's Edit button uses too. That method clears the
 * panel's subject for the time of the editor and, after a save, drops the order lists and asks for
 * the shipments of the same order.
 */
#include "customer_order_shipments_list_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "l10n/text_accessors.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/shared/order/order_matrix_openers.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/shared/order/customer_order_panel_away.h"
#include "widgets/shared/order/customer_order_shipment_tile_widget.h"
#include "widgets/shared/order/customer_order_tile_parts.h"
#include "widgets/shared/order/customer_orders_list_tab_widget.h"
#include "widgets/shared/card_ground.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

CustomerOrderShipmentsListWidget::CustomerOrderShipmentsListWidget(std::optional<OrderMatrixOrderRemoteModel> order,
                                                                   bool withActions, std::function<void()> onBack,
                                                                   QWidget *parent)
    : QWidget(parent), m_order(std::move(order))
{
    setObjectName(QStringLiteral("customerOrderShipments"));
    const AppColors &colors = styles().colors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto *band = new QWidget(this);
    CardGround::fill(band, AppColors::withOpacity(colors.mutedTextColor, 0.075));
    auto *head = new QHBoxLayout(band);
    head->setContentsMargins(10, 6, 10, 6);
    head->addWidget(
        CustomerOrderTileParts::label(Tr::constantShipments(), colors.textColor, 500, AppTypeScale::dialogTitle, band),
        1);
    // A missing order counts as closed, which also keeps the later tests from reading its status.
    // For a closed order, or without actions, m_create stays null.
    const bool closed = !m_order || m_order->orderDetail->orderStatus == OrderStatus::completed
                        || m_order->orderDetail->orderStatus == OrderStatus::cancelled;
    if (!closed && withActions) {
        m_create = new VDPrimaryTextButton(Tr::constantCreateShipment(), band);
        m_create->setIconGlyph(styles().icons().add.glyph());
        m_create->setOnPressed([this] { createShipment(); });
        head->addWidget(m_create);
    }
    m_back = new VDSecondaryTextButton(Tr::buttonBack(), band);
    // Back points against the reading direction, so the arrow turns round in a right-to-left
    // layout.
    m_back->setIconGlyph(
        (SettingsController::instance().isRtl() ? styles().icons().arrowRight : styles().icons().arrowLeft).glyph());
    // The callback is captured by value because the button outlives the constructor's argument; an
    // empty one makes the press do nothing.
    m_back->setOnPressed([onBack] {
        if (onBack)
            onBack();
    });
    head->addWidget(m_back);
    column->addWidget(band);

    const QList<OrderMatrixShipmentRemoteModel> shipments =
        m_order ? m_order->orderShipmentList : QList<OrderMatrixShipmentRemoteModel>();
    if (shipments.isEmpty()) {
        // On this path m_list is never created, and tiles() relies on its null to return an empty
        // list. A missing order ends here as well, since its list of shipments is empty.
        m_empty = true;
        NoResultFoundWidget::Options options;
        options.message = Tr::constantNoShipmentsFound();
        options.imageSize = 140;
        options.textSize = AppTypeScale::sectionTitle;
        column->addStretch(1);
        column->addWidget(new NoResultFoundWidget(options, this));
        column->addStretch(1);
        return;
    }
    auto *scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    m_list = new QWidget(scroll);
    auto *list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 0, 6, 0);
    list->setSpacing(0);
    for (int i = 0; i < shipments.size(); ++i) {
        // A divider goes before every tile but the first, so three shipments get two dividers and
        // none hangs at either end.
        if (i > 0) {
            auto *divider = new QWidget(m_list);
            auto *box = new QVBoxLayout(divider);
            box->setContentsMargins(0, 6, 0, 6);
            box->addWidget(new VDHorizontalDividerWidget(divider));
            list->addWidget(divider);
        }
        // m_order can be read without a check here: a list with shipments can only have come from
        // an order. The tile has m_list as its direct parent, which tiles() depends on.
        list->addWidget(new CustomerOrderShipmentTileWidget(shipments.at(i), m_order->am, withActions, m_list));
    }
    list->addStretch(1);
    scroll->setWidget(m_list);
    column->addWidget(scroll, 1);
}

QList<CustomerOrderShipmentTileWidget *> CustomerOrderShipmentsListWidget::tiles() const
{
    if (!m_list)
        return {};
    // The search stays on the first level, where the tiles sit beside the divider boxes, and does
    // not go through the contents of each tile.
    return m_list->findChildren<CustomerOrderShipmentTileWidget *>(Qt::FindDirectChildrenOnly);
}

void CustomerOrderShipmentsListWidget::createShipment()
{
    // The editor also accepts a missing order, but a new shipment needs one to belong to, so
    // nothing opens without it.
    if (!m_order)
        return;
    openShipmentEditor(window(), m_order, std::nullopt);
}

void CustomerOrderShipmentsListWidget::openShipmentEditor(QWidget *host,
                                                          const std::optional<OrderMatrixOrderRemoteModel> &order,
                                                          const std::optional<OrderMatrixShipmentRemoteModel> &shipment)
{
    // Checked before the panel's subject is touched: with no editor registered the call returns
    // and the panel stays as it is.
    const auto &open = OrderMatrixOpeners::instance().shipmentEditor;
    if (!open)
        return;
    CustomerOrderPanelAway away;
    away.orderId = order ? order->orderDetail->orderId : QString();
    OrderMatrixShipmentEditorParams params;
    params.shipment = shipment;
    params.order = order;
    if (!order && shipment)
        params.orderId = shipment->orderShipmentDetail.orderShipmentId;
    const QString orderId = away.orderId;
    params.onDone = [away, orderId](bool saved) {
        away.comeBack(saved);
        // Closing without saving changed no order data, so the order lists are kept.
        if (!saved)
            return;
        OrderMatrixController::instance().dropOrderLists();
        // The editor stored the customer's new analysis when it saved: no second request. The
        // panel opens on the shipments of the order once that one is in.
        CustomerOrdersListTabWidget::returnToShipmentsOf(orderId);
    };
    away.leave();
    // The parameters are moved because they are not used again here; what has to happen after the
    // editor closes travels with them in onDone.
    open(host, std::move(params));
}
