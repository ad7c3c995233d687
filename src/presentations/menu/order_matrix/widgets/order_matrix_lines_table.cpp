/*
 * Keeps one table row per line key and swaps the numbers in its first column for selection boxes
 * while a removal selection exists. A subclass calls buildTable once and then setRowOrder whenever
 * the lines change, which drops vanished rows, places the rest and redraws the boxes. Clicks write
 * a new key list to the shared selection property instead of touching the boxes; the watch set up
 * in the constructor brings that change back to followSelection, which does the drawing. The
 * selection belongs to the state object, so the click handlers and followSelection first check
 * that this object still exists.
 */
#include "order_matrix_lines_table.h"

#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "core/reactive.h"
#include "functions/format_text.h"
#include "functions/order_matrix/order_matrix_po_save_rules.h"
#include "functions/order_matrix/order_matrix_po_totals.h"
#include "functions/text_conversions.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_style.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_look.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"
#include "widgets/base/table/vd_table_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The fixed size keeps the box from changing width when its text switches between a tick and
// nothing.
QToolButton *linesTableSelectBox(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    const int side = OrderMatrixEditorStyle::defaults().selectBox;
    button->setFixedSize(side, side);
    button->setAutoRaise(true);
    return button;
}

void linesTableShowSelectBox(QToolButton *button, bool selected, const QString &tooltip)
{
    const QColor accent = styles().colors().accentColor;
    const QColor muted = styles().colors().mutedTextColor;
    button->setText(selected ? QStringLiteral("✓") : QString());
    button->setToolTip(PlainLabel::toolTip(tooltip));
    // The placeholders are filled by number in one arg call, so %4, the radius, can stand before
    // %2 and %3 in the sheet.
    button->setStyleSheet(
        QStringLiteral("QToolButton { border: 1px solid %1; border-radius: %4px; background: %2; color: %3; }")
            .arg(OrderMatrixPOEditorLook::colorCss(selected ? accent : muted),
                 selected ? OrderMatrixPOEditorLook::colorCss(accent) : QStringLiteral("transparent"),
                 OrderMatrixPOEditorLook::colorCss(styles().colors().backgroundColor),
                 QString::number(OrderMatrixEditorStyle::defaults().selectBoxRadius)));
}
} // namespace

OrderMatrixLinesTable::OrderMatrixLinesTable(QObject *state, Selection *selection, QWidget *parent)
    : QWidget(parent), m_state(state), m_selection(selection)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_headerNumberCell = new QWidget(this);
    auto *numberRow = new QHBoxLayout(m_headerNumberCell);
    numberRow->setContentsMargins(0, AppSpacing::itemGap, 0, AppSpacing::itemGap);
    m_headerNumber = caption(QStringLiteral("#"), m_headerNumberCell);
    m_selectAll = linesTableSelectBox(m_headerNumberCell);
    numberRow->addWidget(m_headerNumber);
    numberRow->addWidget(m_selectAll, 0, Qt::AlignCenter);
    // The click does not redraw anything itself. Writing the property triggers the watch below, so
    // this box and the row boxes are updated from the same value.
    connect(m_selectAll, &QToolButton::clicked, this, [this] {
        if (!stateAlive() || !m_selection->value())
            return;
        // Comparing sizes is enough as long as the chosen keys are distinct keys from m_order.
        // With three rows and two chosen, a click selects all three; with three chosen it writes
        // an empty list, which keeps the removal mode on, whereas nullopt would end it.
        const bool all = m_selection->value()->size() == m_order.size();
        *m_selection = all ? QList<quint64>{} : m_order;
    });
    // The header label and the select-all box must exist before this point, because
    // followSelection uses both without a null check.
    Reactive::watch<std::optional<QList<quint64>>>(
        this, [selection] { return selection->value(); },
        [this](const std::optional<QList<quint64>> &) { followSelection(); });
}

// Must run before setRowOrder can show anything, since placeRows returns early while m_table is
// null. The captions and flexes run in parallel, one flex for each caption.
void OrderMatrixLinesTable::buildTable(const QList<QWidget *> &captions, const QList<int> &flexes, double headerTint)
{
    m_headerTint = headerTint;
    m_headerCells = QList<QWidget *>{m_headerNumberCell} + captions;
    VDTableOptions options;
    options.columnWidths.insert(0, VDTableColumnWidth::fixed(80));
    // Column 0 is the number column, so flexes of {3, 1} go to columns 1 and 2.
    for (int c = 0; c < flexes.size(); ++c)
        options.columnWidths.insert(c + 1, VDTableColumnWidth::flex(flexes[c]));
    options.border = VDTableBorder::all({AppColors::withOpacity(styles().colors().textColor, 0.55), 0.275});
    m_table = new VDTableWidget({}, options, this);
    layout()->addWidget(m_table);
}

QLabel *OrderMatrixLinesTable::caption(const QString &text, QWidget *parent, Qt::Alignment align)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(OrderMatrixPOEditorLook::headerFont());
    label->setAlignment(align | Qt::AlignVCenter);
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg(OrderMatrixPOEditorLook::colorCss(OrderMatrixPOEditorLook::headerColor())));
    // A caption at the cell's start keeps its room from the cell's line there, on whichever side
    // the reading direction puts the start (margins would stay on the left, and a style sheet
    // replaces them).
    if (align != Qt::AlignCenter)
        label->setIndent(AppSpacing::controlPadding);
    return label;
}

QLabel *OrderMatrixLinesTable::valueLabel(QWidget *parent)
{
    auto *label = PlainLabel::make(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(OrderMatrixPOEditorLook::valueFont());
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg(OrderMatrixPOEditorLook::colorCss(OrderMatrixPOEditorLook::valueColor())));
    return label;
}

QString OrderMatrixLinesTable::lineTotal(double quantity, double price, OrderMatrixPOCurrencyEnum currency, bool *zero)
{
    const QString two = OrderMatrixPOTotals::fixed(quantity * price, 2);
    const double value = two.toDouble();
    const int decimals = value == 0 ? 2 : TextConversions::getDecimalRange(two);
    if (zero)
        *zero = value == 0;
    return OrderMatrixPOSaveRules::currencySign(currency) + formatText(two, FormatTextOptions{decimals});
}

// The style sheet is rebuilt whole on each call, so a muted colour or a padding from an earlier
// call does not linger.
void OrderMatrixLinesTable::showTotal(QLabel *total, const QString &text, bool muted, int endPadding)
{
    total->setText(text);
    QString css = QStringLiteral("color: %1;")
                      .arg(OrderMatrixPOEditorLook::colorCss(muted ? styles().colors().mutedTextColor
                                                                   : OrderMatrixPOEditorLook::valueColor()));
    if (endPadding > 0)
        css += QStringLiteral(" padding-right: %1px;").arg(endPadding);
    total->setStyleSheet(css);
}

void OrderMatrixLinesTable::scrollIntoView(QWidget *cell)
{
    // The zero timer lets pending layout work run first, so the cell has its final position. Using
    // the cell as context cancels the call if the cell is deleted in the meantime.
    QTimer::singleShot(0, cell, [cell] {
        for (QWidget *w = cell->parentWidget(); w; w = w->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                // Keeps a vertical margin of 50 around the cell and none sideways. The break below
                // stops at the nearest scroll area, leaving outer ones where they are.
                area->ensureWidgetVisible(cell, 0, 50);
                break;
            }
        }
    });
}

QWidget *OrderMatrixLinesTable::numberCell(quint64 key)
{
    if (const auto it = m_numbers.constFind(key); it != m_numbers.constEnd())
        return it->cell;
    NumberCell number;
    number.cell = new QWidget(this);
    auto *row = new QHBoxLayout(number.cell);
    row->setContentsMargins(0, AppSpacing::itemGap, 0, AppSpacing::itemGap);
    number.number = valueLabel(number.cell);
    number.select = linesTableSelectBox(number.cell);
    // The handler holds the line's key and not its row number, so it stays right when rows are
    // moved or renumbered.
    connect(number.select, &QToolButton::clicked, this, [this, key] { toggleKey(key); });
    row->addWidget(number.number);
    row->addWidget(number.select, 0, Qt::AlignCenter);
    m_numbers.insert(key, number);
    return number.cell;
}

// The steps depend on their order: vanished keys are erased first, m_order is replaced next, then
// the rows are placed from it. followSelection comes last because it compares the selection's size
// with the new m_order.
void OrderMatrixLinesTable::setRowOrder(const QList<quint64> &order)
{
    // Rows of lines that went away go with their cells.
    for (auto it = m_numbers.begin(); it != m_numbers.end();) {
        if (order.contains(it.key())) {
            ++it;
            continue;
        }
        // Deletion is deferred because the table may still hold this cell until placeRows hands it
        // the new rows.
        it->cell->deleteLater();
        dropRow(it.key());
        // erase returns the next entry, so the loop must not advance the iterator itself on this
        // path.
        it = m_numbers.erase(it);
    }
    m_order = order;
    placeRows();
    followSelection();
}

void OrderMatrixLinesTable::placeRows()
{
    if (!m_table)
        return;
    QList<VDTableRowEntity> rows;
    VDTableRowEntity header;
    header.key = QStringLiteral("header");
    header.isHeader = true;
    header.decoration = AppColors::withOpacity(styles().colors().textColor, m_headerTint);
    header.cells = m_headerCells;
    rows.append(header);
    for (int i = 0; i < m_order.size(); ++i) {
        const quint64 key = m_order[i];
        m_numbers[key].number->setText(CaptionWordOrder::rowNumber(i + 1));
        VDTableRowEntity entity;
        // Line keys become decimal digits, which cannot collide with the header row's key.
        entity.key = QString::number(key);
        entity.cells = QList<QWidget *>{numberCell(key)} + rowCells(key);
        rows.append(entity);
    }
    m_table->setRows(rows);
}

// No selection shows the numbers and hides the boxes; a list, even an empty one, does the reverse.
// Select-all counts as chosen when the sizes match, which with no rows is also true of an empty
// list.
void OrderMatrixLinesTable::followSelection()
{
    if (!stateAlive())
        return;
    const std::optional<QList<quint64>> selection = m_selection->value();
    m_headerNumber->setVisible(!selection);
    m_selectAll->setVisible(selection.has_value());
    if (selection) {
        const bool all = selection->size() == m_order.size();
        linesTableShowSelectBox(m_selectAll, all, all ? Tr::constantUnselectAll() : Tr::constantSelectAll());
    }
    for (auto it = m_numbers.begin(); it != m_numbers.end(); ++it) {
        it->number->setVisible(!selection);
        it->select->setVisible(selection.has_value());
        if (selection) {
            const bool chosen = selection->contains(it.key());
            linesTableShowSelectBox(it->select, chosen, chosen ? Tr::constantUnselect() : Tr::constantSelect());
        }
    }
}

// Edits a copy and publishes it whole, so the watch sees one change. New keys go to the end, which
// keeps the order of choosing: with 4 and 9 chosen, toggling 4 twice gives 9, 4.
void OrderMatrixLinesTable::toggleKey(quint64 key)
{
    if (!stateAlive() || !m_selection->value())
        return;
    QList<quint64> keys = *m_selection->value();
    if (keys.contains(key))
        keys.removeAll(key);
    else
        keys.append(key);
    *m_selection = keys;
}

// A key without a number cell gives an empty string, and selectButton likewise gives null, so
// callers must allow for both.
QString OrderMatrixLinesTable::numberText(quint64 key) const
{
    const auto it = m_numbers.constFind(key);
    return it == m_numbers.constEnd() ? QString() : it->number->text();
}

QToolButton *OrderMatrixLinesTable::selectButton(quint64 key) const
{
    const auto it = m_numbers.constFind(key);
    return it == m_numbers.constEnd() ? nullptr : it->select;
}
