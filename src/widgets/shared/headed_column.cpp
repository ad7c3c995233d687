#include "headed_column.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

HeadedColumn HeadedColumn::on(QWidget *owner, const QMargins &insets, std::optional<int> height)
{
    HeadedColumn headed;
    headed.column = new QVBoxLayout(owner);
    headed.column->setContentsMargins(0, 0, 0, 0);
    headed.column->setSpacing(0);
    headed.bar = new QWidget(owner);
    if (height)
        headed.bar->setFixedHeight(*height);
    headed.barRow = new QHBoxLayout(headed.bar);
    headed.barRow->setContentsMargins(insets);
    headed.column->addWidget(headed.bar);
    return headed;
}
