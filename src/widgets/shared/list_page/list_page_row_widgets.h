#pragma once

#include <QList>

#include <functional>

class ListPageRows;
class QListView;
class QWidget;

// A widget over each record row in view of a list page, for rows that need real widgets (a
// hover button, menus, selection) rather than painting: only the rows in view have one, and the
// widgets are handed to other rows as the list scrolls, so ten thousand loaded records cost what
// the visible ones cost. A widget stays on its row while the row stays in view.
class ListPageRowWidgets final {
public:
    // Makes a widget on the list's viewport.
    using Make = std::function<QWidget *(QWidget *viewport)>;
    // Shows that row in the widget; called at every layout, so it should do nothing when the
    // widget shows the row's record already.
    using Bind = std::function<void(QWidget *widget, int row)>;

    ListPageRowWidgets(QListView *list, const ListPageRows *rows, Make make, Bind bind);
    ~ListPageRowWidgets();
    ListPageRowWidgets(const ListPageRowWidgets &) = delete;
    ListPageRowWidgets &operator=(const ListPageRowWidgets &) = delete;

    // Puts the widgets over the record rows now in view and hides the others.
    void relayout();
    // The widgets shown, in row order.
    [[nodiscard]] QList<QWidget *> shown() const;
    // The widget over that row; none when the row is out of view.
    [[nodiscard]] QWidget *widgetOf(int row) const;

private:
    struct Slot {
        QWidget *widget = nullptr;
        int row = -1;
    };

    // The first row not wholly above the viewport's top edge; the row count when there is none.
    [[nodiscard]] int firstRowInView() const;

    QListView *m_list;
    const ListPageRows *m_rows;
    Make m_make;
    Bind m_bind;
    QList<Slot> m_pool;
};
