/*
 * Watches a tile and its window through one event filter. A show without a kept ratio leads to a
 * measurement, a resize of the tile applies the ratio, and a resize of the window drops it and
 * measures again. The store belongs to the caller and has to outlive this object.
 */
#include "customer_tile_aspect_ratio.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cmath>

CustomerTileAspectRatio::CustomerTileAspectRatio(QWidget *tile, Store *store, QString key)
    : QObject(tile), m_tile(tile), m_store(store), m_key(std::move(key))
{
    tile->installEventFilter(this);
    // A tile already on screen may get no further Show event, so the same work is done here.
    if (tile->isVisible()) {
        watchWindow();
        if (!ratio())
            measureAfterFrame();
    }
}

std::optional<double> CustomerTileAspectRatio::ratio() const
{
    if (!m_store)
        return std::nullopt;
    const std::optional<double> kept = m_store->value(m_key);
    return kept && std::isfinite(*kept) && *kept > 0 ? kept : std::nullopt;
}

int CustomerTileAspectRatio::heightForWidth(int width) const
{
    const std::optional<double> kept = ratio();
    // With a kept ratio of 2.5 a width of 500 gives a height of 200.
    return kept ? int(std::lround(width / *kept)) : -1;
}

void CustomerTileAspectRatio::watchWindow()
{
    QWidget *window = m_tile ? m_tile->window() : nullptr;
    if (window == m_window || window == m_tile)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

void CustomerTileAspectRatio::apply()
{
    if (!m_tile)
        return;
    const int height = heightForWidth(m_tile->width());
    if (height > 0) {
        // Setting the height can resize the tile and bring eventFilter() back here; the comparison
        // ends that round.
        if (m_tile->minimumHeight() != height || m_tile->maximumHeight() != height)
            m_tile->setFixedHeight(height);
    } else if (m_tile->minimumHeight() != 0 || m_tile->maximumHeight() != QWIDGETSIZE_MAX) {
        m_tile->setMinimumHeight(0);
        m_tile->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

bool CustomerTileAspectRatio::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tile && event->type() == QEvent::Show) {
        watchWindow();
        if (!ratio())
            measureAfterFrame();
    } else if (watched == m_tile && event->type() == QEvent::Resize) {
        apply();
    } else if (watched == m_window && event->type() == QEvent::Resize && m_tile && m_tile->isVisible()) {
        // The tile lays itself out at its natural size for the new width, then is measured again.
        if (m_store)
            m_store->remove(m_key);
        // With the entry gone this lifts the fixed height, without which the old height would be
        // measured again.
        apply();
        measureAfterFrame();
    }
    return QObject::eventFilter(watched, event);
}

void CustomerTileAspectRatio::measureAfterFrame()
{
    // Requests made before the timer fires share one measurement.
    if (m_pending)
        return;
    m_pending = true;
    // The filter sees the window's resize before the window does, so the delay gives the layout a
    // chance to follow.
    QTimer::singleShot(0, this, [this] {
        m_pending = false;
        measure();
    });
}

void CustomerTileAspectRatio::measure()
{
    if (!m_tile || !m_tile->isVisible() || !m_store)
        return;
    const QSize size = m_tile->size();
    if (size.width() <= 0 || size.height() <= 0)
        return;
    m_store->insert(m_key, double(size.width()) / size.height());
    apply();
}
