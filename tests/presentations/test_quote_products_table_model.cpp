/*
 * Runs QuoteProductsTableModel against small in-memory quotes and checks what a view would read
 * from it: columns, cell texts, colours, fonts, tooltips, headers and item flags. The tests that
 * fill a model start from one shared fixture of three lines, adjust rights, view or pricing on
 * that state, and hand it over with setState. Nothing in the model changes until setState is
 * called again, so each later edit of the state is followed by another call before the next check.
 * Cells are found by looking up the column's position in the current layout, because the same
 * column sits elsewhere, or is absent, under other views and rights.
 */
#include "data/models/local/catalog/product_local_model_v2.h"
#include "presentations/quotes/quote_products_table_model.h"

#include <QtTest>

using TableColumns = QList<QuoteProductsTableModel::Column>;
// Qt Test stores table values in QVariant, so addColumn and QFETCH need these enums known to the
// meta-type system.
Q_DECLARE_METATYPE(QTProductDataTableEnum)
Q_DECLARE_METATYPE(ProductPriceFormatEnum)

namespace {

using C = QuoteProductsTableModel::Column;

// Stock is passed as text, so a test can tell an absent value (empty optional) from the literal
// text "null". The id doubles as part code.
ProductLocalModelV2 tableProduct(const QString &id, std::optional<QString> uae, std::optional<QString> weight)
{
    ProductLocalModelV2 p;
    p.modelId = id;
    p.partcode = id;
    p.uaeStock = std::move(uae);
    p.productWeight = std::move(weight);
    return p;
}

// An empty optional means the line has no price at all, which differs from a price of zero: its
// line total reads N/A.
QuoteSingleProductModel tableLine(const QString &id, qint64 qty, std::optional<double> unit, std::optional<double> list)
{
    QuoteSingleProductModel line;
    line.modelId = id;
    line.partcode = id;
    line.qty = qty;
    line.unitPrice = unit;
    line.listPrice = list;
    return line;
}

// Shared fixture with no access rights set here, so a test must grant the ones it needs before
// setState. The three lines cover the ordinary case (A), a line with no prices, stock or weight
// (B), and a line whose product is not in the catalog (Z).
QuoteProductsTableState tableState(QTProductDataTableEnum view)
{
    QuoteProductsTableState state;
    state.view = view;
    // Z is deliberately left out of this map although it has a line below, so totals must cope
    // with a product that cannot be found.
    state.catalog = ProductsCatalogMap({tableProduct("A", "8", "1.5"), tableProduct("B", "null", {})});
    // A asks for 10 against a stock of 8, which gives the partly available case; Z's 150000 is
    // large enough to show the digit grouping.
    state.lines = {tableLine("A", 10, 12.5, 1200), tableLine("B", 3, {}, {}), tableLine("Z", 150000, 1, 2)};
    state.pricing = {QStringLiteral("usd"), QStringLiteral("uae"), {}, {}};
    return state;
}

QString cell(const QuoteProductsTableModel &model, int row, C column)
{
    // A column missing from the current layout gives position -1, hence an invalid index and an
    // empty string. A wrong layout therefore fails the text comparison instead of reading a
    // neighbouring cell.
    return model.index(row, int(model.columns().indexOf(column))).data().toString();
}

} // namespace

// The products tables as the model shows them: columns by view and rights, cell texts and
// marks, the totals row.
class TestQuoteProductsTableModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs these slots in declaration order. A slot ending in _data is not a test itself:
    // it supplies the rows for the slot with the same name, so the two must be renamed together.
    void columns_data();
    void columns();
    void priceCells();
    void levelMarks_data();
    void levelMarks();
    void stockMarksAndCartonWeights();
    void allowedTables_data();
    void allowedTables();
    void stockFiguresOpenOrdersAndRowSwitch();
    void localCurrencyErrorMark();
};

using TableList = QList<QTProductDataTableEnum>;

void TestQuoteProductsTableModel::allowedTables_data()
{
    // Rights are written as plain words and matched by contains in the test body. A misspelt word
    // raises no error, it just leaves that right off.
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<TableList>("tables");
    using T = QTProductDataTableEnum;
    QTest::newRow("prices only: one table, no switch") << QStringList{"priceView"} << TableList{T::price};
    // The price table stays in the list without the price right, because a region stock right is
    // enough to open it.
    QTest::newRow("UAE stock and cartons without prices: all three")
        << QStringList{"uaeStock", "cartonView"} << TableList{T::price, T::stock, T::carton};
    // Here stockQty opens neither the price nor the stock table, so only the carton table is left.
    QTest::newRow("stock quantities are no region right")
        << QStringList{"stockQty", "cartonView"} << TableList{T::carton};
}

void TestQuoteProductsTableModel::allowedTables()
{
    QFETCH(QStringList, rights);
    QFETCH(TableList, tables);
    // Only the four rights used by the data rows are set from the list, and allowedTables is
    // called on the rights alone, without a model or a state.
    AppAccessLevelEntity a;
    a.priceView = rights.contains("priceView");
    a.uaeStock = rights.contains("uaeStock");
    a.stockQty = rights.contains("stockQty");
    a.cartonView = rights.contains("cartonView");
    QCOMPARE(QuoteProductsTableModel::allowedTables(a), tables);
}

void TestQuoteProductsTableModel::columns_data()
{
    QTest::addColumn<QTProductDataTableEnum>("view");
    QTest::addColumn<QStringList>("rights");
    QTest::addColumn<bool>("local");
    QTest::addColumn<TableColumns>("columns");
    // These three columns lead every layout expected below, so each row only spells out what
    // follows them.
    const TableColumns head{C::index, C::quantity, C::productCode};
    const TableColumns prices{C::unitPrice, C::listPrice, C::discount, C::lineTotal};
    QTest::newRow("price, no stock rights")
        << QTProductDataTableEnum::price << QStringList{"priceView"} << false << head + prices;
    QTest::newRow("price, local column") << QTProductDataTableEnum::price << QStringList{"priceView"} << true
                                         << head + prices + TableColumns{C::localCurrency};
    // The total column needs more than the quantity right: with stockQty alone, as in the row
    // after this one, only the region stock appears.
    QTest::newRow("price, administrator with stock")
        << QTProductDataTableEnum::price << QStringList{"priceView", "stockQty", "isAdmin"} << false
        << head + prices + TableColumns{C::regionStock, C::totalStockPrice};
    // The local currency column is switched on here but still not expected, since it depends on
    // the price right too.
    QTest::newRow("price without price rights")
        << QTProductDataTableEnum::price << QStringList{"stockQty"} << true << head + TableColumns{C::regionStock};
    QTest::newRow("stock, UAE without the finer Wh and Office rights: the group has all four")
        << QTProductDataTableEnum::stock << QStringList{"uaeStock"} << false
        << head + TableColumns{C::uaeWh, C::uaeOffice, C::uaeReady, C::uaeIncoming, C::totalStockStock};
    // Regions follow one another with their own columns, and the single total comes after the last
    // region.
    QTest::newRow("stock, UAE with Wh, and India")
        << QTProductDataTableEnum::stock << QStringList{"uaeStock", "uaeWarehouseStock", "indiaStock"} << false
        << head + TableColumns{C::uaeWh,      C::uaeOffice,     C::uaeReady,       C::uaeIncoming,
                               C::indiaReady, C::indiaIncoming, C::totalStockStock};
    QTest::newRow("carton") << QTProductDataTableEnum::carton << QStringList{"cartonView"} << false
                            << head + TableColumns{C::productWeight, C::cartonWeight, C::cartonQty, C::totalWeight};
    // Asking for a table the user may not see gives the price columns, not an empty table.
    QTest::newRow("carton without rights falls back")
        << QTProductDataTableEnum::carton << QStringList{"priceView"} << false << head + prices;
    QTest::newRow("stock without a region right falls back")
        << QTProductDataTableEnum::stock << QStringList{"priceView"} << false << head + prices;
    // The fallback also works the other way: the price view is requested, but the carton right is
    // the only one held.
    QTest::newRow("cartons only: the carton table stands in for prices")
        << QTProductDataTableEnum::price << QStringList{"cartonView"} << false
        << head + TableColumns{C::productWeight, C::cartonWeight, C::cartonQty, C::totalWeight};
}

void TestQuoteProductsTableModel::columns()
{
    QFETCH(QTProductDataTableEnum, view);
    QFETCH(QStringList, rights);
    QFETCH(bool, local);
    QFETCH(TableColumns, columns);
    QuoteProductsTableState state = tableState(view);
    // A reference, so the rights set below land in the state that is passed on.
    AppAccessLevelEntity &a = state.access;
    a.priceView = rights.contains("priceView");
    a.stockQty = rights.contains("stockQty");
    a.isAdmin = rights.contains("isAdmin");
    a.uaeStock = rights.contains("uaeStock");
    a.uaeWarehouseStock = rights.contains("uaeWarehouseStock");
    a.indiaStock = rights.contains("indiaStock");
    a.cartonView = rights.contains("cartonView");
    state.showLocalCurrency = local;
    // The layout is checked first as a pure function of the state, then through a model holding
    // that state, so the two cannot drift apart.
    QCOMPARE(QuoteProductsTableModel::columnsOf(state), columns);
    QuoteProductsTableModel model;
    model.setState(state);
    QCOMPARE(model.columnCount(), int(columns.size()));
    // There must be one width weight per column; a column added to the layout without a weight
    // fails here.
    QCOMPARE(QuoteProductsTableModel::columnWeights(state).size(), columns.size());
}

void TestQuoteProductsTableModel::priceCells()
{
    QuoteProductsTableState state = tableState(QTProductDataTableEnum::price);
    state.access.priceView = true;
    state.access.stockQty = true;
    QuoteProductsTableModel model;
    model.setState(state);
    QCOMPARE(model.rowCount(), 4); // three lines and the totals row
    QCOMPARE(cell(model, 0, C::listPrice), QStringLiteral("$1,200"));
    // 10 pieces at 12.5 make 125, shown without decimals.
    QCOMPARE(cell(model, 0, C::lineTotal), QStringLiteral("$125"));
    QCOMPARE(cell(model, 1, C::lineTotal), QStringLiteral("N/A"));
    // B's stock is the text "null", which counts as zero and is shown as a figure.
    QCOMPARE(cell(model, 1, C::regionStock), QStringLiteral("0"));
    // Digits are grouped the Indian way: the last three together, then in pairs.
    QCOMPARE(cell(model, 2, C::quantity), QStringLiteral("1,50,000"));
    // Row 3 is the totals row: 10 + 3 + 150000 = 150013. Z counts although its product is not in
    // the catalog.
    QCOMPARE(cell(model, 3, C::quantity), QStringLiteral("1,50,013"));
    // The caption names the region from the fixture's pricing.
    QCOMPARE(model.headerData(int(model.columns().indexOf(C::regionStock)), Qt::Horizontal).toString(),
             QStringLiteral("UAE Stock"));
    // Quantity 10 over a UAE stock of 8 is marked.
    const QModelIndex over = model.index(0, int(model.columns().indexOf(C::quantity)));
    QCOMPARE(over.data(Qt::ForegroundRole).value<QColor>(), QColor(0xDF, 0x51, 0x4C));
    // Only the currency code changes, so the figure stays 1,200 and just the dollar sign goes; the
    // model does not convert the amount.
    state.pricing.currencyCode = QStringLiteral("aed");
    model.setState(state);
    QCOMPARE(cell(model, 0, C::listPrice), QStringLiteral("1,200"));
    // The totals row is computed, so its quantity cell must refuse editing while a line's quantity
    // accepts it. The index taken earlier still fits, because the second setState left rows and
    // columns in the same places.
    QVERIFY(!(model.flags(model.index(3, 1)) & Qt::ItemIsEditable));
    QVERIFY(model.flags(over) & Qt::ItemIsEditable);
}

// A line priced at a level other than the quote's carries that level's mark before its price.
void TestQuoteProductsTableModel::levelMarks_data()
{
    // The first two columns are the inputs, the third the full text expected in the unit price
    // cell of line A, whose price is 12.5 throughout.
    QTest::addColumn<ProductPriceFormatEnum>("lineLevel");
    QTest::addColumn<ProductPriceFormatEnum>("quoteLevel");
    QTest::addColumn<QString>("unitPrice");
    using L = ProductPriceFormatEnum;
    QTest::newRow("l3") << L::l3 << L::l1 << QStringLiteral("L3 $12.5");
    QTest::newRow("l2") << L::l2 << L::l3 << QStringLiteral("L2 $12.5");
    QTest::newRow("l1") << L::l1 << L::l3 << QStringLiteral("L1 $12.5");
    QTest::newRow("volume") << L::volume << L::l3 << QStringLiteral("Vol $12.5");
    // Equal levels give the bare price, so the mark depends on the difference between line and
    // quote, not on the level itself.
    QTest::newRow("the quote's own level") << L::l2 << L::l2 << QStringLiteral("$12.5");
}

void TestQuoteProductsTableModel::levelMarks()
{
    QFETCH(ProductPriceFormatEnum, lineLevel);
    QFETCH(ProductPriceFormatEnum, quoteLevel);
    QFETCH(QString, unitPrice);
    QuoteProductsTableState state = tableState(QTProductDataTableEnum::price);
    state.access.priceView = true;
    // The quote's level lives in the pricing format, the line's level on the line; both must be
    // set before setState for the comparison to happen.
    state.pricing.format.level = quoteLevel;
    state.lines[0].priceFormat = lineLevel;
    QuoteProductsTableModel model;
    model.setState(state);
    QCOMPARE(cell(model, 0, C::unitPrice), unitPrice);
}

void TestQuoteProductsTableModel::stockMarksAndCartonWeights()
{
    QuoteProductsTableState state = tableState(QTProductDataTableEnum::stock);
    state.access.uaeStock = true;
    state.access.stockQty = true;
    QuoteProductsTableModel model;
    model.setState(state);
    // This position is valid only while the stock view is shown; the carton checks below look
    // their columns up afresh.
    const int ready = int(model.columns().indexOf(C::uaeReady));
    // A needs 10 and has 8 ready, so it is partly available; B needs 3 and has none.
    QCOMPARE(model.index(0, ready).data(Qt::ToolTipRole).toString(), QStringLiteral("Stock partially available"));
    QCOMPARE(model.index(1, ready).data(Qt::ToolTipRole).toString(), QStringLiteral("Out of Stock"));
    // With quantities switched on for the whole table, the same cell gives the number in place of
    // the mark.
    state.showStockQuantity = true;
    model.setState(state);
    QCOMPARE(model.index(0, ready).data().toString(), QStringLiteral("8"));

    state.view = QTProductDataTableEnum::carton;
    state.access.cartonView = true;
    state.weightLabel = QStringLiteral("lbs");
    // The factor multiplies stored weights for display: 1.5 × 2.2046 = 3.307, shown as 3.31.
    state.weightFactor = 2.2046236799999526;
    model.setState(state);
    QCOMPARE(cell(model, 0, C::productWeight), QStringLiteral("3.31"));
    // A product without a weight shows a dash, not 0.
    QCOMPARE(cell(model, 1, C::productWeight), QStringLiteral("\u2013"));
    // Only A contributes: 10 × 1.5 × 2.2046 = 33.069, rounded to 33.07. B has no weight and Z no
    // product, and neither spoils the sum. The unit label is part of the total's text, while the
    // product weight above has none.
    QCOMPARE(cell(model, 3, C::totalWeight), QStringLiteral("33.07 lbs"));
}

// The stock table's figures: availability marks coloured by the stock rule (Total Stock too),
// the row's own show-quantities switch, open orders and arrival dates underlined with their
// tooltips; the price table's region stock likewise; the drag handle on the hovered row.
void TestQuoteProductsTableModel::stockFiguresOpenOrdersAndRowSwitch()
{
    QuoteProductsTableState state = tableState(QTProductDataTableEnum::stock);
    state.access.uaeStock = true;
    state.access.stockQty = true;
    // The fixture's A is replaced by one with warehouse stock, incoming goods and two arrival
    // dates, separated by a bar.
    ProductLocalModelV2 a = tableProduct("A", "8", "1.5");
    a.uaeWh = QStringLiteral("5");
    a.transitToUae = QStringLiteral("4");
    a.transitToUaeETA = QStringLiteral("Jan 05 | Feb 06");
    state.catalog = ProductsCatalogMap({a, tableProduct("B", "null", {})});
    // The order is tied to its line by model id, so B and Z have none and serve as the contrast.
    OpenOrderLocalModel order;
    order.modelId = QStringLiteral("A");
    order.dubai = QStringLiteral("3");
    state.openOrders = {order};
    QuoteProductsTableModel model;
    model.setState(state);
    // The column is looked up on each call, so this helper keeps working after the switch to the
    // price view further down.
    const auto at = [&model](int row, C column) { return model.index(row, int(model.columns().indexOf(column))); };
    // The region's columns are one group under its flag; each keeps its own caption.
    const auto header = [&model](C column, int role) {
        return model.headerData(int(model.columns().indexOf(column)), Qt::Horizontal, role).toString();
    };
    QCOMPARE(header(C::uaeReady, QuoteProductsTableModel::HeaderGroupRole), QStringLiteral("ae"));
    QCOMPARE(header(C::uaeWh, QuoteProductsTableModel::HeaderGroupNameRole), QStringLiteral("UAE"));
    QCOMPARE(header(C::uaeReady, Qt::DisplayRole), QStringLiteral("Ready"));
    QCOMPARE(header(C::uaeWh, Qt::DisplayRole), QStringLiteral("Wh"));
    // The total adds up over regions and so belongs to no group.
    QVERIFY(header(C::totalStockStock, QuoteProductsTableModel::HeaderGroupRole).isEmpty());
    const QColor amber(0xFF, 0xCA, 0x00);
    const QColor red(0xFF, 0x3D, 0x57);
    // Quantity 10 over a total of 12 (8 ready, 4 incoming): available; over 8 ready: partly.
    QCOMPARE(at(0, C::totalStockStock).data(Qt::ForegroundRole).value<QColor>(), QColor(0x00, 0xD7, 0x48));
    QCOMPARE(at(0, C::totalStockStock).data(Qt::ToolTipRole).toString(), QStringLiteral("Stock Available"));
    QCOMPARE(at(0, C::uaeReady).data(Qt::ForegroundRole).value<QColor>(), amber);
    // B needs 3 and has nothing ready or incoming.
    QCOMPARE(at(1, C::totalStockStock).data(Qt::ForegroundRole).value<QColor>(), red);
    QCOMPARE(at(1, C::totalStockStock).data(Qt::ToolTipRole).toString(), QStringLiteral("Out of Stock"));
    // Marks are never underlined; the open order still explains the ready figure.
    QVERIFY(!at(0, C::uaeReady).data(Qt::FontRole).isValid());
    QVERIFY(at(0, C::uaeReady).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Allocated")));
    // The allocation note belongs to the ready figure alone, though the order covers the same
    // product.
    QVERIFY(!at(0, C::uaeWh).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Allocated")));

    // The row's button shows on the hovered row, and its switch shows that row's numbers only.
    QCOMPARE(at(0, C::productCode).data(QuoteProductsTableModel::ShowQuantityButtonRole).toInt(), 0);
    // Marks row 0 as hovered, with no particular column.
    model.setIndexCellState(0, -1);
    QCOMPARE(at(0, C::productCode).data(QuoteProductsTableModel::ShowQuantityButtonRole).toInt(), 1);
    // The handle needs both the hovered row and the last column; the two checks after this one
    // break one condition each.
    QVERIFY(model.index(0, model.columnCount() - 1).data(QuoteProductsTableModel::DragHandleRole).toBool());
    QVERIFY(!model.index(1, model.columnCount() - 1).data(QuoteProductsTableModel::DragHandleRole).toBool());
    QVERIFY(!model.index(0, 1).data(QuoteProductsTableModel::DragHandleRole).toBool());
    model.toggleRowShowsQuantity(0);
    // The pointer leaves the table. The button stays, now as 2, so a switched-on row can be
    // switched off again.
    model.setIndexCellState(-1, -1);
    QCOMPARE(at(0, C::productCode).data(QuoteProductsTableModel::ShowQuantityButtonRole).toInt(), 2);
    QCOMPARE(at(0, C::uaeReady).data().toString(), QStringLiteral("8"));
    QCOMPARE(at(1, C::uaeReady).data().toString(), QStringLiteral("\u2715"));
    const QColor blue(0x1D, 0xA1, 0xF2);
    // On a failure the message gives the column's enum number, since the loop alone would not tell
    // which of the four broke.
    for (const C column : {C::uaeWh, C::uaeOffice, C::uaeReady, C::uaeIncoming}) {
        QVERIFY2(at(0, column).data(Qt::FontRole).value<QFont>().underline(), qPrintable(QString::number(int(column))));
        QCOMPARE(at(0, column).data(Qt::ForegroundRole).value<QColor>(), blue);
    }
    // The total is left plain even while its row shows numbers.
    QVERIFY(!at(0, C::totalStockStock).data(Qt::FontRole).isValid());
    // The bar-separated dates become one date per line, wrapped as rich text so that Qt honours
    // the line break.
    QCOMPARE(at(0, C::uaeIncoming).data(Qt::ToolTipRole).toString(), QStringLiteral("<qt>Jan 05<br>Feb 06</qt>"));
    // A user without stock quantities never gets the button.
    state.access.stockQty = false;
    model.setState(state);
    QCOMPARE(at(0, C::productCode).data(QuoteProductsTableModel::ShowQuantityButtonRole).toInt(), 0);
    QCOMPARE(at(0, C::uaeReady).data().toString(), QStringLiteral("\u2714"));
    // A changed quantity is a fresh row: its switch starts off again.
    state.access.stockQty = true;
    // The right is given back first, so the missing right cannot be what turns the switch off.
    state.lines[0].qty = 11;
    model.setState(state);
    QVERIFY(!model.rowShowsQuantity(0));

    // The price table's region stock: underlined with an open order, and the tooltip always
    // tells the incoming quantity.
    state.view = QTProductDataTableEnum::price;
    // The row switch is off by now, so the underline here does not depend on it as it does in the
    // stock table.
    state.access.priceView = true;
    model.setState(state);
    QVERIFY(at(0, C::regionStock).data(Qt::FontRole).value<QFont>().underline());
    QCOMPARE(at(0, C::regionStock).data(Qt::ForegroundRole).value<QColor>(), blue);
    const QString tooltip = at(0, C::regionStock).data(Qt::ToolTipRole).toString();
    QVERIFY(tooltip.contains(QStringLiteral("Allocated")) && tooltip.contains(QStringLiteral("Incoming")));
    QVERIFY(!at(1, C::regionStock).data(Qt::FontRole).isValid());
    // B has no open order and no incoming goods set, and still gets the incoming line, but neither
    // underline nor allocation note.
    QVERIFY(at(1, C::regionStock).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Incoming")));
    QVERIFY(!at(1, C::regionStock).data(Qt::ToolTipRole).toString().contains(QStringLiteral("Allocated")));
}

void TestQuoteProductsTableModel::localCurrencyErrorMark()
{
    QuoteProductsTableState state = tableState(QTProductDataTableEnum::price);
    state.access.priceView = true;
    state.showLocalCurrency = true;
    // The column stays visible when no local price can be worked out, and its cells say why.
    state.localStatus = QuoteLocalCurrencyStatus::noCustomer;
    QuoteProductsTableModel model;
    model.setState(state);
    // This index is reused after the next setState, which works because only the status changes
    // and the column keeps its place. The local name hides the helper function of the same name.
    const QModelIndex cell = model.index(0, int(model.columns().indexOf(C::localCurrency)));
    QCOMPARE(cell.data().toString(), QStringLiteral("Error"));
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), QStringLiteral("Select Customer"));
    QVERIFY(!cell.data(Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), QColor(0xDF, 0x51, 0x4C));
    // A failed fetch is shown as something to press: the text becomes Retry, on a faint background
    // (alpha 19 of 255), and the icon goes. The red text is common to both states.
    state.localStatus = QuoteLocalCurrencyStatus::failed;
    model.setState(state);
    QCOMPARE(cell.data().toString(), QStringLiteral("Retry"));
    QCOMPARE(cell.data(Qt::ForegroundRole).value<QColor>(), QColor(0xDF, 0x51, 0x4C));
    QCOMPARE(cell.data(Qt::BackgroundRole).value<QColor>().alpha(), 19);
    QVERIFY(cell.data(Qt::DecorationRole).isNull());
}

// Supplies main with the application object that fonts and icons rely on. The moc output is
// included after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestQuoteProductsTableModel)
#include "test_quote_products_table_model.moc"
