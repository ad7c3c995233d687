/*
 * Checks the text form of a quote, in which a line such as "VS-1 5" stands for a product and its
 * quantity. QuoteBulkCodeIndex is built from the catalog and resolves codes; evaluate() uses it to
 * turn text into priced quote lines, reusing lines passed in where it can, and lineText() writes
 * lines back as text. lineOwners() tells which quote line a text line made, and paste() cleans up
 * clipboard text before it joins the existing text. The tests share the small catalog of
 * bulkCatalog() and the price settings of bulkPricing().
 */
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/quote_tool/quote_bulk_entry.h"

#include <QtTest>

namespace {

// Priced at Dubai in USD: list 120, L3 100 (the quote's level below).
ProductLocalModelV2 bulkProduct(const QString &modelId, const QString &code, std::optional<QStringList> former = {},
                                std::optional<QString> carton = {})
{
    ProductLocalModelV2 p;
    p.modelId = modelId;
    p.partcode = code;
    p.onelineDescription = code + QStringLiteral(" switch");
    p.productHistory = std::move(former);
    p.cartonQty = std::move(carton);
    ProductLevelPriceSinglePriceLocalModel usd;
    usd.currency = QStringLiteral("USD");
    // The four prices differ, so an expected amount also proves which level it was taken from: 100
    // can only be L3 and 80 only L1.
    usd.l1 = QStringLiteral("80");
    usd.l2 = QStringLiteral("90");
    usd.l3 = QStringLiteral("100");
    usd.gpl = QStringLiteral("120");
    ProductLevelPriceLocalModel dubai;
    // The country is written "UAE" here and the exwork code "uae" in bulkPricing(); the two must
    // still meet, or the lines would get no price.
    dubai.country = QStringLiteral("UAE");
    dubai.prices = {usd};
    ProductPriceV2LocalModel price;
    price.levelPrice = {dubai};
    p.priceV2 = price;
    return p;
}

// VS-1 (carton 24, formerly OLD-1), VS-2 (no carton), 4455 (a code of digits only), and a later
// product that also lists OLD-1: the first in catalog order wins.
QList<ProductLocalModelV2> bulkCatalog()
{
    return {bulkProduct(QStringLiteral("M1"), QStringLiteral("VS-1"), QStringList{QStringLiteral("OLD-1")},
                        QStringLiteral("24")),
            bulkProduct(QStringLiteral("M2"), QStringLiteral("VS-2")),
            bulkProduct(QStringLiteral("M3"), QStringLiteral("4455")),
            bulkProduct(QStringLiteral("M4"), QStringLiteral("VS-4"),
                        QStringList{QStringLiteral("OLD-1"), QStringLiteral("OLD-4")})};
}

// Sets the quote's own level to L3, which applies to lines that carry no price format of their
// own.
QuoteBulkPricing bulkPricing()
{
    QuoteBulkPricing pricing;
    pricing.currencyCode = QStringLiteral("USD");
    pricing.exworkCode = QStringLiteral("uae");
    pricing.format = {QTGlobalPriceFormatEnum::level, ProductPriceFormatEnum::l3};
    pricing.access = {true, true, true, true};
    return pricing;
}

// Shows the code a line carries and not the model's current one, so a line typed with a former
// code reads "OLD-1 3".
QStringList bulkSummary(const QList<QuoteSingleProductModel> &lines)
{
    QStringList out;
    for (const QuoteSingleProductModel &line : lines)
        out.append(line.partcode + QLatin1Char(' ') + QString::number(line.qty));
    return out;
}

} // namespace

// The bulk editor's text as quote lines: codes current and former, quantities in their forms,
// reuse of existing lines, and the paste clean-up.
class TestQuoteBulkEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void textLines_data();
    void textLines();
    void newLinesArePricedFromTheCatalog();
    void existingLinesAreReusedOncePerKey();
    void lineTextRoundTrips();
    void paste_data();
    void paste();
};

// Each row gives the text and the lines expected from it as "code quantity". A text line that
// makes no quote line is simply absent from the result, so bad input shows as a shorter list and
// not as an error.
void TestQuoteBulkEntry::textLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("code and quantity") << "VS-1 5" << QStringList{"VS-1 5"};
    // The code is found in either position and whatever its case, and the line carries it in
    // capitals.
    QTest::newRow("quantity before code, any case") << "5 vs-1" << QStringList{"VS-1 5"};
    QTest::newRow("first of two numbers") << "VS-2 7 9" << QStringList{"VS-2 7"};
    // Without a quantity the product's carton decides: VS-1 has a carton of 24, while VS-2 in the
    // next row has none and falls back to 10.
    QTest::newRow("carton quantity by default") << "VS-1" << QStringList{"VS-1 24"};
    QTest::newRow("10 without carton") << "VS-2" << QStringList{"VS-2 10"};
    // 2.4 becomes 2 and 2.5 becomes 3. The two lines also show that a code may be repeated: each
    // text line makes its own quote line, and nothing is merged.
    QTest::newRow("halves away from zero") << "VS-2 2.4\nVS-2 2.5" << QStringList{"VS-2 2", "VS-2 3"};
    QTest::newRow("10PCS") << "VS-2 10PCS" << QStringList{"VS-2 10"};
    QTest::newRow("PCS10") << "VS-2 PCS10" << QStringList{"VS-2 10"};
    // The comma is read as a thousands separator, so the result is 1000 and not 1.
    QTest::newRow("1,000PCS") << "VS-2 1,000PCS" << QStringList{"VS-2 1000"};
    // Reading stops at the first run of digits: 10, neither 1020 nor 200.
    QTest::newRow("10X20") << "VS-2 10X20" << QStringList{"VS-2 10"};
    // Once VS-1 is taken as the code, the next word is read for a quantity even though it is a
    // code too, and VS-2 gives 2.
    QTest::newRow("second code gives digits") << "VS-1 VS-2" << QStringList{"VS-1 2"};
    // 4455 is itself a product in the catalog, but VS-2 has already been taken as the code, so the
    // number is its quantity.
    QTest::newRow("digit code is a quantity") << "VS-2 4455" << QStringList{"VS-2 4455"};
    // Both M1 and M4 list OLD-1 as a former code. The line keeps the former code as its part code
    // instead of switching to VS-1.
    QTest::newRow("former code, first product in catalog order") << "old-1 3" << QStringList{"OLD-1 3"};
    QTest::newRow("former code of a later product") << "OLD-4 3" << QStringList{"OLD-4 3"};
    QTest::newRow("unknown codes and blank lines skipped") << "XX 4\n\n  \nVS-2\t6" << QStringList{"VS-2 6"};
    // A quantity below 1 drops the line; it does not fall back to the carton or to 10.
    QTest::newRow("zero and negative make no line") << "VS-2 0\nVS-2 -3\nVS-1 1" << QStringList{"VS-1 1"};
    // 1E400 is beyond the range of a double, so no whole number can come from it, and the line is
    // dropped just like one with quantity 0.
    QTest::newRow("no whole number makes no line") << "VS-2 1E400\nVS-1 2" << QStringList{"VS-1 2"};
    QTest::newRow("empty text, no lines") << "" << QStringList{};
}

void TestQuoteBulkEntry::textLines()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    const QuoteBulkCodeIndex index(bulkCatalog());
    QCOMPARE(bulkSummary(QuoteBulkEntry::evaluate(text, {}, index, bulkPricing())), lines);
    // The line numbers' owners: each text line that makes a line owns the next quote line.
    const QList<int> owners = QuoteBulkEntry::lineOwners(text, index);
    // There is one owner per text line, blank ones and the empty last one included, so the count
    // is the number of breaks plus one. Empty text therefore has one owner and no quote line.
    QCOMPARE(owners.size(), qsizetype(text.count(QLatin1Char('\n')) + 1));
    // With the negative entries removed, the owners must run 0, 1, 2 and so on without gaps.
    // evaluate() and lineOwners() have to skip the same text lines, or the numbers would point at
    // the wrong quote lines.
    QList<int> made;
    for (const int owner : owners)
        if (owner >= 0)
            made.append(owner);
    QCOMPARE(made.size(), lines.size());
    for (int i = 0; i < made.size(); ++i)
        QCOMPARE(made.at(i), i);
    if (QTest::currentDataTag() == QLatin1String("unknown codes and blank lines skipped"))
        QCOMPARE(owners, (QList<int>{-1, -1, -1, 0}));
}

void TestQuoteBulkEntry::newLinesArePricedFromTheCatalog()
{
    const QuoteBulkCodeIndex index(bulkCatalog());
    const QList<QuoteSingleProductModel> lines =
        QuoteBulkEntry::evaluate(QStringLiteral("OLD-1 2"), {}, index, bulkPricing());
    QCOMPARE(lines.size(), 1);
    // The former code leads to the current product: model and title are those of VS-1.
    QCOMPARE(lines[0].modelId, QStringLiteral("M1"));
    QCOMPARE(lines[0].title, std::optional<QString>(QStringLiteral("VS-1 switch")));
    QCOMPARE(lines[0].listPrice, std::optional<double>(120));
    QCOMPARE(lines[0].unitPrice, std::optional<double>(100));
    // List 120 and unit price 100 give a discount of 100 - 100 / 120 * 100, about 16.67 percent.
    // The comparison is approximate because the result is not exact in binary.
    QVERIFY(lines[0].discount && qFuzzyCompare(*lines[0].discount, 100.0 - 100.0 / 120.0 * 100.0));
    QVERIFY(!lines[0].priceEdited);
}

void TestQuoteBulkEntry::existingLinesAreReusedOncePerKey()
{
    const QuoteBulkCodeIndex index(bulkCatalog());
    QuoteSingleProductModel handPriced;
    handPriced.modelId = QStringLiteral("M2");
    handPriced.partcode = QStringLiteral("VS-2");
    handPriced.title = QStringLiteral("kept title");
    handPriced.qty = 4;
    handPriced.unitPrice = 55;
    handPriced.discount = 12;
    handPriced.priceEdited = true;
    // The copy keeps code VS-2 and quantity 4, so two existing lines share one key and the test
    // can show that each is handed out once, in the order given.
    QuoteSingleProductModel ownLevel = handPriced;
    ownLevel.title = QStringLiteral("second");
    ownLevel.priceEdited = true;
    ownLevel.priceFormat = ProductPriceFormatEnum::l1;

    const QList<QuoteSingleProductModel> lines = QuoteBulkEntry::evaluate(
        QStringLiteral("VS-2 4\nVS-2 4\nVS-2 4\nVS-2 5"), {handPriced, ownLevel}, index, bulkPricing());
    QCOMPARE(lines.size(), 4);
    // The hand-made price and discount survive on the first reuse.
    QCOMPARE(lines[0].title, std::optional<QString>(QStringLiteral("kept title")));
    QCOMPARE(lines[0].unitPrice, std::optional<double>(55));
    QCOMPARE(lines[0].discount, std::optional<double>(12));
    QVERIFY(lines[0].priceEdited);
    // A line on its own level is priced at that level and loses the hand mark.
    QCOMPARE(lines[1].title, std::optional<QString>(QStringLiteral("second")));
    QCOMPARE(lines[1].unitPrice, std::optional<double>(80));
    QCOMPARE(lines[1].priceFormat, std::optional<ProductPriceFormatEnum>(ProductPriceFormatEnum::l1));
    QVERIFY(!lines[1].priceEdited);
    // The pool is used up: fresh lines for the third copy and for the new quantity.
    QCOMPARE(lines[2].title, std::optional<QString>(QStringLiteral("VS-2 switch")));
    QCOMPARE(lines[2].unitPrice, std::optional<double>(100));
    // Quantity 5 matches no existing line, because a line is reused only when both code and
    // quantity agree.
    QCOMPARE(lines[3].unitPrice, std::optional<double>(100));
    QVERIFY(!lines[3].priceEdited);
}

void TestQuoteBulkEntry::lineTextRoundTrips()
{
    const QuoteBulkCodeIndex index(bulkCatalog());
    const QList<QuoteSingleProductModel> lines =
        QuoteBulkEntry::evaluate(QStringLiteral("5 vs-2\nold-1"), {}, index, bulkPricing());
    const QString text = QuoteBulkEntry::lineText(lines);
    // Each line ends with a break, the last one too, and the code comes first whatever the order
    // typed. The 24 is VS-1's carton, now written out, so reading the text again no longer depends
    // on the default.
    QCOMPARE(text, QStringLiteral("VS-2 5\nOLD-1 24\n"));
    // Passing the lines back in with their own text must change nothing, prices and titles
    // included.
    QCOMPARE(QuoteBulkEntry::evaluate(text, lines, index, bulkPricing()), lines);
    QCOMPARE(QuoteBulkEntry::lineText({}), QString());
}

void TestQuoteBulkEntry::paste_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("caret");
    // Each pasted line is trimmed and put in capitals, and the blank one is dropped. "VS-1 5" with
    // its break takes 7 characters and "VS-2 3" takes 6, so caret 13 stands at the end of the last
    // pasted line, before the final break.
    QTest::newRow("into empty, cleaned, caret at end") << "" << 0 << 0 << "  vs-1 5\n\n\t vs-2 3  \n"
                                                       << "VS-1 5\nVS-2 3\n"
                                                       << 13;
    // The blank before the 7 is trimmed away, so the digit joins the code and gives "VS-17", with
    // the caret one further at 5.
    QTest::newRow("continues the caret's line") << "VS-1\nVS-2 3" << 4 << 4 << " 7"
                                                << "VS-17\nVS-2 3" << 5;
    // Positions 5 to 6 cover just the "5" of the first line; the end is exclusive.
    QTest::newRow("replaces the selection") << "VS-1 5\nVS-2 3" << 5 << 6 << "9"
                                            << "VS-1 9\nVS-2 3" << 6;
    // Here the clipboard's final break does not split the line: "x" joins "VS-1 5" and becomes
    // "XVS-1 5".
    QTest::newRow("blank lines already there go too") << "VS-1 5\n\n\nVS-2 3" << 0 << 0 << "x\n"
                                                      << "XVS-1 5\nVS-2 3" << 1;
}

void TestQuoteBulkEntry::paste()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, clipboard);
    QFETCH(QString, result);
    QFETCH(int, caret);
    const QuoteBulkEntry::Pasted pasted = QuoteBulkEntry::paste(text, start, end, clipboard);
    QCOMPARE(pasted.text, result);
    QCOMPARE(pasted.caret, caret);
}

QTEST_GUILESS_MAIN(TestQuoteBulkEntry)
#include "test_quote_bulk_entry.moc"
