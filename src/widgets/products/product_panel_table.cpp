/*
 * Turns parallel lists of heading and value widgets into a two-row table and puts that table in a
 * strip of fixed height that scrolls sideways. replaceStrip runs the whole path for a panel: it
 * drops the old strip, calls build and scrollingStrip, and adds the result to the panel's layout.
 * The cell helpers make what callers put into the lists.
 */
#include "product_panel_table.h"

#include "widgets/base/plain_label.h"
#include "widgets/base/table/vd_table_cell_widget.h"
#include "widgets/base/table/vd_table_row_entity.h"
#include "widgets/base/table/vd_table_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace ProductPanelTable {

// The two lists need the same length, because the test for an empty table and the total width look
// at headings alone.
QWidget *build(const QList<QWidget *> &headings, const QList<QWidget *> &values, int columnWidth, QWidget *parent)
{
    VDTableRowEntity head;
    head.key = QStringLiteral("heading");
    head.isHeader = true;
    head.decoration = VDTableWidget::defaultHeaderTableRowDecoration();
    VDTableRowEntity body;
    body.key = QStringLiteral("values");
    for (QWidget *cell : headings)
        head.cells.append(new VDTableCellWidget(true, cell));
    for (QWidget *cell : values)
        body.cells.append(new VDTableCellWidget(false, cell));
    VDTableWidget::Options options;
    options.border = VDTableWidget::kTableBorder();
    options.border->radius = 14;
    options.borderRadius = 14;
    options.defaultColumnWidth = VDTableColumnWidth::fixed(columnWidth);
    options.centerCells = true;
    auto *table = new VDTableWidget(
        headings.isEmpty() ? QList<VDTableRowEntity>{} : QList<VDTableRowEntity>{head, body}, options, parent);
    // Three columns of 100 give a table 302 wide.
    table->setFixedWidth(qMax(1, int(headings.size()) * columnWidth + 2));
    return table;
}

QWidget *scrollingStrip(QWidget *table, QWidget *parent)
{
    auto *strip = new QScrollArea(parent);
    strip->setObjectName(QStringLiteral("productPanelStrip"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(false);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    strip->horizontalScrollBar()->setFixedHeight(scrollbarThickness);
    strip->setFixedHeight(stripHeight);
    // AlignLeading follows the layout direction, so a table narrower than the strip sits at its
    // start side.
    strip->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    strip->viewport()->setAutoFillBackground(false);
    // The scroll area does not resize its widget here, so the table must have its full size before
    // it is handed over.
    table->adjustSize();
    strip->setWidget(table);
    return strip;
}

void replaceStrip(QWidget *panel, QWidget *&content, const QList<QWidget *> &headings, const QList<QWidget *> &values,
                  int columnWidth)
{
    // deleteLater lets the old strip finish an event it may be handling.
    if (content)
        content->deleteLater();
    content = nullptr;
    if (headings.isEmpty()) {
        panel->setFixedHeight(0); // nothing the user may see
        return;
    }
    // Lifts the fixed height of 0 left by an earlier build without columns; otherwise the panel
    // would stay invisible.
    panel->setMinimumHeight(0);
    panel->setMaximumHeight(QWIDGETSIZE_MAX);
    content = scrollingStrip(build(headings, values, columnWidth, nullptr), panel);
    // The panel must already have a layout, as ProductPanelWidget's constructor gives it.
    panel->layout()->addWidget(content);
}

QWidget *centredRow(const QList<QWidget *> &parts, int spacing)
{
    auto *cell = new QWidget;
    auto *row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addStretch(1);
    for (QWidget *part : parts)
        row->addWidget(part);
    row->addStretch(1);
    return cell;
}

QWidget *textCell(const QString &text, bool heading, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty("panelHeading", heading); // the cell gives it the heading or value style
    return label;
}

QString countryDisplayName(const QString &country, const QStringList &upperCaseCountries)
{
    // The listed names must be in small letters to match: with "uae" listed, "Uae" becomes "UAE".
    if (upperCaseCountries.contains(country.toLower()))
        return country.toUpper();
    if (country.isEmpty())
        return country;
    // Only the first letter of the whole name is raised, so "NEW ZEALAND" becomes "New zealand".
    return country.left(1).toUpper() + country.mid(1).toLower();
}

} // namespace ProductPanelTable
