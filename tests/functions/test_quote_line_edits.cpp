/*
 * Checks how text typed into a quote line's quantity, unit-price or discount cell becomes a
 * changed line. The rows of a data table go through one QuoteLineEdits function per cell, and the
 * answer is an optional line in which empty means the text was refused. The shared product,
 * pricing and line use distinct amounts, so the resulting unit price tells which level it came
 * from. A refused row ends after the refusal check, which makes its remaining columns mere
 * fillers.
 */
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/quote_tool/quote_line_edits.h"

#include <QtTest>

using EditLine = std::optional<QuoteSingleProductModel>;
using EditPrice = std::optional<double>;
// Optional prices travel through the data table as QVariant values, so Qt's meta-type system has
// to know the type. The type named in QFETCH must be the one given to addColumn.
Q_DECLARE_METATYPE(EditPrice)

namespace {

// Priced at Dubai in USD: L1 80, L2 90, L3 100, list 200.
ProductLocalModelV2 editProduct()
{
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("M1");
    p.partcode = QStringLiteral("VS-1");
    ProductLevelPriceSinglePriceLocalModel usd;
    usd.currency = QStringLiteral("USD");
    usd.l1 = QStringLiteral("80");
    usd.l2 = QStringLiteral("90");
    usd.l3 = QStringLiteral("100");
    usd.gpl = QStringLiteral("200");
    ProductLevelPriceLocalModel dubai;
    // The country is in capitals here while the pricing asks for "uae", so the expected prices
    // depend on a lookup that ignores case.
    dubai.country = QStringLiteral("UAE");
    dubai.prices = {usd};
    ProductPriceV2LocalModel price;
    price.levelPrice = {dubai};
    p.priceV2 = price;
    return p;
}

QuoteBulkPricing editPricing()
{
    // The quote's level is L3 while the line has L1 of its own. A result of 100 therefore means
    // the quote's level was used, and 80 means the line's. All access flags are on, so no level is
    // masked.
    return {QStringLiteral("USD"),
            QStringLiteral("uae"),
            {QTGlobalPriceFormatEnum::level, ProductPriceFormatEnum::l3},
            {true, true, true, true}};
}

// 4 at its own level L1 (80), list 200.
QuoteSingleProductModel editLine()
{
    QuoteSingleProductModel line;
    line.modelId = QStringLiteral("M1");
    line.partcode = QStringLiteral("VS-1");
    line.qty = 4;
    line.listPrice = 200;
    line.unitPrice = 80;
    // Agrees with the two prices above: 100 - 80 / 200 * 100 = 60.
    line.discount = 60;
    line.priceFormat = ProductPriceFormatEnum::l1;
    return line;
}

} // namespace

// What the quantity, unit-price and discount cells make of typed text, refusals included.
class TestQuoteLineEdits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quantity_data();
    void quantity();
    void unitPrice_data();
    void unitPrice();
    void discount_data();
    void discount();
};

void TestQuoteLineEdits::quantity_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<qint64>("qty");
    QTest::addColumn<EditPrice>("unit");
    QTest::addColumn<bool>("keepsLevel");
    QTest::newRow("same quantity keeps everything") << "4" << false << qint64(4) << EditPrice(80) << true;
    QTest::newRow("empty keeps the line") << "" << false << qint64(4) << EditPrice(80) << true;
    // The line's own L1 is dropped with the old quantity, so the price is the quote's L3, 100, and
    // not 80.
    QTest::newRow("new quantity re-prices at the quote level")
        << "1000" << false << qint64(1000) << EditPrice(100) << false;
    QTest::newRow("fraction truncated") << "7.9" << false << qint64(7) << EditPrice(100) << false;
    // Refused rows return before unit and qty are compared, so the values after the true flag have
    // no effect.
    QTest::newRow("zero refused") << "0" << true << qint64(0) << EditPrice() << false;
    QTest::newRow("unreadable refused") << "1.2.3" << true << qint64(0) << EditPrice() << false;
}

void TestQuoteLineEdits::quantity()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(qint64, qty);
    QFETCH(EditPrice, unit);
    QFETCH(bool, keepsLevel);
    QuoteSingleProductModel line = editLine();
    line.priceEdited = true; // a mark that only a changed quantity clears
    const EditLine next = QuoteLineEdits::applyQuantity(line, text, QStringLiteral("4"), editProduct(), editPricing());
    // Leaves the test on a mismatch, and the return below covers expected refusals, so next is
    // dereferenced only when it holds a line.
    QCOMPARE(!next, refused);
    if (refused)
        return;
    QCOMPARE(next->qty, qty);
    QCOMPARE(next->unitPrice, unit);
    // The explicit bool gives QCOMPARE the same type on both sides; an optional level and a bool
    // could not be compared by it.
    QCOMPARE(bool(next->priceFormat), keepsLevel);
    QCOMPARE(next->priceEdited, keepsLevel);
    // An unchanged quantity must leave the stored 60 alone. A new one takes the discount from the
    // new price: 100 of 200 gives 50.
    QCOMPARE(next->discount, keepsLevel ? std::optional<double>(60) : QuoteToolPricing::evalDiscount(200, unit));
}

void TestQuoteLineEdits::unitPrice_data()
{
    QTest::addColumn<QString>("atFocus");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<EditPrice>("unit");
    QTest::addColumn<bool>("edited");
    // The text at focus is "100" although the line itself holds 80. No mark is expected, so the
    // typed text is judged against the focus text and not against the line's price.
    QTest::newRow("same price") << "100"
                                << "100.00" << false << EditPrice(100) << false;
    // The price is stored as typed, 100.004, even though the difference is too small to count as a
    // hand edit; 0.01 in the next row is enough.
    QTest::newRow("0.004 away, not marked") << "100"
                                            << "100.004" << false << EditPrice(100.004) << false;
    QTest::newRow("0.01 away, marked") << "100"
                                       << "100.01" << false << EditPrice(100.01) << true;
    // Clearing the price is not a hand edit: no mark is set and the line keeps its level.
    QTest::newRow("N/A clears") << "100"
                                << "N/A" << false << EditPrice() << false;
    // Gives the line's L1 price 80, where a new quantity would have given the quote's L3 price
    // 100.
    QTest::newRow("empty re-prices at the line's level") << "55"
                                                         << "" << false << EditPrice(80) << false;
    QTest::newRow("unreadable refused") << "100"
                                        << "1.0.0" << true << EditPrice() << false;
    QTest::newRow("negative refused") << "100"
                                      << "-5" << true << EditPrice() << false;
    // Zero is a valid price, unlike a zero quantity, and as it differs from 100 the line is
    // marked.
    QTest::newRow("zero taken") << "100"
                                << "0" << false << EditPrice(0) << true;
}

void TestQuoteLineEdits::unitPrice()
{
    QFETCH(QString, atFocus);
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(EditPrice, unit);
    QFETCH(bool, edited);
    const EditLine next = QuoteLineEdits::applyUnitPrice(editLine(), text, atFocus, editProduct(), editPricing());
    QCOMPARE(!next, refused);
    if (refused)
        return;
    QCOMPARE(next->unitPrice, unit);
    // For the cleared price both sides are empty, since evalDiscount gives none without a unit
    // price.
    QCOMPARE(next->discount, QuoteToolPricing::evalDiscount(200, unit));
    QCOMPARE(next->priceEdited, edited);
    // A hand-set price and an own level exclude one another: marking the line drops its L1.
    QCOMPARE(bool(next->priceFormat), !edited);
    QCOMPARE(next->qty, qint64(4));
}

void TestQuoteLineEdits::discount_data()
{
    QTest::addColumn<bool>("hasList");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<EditPrice>("discount");
    QTest::addColumn<EditPrice>("unit");
    QTest::addColumn<bool>("edited");
    QTest::newRow("same discount") << true << "60" << false << EditPrice(60) << EditPrice(80) << false;
    // 200 * (1 - 10 / 100) = 180.
    QTest::newRow("10 of 200 gives 180") << true << "10" << false << EditPrice(10) << EditPrice(180) << true;
    // Empty text is a real value here, while in the quantity cell it leaves the line as it was. 0
    // differs from the 60 at focus, hence the mark.
    QTest::newRow("empty is 0, the list price") << true << "" << false << EditPrice(0) << EditPrice(200) << true;
    QTest::newRow("100 gives 0") << true << "100" << false << EditPrice(100) << EditPrice(0) << true;
    QTest::newRow("N/A clears both") << true << "N/A" << false << EditPrice() << EditPrice() << false;
    // With no list price there is nothing to take 10 percent off, so 80 stays, but the new
    // discount is still stored and marked.
    QTest::newRow("without list price the unit stays")
        << false << "10" << false << EditPrice(10) << EditPrice(80) << true;
    QTest::newRow("above 100 refused") << true << "150" << true << EditPrice() << EditPrice() << false;
    QTest::newRow("unreadable refused") << true << "1..5" << true << EditPrice() << EditPrice() << false;
}

void TestQuoteLineEdits::discount()
{
    QFETCH(bool, hasList);
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(EditPrice, discount);
    QFETCH(EditPrice, unit);
    QFETCH(bool, edited);
    QuoteSingleProductModel line = editLine();
    if (!hasList)
        line.listPrice.reset();
    // Neither product nor pricing is passed: the new unit price can come only from the line's own
    // list price.
    const EditLine next = QuoteLineEdits::applyDiscount(line, text, QStringLiteral("60"));
    QCOMPARE(!next, refused);
    if (refused)
        return;
    QCOMPARE(next->discount, discount);
    QCOMPARE(next->unitPrice, unit);
    QCOMPARE(next->priceEdited, edited);
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestQuoteLineEdits)
#include "test_quote_line_edits.moc"
