#include "my_order_matrix_order_details_loader_widget.h"

#include "presentations/menu/my_order_matrix/my_order_matrix_style.h"
#include "constants/app_styles.h"
#include "widgets/base/vd_shimmer_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QWidget *myOrderLoaderPill(int width, int height, QWidget *parent)
{
    auto *pill = new VDShimmerBox(height / 2.0, parent);
    pill->setFixedSize(width, height);
    return pill;
}

// Rows of blank cells as high as a details table's, with the columns' shares (0: the fixed number
// column).
QWidget *myOrderLoaderTable(int rows, const QList<int> &shares, QWidget *parent)
{
    const MyOrderMatrixStyle &style = MyOrderMatrixStyle::defaults();
    auto *table = new QWidget(parent);
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(style.loaderCellLine);
    for (int c = 0; c < shares.size(); ++c)
        grid->setColumnStretch(c, shares.at(c));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < shares.size(); ++c) {
            auto *cell = new VDShimmerBox(0, table);
            cell->setFixedHeight(style.cellHeight);
            if (shares.at(c) == 0)
                cell->setFixedWidth(style.loaderNumberWidth);
            grid->addWidget(cell, r, c);
        }
    return table;
}

} // namespace

MyOrderMatrixOrderDetailsLoaderWidget::MyOrderMatrixOrderDetailsLoaderWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MyOrderMatrixOrderDetailsLoaderWidget"));
    const MyOrderMatrixStyle &style = MyOrderMatrixStyle::defaults();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.loaderInset, style.loaderPadding, style.loaderInset, style.loaderPadding);
    column->setSpacing(style.loaderGap);
    auto *titles = new QHBoxLayout;
    titles->setSpacing(style.loaderTitlesGap);
    titles->addWidget(myOrderLoaderPill(180, 44, this));
    titles->addWidget(myOrderLoaderPill(120, 36, this));
    titles->addStretch(1);
    column->addLayout(titles);
    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(style.loaderGap);
    tabs->addWidget(myOrderLoaderPill(150, 42, this));
    tabs->addWidget(myOrderLoaderPill(150, 42, this));
    tabs->addStretch(1);
    column->addLayout(tabs);
    column->addWidget(myOrderLoaderTable(2, {6, 4, 4, 3}, this));
    column->addSpacing(style.loaderTableGap);
    column->addWidget(myOrderLoaderPill(120, 30, this));
    column->addWidget(myOrderLoaderTable(5, {0, 3, 3, 2, 2, 2, 2, 2}, this));
    column->addSpacing(style.loaderTableGap);
    column->addWidget(myOrderLoaderPill(120, 30, this));
    column->addWidget(myOrderLoaderTable(2, {1, 1, 1, 1}, this));
    column->addSpacing(style.loaderTableGap);
    column->addWidget(myOrderLoaderPill(120, 30, this));
    column->addWidget(myOrderLoaderTable(2, {1, 1}, this));
    column->addStretch(1);
}
