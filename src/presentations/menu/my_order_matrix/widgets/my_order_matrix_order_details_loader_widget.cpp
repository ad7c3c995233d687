#include "my_order_matrix_order_details_loader_widget.h"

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

// Rows of blank 42-high cells with the columns' shares (0: fixed 80).
QWidget *myOrderLoaderTable(int rows, const QList<int> &shares, QWidget *parent)
{
    auto *table = new QWidget(parent);
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    for (int c = 0; c < shares.size(); ++c)
        grid->setColumnStretch(c, shares.at(c));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < shares.size(); ++c) {
            auto *cell = new VDShimmerBox(0, table);
            cell->setFixedHeight(42);
            if (shares.at(c) == 0)
                cell->setFixedWidth(80);
            grid->addWidget(cell, r, c);
        }
    return table;
}

} // namespace

MyOrderMatrixOrderDetailsLoaderWidget::MyOrderMatrixOrderDetailsLoaderWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MyOrderMatrixOrderDetailsLoaderWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(10);
    auto *titles = new QHBoxLayout;
    titles->setSpacing(20);
    titles->addWidget(myOrderLoaderPill(180, 44, this));
    titles->addWidget(myOrderLoaderPill(120, 36, this));
    titles->addStretch(1);
    column->addLayout(titles);
    auto *tabs = new QHBoxLayout;
    tabs->setSpacing(10);
    tabs->addWidget(myOrderLoaderPill(150, 42, this));
    tabs->addWidget(myOrderLoaderPill(150, 42, this));
    tabs->addStretch(1);
    column->addLayout(tabs);
    column->addWidget(myOrderLoaderTable(2, {6, 4, 4, 3}, this));
    column->addSpacing(20);
    column->addWidget(myOrderLoaderPill(120, 30, this));
    column->addWidget(myOrderLoaderTable(5, {0, 3, 3, 2, 2, 2, 2, 2}, this));
    column->addSpacing(20);
    column->addWidget(myOrderLoaderPill(120, 30, this));
    column->addWidget(myOrderLoaderTable(2, {1, 1, 1, 1}, this));
    column->addSpacing(20);
    column->addWidget(myOrderLoaderPill(120, 30, this));
    column->addWidget(myOrderLoaderTable(2, {1, 1}, this));
    column->addStretch(1);
}
