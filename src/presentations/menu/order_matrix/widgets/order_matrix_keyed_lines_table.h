#pragma once

#include "core/reactive.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_lines_table.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_form_state.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_glow.h"

#include <QLabel>

#include <memory>
#include <type_traits>
#include <utility>

// A lines table whose rows are kept by line key, so a line's cells keep their text and focus
// when other lines come or go. `State` holds the lines (`products`), the flagged cell
// (`signalReqProductDetails`), the currency and the removal selection; `Row` holds the glows
// (`glows`, by the flag's column: the cells a flag can point at) and the line total's label
// (`total`); `Table`, the editor's table itself, writes a line's total (`lineTotalText`). The editor's table makes a
// line's row (makeRow), lists its cells (rowCells) and redraws what follows the line or the currency (refreshRow).
template<class State, class Row, class Table>
class OrderMatrixKeyedLinesTable : public OrderMatrixLinesTable {
protected:
    using Lines = std::remove_cvref_t<decltype(std::declval<State &>().products.value())>;
    using Line = typename Lines::value_type::element_type;

public:
    [[nodiscard]] bool isGlowing(quint64 key, int cell) const
    {
        const Row *row = findRow(key);
        return row && cell >= 0 && cell < row->glows.size() && row->glows[cell]->params().animate;
    }
    // The line total as shown, and whether it is shown muted.
    [[nodiscard]] QString totalText(quint64 key) const { return labelText(key, &Row::total); }
    [[nodiscard]] bool totalMuted(quint64 key) const
    {
        const Row *row = findRow(key);
        bool muted = true;
        if (row && m_state)
            (void)Table::lineTotalText(*row->line, m_state->selectedCurrency.value(), &muted);
        return muted;
    }

protected:
    OrderMatrixKeyedLinesTable(State *state, QWidget *parent)
        : OrderMatrixLinesTable(state, &state->selectedRemoveProducts, parent), m_state(state)
    {
    }

    // Follows the state's lines, its flag and (from its next change) its currency; called once
    // the table is built.
    void followState()
    {
        State *state = m_state;
        Reactive::watch<Lines>(
            this, [state] { return state->products.value(); }, [this](const Lines &) { followLines(); });
        Reactive::watch<std::optional<OrderMatrixPOCellFlag>>(
            this, [state] { return state->signalReqProductDetails.value(); },
            [this](const std::optional<OrderMatrixPOCellFlag> &) { followFlag(); });
        Reactive::watch<int>(
            this, [state] { return static_cast<int>(state->selectedCurrency.value()); },
            [this](const int &) {
                for (quint64 key : rowKeys())
                    refreshRow(key);
            },
            false);
    }

    [[nodiscard]] virtual Row makeRow(const std::shared_ptr<Line> &line) = 0;
    virtual void refreshRow(quint64 key) = 0;

    // A cell's glow: transparent at rest, coloured only while the cell is flagged.
    [[nodiscard]] WidgetGlow *cellGlow(QWidget *cell) { return OrderMatrixPOShipmentGlow::make(cell, this); }

    [[nodiscard]] const Row *findRow(quint64 key) const
    {
        const auto it = m_rows.constFind(key);
        return it == m_rows.constEnd() ? nullptr : &it.value();
    }
    // One cell of a line's row; none when the line has no row.
    template<class Cell>
    [[nodiscard]] Cell *cellOf(quint64 key, Cell *Row::*cell) const
    {
        const Row *row = findRow(key);
        return row ? row->*cell : nullptr;
    }
    // The text of a label cell of a line's row; empty when the line has no row.
    [[nodiscard]] QString labelText(quint64 key, QLabel *Row::*cell) const
    {
        const QLabel *label = cellOf(key, cell);
        return label ? label->text() : QString();
    }

    void dropRow(quint64 key) override
    {
        if (!m_rows.contains(key))
            return;
        for (QWidget *cell : rowCells(key))
            cell->deleteLater();
        m_rows.remove(key);
    }

    QPointer<State> m_state;
    QHash<quint64, Row> m_rows;

private:
    void followLines()
    {
        if (!m_state)
            return;
        const Lines lines = m_state->products.value();
        QList<quint64> order;
        for (const auto &line : lines) {
            if (!line || order.contains(line->key))
                continue;
            order.append(line->key);
            if (!m_rows.contains(line->key)) {
                m_rows.insert(line->key, makeRow(line));
                refreshRow(line->key);
            }
        }
        setRowOrder(order);
        followFlag();
    }

    void followFlag()
    {
        if (!m_state)
            return;
        const std::optional<OrderMatrixPOCellFlag> flag = m_state->signalReqProductDetails.value();
        for (auto it = m_rows.begin(); it != m_rows.end(); ++it) {
            for (int cell = 0; cell < it->glows.size(); ++cell) {
                const bool on = flag && flag->key == it.key() && flag->column == cell;
                OrderMatrixPOShipmentGlow::set(it->glows[cell], on);
                if (on)
                    scrollIntoView(it->glows[cell]);
            }
        }
    }
};
