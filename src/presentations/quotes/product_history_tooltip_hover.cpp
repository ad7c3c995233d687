/*
 * Watches the mouse on an item view's viewport and shows a history tooltip for the cells where the
 * lineAt callback yields a line. Mouse moves go to hover, which starts the open timer or the close
 * timer; the open timer ends in openAt, the close timer in close. The waiting cell and the shown
 * cell are kept as persistent indexes, so they follow their rows when the model changes.
 */
#include "product_history_tooltip_hover.h"

#include "presentations/quotes/build_product_history_tooltip.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>

namespace {
constexpr int kHistoryOpenDelayMs = 750;
constexpr int kHistoryCloseDelayMs = 250;
} // namespace

ProductHistoryTooltipHover::ProductHistoryTooltipHover(QAbstractItemView *view, LineAt lineAt)
    : QObject(view), m_view(view), m_lineAt(std::move(lineAt))
{
    m_openTimer.setSingleShot(true);
    m_openTimer.setInterval(kHistoryOpenDelayMs);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(kHistoryCloseDelayMs);
    connect(&m_openTimer, &QTimer::timeout, this, [this] {
        if (m_pending.isValid())
            openAt(m_pending);
    });
    connect(&m_closeTimer, &QTimer::timeout, this, [this] { close(); });
    m_viewport = view->viewport();
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
}

// The tooltip was created with the view as parent, so the view may already have deleted it; the
// guarded pointer is null then.
ProductHistoryTooltipHover::~ProductHistoryTooltipHover()
{
    if (m_tooltip)
        m_tooltip->deleteLater();
}

BuildProductHistoryTooltip *ProductHistoryTooltipHover::tooltip() const
{
    return m_tooltip.data();
}

bool ProductHistoryTooltipHover::eventFilter(QObject *watched, QEvent *event)
{
    // Compared only: while the view is being destroyed its viewport still sends a leave.
    if (watched != m_viewport)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        if (m_view)
            hover(m_view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()));
        break;
    // The pointer also leaves the viewport when it moves onto the tooltip, so closing is only
    // scheduled: the tooltip's pointerEntered stops the timer within the 250 ms.
    case QEvent::Leave:
        m_openTimer.stop();
        m_pending = QPersistentModelIndex();
        leaveSoon();
        break;
    case QEvent::ToolTip: {
        if (!m_view)
            break;
        const QModelIndex at = m_view->indexAt(static_cast<QHelpEvent *>(event)->pos());
        if (at.isValid() && m_lineAt(at))
            return true; // the history stands in for the plain tooltip
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void ProductHistoryTooltipHover::hover(const QModelIndex &index)
{
    const bool onCode = index.isValid() && m_lineAt(index).has_value();
    if (!onCode) {
        m_openTimer.stop();
        m_pending = QPersistentModelIndex();
        leaveSoon();
        return;
    }
    if (m_tooltip && m_shownAt == index) {
        m_closeTimer.stop();
        return;
    }
    // Moves inside the waiting cell do not restart the timer: entering at 0 ms and moving at 400
    // ms still opens at 750 ms.
    if (m_pending != index) {
        m_pending = index;
        m_openTimer.start();
    }
}

void ProductHistoryTooltipHover::leaveSoon()
{
    // A running timer is left alone, or each further move off the codes would put the closing off:
    // with moves at 0, 100 and 200 ms it still closes at 250 ms.
    if (m_tooltip && !m_closeTimer.isActive())
        m_closeTimer.start();
}

void ProductHistoryTooltipHover::close()
{
    if (m_tooltip) {
        VDLayoutItems::hideThenDeleteLater(m_tooltip);
    }
    m_tooltip = nullptr;
    m_shownAt = QPersistentModelIndex();
}

void ProductHistoryTooltipHover::openAt(const QModelIndex &index)
{
    m_openTimer.stop();
    m_pending = QPersistentModelIndex();
    close();
    m_closeTimer.stop();
    // Asked again because the cell may have changed during the wait. Without a line, the old
    // tooltip is already closed and nothing new opens.
    const std::optional<QuoteSingleProductModel> line = m_view && index.isValid() ? m_lineAt(index) : std::nullopt;
    if (!line)
        return;
    m_tooltip = new BuildProductHistoryTooltip(*line, m_view);
    m_shownAt = index;
    connect(m_tooltip, &BuildProductHistoryTooltip::pointerEntered, this, [this] { m_closeTimer.stop(); });
    connect(m_tooltip, &BuildProductHistoryTooltip::pointerLeft, this, [this] { leaveSoon(); });
    // visualRect is in viewport coordinates, so the corner is mapped to the screen before the cell
    // is passed on.
    const QRect cell = m_view->visualRect(index);
    m_tooltip->showNear(QRect(m_view->viewport()->mapToGlobal(cell.topLeft()), cell.size()));
}
