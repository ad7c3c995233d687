/*
 * Builds catalog products in memory, turns each into row values with PriceTableRowValues::of and
 * compares what the PriceTableCells functions derive from them: dots, figures, tooltips, price
 * texts and the chosen column. Qt Test runs a _data slot before the test of the same name, so the
 * column names and types there have to agree with the QFETCH lines. Source texts are optional
 * strings because a stored value may be absent or may hold the word "null", and both cases have
 * rows. No widget is created, so a core application without a GUI is enough.
 */
#include "widgets/custom/products_data/price_table_cells.h"

#include "data/models/local/catalog/open_order_local_model.h"
#include "data/models/local/catalog/product_level_price_local_model.h"
#include "data/models/local/catalog/product_level_price_single_price_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QtTest>

// The texts of the price table's stock, price, discount and carton cells.
class TestPriceTableCells : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stockParts_data();
    void stockParts();
    void openOrderAndArrival();
    void totalStock();
    void prices_data();
    void prices();
    void discountAndCarton_data();
    void discountAndCarton();
    void chosenColumn();
};

namespace {

using OptText = std::optional<QString>;

// Fields not set here keep their defaults, so a test sees only the stock it asks for. The model id
// "m1" is the one openOrderAndArrival() matches its open order against.
ProductLocalModelV2 productWith(OptText uae, OptText incomingUae = std::nullopt)
{
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("m1");
    p.partcode = QStringLiteral("VS-1");
    p.uaeStock = uae;
    p.transitToUae = incomingUae;
    return p;
}

// Gives the product one region with one currency, and fills price level l1 only. The stock stays
// absent, which the price and carton tests don't look at.
ProductLocalModelV2 pricedProduct(const QString &currency, const QString &symbol, OptText l1, OptText discount)
{
    ProductLocalModelV2 p = productWith(std::nullopt);
    ProductLevelPriceSinglePriceLocalModel single;
    single.currency = currency;
    single.symbol = symbol;
    single.l1 = l1;
    single.discount = discount;
    ProductLevelPriceLocalModel level;
    level.country = QStringLiteral("UAE");
    level.prices = {single};
    ProductPriceV2LocalModel price;
    price.levelPrice = {level};
    p.priceV2 = price;
    return p;
}

const QString kGreen = QStringLiteral("#00D748");
const QString kRed = QStringLiteral("#FF3D57");
const QString kYellow = QStringLiteral("#FFCA00");

} // namespace

void TestPriceTableCells::stockParts_data()
{
    QTest::addColumn<OptText>("stock");
    QTest::addColumn<bool>("quantity");
    QTest::addColumn<bool>("colour");
    QTest::addColumn<QString>("dotColor"); // empty: no dot
    QTest::addColumn<QString>("figure");   // empty: no figure
    QTest::addColumn<bool>("gap");
    // The word "null" and an absent text both count as zero: a red dot and the figure "0", not an
    // empty cell.
    QTest::newRow("null text") << OptText("null") << true << true << kRed << "0" << true;
    QTest::newRow("missing") << OptText() << true << true << kRed << "0" << true;
    // Figures are grouped in the Indian way, the last three digits and then pairs, so 1234567
    // becomes 12,34,567.
    QTest::newRow("positive, grouped") << OptText("1234567") << true << true << kGreen << "12,34,567" << true;
    // The gap separates dot and figure, so it is expected only when both are shown; either switch
    // alone leaves it out.
    QTest::newRow("colour switch alone") << OptText("5") << false << true << kGreen << "" << false;
    // The figure is rounded to a whole number: 5.6 gives 6, where cutting off the decimals would
    // give 5.
    QTest::newRow("quantity switch alone") << OptText("5.6") << true << false << ""
                                           << "6" << false;
}

void TestPriceTableCells::stockParts()
{
    QFETCH(OptText, stock);
    QFETCH(bool, quantity);
    QFETCH(bool, colour);
    QFETCH(QString, dotColor);
    QFETCH(QString, figure);
    QFETCH(bool, gap);
    // The empty list means no open orders, which is why linked must be false further down. The
    // last argument is the colour right; totalStock() shows what happens without it.
    const auto values = PriceTableRowValues::of(productWith(stock), {}, true);
    const PriceTableStockCell cell = PriceTableCells::stockCell(values, PriceTableWarehouse::uae, {quantity, colour});
    // An empty text in the row stands for both "no dot" and "the colour text is empty", so a
    // hidden dot must not leave a colour behind. The figure is checked the same way.
    QCOMPARE(cell.dot, !dotColor.isEmpty());
    QCOMPARE(cell.dotColor, dotColor);
    QCOMPARE(cell.figure, !figure.isEmpty());
    QCOMPARE(cell.figureText, figure);
    QCOMPARE(cell.gap, gap);
    QVERIFY(!cell.linked);
    if (cell.dot)
        QCOMPARE(cell.dotTooltip, dotColor == kGreen ? QStringLiteral("Ready Stock") : QStringLiteral("Out of Stock"));
}

void TestPriceTableCells::openOrderAndArrival()
{
    ProductLocalModelV2 product = productWith(QStringLiteral("1"), QStringLiteral("8"));
    product.chinaStock = QStringLiteral("10");
    // The dates come in one text, parted by a bar and padded with spaces. The expected lines below
    // are split at the bar and trimmed.
    product.transitToUaeETA = QStringLiteral(" 2027-01-10 | 2027-02-01 ");
    product.transitToUaeColor = QStringLiteral("#FFCA00");
    // The order of another model stands first in the list. Code that took the first entry without
    // comparing model ids would show 99 as allocated instead of 3.
    OpenOrderLocalModel other;
    other.modelId = QStringLiteral("m2");
    other.china = QStringLiteral("99");
    OpenOrderLocalModel order;
    order.modelId = QStringLiteral("m1");
    order.china = QStringLiteral("3");
    order.dubai = QStringLiteral("  ");
    const auto values = PriceTableRowValues::of(product, {other, order}, true);

    const PriceTableStockCell china = PriceTableCells::stockCell(values, PriceTableWarehouse::china, {true, true});
    QVERIFY(china.linked);
    QCOMPARE(china.figureText, QStringLiteral("10"));
    // Allocated is the open order, and available is the stock less that order: 10 - 3 = 7.
    QCOMPARE(china.openOrderRows, (QList<QPair<QString, QString>>{{"Allocated", "3"}, {"Available", "7"}}));
    // A blank open-order text is no open order.
    QVERIFY(!PriceTableCells::stockCell(values, PriceTableWarehouse::uae, {true, true}).linked);

    const PriceTableStockCell incoming = PriceTableCells::incomingCell(values, PriceTableWarehouse::uae, {true, true});
    QCOMPARE(incoming.dotColor, kYellow);
    QCOMPARE(incoming.dotTooltip, QStringLiteral("Incoming Stock"));
    QVERIFY(incoming.linked);
    QCOMPARE(incoming.etaLines, (QStringList{"2027-01-10", "2027-02-01"}));
    // No date of arrival: a plain figure.
    QVERIFY(!PriceTableCells::incomingCell(values, PriceTableWarehouse::china, {true, true}).linked);
}

void TestPriceTableCells::totalStock()
{
    // The total takes in UAE 5, incoming UAE 4, China 3, India 2 and incoming China 1, which makes
    // 15. The USA stock of 9 and the 7 on the way to India are set to prove they stay out; with
    // them the sum would be 31.
    ProductLocalModelV2 p = productWith(QStringLiteral("5"), QStringLiteral("4"));
    p.chinaStock = QStringLiteral("3");
    p.indiaStock = QStringLiteral("2");
    p.transitToCn = QStringLiteral("1");
    p.usaStock = QStringLiteral("9");
    p.transitToIn = QStringLiteral("7");
    const PriceTableStockCell cell =
        PriceTableCells::totalStockCell(PriceTableRowValues::of(p, {}, true), {true, true});
    QCOMPARE(cell.figureText, QStringLiteral("15"));
    QCOMPARE(cell.dotColor, kGreen);
    // Without the colour right there is no total colour, so no dot whatever the switch says.
    QVERIFY(!PriceTableCells::totalStockCell(PriceTableRowValues::of(p, {}, false), {true, true}).dot);
}

void TestPriceTableCells::prices_data()
{
    QTest::addColumn<QString>("currency");
    QTest::addColumn<OptText>("l1");
    QTest::addColumn<int>("local"); // 0 off, 1 pending, 2 rates with usd, 3 rates without usd, 4 failed
    QTest::addColumn<OptText>("expected");
    // A price keeps the decimals it has, up to the two tested here, and is not padded: 1234.5
    // stays 1,234.5 and 1234 gets no decimal point.
    QTest::newRow("one decimal") << "usd" << OptText("1234.5") << 0 << OptText("$1,234.5");
    QTest::newRow("whole") << "usd" << OptText("1234") << 0 << OptText("$1,234");
    QTest::newRow("two decimals") << "usd" << OptText("1234.56") << 0 << OptText("$1,234.56");
    QTest::newRow("no value") << "usd" << OptText("null") << 0 << OptText("\u2013");
    // An empty optional means the text is still awaited, which is different from the dash that
    // stands for "no value".
    QTest::newRow("local pending") << "usd" << OptText("10") << 1 << OptText();
    // 10 dollars at a rate of 3.75 give 37.5, with AED in front in place of the dollar sign.
    QTest::newRow("local converted") << "usd" << OptText("10") << 2 << OptText("AED37.5");
    // Without a usable rate the cell falls back to the stored price; it shows neither a dash nor
    // an endless wait.
    QTest::newRow("local without a dollar rate") << "usd" << OptText("10") << 3 << OptText("$10");
    QTest::newRow("local failed") << "usd" << OptText("10") << 4 << OptText("$10");
    // Only the usd rows are converted. This price is stored as aed, so it keeps its own figure and
    // symbol although rates are present.
    QTest::newRow("local, other currency") << "aed" << OptText("10") << 2 << OptText("$10");
}

void TestPriceTableCells::prices()
{
    QFETCH(QString, currency);
    QFETCH(OptText, l1);
    QFETCH(int, local);
    QFETCH(OptText, expected);
    const auto values =
        PriceTableRowValues::of(pricedProduct(currency, QStringLiteral("$"), l1, std::nullopt), {}, true);
    // Turns the row's code into the state the cell receives. Code 4 leaves the view on, not
    // pending and without rates, which is how a failed load looks.
    PriceTableLocalCurrency view;
    view.on = local != 0;
    view.pending = local == 1;
    if (local == 2 || local == 3) {
        QuoteToolCurrencyRemoteModel rates;
        rates.localCurrencyColumn = QStringLiteral("Local Price (AED)");
        if (local == 2)
            rates.currencies.insert(VDCurrencyEnum::usd, 3.75);
        rates.currencies.insert(VDCurrencyEnum::aed, 1.0);
        view.rates = rates;
    }
    // Region and currency are written in the other letter case than in pricedProduct(), "uae"
    // against "UAE" and "USD" against "usd", so the lookup has to ignore case.
    const PriceTableChosenColumn column{QStringLiteral("uae"), QStringLiteral("AE"), currency.toUpper()};
    QCOMPARE(PriceTableCells::priceText(values, PriceTableLevel::l1, column, view), expected);
    // Without a chosen column the dash is expected in every row, also in the pending one, so this
    // case has to be decided before the local currency is looked at.
    QCOMPARE(PriceTableCells::priceText(values, PriceTableLevel::l1, std::nullopt, view), OptText("\u2013"));
}

void TestPriceTableCells::discountAndCarton_data()
{
    QTest::addColumn<OptText>("discount");
    QTest::addColumn<QString>("discountText");
    QTest::addColumn<OptText>("productWeight");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("cartonText");
    // The parts are product weight, carton quantity and carton weight, in that order.
    QTest::newRow("kilogram") << OptText("5") << "5%" << OptText("1") << 1.0 << "1 / 12 / 7.5";
    // The factor applies to the two weights and not to the quantity: 1 becomes 2.2 and 7.5 becomes
    // 16.53, each rounded to two decimals without a trailing zero.
    QTest::newRow("pound") << OptText() << "\u2013" << OptText("1") << 2.2046236799999526 << "2.2 / 12 / 16.53";
    // A missing weight turns only its own part into a dash; the other parts are still shown.
    QTest::newRow("empty discount, no weight")
        << OptText("") << "\u2013" << OptText("null") << 1.0 << "\u2013 / 12 / 7.5";
}

void TestPriceTableCells::discountAndCarton()
{
    QFETCH(OptText, discount);
    QFETCH(QString, discountText);
    QFETCH(OptText, productWeight);
    QFETCH(double, factor);
    QFETCH(QString, cartonText);
    ProductLocalModelV2 p = pricedProduct(QStringLiteral("usd"), QStringLiteral("$"), QStringLiteral("1"), discount);
    p.productWeight = productWeight;
    p.cartonQty = QStringLiteral("12");
    p.cartonWeight = QStringLiteral("7.5");
    const auto values = PriceTableRowValues::of(p, {}, true);
    const PriceTableChosenColumn column{QStringLiteral("UAE"), QStringLiteral("AE"), QStringLiteral("usd")};
    QCOMPARE(PriceTableCells::discountText(values, column), discountText);
    QCOMPARE(PriceTableCells::cartonText(values, factor), cartonText);
}

void TestPriceTableCells::chosenColumn()
{
    const QList<ProductPriceV2ColumnFilterDataEntity> columns{
        {QStringLiteral("uae"),
         QStringLiteral("AE"),
         {{QStringLiteral("usd"), QStringLiteral("$")}, {QStringLiteral("aed"), QStringLiteral("AED")}}},
        {QStringLiteral("india"), QStringLiteral("IN"), {{QStringLiteral("inr"), QStringLiteral("R")}}}};
    // The first index picks the region and the second the currency within it.
    QCOMPARE(PriceTableCells::chosenColumn(columns, 0, 1)->currency, QStringLiteral("aed"));
    // A region with one currency always gives that one.
    QCOMPARE(PriceTableCells::chosenColumn(columns, 1, 1)->currency, QStringLiteral("inr"));
    // A region index past the end, or an empty list, gives no column, so callers have to test the
    // result before they use it.
    QVERIFY(!PriceTableCells::chosenColumn(columns, 2, 0));
    QVERIFY(!PriceTableCells::chosenColumn({}, 0, 0));
    // "uae" is written all in capitals, while "CHINA" gets just its first letter as a capital,
    // whatever case came in.
    QCOMPARE(PriceTableCells::regionDisplayName(QStringLiteral("uae")), QStringLiteral("UAE"));
    QCOMPARE(PriceTableCells::regionDisplayName(QStringLiteral("CHINA")), QStringLiteral("China"));
}

QTEST_GUILESS_MAIN(TestPriceTableCells)
#include "test_price_table_cells.moc"
