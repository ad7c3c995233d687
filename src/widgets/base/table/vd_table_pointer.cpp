#include "vd_table_pointer.h"

#include <QScrollBar>
#include <QTableView>

#include <cstdlib>

namespace {
bool held(std::optional<int> &noted, int offset, int step)
{
    const bool within = noted && std::abs(offset - *noted) <= step;
    noted = offset;
    return within;
}
} // namespace

bool VDTablePointer::entersRow(int row)
{
    if (row == m_row)
        return false;
    m_row = row;
    return true;
}

bool VDTablePointer::entersColumn(int column)
{
    if (column == m_column)
        return false;
    m_column = column;
    return true;
}

bool VDTablePointer::heldVertically(const QTableView *view, int step)
{
    return held(m_vertical, view->verticalScrollBar()->value(), step);
}

bool VDTablePointer::heldHorizontally(const QTableView *view, int step)
{
    return held(m_horizontal, view->horizontalScrollBar()->value(), step);
}
