/*
 * Lays a sidebar, a divider and the content side by side in a page's column.
 */
#include "side_bar_body.h"

#include "widgets/base/vd_vertical_divider_widget.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace SideBarBody {

void add(QVBoxLayout *column, QWidget *sideBar, QWidget *content)
{
    auto *row = new QHBoxLayout;
    VDLayoutItems::setTight(row);
    row->addWidget(sideBar);
    // The column must already be installed on a widget for the divider to get a parent.
    row->addWidget(new VDVerticalDividerWidget(column->parentWidget()));
    row->addWidget(content, 1);
    column->addLayout(row, 1);
}

} // namespace SideBarBody
