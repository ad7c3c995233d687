#pragma once

#include <optional>

class QTableView;

// Where the pointer stands over a table, for hover marks that follow it: the row and column it
// entered last, and the scroll offsets it was last seen at, so that a row or column that came
// under a resting pointer because the table scrolled is told from one the pointer moved to.
class VDTablePointer final {
public:
    // Whether `row` is another row than the one entered last; it becomes the entered row.
    [[nodiscard]] bool entersRow(int row);
    // Whether `column` is another column than the one entered last; it becomes the entered one.
    [[nodiscard]] bool entersColumn(int column);
    // Whether the view's vertical offset moved by at most `step` since it was last noted (never
    // at the first look); the offset is noted.
    [[nodiscard]] bool heldVertically(const QTableView *view, int step);
    // The same for the horizontal offset.
    [[nodiscard]] bool heldHorizontally(const QTableView *view, int step);
    // The pointer left the rows: any row it enters next is a new one.
    void leaveRows() { m_row = -1; }

private:
    int m_row = -1;
    int m_column = -1;
    std::optional<int> m_vertical;
    std::optional<int> m_horizontal;
};
