/*
 * Checks the order that quote lines take when sorted by a column or dragged, and the stock total
 * behind the total-stock columns. Products and lines have one-letter ids, so a whole order can be
 * written as a short string such as "ZCAB". The sort table runs the same four lines through
 * different columns, directions and ex-works places, against a catalog that lacks one of their
 * products.
 */
#include "data/models/entities/products_catalog_map.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/quote_tool/quote_lines_sorting.h"

#include <QtTest>

// Both enums are columns of the sort table, so QTest has to be able to carry them in a QVariant.
Q_DECLARE_METATYPE(QuoteSortColumn)
Q_DECLARE_METATYPE(Sort)

namespace {

ProductLocalModelV2 sortProduct(const QString &id, const QString &priority, std::optional<QString> uae,
                                std::optional<QString> china, std::optional<QString> weight)
{
    ProductLocalModelV2 p;
    p.modelId = id;
    p.partcode = id;
    ProductFilterLocalModel filter;
    filter.priority = priority;
    p.filter = filter;
    p.uaeStock = std::move(uae);
    p.chinaStock = std::move(china);
    p.productWeight = std::move(weight);
    return p;
}

// The unit price is optional so that a line without one can be sorted among priced lines.
QuoteSingleProductModel sortLine(const QString &id, qint64 qty, std::optional<double> unit = {})
{
    QuoteSingleProductModel line;
    line.modelId = id;
    line.partcode = id;
    line.qty = qty;
    line.unitPrice = unit;
    return line;
}

// A: priority 1.10, UAE 12, China 1; B: 1.9, UAE "null", China 30; C: 2, UAE blank, China 5;
// Z is not in the catalog.
ProductsCatalogMap sortCatalog()
{
    // The products are given as A, B, C, yet the expected catalog order is B, A, C. Priority 1.9
    // comes before 1.10, as the parts are compared as whole numbers, 9 before 10; read as decimals
    // they would swap.
    return ProductsCatalogMap({sortProduct("A", "1.10", "12", "1", "2"), sortProduct("B", "1.9", "null", "30", "0.5"),
                               sortProduct("C", "2", "", "5", "abc")});
}

QString sortOrder(const QList<QuoteSingleProductModel> &lines)
{
    QString out;
    for (const QuoteSingleProductModel &line : lines)
        out += line.modelId;
    return out;
}

} // namespace

// Sorting the quote's lines by a column, and moving one by dragging.
class TestQuoteLinesSorting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sorts_data();
    void sorts();
    void stateFlipsBetweenDirections();
    void totalStockCountsVisibleRegionsOnly();
    void drag_data();
    void drag();
};

void TestQuoteLinesSorting::sorts_data()
{
    QTest::addColumn<QuoteSortColumn>("column");
    QTest::addColumn<Sort>("state");
    QTest::addColumn<QString>("exwork");
    QTest::addColumn<QString>("order");
    // Lines in the order A(5, $3) Z(20, $1) B(1, none) C(8, $2).
    QTest::newRow("quantity desc") << QuoteSortColumn::quantity << Sort::desc << "uae"
                                   << "ZCAB";
    QTest::newRow("quantity asc") << QuoteSortColumn::quantity << Sort::asc << "uae"
                                  << "BACZ";
    // B has no price and counts as 0, so it comes before Z at 1.
    QTest::newRow("unit price, none as 0") << QuoteSortColumn::unitPrice << Sort::asc << "uae"
                                           << "BZCA";
    // Quantity times unit price: Z 20, C 16, A 15, and B 0 for want of a price.
    QTest::newRow("line total") << QuoteSortColumn::lineTotal << Sort::desc << "uae"
                                << "ZCAB";
    QTest::newRow("code desc is catalog order, missing last") << QuoteSortColumn::productCode << Sort::desc << "uae"
                                                              << "BACZ";
    // Only the lines found in the catalog are reversed. Z stays last in both directions.
    QTest::newRow("code asc reversed, missing last") << QuoteSortColumn::productCode << Sort::asc << "uae"
                                                     << "CABZ";
    // A has 12, B and C count as 0 and keep their order. Z stands before B in the quote but ends
    // up last, so a missing product is not treated as one with no stock.
    QTest::newRow("uae ready, null and blank as 0, stable") << QuoteSortColumn::uaeReady << Sort::desc << "uae"
                                                            << "ABCZ";
    QTest::newRow("region stock follows ex-works") << QuoteSortColumn::regionStock << Sort::desc << "china"
                                                   << "BCAZ";
    // With ex-works in a place whose stock is not sorted on here, the lines keep their order, and
    // even Z is not moved to the end.
    QTest::newRow("region stock elsewhere keeps order") << QuoteSortColumn::regionStock << Sort::desc << "usa"
                                                        << "AZBC";
    // The totals are A 13, B 30 and C 5. For the same state this column sorts upwards and the next
    // one downwards, so the direction depends on the column too.
    QTest::newRow("price total stock: first tap smallest") << QuoteSortColumn::totalStockPrice << Sort::desc << "uae"
                                                           << "CABZ";
    QTest::newRow("stock total stock: first tap largest") << QuoteSortColumn::totalStockStock << Sort::desc << "uae"
                                                          << "BACZ";
    // Weight times quantity gives A 10 and B 0.5; the unreadable "abc" of C counts as 0.
    QTest::newRow("total weight") << QuoteSortColumn::totalWeight << Sort::desc << "uae"
                                  << "ABCZ";
}

void TestQuoteLinesSorting::sorts()
{
    QFETCH(QuoteSortColumn, column);
    QFETCH(Sort, state);
    QFETCH(QString, exwork);
    QFETCH(QString, order);
    const ProductsCatalogMap catalog = sortCatalog();
    const QList<QuoteSingleProductModel> lines{sortLine("A", 5, 3), sortLine("Z", 20, 1), sortLine("B", 1),
                                               sortLine("C", 8, 2)};
    // The context holds a pointer to the catalog, so the catalog has to live at least until the
    // call returns.
    QCOMPARE(sortOrder(QuoteLinesSorting::sorted(lines, column, state, {&catalog, exwork, 1.0})), order);
}

void TestQuoteLinesSorting::stateFlipsBetweenDirections()
{
    QCOMPARE(QuoteLinesSorting::flipped(Sort::desc), Sort::asc);
    QCOMPARE(QuoteLinesSorting::flipped(Sort::asc), Sort::desc);
}

void TestQuoteLinesSorting::totalStockCountsVisibleRegionsOnly()
{
    ProductLocalModelV2 p = sortProduct("P", "1", "10", "5", {});
    p.indiaStock = QStringLiteral("2");
    p.transitToUae = QStringLiteral("3");
    p.transitToCn = QStringLiteral("4");
    p.transitToIn = QStringLiteral("7");
    p.usaStock = QStringLiteral("100");
    // With the default regions: UAE 10 + 3 in transit, China 5 + 4 in transit, India 2, together
    // 24. The 7 on the way to India and the USA's 100 are left out.
    QCOMPARE(QuoteLinesSorting::visibleTotalStock(p, {}), 24.0);
    // Turning off the second flag takes away China's stock and its transit: 24 - 5 - 4 = 15.
    QCOMPARE(QuoteLinesSorting::visibleTotalStock(p, {true, false, true}), 15.0);
    QCOMPARE(QuoteLinesSorting::visibleTotalStock(p, {false, false, false}), 0.0);
}

void TestQuoteLinesSorting::drag_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("order");
    // The target may be one past the last line: 3 with three lines means the end.
    QTest::newRow("first after the third") << 0 << 3 << "BCA";
    QTest::newRow("third onto the first") << 2 << 0 << "CAB";
    QTest::newRow("onto itself") << 1 << 1 << "ABC";
    // There is no line at position 5, so nothing may move and the list must come back complete.
    QTest::newRow("outside leaves the lines") << 5 << 0 << "ABC";
}

void TestQuoteLinesSorting::drag()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, order);
    QCOMPARE(sortOrder(QuoteLinesSorting::moved({sortLine("A", 1), sortLine("B", 1), sortLine("C", 1)}, from, to)),
             order);
}

QTEST_GUILESS_MAIN(TestQuoteLinesSorting)
#include "test_quote_lines_sorting.moc"
