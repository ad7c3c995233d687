#include "order_matrix_section.h"

#include "order_matrix_page.h"
#include "widgets/order_matrix_add_edit_po_shipment_widget.h"
#include "widgets/order_matrix_add_edit_po_widget.h"

#include "presentations/root/root_routes.h"

namespace OrderMatrixSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(
        SideBarEnum::orderMatrix, [](const VDRouteSettings &, QWidget *parent) { return new OrderMatrixPage(parent); });
    // The row menu's Edit and "Create PO" open the purchase-order editor; "Create Shipment" and a
    // shipment's Edit open the shipment editor.
    OrderMatrixAddEditPOWidget::provideOpeners();
    OrderMatrixAddEditPOShipmentWidget::installOpeners();
}

} // namespace OrderMatrixSection
