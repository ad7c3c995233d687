/*
 * Stacks the shipment editor's placeholder in the constructor, each call adding the next piece
 * further down the main column.
 */
#include "order_matrix_add_edit_po_shipment_loader.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_skeleton.h"
#include "widgets/base/vd_divider_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

OrderMatrixAddEditPoShipmentLoader::OrderMatrixAddEditPoShipmentLoader(QWidget *parent)
    : OrderMatrixEditorLoader(parent)
{
    namespace Skeleton = OrderMatrixEditorSkeleton;
    QVBoxLayout *mainColumn = Skeleton::addEditorFrame(this, 2);
    // Parent for the divider and the line rows, taken from the layout because the frame helper
    // returns nothing else.
    QWidget *main = mainColumn->parentWidget();
    Skeleton::addCaptionRow(mainColumn, AppSpacing::groupGap, 1);
    mainColumn->addSpacing(AppSpacing::gap);
    mainColumn->addWidget(new VDDividerWidget(Qt::Horizontal, main));

    // Seven columns, no line on top; the last two blocks at most 240 wide.
    const QColor lines = AppColors::withOpacity(styles().colors().textColor, 0.55);
    // After the leading 0, the six figures are those the loaded shipment table passes to
    // buildTable(), so the columns keep their place when the order arrives.
    Skeleton::Grid *rows =
        Skeleton::lineRows({{0, 3, 2, 2, 2, 2, 2}, 80, false, false, lines}, {0, 0, 0, 0, 240, 240}, 8, main);
    mainColumn->addWidget(rows);
    addTotals(mainColumn, 8, lines);
}
