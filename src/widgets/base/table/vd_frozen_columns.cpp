/*
 * Keeps a second table view over the start edge of the main one and links their vertical scroll
 * bars. A resize or direction change of the main view schedules a new placement, computed from the
 * main view's columns, header and viewport. Pointer positions over the frozen view are translated
 * through the cell they hit.
 */
#include "vd_frozen_columns.h"

#include <QHeaderView>
#include <QEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

VDFrozenColumns::VDFrozenColumns(QTableView *main, QTableView *frozen, int count, QObject *parent)
    : QObject(parent), m_main(main), m_frozen(frozen), m_count(count)
{
    // The two links do not loop, because a scroll bar given the value it already holds emits
    // nothing. A bar with a shorter range would clamp the value and pull the other back, so both
    // views need the same visible height.
    connect(main->verticalScrollBar(), &QScrollBar::valueChanged, frozen->verticalScrollBar(), &QScrollBar::setValue);
    connect(frozen->verticalScrollBar(), &QScrollBar::valueChanged, main->verticalScrollBar(), &QScrollBar::setValue);
    main->installEventFilter(this);
    main->viewport()->installEventFilter(this);
}

bool VDFrozenColumns::eventFilter(QObject *watched, QEvent *event)
{
    // After the change has settled: a new size or side moves the main view's viewport.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutDirectionChange)
        QTimer::singleShot(0, this, [this] { place(); });
    return QObject::eventFilter(watched, event);
}

void VDFrozenColumns::applyColumns()
{
    if (!m_main || !m_frozen || !m_frozen->model())
        return;
    const int columns = m_frozen->model()->columnCount();
    for (int c = 0; c < columns; ++c)
        m_frozen->setColumnHidden(c, c >= m_count);
    place();
}

void VDFrozenColumns::place()
{
    if (!m_main || !m_frozen || !m_main->model())
        return;
    int width = 0;
    // A model with fewer columns than the count leaves the width at 0, and the frozen view covers
    // nothing.
    if (m_main->model()->columnCount() >= m_count)
        for (int c = 0; c < m_count; ++c)
            width += m_main->columnWidth(c);
    const QRect viewport = m_main->viewport()->geometry();
    const int height = m_main->horizontalHeader()->height() + viewport.height();
    // QRect::right() is one less than the real edge: a viewport from 0, 400 wide, with 120 of
    // frozen columns gives 399 + 1 - 120 = 280.
    const int x = m_main->isRightToLeft() ? viewport.right() + 1 - width : viewport.left();
    m_frozen->setGeometry(x, 0, width, height);
    m_frozen->raise();
    // Comes after the geometry, since a new height can change the bar's range and so the values it
    // accepts.
    m_frozen->verticalScrollBar()->setValue(m_main->verticalScrollBar()->value());
}

bool VDFrozenColumns::isViewport(const QObject *object) const
{
    return object && ((m_main && object == m_main->viewport()) || isFrozenViewport(object));
}

bool VDFrozenColumns::isFrozenViewport(const QObject *object) const
{
    return object && m_frozen && object == m_frozen->viewport();
}

QPoint VDFrozenColumns::toMain(const QObject *viewport, const QPoint &pos) const
{
    if (!isFrozenViewport(viewport))
        return pos;
    const QModelIndex index = m_frozen->indexAt(pos);
    if (!index.isValid() || !m_main)
        return {-1, -1};
    // Carries the offset inside the cell over: (30, 45) in a frozen cell at (20, 40) is (10, 5)
    // into it, and with the main cell scrolled to (-80, 40) the result is (-70, 45). A negative x
    // can thus be a real position. The index serves both views because they share the model.
    return pos - m_frozen->visualRect(index).topLeft() + m_main->visualRect(index).topLeft();
}
