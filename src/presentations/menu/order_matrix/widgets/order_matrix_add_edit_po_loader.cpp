#include "order_matrix_add_edit_po_loader.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_skeleton.h"
#include "widgets/base/vd_divider_widget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
void poLoaderCaptionRow(int inset, QWidget *parent, QVBoxLayout *into)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(inset, 0, inset, 0);
    row->addWidget(OrderMatrixEditorSkeleton::block(100, 20, parent));
    row->addStretch();
    row->addWidget(OrderMatrixEditorSkeleton::block(30, 30, parent));
    row->addSpacing(AppSpacing::itemGap);
    row->addWidget(OrderMatrixEditorSkeleton::block(30, 30, parent));
    into->addLayout(row);
}
} // namespace

OrderMatrixAddEditPoLoader::OrderMatrixAddEditPoLoader(QWidget *parent) : QWidget(parent)
{
    namespace Skeleton = OrderMatrixEditorSkeleton;
    QVBoxLayout *mainColumn = Skeleton::addEditorFrame(this, 3);
    QWidget *main = mainColumn->parentWidget();
    const OrderMatrixEditorStyle &style = OrderMatrixEditorStyle::defaults();
    poLoaderCaptionRow(AppSpacing::cardPadding, main, mainColumn);
    auto *band = new QHBoxLayout;
    band->setContentsMargins(style.loaderBandPadding);
    band->setSpacing(style.loaderBandGap);
    band->addWidget(Skeleton::block(0, 36, main));
    band->addWidget(Skeleton::block(0, 36, main));
    mainColumn->addLayout(band);
    mainColumn->addSpacing(AppSpacing::cardPadding);
    mainColumn->addWidget(new VDDividerWidget(Qt::Horizontal, main));
    mainColumn->addSpacing(AppSpacing::gap);
    poLoaderCaptionRow(AppSpacing::groupGap, main, mainColumn);
    mainColumn->addSpacing(AppSpacing::gap);

    const QColor lines = styles().colors().mutedTextColor;
    auto *rows = new Skeleton::Grid({{0, 3, 2, 2, 2}, 80, false, true, lines}, main);
    for (int row = 0; row < 5; ++row) {
        rows->grid()->addWidget(Skeleton::cell(Skeleton::block(22, 22, rows), rows, 10, true), row, 0);
        for (int c = 1; c < 5; ++c)
            rows->grid()->addWidget(Skeleton::cell(Skeleton::block(0, 22, rows), rows, 10), row, c);
    }
    auto *linesBox = new QHBoxLayout;
    linesBox->setContentsMargins(AppSpacing::groupGap, 0, AppSpacing::groupGap, 0);
    linesBox->addWidget(rows);
    mainColumn->addLayout(linesBox);
    mainColumn->addSpacing(AppSpacing::controlPadding);
    mainColumn->addStretch();

    m_totals = Skeleton::totals(main, 10, lines);
    mainColumn->addWidget(m_totals);
}

bool OrderMatrixAddEditPoLoader::totalsCornerOnLeft() const
{
    return static_cast<OrderMatrixEditorSkeleton::Grid *>(m_totals)->cornerOnLeft();
}
