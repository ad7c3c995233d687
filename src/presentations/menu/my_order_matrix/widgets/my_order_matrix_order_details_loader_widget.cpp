/*
 * Lays out a fixed picture of shimmer boxes in the constructor and does nothing afterwards. Pill
 * sizes, row counts and column shares stand in small lists that two helpers turn into widgets, so
 * a change of shape is a change to those lists.
 */
#include "my_order_matrix_order_details_loader_widget.h"

#include "presentations/menu/my_order_matrix/my_order_matrix_style.h"
#include "constants/app_styles.h"
#include "widgets/base/vd_shimmer_box.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSize>
#include <QVBoxLayout>

namespace {

QWidget *myOrderLoaderPill(QSize size, QWidget *parent)
{
    // A radius of half the height makes the ends fully round: 18 for a pill of 120 by 36.
    auto *pill = new VDShimmerBox(size.height() / 2.0, parent);
    pill->setFixedSize(size);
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
    // For the shares 0, 3, 3, 2, 2, 2, 2, 2 the total is 16, so a column of share 3 gets about
    // 3/16 of the width left beside the fixed one.
    for (int c = 0; c < shares.size(); ++c)
        grid->setColumnStretch(c, shares.at(c));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < shares.size(); ++c) {
            auto *cell = new VDShimmerBox(0, table);
            cell->setFixedHeight(style.cellHeight);
            // A column of stretch 0 takes no part in sharing the spare width, so its cells bring
            // their own.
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
    // The titles, then the tabs.
    const QList<QPair<int, QList<QSize>>> pillRows{{style.loaderTitlesGap, {{180, 44}, {120, 36}}},
                                                   {style.loaderGap, {{150, 42}, {150, 42}}}};
    for (const auto &[gap, pills] : pillRows) {
        auto *line = new QHBoxLayout;
        line->setSpacing(gap);
        for (const QSize &pill : pills)
            line->addWidget(myOrderLoaderPill(pill, this));
        line->addStretch(1);
        column->addLayout(line);
    }
    column->addWidget(myOrderLoaderTable(2, {6, 4, 4, 3}, this));
    // Then three captioned tables: a caption over so many rows with those shares.
    const QList<QPair<int, QList<int>>> sections{{5, {0, 3, 3, 2, 2, 2, 2, 2}}, {2, {1, 1, 1, 1}}, {2, {1, 1}}};
    for (const auto &[rows, shares] : sections) {
        // This comes on top of the column's own spacing and sets a captioned table apart from the
        // one above.
        column->addSpacing(style.loaderTableGap);
        column->addWidget(myOrderLoaderPill({120, 30}, this));
        column->addWidget(myOrderLoaderTable(rows, shares, this));
    }
    // Takes the spare height, so the rows stay together at the top.
    column->addStretch(1);
}
