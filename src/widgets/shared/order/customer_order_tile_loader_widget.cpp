#include "customer_order_tile_loader_widget.h"

#include "widgets/base/vd_shimmer_box.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

VDShimmerBox *CustomerOrderTileLoaderWidget::bar(int width, int height, QWidget *parent)
{
    auto *bar = new VDShimmerBox(height / 2.0, parent);
    bar->setFixedHeight(height);
    // Long bars give way in a narrow panel.
    if (width <= 160)
        bar->setFixedWidth(width);
    else
        bar->setMaximumWidth(width);
    return bar;
}

QVBoxLayout *CustomerOrderTileLoaderWidget::pair(int valueWidth, QWidget *parent)
{
    auto *pair = new QVBoxLayout();
    pair->setSpacing(6);
    pair->addWidget(bar(100, 18, parent));
    pair->addWidget(bar(valueWidth, 24, parent));
    return pair;
}

CustomerOrderTileLoaderWidget::CustomerOrderTileLoaderWidget(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(16);
    auto *status = new QHBoxLayout();
    status->setSpacing(6);
    status->addWidget(bar(90, 34, this));
    for (int i = 0; i < 3; ++i)
        status->addWidget(bar(34, 34, this));
    status->addStretch(1);
    status->addWidget(bar(160, 34, this));
    for (int i = 0; i < 2; ++i)
        status->addWidget(bar(34, 34, this));
    column->addLayout(status);
    auto *people = new QHBoxLayout();
    people->addLayout(pair(160, this), 2);
    people->addLayout(pair(160, this), 3);
    column->addLayout(people);
    column->addWidget(bar(160, 24, this));
    for (int i = 0; i < 4; ++i) {
        auto *row = new VDShimmerBox(2, this);
        row->setFixedHeight(30);
        column->addWidget(row);
    }
    auto *figures = new QHBoxLayout();
    for (int i = 0; i < 3; ++i)
        figures->addLayout(pair(120, this), 1);
    column->addLayout(figures);
    column->addLayout(pair(550, this));
    column->addLayout(pair(450, this));
}
