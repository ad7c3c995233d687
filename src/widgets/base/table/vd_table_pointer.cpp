/*
 * Follows the pointer over a table and moves the hover marks in the paint state. A move finds the
 * cell, tests whether its row or column is newly entered, and then compares the scroll offset with
 * the one noted before, to tell pointer movement from scrolling. The returned record tells the
 * caller what changed.
 */
#include "vd_table_pointer.h"

#include "vd_table_paint_state.h"

#include <QScrollBar>
#include <QTableView>

#include <cstdlib>

namespace {
bool held(std::optional<int> &noted, int offset, int step)
{
    // Without a noted offset the answer is no, so the first row or column looked at gets no mark.
    // With a step of 40, going from 100 to 140 counts as held and to 141 does not; either way the
    // next comparison starts from the new offset.
    const bool within = noted && std::abs(offset - *noted) <= step;
    noted = offset;
    return within;
}
} // namespace

bool VDTablePointer::entersRow(int row)
{
    if (row == m_row)
        return false;
    m_row = row;
    return true;
}

bool VDTablePointer::entersColumn(int column)
{
    if (column == m_column)
        return false;
    m_column = column;
    return true;
}

bool VDTablePointer::heldVertically(const QTableView *view, int step)
{
    // The step has to be in the bar's own unit, which is pixels when the view scrolls per pixel.
    return held(m_vertical, view->verticalScrollBar()->value(), step);
}

bool VDTablePointer::heldHorizontally(const QTableView *view, int step)
{
    return held(m_horizontal, view->horizontalScrollBar()->value(), step);
}

VDTablePointer::Move VDTablePointer::moveTo(const QTableView *view, const QPoint &pos, VDTablePaintState &state,
                                            int rowHeight, const std::function<std::optional<int>(int row)> &hoverValue,
                                            const std::function<bool(int column)> &marksColumn)
{
    Move move;
    move.index = view->indexAt(pos);
    // Off the cells nothing is forgotten: coming back to the same row enters nothing unless
    // leaveRows() was called in between.
    if (!move.index.isValid())
        return move;
    move.hoverBefore = state.hoveringIndex;
    const int row = move.index.row();
    if (entersRow(row)) {
        move.enteredRow = true;
        state.hoveringIndex = hoverValue(row);
        // Starts from the present mark, so a row that scrolled under the pointer leaves it where
        // it was. A row without a hover value clears it and does not note the offset.
        std::optional<int> mark = state.yHover;
        if (!state.hoveringIndex)
            mark.reset();
        // A row that came under a resting pointer by scrolling is not marked.
        else if (heldVertically(view, rowHeight))
            mark = row;
        move.marksMoved = mark != state.yHover;
        state.yHover = mark;
    }
    const int column = move.index.column();
    if (entersColumn(column)) {
        move.enteredColumn = true;
        // The width of the entered column is the tolerance. After a longer scroll the old column
        // mark stays, though the column still counts as entered.
        if (heldHorizontally(view, view->columnWidth(column))) {
            const std::optional<int> mark = marksColumn(column) ? std::optional<int>(column) : std::nullopt;
            move.marksMoved = move.marksMoved || mark != state.xHover;
            state.xHover = mark;
        }
    }
    return move;
}
