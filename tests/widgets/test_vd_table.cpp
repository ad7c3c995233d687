/*
 * Runs the table widget and its cells through Qt Test and checks geometry, inheritance of settings
 * and scrolling from the outside. The helpers build plain row data, the tests hand it with an
 * Options value to a table, and the results are read back through accessors such as cellRows() and
 * effectivePadding(). Data-driven tests come in pairs, where the slot ending in _data fills the
 * rows that the slot of the same name fetches by column name. Tests that read sizes resize the
 * table first and then show it, because a hidden widget gets its resize event only on show.
 */
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/table/vd_table_cell_widget.h"
#include "widgets/base/table/vd_table_widget.h"
#include "constants/app_styles.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

// QTest moves column values through QVariant, so both types must be registered before addColumn
// and QFETCH can use them.
Q_DECLARE_METATYPE(VDTableColumnWidth)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// Builds one row with a new cell per text. The cells are raw pointers that the row itself does not
// delete; a table built from the row takes them over.
VDTableRowEntity row(const QStringList &texts, bool header = false)
{
    VDTableRowEntity r;
    r.isHeader = header;
    if (header)
        r.decoration = VDTableWidget::defaultHeaderTableRowDecoration();
    for (const QString &t : texts)
        r.cells << new VDTableCellWidget(header, t);
    return r;
}

// Gives one header plus valueRows body rows of three columns, so quoteRows(3) has four rows. For i
// = 2 the cells read "3", "VX-2" and "6".
QList<VDTableRowEntity> quoteRows(int valueRows)
{
    QList<VDTableRowEntity> rows{row({QStringLiteral("#"), QStringLiteral("Model"), QStringLiteral("Qty")}, true)};
    for (int i = 0; i < valueRows; ++i)
        rows << row({QString::number(i + 1), QStringLiteral("VX-%1").arg(i), QString::number(i * 3)});
    return rows;
}

} // namespace

class TestVDTable final : public QObject {
    Q_OBJECT
private slots:
    // One row passes and three fail, each for a single reason: a content-sized default, one
    // content-sized column in the map, or a first row that is not a header.
    void pinnedFormNeedsAFirstHeaderAndNoContentColumn_data()
    {
        QTest::addColumn<bool>("firstIsHeader");
        QTest::addColumn<VDTableColumnWidth>("defaultWidth");
        QTest::addColumn<bool>("contentInMap");
        QTest::addColumn<bool>("pinned");
        QTest::newRow("header, flexible") << true << VDTableColumnWidth::flex() << false << true;
        QTest::newRow("header, content default") << true << VDTableColumnWidth::content() << false << false;
        QTest::newRow("header, content in the map") << true << VDTableColumnWidth::flex() << true << false;
        QTest::newRow("no header") << false << VDTableColumnWidth::flex() << false << false;
    }
    void pinnedFormNeedsAFirstHeaderAndNoContentColumn()
    {
        QFETCH(bool, firstIsHeader);
        QFETCH(VDTableColumnWidth, defaultWidth);
        QFETCH(bool, contentInMap);
        QFETCH(bool, pinned);
        QList<VDTableRowEntity> rows = quoteRows(3);
        // Only the flag changes here. The row keeps its header decoration and header cells, so the
        // flag alone must decide whether the header is pinned.
        rows.first().isHeader = firstIsHeader;
        VDTableWidget::Options o;
        o.defaultColumnWidth = defaultWidth;
        // Map keys are zero-based column indexes, so 2 means the "Qty" column. One such entry is
        // enough to rule out pinning even with a flexible default.
        if (contentInMap)
            o.columnWidths.insert(2, VDTableColumnWidth::content());
        VDTableWidget table(rows, o);
        QCOMPARE(table.hasPinnedHeader(), pinned);
        QCOMPARE(table.cellRows().size(), 4); // every row exactly once
    }

    void emptyAndHeaderOnlyTables()
    {
        VDTableWidget::Options o;
        o.color = styles().colors().accentColor;
        VDTableWidget empty({}, o);
        QVERIFY(!empty.hasPinnedHeader());
        QCOMPARE(empty.cellRows().size(), 0);
        // With zero value rows the list still holds the header, so a table without a body is
        // pinned and reports one row.
        VDTableWidget headerOnly(quoteRows(0));
        QVERIFY(headerOnly.hasPinnedHeader());
        QCOMPARE(headerOnly.cellRows().size(), 1);
        // A header flag on a later row changes nothing.
        QList<VDTableRowEntity> rows = quoteRows(2);
        rows.first().isHeader = false;
        // Index 2 is the second value row. With the first row's flag off, this later flag must not
        // bring the pinned form back.
        rows[2].isHeader = true;
        VDTableWidget later(rows);
        QVERIFY(!later.hasPinnedHeader());
    }

    // Fixed columns are served first and the rest is split by flex weight. From 460, column 0
    // takes 60 and leaves 400; column 1 has the default weight of 1 and column 2 has 3, which
    // gives 100 and 300.
    void columnWidthsShareTheWidth()
    {
        VDTableWidget::Options o;
        o.columnWidths.insert(0, VDTableColumnWidth::fixed(60));
        o.columnWidths.insert(2, VDTableColumnWidth::flex(3));
        VDTableWidget table(quoteRows(2), o);
        table.resize(460, table.heightForWidth(460));
        table.show();
        const QList<QList<QWidget *>> cells = table.cellRows();
        QCOMPARE(cells.at(1).at(0)->width(), 60);
        QCOMPARE(cells.at(1).at(1)->width(), 100);
        QCOMPARE(cells.at(1).at(2)->width(), 300);
        // Header and body columns line up.
        QCOMPARE(cells.at(0).at(2)->x(), cells.at(1).at(2)->x());
    }

    // An unset centerCells leaves the choice to the cell's own flag, while a set value wins in
    // both directions. The last two rows therefore give the cell the opposite flag to the table's,
    // so a table that was ignored would fail.
    void cellsReadTheirTable_data()
    {
        QTest::addColumn<bool>("inTable");
        QTest::addColumn<std::optional<bool>>("centerCells");
        QTest::addColumn<bool>("cellCenter");
        QTest::addColumn<bool>("centered");
        QTest::newRow("outside, own flag") << false << std::optional<bool>() << false << false;
        QTest::newRow("table without a rule") << true << std::optional<bool>() << true << true;
        QTest::newRow("table says no") << true << std::optional<bool>(false) << true << false;
        QTest::newRow("table says yes") << true << std::optional<bool>(true) << false << true;
    }
    void cellsReadTheirTable()
    {
        QFETCH(bool, inTable);
        QFETCH(std::optional<bool>, centerCells);
        QFETCH(bool, cellCenter);
        QFETCH(bool, centered);
        VDTableCellWidget::Options cellOptions;
        cellOptions.center = cellCenter;
        auto *cell = new VDTableCellWidget(false, QStringLiteral("12"), cellOptions);
        VDTableWidget::Options o;
        o.centerCells = centerCells;
        VDTableRowEntity r;
        r.cells << cell;
        std::unique_ptr<VDTableWidget> table;
        // The smart pointer frees the cell when no table is made. Otherwise it has to let go
        // before the table takes the cell, or the cell would be deleted twice.
        std::unique_ptr<QWidget> loose(cell);
        if (inTable) {
            loose.release();
            table = std::make_unique<VDTableWidget>(QList<VDTableRowEntity>{r}, o);
        }
        QCOMPARE(cell->isCentered(), centered);
    }

    // Padding and text style are resolved in steps: the cell's defaults, then its own
    // horizontalPadding, then whatever the table sets. A horizontal padding of 12 replaces the
    // default 4 on the left and right only; the 8 above and 7 below stay.
    void paddingAndStyles()
    {
        VDTableCellWidget::Options wide;
        wide.horizontalPadding = 12;
        VDTableCellWidget loose(true, QStringLiteral("Qty"), wide);
        QCOMPARE(loose.effectivePadding(), QMargins(12, 8, 12, 7));
        QCOMPARE(loose.effectiveTextStyle(), VDTableCellWidget::kTableHeaderStyle());
        VDTableCellWidget plain(false, QStringLiteral("3"));
        QCOMPARE(plain.effectivePadding(), QMargins(4, 8, 4, 7));

        VDTableWidget::Options o;
        o.cellPadding = QMargins(2, 2, 2, 2);
        VDTableTextStyle big = VDTableCellWidget::kTableValueStyle();
        big.size = 20;
        o.valueTextStyle = big;
        // The cell asks for 12 while its table sets 2 on all sides, so the check below shows which
        // of the two wins.
        auto *cell = new VDTableCellWidget(false, QStringLiteral("3"), wide);
        VDTableRowEntity r;
        r.cells << cell;
        VDTableWidget table({r}, o);
        QCOMPARE(cell->effectivePadding(), QMargins(2, 2, 2, 2)); // the table's padding before horizontalPadding
        QCOMPARE(cell->effectiveTextStyle().size, 20.0);
        // The lookup from a cell must give the very scope object of its table, compared by
        // address, and null for a cell that is in no table.
        QCOMPARE(VDTableWidget::of(cell), &table.scope());
        QCOMPARE(VDTableWidget::of(&loose), nullptr);
    }

    void cellTapAndHover()
    {
        int taps = 0;
        VDTableCellWidget::Options o;
        // The handler captures the counter by reference, so the counter is declared before the
        // cell and outlives it.
        o.onTap = [&taps] { ++taps; };
        o.hoverColor = styles().colors().accentColor;
        VDTableCellWidget cell(false, QStringLiteral("Open"), o);
        cell.resize(80, 30);
        cell.show();
        QCOMPARE(cell.cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(&cell, Qt::LeftButton);
        QCOMPARE(taps, 1);
        VDTableCellWidget still(false, QStringLiteral("x"));
        QCOMPARE(still.cursor().shape(), Qt::IBeamCursor);
    }

    void headerStaysPinnedWhileTheBodyScrolls()
    {
        QScrollArea area;
        area.resize(400, 200);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        auto *table = new VDTableWidget(quoteRows(30));
        column->addWidget(table);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.show();
        // The layout settles in the event loop, so this waits for it. A scroll range above 300
        // also makes sure that 250 below is a real position and is not clamped.
        QTRY_VERIFY(area.verticalScrollBar()->maximum() > 300);
        QCOMPARE(table->headerGrid()->y(), 0);
        area.verticalScrollBar()->setValue(250);
        // The layout has no margins, so the header stays at the viewport's top only if it has
        // moved down inside the table by the scroll offset, here 250.
        QCOMPARE(table->headerGrid()->mapTo(area.viewport(), QPoint(0, 0)).y(), 0);
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        // At the end of the scroll range the header may not slide out past the table's bottom
        // edge.
        QVERIFY(table->headerGrid()->y() + table->headerGrid()->height() <= table->height());
    }

    void mirrorsRightToLeft()
    {
        VDTableWidget::Options o;
        o.columnWidths.insert(0, VDTableColumnWidth::fixed(60));
        VDTableWidget table(quoteRows(1), o);
        table.setLayoutDirection(Qt::RightToLeft);
        table.resize(300, table.heightForWidth(300));
        table.show();
        const QWidget *first = table.cellRows().at(1).at(0);
        // In a 300 wide table the 60 wide first column has to start at x = 240.
        QCOMPARE(first->x() + first->width(), 300); // the first column sits on the right
    }

    void rendersAtItsSize()
    {
        VDTableWidget table(quoteRows(3));
        table.resize(360, table.heightForWidth(360));
        table.show();
        const QImage image = table.grab().toImage();
        // The grabbed image is in device pixels, so at a ratio of 2 a 360 wide table gives an
        // image 720 wide.
        QCOMPARE(image.size(), table.size() * image.devicePixelRatio());
        // One header and three value rows make four, each counted with at least 30 pixels, so 120
        // in total.
        QVERIFY(table.height() >= 4 * 30);
    }
};

// Creates the QApplication that widgets need and runs the private slots. The moc include has to
// follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestVDTable)
#include "test_vd_table.moc"
