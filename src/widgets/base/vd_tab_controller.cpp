/*
 * Keeps a selected tab index within a fixed tab count and signals real changes only; with zero
 * tabs the index is 0 and setIndex accepts nothing.
 */
#include "vd_tab_controller.h"

#include <algorithm>

VDTabController::VDTabController(int length, int initialIndex, QObject *parent)
    : QObject(parent), m_length(std::max(0, length)), m_index(std::clamp(initialIndex, 0, std::max(0, m_length - 1)))
{
}

VDTabController *VDTabController::replace(VDTabController *old, int length, int index, QObject *parent)
{
    if (old)
        old->deleteLater();
    return new VDTabController(length, index, parent);
}

void VDTabController::setIndex(int index)
{
    if (index < 0 || index >= m_length || index == m_index)
        return;
    const int previous = m_index;
    // Stored before the signal, so a slot that calls index() already reads the new tab.
    m_index = index;
    Q_EMIT indexChanged(index, previous);
}
