#pragma once

#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

// The column of a customer panel's list, inside its scroll area: the tiles are made as they come
// into view, the first screenfuls at once and more whenever the list is scrolled near its end, so
// that a customer with thousands of orders opens its list at once and holds only the tiles that
// have been reached. A divider stands between each two tiles.
class CustomerPanelTileColumn : public QWidget {
public:
    using TileFactory = std::function<QWidget *(int index, QWidget *parent)>;

    // Becomes `scroll`'s widget and makes the first tiles of `count`.
    CustomerPanelTileColumn(QScrollArea *scroll, int count, TileFactory tile);

    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] int madeCount() const { return m_made; }
    // Makes tiles until the column reaches `offset` plus the screenfuls ahead of it, for putting a
    // remembered scroll position back.
    void fillTo(int offset);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillAhead();
    void makeNext();

    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_list = nullptr;
    TileFactory m_tile;
    int m_count = 0;
    int m_made = 0;
};
