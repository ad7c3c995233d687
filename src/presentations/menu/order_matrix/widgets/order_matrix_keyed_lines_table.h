#pragma once

#include "core/reactive.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_lines_table.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_form_state.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_shipment_glow.h"

#include <QLabel>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// A lines table whose rows are kept by line key, so a line's cells keep their text and focus
// when other lines come or go. `State` holds the lines (`products`), the flagged cell
// (`signalReqProductDetails`), the currency and the removal selection; `Row` holds the line
// (`line`), the glows (`glows`, by the flag's column: the cells a flag can point at) and the line
// total's label (`total`); `Table`, the editor's table itself, writes a line's total
// (`lineTotalText`). The base makes a row's "#" cell, then the editor's table the line's own
// cells (makeRow), then the base the total's label; the table lists the row's cells (rowCells)
// and shows what else follows the line or the currency (showRow).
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
    // totalEndPadding: the room after the line total's text.
    OrderMatrixKeyedLinesTable(State *state, int totalEndPadding, QWidget *parent)
        : OrderMatrixLinesTable(state, &state->selectedRemoveProducts, parent), m_state(state),
          m_totalEndPadding(totalEndPadding)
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

    // The line's own cells (none of the "#" cell, the total and the line); they call `edited`
    // when they changed the line.
    [[nodiscard]] virtual Row makeRow(const std::shared_ptr<Line> &line, std::function<void()> edited) = 0;
    // A cell changed its line: the row is redrawn.
    virtual void cellEdited(quint64 key) { refreshRow(key); }
    // What else of a row follows its line or the currency.
    virtual void showRow(const Row &row, OrderMatrixPOCurrencyEnum currency)
    {
        Q_UNUSED(row)
        Q_UNUSED(currency)
    }

    // Redraws a line's total (muted where the table says so) and what showRow shows; nothing once
    // the state or the row is gone.
    void refreshRow(quint64 key)
    {
        const Row *row = m_state ? findRow(key) : nullptr;
        if (!row)
            return;
        const OrderMatrixPOCurrencyEnum currency = m_state->selectedCurrency.value();
        bool muted = false;
        const QString total = Table::lineTotalText(*row->line, currency, &muted);
        showTotal(row->total, total, muted, m_totalEndPadding);
        showRow(*row, currency);
    }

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
            if (!m_rows.contains(line->key))
                addRow(line);
        }
        setRowOrder(order);
        followFlag();
    }

    void addRow(const std::shared_ptr<Line> &line)
    {
        const quint64 key = line->key;
        QPointer<OrderMatrixKeyedLinesTable> self(this);
        auto edited = [self, key] {
            if (self)
                self->cellEdited(key);
        };
        (void)numberCell(key);
        Row row = makeRow(line, edited);
        row.line = line;
        row.total = valueLabel(this);
        m_rows.insert(key, std::move(row));
        refreshRow(key);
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

    int m_totalEndPadding;
};
