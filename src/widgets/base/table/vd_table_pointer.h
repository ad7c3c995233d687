#pragma once

#include <QModelIndex>

#include <functional>
#include <optional>

class QPoint;
class QTableView;
struct VDTablePaintState;

// Where the pointer stands over a table, for hover marks that follow it: the row and column it
// entered last, and the scroll offsets it was last seen at, so that a row or column that came
// under a resting pointer because the table scrolled is told from one the pointer moved to.
class VDTablePointer final {
public:
    // What a move of the pointer changed.
    struct Move {
        // The cell under the pointer; invalid off the rows.
        QModelIndex index;
        bool enteredRow = false;
        bool enteredColumn = false;
        // The row or the column mark moved.
        bool marksMoved = false;
        // The hovered row's value before the move.
        std::optional<int> hoverBefore;
    };
    // The pointer moved to `pos` of `view`'s viewport, and `state` follows it. A row it enters
    // takes the hover value `hoverValue` gives (none for a label row, which takes no mark) and
    // the row mark when the table held still for a row of `rowHeight`; when the table held still
    // for its width, a column it enters takes the column mark, or drops it where `marksColumn`
    // refuses.
    [[nodiscard]] Move moveTo(const QTableView *view, const QPoint &pos, VDTablePaintState &state, int rowHeight,
                              const std::function<std::optional<int>(int row)> &hoverValue,
                              const std::function<bool(int column)> &marksColumn);
    // The pointer left the rows: any row it enters next is a new one.
    void leaveRows() { m_row = -1; }

private:
    // Whether `row` is another row than the one entered last; it becomes the entered row.
    [[nodiscard]] bool entersRow(int row);
    // Whether `column` is another column than the one entered last; it becomes the entered one.
    [[nodiscard]] bool entersColumn(int column);
    // Whether the view's vertical offset moved by at most `step` since it was last noted (never
    // at the first look); the offset is noted.
    [[nodiscard]] bool heldVertically(const QTableView *view, int step);
    // The same for the horizontal offset.
    [[nodiscard]] bool heldHorizontally(const QTableView *view, int step);

    int m_row = -1;
    int m_column = -1;
    std::optional<int> m_vertical;
    std::optional<int> m_horizontal;
};
