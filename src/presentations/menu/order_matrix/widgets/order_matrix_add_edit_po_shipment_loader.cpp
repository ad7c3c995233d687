#include "order_matrix_add_edit_po_shipment_loader.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_skeleton.h"
#include "widgets/base/vd_divider_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

OrderMatrixAddEditPoShipmentLoader::OrderMatrixAddEditPoShipmentLoader(QWidget *parent) : QWidget(parent)
{
    namespace Skeleton = OrderMatrixEditorSkeleton;
    QVBoxLayout *mainColumn = Skeleton::addEditorFrame(this, 2);
    QWidget *main = mainColumn->parentWidget();
    auto *caption = new QHBoxLayout;
    caption->setContentsMargins(AppSpacing::groupGap, 0, AppSpacing::groupGap, 0);
    caption->addWidget(Skeleton::block(100, 20, main));
    caption->addStretch();
    caption->addWidget(Skeleton::block(30, 30, main));
    mainColumn->addLayout(caption);
    mainColumn->addSpacing(AppSpacing::gap);
    mainColumn->addWidget(new VDDividerWidget(Qt::Horizontal, main));

    // Seven columns, no line on top; the last two blocks at most 240 wide.
    const QColor lines = AppColors::withOpacity(styles().colors().textColor, 0.55);
    Skeleton::Grid *rows =
        Skeleton::lineRows({{0, 3, 2, 2, 2, 2, 2}, 80, false, false, lines}, {0, 0, 0, 0, 240, 240}, 8, main);
    mainColumn->addWidget(rows);
    m_totals = Skeleton::addTotals(mainColumn, 8, lines);
}
