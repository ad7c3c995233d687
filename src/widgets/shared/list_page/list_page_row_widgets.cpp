/*
 * Keeps real widgets over the record rows in view, taken from a pool that grows to the largest
 * number needed at once and is then reused. relayout() does the work: it finds the rows in view,
 * matches them to slots, then binds, places and shows the widgets. A slot with row -1 is free and
 * its widget hidden. Nothing here listens to the list or model, so the owner must call relayout()
 * after either changes.
 */
#include "list_page_row_widgets.h"

#include "list_page_rows_model.h"

#include <QHash>
#include <QListView>

ListPageRowWidgets::ListPageRowWidgets(QListView *list, const ListPageRows *rows, Make make, Bind bind)
    : m_list(list), m_rows(rows), m_make(std::move(make)), m_bind(std::move(bind))
{
}

ListPageRowWidgets::~ListPageRowWidgets()
{
    for (const Slot &slot : m_pool)
        delete slot.widget;
}

void ListPageRowWidgets::relayout()
{
    QWidget *viewport = m_list->viewport();
    const int count = m_rows->rowCount();
    QList<int> inView;
    for (int row = firstRowInView(); row < count; ++row) {
        const QRect rect = m_list->visualRect(m_rows->index(row, 0));
        if (rect.top() >= viewport->height())
            break;
        // QRect's bottom is its last pixel line: a row 48 high at -48 ends at -1 and is out, while
        // one at -47 still shows a line.
        if (rect.bottom() < 0)
            continue;
        if (m_rows->kindOf(row) == ListPageRows::Kind::record)
            inView.append(row);
    }

    // A widget keeps its row while the row stays in view.
    QHash<int, int> kept;
    // Slots whose row left the view, reused before a new widget is made.
    QList<int> free;
    for (int i = 0; i < m_pool.size(); ++i) {
        const int row = m_pool.at(i).row;
        if (row >= 0 && inView.contains(row) && !kept.contains(row))
            kept.insert(row, i);
        else
            free.append(i);
    }
    for (const int row : inView) {
        int slot = kept.value(row, -1);
        if (slot < 0) {
            if (free.isEmpty()) {
                m_pool.append({m_make(viewport), -1});
                slot = int(m_pool.size()) - 1;
            } else {
                slot = free.takeFirst();
            }
        }
        // Taken after the append above, which may move the pool's elements.
        Slot &s = m_pool[slot];
        s.row = row;
        // Runs for kept rows too, so changed data reaches a widget that stays in place.
        m_bind(s.widget, row);
        s.widget->setGeometry(m_list->visualRect(m_rows->index(row, 0)));
        s.widget->show();
    }
    for (const int slot : free) {
        m_pool[slot].row = -1;
        m_pool[slot].widget->hide();
    }
}

int ListPageRowWidgets::firstRowInView() const
{
    const int count = m_rows->rowCount();
    if (count == 0)
        return 0;
    if (const QModelIndex top = m_list->indexAt(QPoint(1, 0)); top.isValid())
        return top.row();
    // Nothing under the top edge (the rows end above it, or a gap): the rows lie top to bottom,
    // so the first one ending below the edge is found by halving instead of from the first row.
    int low = 0;
    // With row bottoms at -50, -2 and 46, the middle row ends above the edge, so the search moves
    // on and returns 2. If all end above, it returns the row count and relayout() finds no rows.
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (m_list->visualRect(m_rows->index(middle, 0)).bottom() < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

QList<QWidget *> ListPageRowWidgets::shown() const
{
    QList<Slot> shown;
    for (const Slot &slot : m_pool)
        if (slot.row >= 0)
            shown.append(slot);
    // The pool's order is that of creation and reuse, so sorting by row gives top to bottom.
    std::sort(shown.begin(), shown.end(), [](const Slot &a, const Slot &b) { return a.row < b.row; });
    QList<QWidget *> out;
    for (const Slot &slot : shown)
        out.append(slot.widget);
    return out;
}

QWidget *ListPageRowWidgets::widgetOf(int row) const
{
    for (const Slot &slot : m_pool)
        if (slot.row == row && row >= 0)
            return slot.widget;
    return nullptr;
}
