#include "customer_panel_tile_column.h"

#include "widgets/shared/order/customer_panel_list_parts.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// How far ahead of the visible part the column is kept made, in heights of the visible part.
constexpr int kScreensAhead = 2;
// Tiles made at the least on the first fill, before the scroll area has a size of its own.
constexpr int kFirstTiles = 6;

} // namespace

CustomerPanelTileColumn::CustomerPanelTileColumn(QScrollArea *scroll, int count, TileFactory tile)
    : QWidget(scroll), m_scroll(scroll), m_tile(std::move(tile)), m_count(std::max(0, count))
{
    m_list = new QVBoxLayout(this);
    m_list->setContentsMargins(0, 0, 6, 0);
    m_list->setSpacing(0);
    m_list->addStretch(1);
    while (m_made < std::min(m_count, kFirstTiles))
        makeNext();
    fillAhead();
    m_scroll->setWidget(this);
    m_scroll->viewport()->installEventFilter(this);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { fillAhead(); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { fillAhead(); });
}

void CustomerPanelTileColumn::makeNext()
{
    if (m_made > 0)
        m_list->insertWidget(m_list->count() - 1, CustomerPanelListParts::divider(this));
    m_list->insertWidget(m_list->count() - 1, m_tile(m_made, this));
    ++m_made;
}

void CustomerPanelTileColumn::fillTo(int offset)
{
    const int viewport = std::max(m_scroll->viewport()->height(), 1);
    const int wanted = offset + (kScreensAhead + 1) * viewport;
    while (m_made < m_count && m_list->sizeHint().height() < wanted)
        makeNext();
}

void CustomerPanelTileColumn::fillAhead()
{
    if (m_made < m_count)
        fillTo(m_scroll->verticalScrollBar()->value());
}

bool CustomerPanelTileColumn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        fillAhead();
    return QWidget::eventFilter(watched, event);
}
