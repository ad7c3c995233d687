/*
 * Checks how a quote's lines and settings become sums, tax, a grand total and the texts sent on
 * export. Lines go through lineTotals against a small catalog, and the sums feed quoteTotals
 * together with discount, tax and shipping; compute covers the whole way as one task whose result
 * is awaited. A slot with a _data partner runs once per row. The expected figures depend on the
 * fixtures, so a changed line, weight or first tax choice changes them too.
 */
#include "data/models/entities/products_catalog_map.h"
#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "functions/quote_tool/quote_export_request.h"
#include "functions/quote_tool/quote_totals.h"
#include "test_support.h"

#include <QtTest>

using Amount = std::optional<double>;
using Text = std::optional<QString>;
// Test columns travel as QVariant, so an optional needs a metatype before addColumn and QFETCH can
// use it.
Q_DECLARE_METATYPE(Amount)
Q_DECLARE_METATYPE(Text)

namespace {

// Fills the fields by position, so the order here must match the model's. The id serves for the
// first two, and unit is nullopt for a line without a price.
QuoteSingleProductModel line(const char *modelId, qint64 qty, Amount unit)
{
    return QuoteSingleProductModel{modelId, modelId,      std::nullopt, qty,         std::nullopt,
                                   unit,    std::nullopt, false,        std::nullopt};
}

// One product has a readable weight, the other the text "null", which has to count as 0.
ProductsCatalogMap catalog()
{
    ProductLocalModelV2 a;
    a.modelId = QStringLiteral("A");
    a.productWeight = QStringLiteral("1.5");
    ProductLocalModelV2 b;
    b.modelId = QStringLiteral("B");
    b.productWeight = QStringLiteral("null");
    return ProductsCatalogMap({a, b});
}

// The expected taxes hold only for a rate of 5 % in the first choice: (350 − 35 + 20) × 0.05 =
// 16.75. first() needs a non-empty list.
const VTXTaxEntity &vat()
{
    return QuoteToolFixedTables::taxChoices().first();
}

} // namespace

// The quote's totals (discount, taxed shipping, tax, grand total, weight) and the texts the
// export sends.
class TestQuoteTotals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quoteTotals_data();
    void quoteTotals();
    void linesWeighAndSumWithoutPrices();
    void computedOffTheUiThreadOnCopies();
    void exportTexts_data();
    void exportTexts();
};

void TestQuoteTotals::quoteTotals_data()
{
    QTest::addColumn<Amount>("percent");
    QTest::addColumn<Amount>("amount");
    QTest::addColumn<bool>("taxOn");
    QTest::addColumn<Amount>("shipping");
    QTest::addColumn<Amount>("discount");
    QTest::addColumn<Amount>("tax");
    QTest::addColumn<double>("grandTotal");

    // Lines 2 × 100 and 3 × 50: 350.
    QTest::newRow("10 % off, shipping taxed")
        << Amount(10) << Amount() << true << Amount(20) << Amount(35) << Amount(16.75) << 351.75;
    QTest::newRow("the same by amount") << Amount() << Amount(35) << true << Amount(20) << Amount(35) << Amount(16.75)
                                        << 351.75;
    // With both set neither applies, so the taxed base is 350 + 20 = 370, the tax 18.5 and the
    // grand total 388.5.
    QTest::newRow("both set: no discount")
        << Amount(10) << Amount(35) << true << Amount(20) << Amount() << Amount(18.5) << 388.5;
    QTest::newRow("tax off") << Amount(10) << Amount() << false << Amount(20) << Amount(35) << Amount() << 335.0;
    QTest::newRow("no shipping counts 0")
        << Amount() << Amount() << true << Amount() << Amount() << Amount(17.5) << 367.5;
    // 350 − 400 = −50: the total is not cut off at 0.
    QTest::newRow("a discount above the total stays negative")
        << Amount() << Amount(400) << false << Amount() << Amount(400) << Amount() << -50.0;
}

void TestQuoteTotals::quoteTotals()
{
    QFETCH(Amount, percent);
    QFETCH(Amount, amount);
    QFETCH(bool, taxOn);
    QFETCH(Amount, shipping);
    QFETCH(Amount, discount);
    QFETCH(Amount, tax);
    QFETCH(double, grandTotal);

    const QuoteLineTotals sums = QuoteTotalsCalculator::lineTotals(catalog(), {line("X", 2, 100), line("Y", 3, 50)});
    QCOMPARE(sums.total, 350.0);
    const QuoteTotals totals = QuoteTotalsCalculator::quoteTotals({percent, amount, taxOn, vat(), shipping}, sums);
    QCOMPARE(totals.discountAmt, discount);
    // Presence is compared first, because reading an empty optional is undefined. The tax is a
    // product of doubles, so its value is compared fuzzily; comparing the optionals themselves
    // would be exact.
    QCOMPARE(totals.taxAmt.has_value(), tax.has_value());
    if (tax)
        QVERIFY(qFuzzyCompare(*totals.taxAmt, *tax));
    QVERIFY(qFuzzyCompare(totals.grandTotal, grandTotal));
    QCOMPARE(totals.shippingAmt, shipping);
}

void TestQuoteTotals::linesWeighAndSumWithoutPrices()
{
    // A line without a price adds weight but nothing to the total; unknown weights weigh 0.
    const QuoteLineTotals sums = QuoteTotalsCalculator::lineTotals(
        catalog(), {line("A", 4, std::nullopt), line("B", 2, 10), line("missing", 1, 5)});
    // 2 × 10 + 1 × 5 = 25 leaves out the unpriced line, whereas the weight 4 × 1.5 = 6 comes from
    // that line alone.
    QCOMPARE(sums.total, 25.0);
    QCOMPARE(sums.totalWeight, 6.0);
    QCOMPARE(sums.totalUnits, 7);
}

void TestQuoteTotals::computedOffTheUiThreadOnCopies()
{
    QList<QuoteSingleProductModel> lines{line("A", 2, 100), line("B", 3, 50)};
    auto task = QuoteTotalsCalculator::compute(catalog(), lines, {Amount(10), Amount(), true, vat(), Amount(20)});
    lines.clear(); // the running computation works on its own copy
    const QuoteTotals totals = TestSupport::await(std::move(task));
    QVERIFY(qFuzzyCompare(totals.grandTotal, 351.75));
    // 2 × 1.5 from A and nothing from B.
    QCOMPARE(totals.totalWeight, 3.0);
}

void TestQuoteTotals::exportTexts_data()
{
    QTest::addColumn<Amount>("value");
    QTest::addColumn<Text>("total");   // a totals text of the working quote
    QTest::addColumn<QString>("line"); // a line amount of the request
    QTest::newRow("whole") << Amount(35) << Text("35") << QStringLiteral("35");
    QTest::newRow("two decimals") << Amount(16.75) << Text("16.75") << QStringLiteral("16.75");
    QTest::newRow("one decimal") << Amount(45.10) << Text("45.1") << QStringLiteral("45.1");
    QTest::newRow("grouping dropped") << Amount(1234.5) << Text("1234.5") << QStringLiteral("1234.5");
    QTest::newRow("rounded to cents") << Amount(1234.567) << Text("1234.57") << QStringLiteral("1234.57");
    // At two decimals −0.001 becomes a negative zero, whose sign must not reach the text.
    QTest::newRow("a sub-cent remainder is no -0") << Amount(-0.001) << Text("0") << QStringLiteral("0");
    // The two formats part here: the working quote keeps a missing value missing, while the
    // request gets "0".
    QTest::newRow("none") << Amount() << Text() << QStringLiteral("0");
}

void TestQuoteTotals::exportTexts()
{
    QFETCH(Amount, value);
    QFETCH(Text, total);
    QFETCH(QString, line);
    QCOMPARE(QuoteTotalsCalculator::exportText(value), total);
    QCOMPARE(QuoteExportRequest::amountText(value), line);
}

QTEST_GUILESS_MAIN(TestQuoteTotals)
#include "test_quote_totals.moc"
