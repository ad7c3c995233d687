/*
 * Starts an owner's column with a title bar as its first item and returns the column, the bar and
 * the bar's row; without a height the bar takes its size from its contents.
 */
#include "headed_column.h"

#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

HeadedColumn HeadedColumn::on(QWidget *owner, const QMargins &insets, std::optional<int> height)
{
    HeadedColumn headed;
    headed.column = VDLayoutItems::tight(new QVBoxLayout(owner));
    headed.bar = new QWidget(owner);
    if (height)
        headed.bar->setFixedHeight(*height);
    headed.barRow = new QHBoxLayout(headed.bar);
    headed.barRow->setContentsMargins(insets);
    headed.column->addWidget(headed.bar);
    return headed;
}
