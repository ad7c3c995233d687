/*
 * Builds the whole placeholder in the constructor, adding blocks to the main column from top to
 * bottom, so the order of the calls is the order on screen.
 */
#include "order_matrix_add_edit_po_loader.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_skeleton.h"
#include "widgets/base/vd_divider_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

OrderMatrixAddEditPoLoader::OrderMatrixAddEditPoLoader(QWidget *parent) : OrderMatrixEditorLoader(parent)
{
    namespace Skeleton = OrderMatrixEditorSkeleton;
    QVBoxLayout *mainColumn = Skeleton::addEditorFrame(this, 3);
    // The frame helper returns only a layout; the widget it is laid out on is needed as parent for
    // the blocks made here.
    QWidget *main = mainColumn->parentWidget();
    const OrderMatrixEditorStyle &style = OrderMatrixEditorStyle::defaults();
    Skeleton::addCaptionRow(mainColumn, AppSpacing::cardPadding, 2);
    auto *band = new QHBoxLayout;
    band->setContentsMargins(style.loaderBandPadding);
    band->setSpacing(style.loaderBandGap);
    band->addWidget(Skeleton::block(0, 36, main));
    band->addWidget(Skeleton::block(0, 36, main));
    mainColumn->addLayout(band);
    mainColumn->addSpacing(AppSpacing::cardPadding);
    mainColumn->addWidget(new VDDividerWidget(Qt::Horizontal, main));
    mainColumn->addSpacing(AppSpacing::gap);
    Skeleton::addCaptionRow(mainColumn, AppSpacing::groupGap, 2);
    mainColumn->addSpacing(AppSpacing::gap);

    const QColor lines = styles().colors().mutedTextColor;
    // After the 0 for the leading column, 3, 2, 2, 2 are the figures the loaded lines table passes
    // to buildTable(). Changing them in one place only would make the columns shift when the order
    // arrives.
    Skeleton::Grid *rows = Skeleton::lineRows({{0, 3, 2, 2, 2}, 80, false, true, lines}, {0, 0, 0, 0}, 10, main);
    // This layout serves only to inset the rows at both sides; the totals below go straight into
    // the main column.
    auto *linesBox = new QHBoxLayout;
    linesBox->setContentsMargins(AppSpacing::groupGap, 0, AppSpacing::groupGap, 0);
    linesBox->addWidget(rows);
    mainColumn->addLayout(linesBox);
    addTotals(mainColumn, 10, lines);
}
