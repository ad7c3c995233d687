#include "customer_quote_tile_loader_widget.h"

#include "constants/app_styles.h"
#include "widgets/base/vd_shimmer_box.h"
#include "widgets/shared/order/customer_order_tile_loader_widget.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kCustomerQuoteLoaderRows = 4;
constexpr int kQuoteLoaderColumns = 5;
constexpr int kQuoteLoaderDot = 16;

// The lines table: four rows of the narrow window's five columns in a thin border, each row a
// dot and bars.
QFrame *quoteLoaderTable(QWidget *parent)
{
    auto *table = new QFrame(parent);
    table->setObjectName(QStringLiteral("customerQuoteLoaderTable"));
    // The selector names this one frame, because a plain QFrame rule would also reach any QFrame
    // descendants and border them.
    table->setStyleSheet(QStringLiteral("QFrame#customerQuoteLoaderTable { border: 1px solid %1; }")
                             .arg(AppColors::toCss(styles().colors().themeDividerColor)));
    auto *grid = new QGridLayout(table);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    for (int r = 0; r < kCustomerQuoteLoaderRows; ++r) {
        auto *dot = new VDShimmerBox(kQuoteLoaderDot / 2.0, table);
        dot->setFixedSize(kQuoteLoaderDot, kQuoteLoaderDot);
        grid->addWidget(dot, r, 0);
        // Column 0 holds the dot, so each row gets four bars, in columns 1 to 4.
        for (int c = 1; c < kQuoteLoaderColumns; ++c)
            grid->addWidget(CustomerOrderTileLoaderWidget::bar(160, 20, table), r, c);
    }
    return table;
}

} // namespace

CustomerQuoteTileLoaderWidget::CustomerQuoteTileLoaderWidget(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("customerQuoteTileLoader"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(16);
    auto *top = new QHBoxLayout();
    top->setSpacing(6);
    top->addWidget(CustomerOrderTileLoaderWidget::bar(160, 34, this));
    top->addStretch(1);
    top->addWidget(CustomerOrderTileLoaderWidget::bar(160, 34, this));
    top->addWidget(CustomerOrderTileLoaderWidget::bar(34, 34, this));
    column->addLayout(top);
    auto *people = new QHBoxLayout();
    // The stretches 2, 3, 3 are those the real tile gives its date and two manager blocks.
    people->addLayout(CustomerOrderTileLoaderWidget::pair(160, this), 2);
    people->addLayout(CustomerOrderTileLoaderWidget::pair(160, this), 3);
    people->addLayout(CustomerOrderTileLoaderWidget::pair(160, this), 3);
    column->addLayout(people);
    column->addWidget(CustomerOrderTileLoaderWidget::bar(160, 24, this));
    column->addWidget(quoteLoaderTable(this));
    auto *figures = new QHBoxLayout();
    for (int i = 0; i < 3; ++i)
        figures->addLayout(CustomerOrderTileLoaderWidget::pair(120, this), 1);
    column->addLayout(figures);
}
