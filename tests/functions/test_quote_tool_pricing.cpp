/*
 * Checks the rules that price a quote's lines, mostly as data tables of inputs and one expected
 * value. A unit price comes from the product's prices for a place and currency, then from a level
 * or quantity band, limited by the user's price rights. Other tests cover discounts, the starting
 * level for a customer, default quantities, re-pricing after a currency or format change, and the
 * level letters. The tables share one product whose level prices differ, so an amount such as 90
 * identifies the level that was picked.
 */
#include "data/models/entities/products_catalog_map.h"
#include "data/models/entities/quote_tool/quote_product_entity.h"
#include "data/models/entities/quote_tool/quote_tool_enumerations.h"
#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "functions/quote_tool/quote_tool_pricing.h"

#include <QtTest>

using Price = std::optional<double>;
using Level = std::optional<ProductPriceFormatEnum>;
// These types are used as table columns, and QTest keeps such values in QVariant, which needs them
// declared. The aliases also keep the column and fetch types the same.
Q_DECLARE_METATYPE(Price)
Q_DECLARE_METATYPE(Level)
Q_DECLARE_METATYPE(QuotePriceAccess)
Q_DECLARE_METATYPE(QuotePriceFormat)
Q_DECLARE_METATYPE(std::optional<CustomerRemoteModel>)

namespace {

using T = std::optional<QString>;

// A product priced at Dubai in USD: L1 80, L2 90, L3 100, list 120, bands 10 / 50 / 100.
ProductLocalModelV2 product(T v1 = QStringLiteral("10"), T v2 = QStringLiteral("50"), T v3 = QStringLiteral("100"),
                            T l1 = QStringLiteral("80"), T l2 = QStringLiteral("90"), T l3 = QStringLiteral("100"))
{
    // The band limits and level prices are parameters because the volume rows leave some of them
    // blank, "null" or missing. Country and currency are in capitals, while the lookups below ask
    // in lower case.
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("M-1");
    p.partcode = QStringLiteral("VS-1");
    ProductLevelPriceSinglePriceLocalModel usd;
    usd.currency = QStringLiteral("USD");
    usd.symbol = QStringLiteral("$");
    usd.l1 = l1;
    usd.l2 = l2;
    usd.l3 = l3;
    usd.gpl = QStringLiteral("120");
    ProductLevelPriceLocalModel dubai;
    dubai.country = QStringLiteral("UAE");
    dubai.iso2 = QStringLiteral("ae");
    dubai.prices = {usd};
    ProductPriceV2LocalModel price;
    price.levelPrice = {dubai};
    price.volumePrice.v1 = v1;
    price.volumePrice.v2 = v2;
    price.volumePrice.v3 = v3;
    p.priceV2 = price;
    return p;
}

// The last three flags are the rights to L1, L2 and L3, in that order. The first flag is on in all
// four sets.
const QuotePriceAccess kAll{true, true, true, true};
const QuotePriceAccess kNoLevels{true, false, false, false};
const QuotePriceAccess kOnlyL2{true, false, true, false};
const QuotePriceAccess kL3L2{true, false, true, true};

// Carries L3 beside the volume setting. Comparisons with kVolume cover the whole format, so that
// level has to be preserved as well.
const QuotePriceFormat kVolume{QTGlobalPriceFormatEnum::volume, ProductPriceFormatEnum::l3};
QuotePriceFormat level(ProductPriceFormatEnum l)
{
    return {QTGlobalPriceFormatEnum::level, l};
}

CustomerRemoteModel customerOf(const char *type, bool expired = false)
{
    CustomerRemoteModel c;
    c.id = QStringLiteral("C-1");
    c.type = QString::fromLatin1(type);
    c.expired = expired;
    return c;
}

} // namespace

// The quote's pricing rules: unit prices by level and by quantity bands within the user's price
// rights, discounts, usable and default levels, default quantities and re-pricing.
class TestQuoteToolPricing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unitPrice_data();
    void unitPrice();
    void lookupIgnoresCaseAndMissesGiveNone();
    void discount_data();
    void discount();
    void defaultLevel_data();
    void defaultLevel();
    void defaultQuantity_data();
    void defaultQuantity();
    void repricingKeepsHandPricedLines();
    void recordsCompareByEveryField();
    void priceLevelLetters_data();
    void priceLevelLetters();
};

void TestQuoteToolPricing::unitPrice_data()
{
    QTest::addColumn<ProductLocalModelV2>("product");
    QTest::addColumn<Level>("lineLevel");
    QTest::addColumn<QuotePriceFormat>("format");
    QTest::addColumn<QuotePriceAccess>("access");
    QTest::addColumn<qlonglong>("qty");
    QTest::addColumn<Price>("expected");

    const ProductLocalModelV2 p = product();
    const Level none;
    // The quantity is written 1LL because the column is qlonglong; a plain 1 would have the wrong
    // type for the table.
    QTest::newRow("quote level L1") << p << none << level(ProductPriceFormatEnum::l1) << kAll << 1LL << Price(80);
    // The line's L2 gives 90; if the quote's L1 won, the price would be 80.
    QTest::newRow("line level wins over the quote")
        << p << Level(ProductPriceFormatEnum::l2) << level(ProductPriceFormatEnum::l1) << kAll << 1LL << Price(90);
    // A level without its right gives no price at all; it is not replaced by L2, which this user
    // may see.
    QTest::newRow("masked level gives none")
        << p << none << level(ProductPriceFormatEnum::l1) << kOnlyL2 << 1LL << Price();
    // Volume can also be chosen as the level itself while the global format is by level. 60 lies
    // between 50 and 100, so the price is L2's.
    QTest::newRow("quote level volume") << p << none << level(ProductPriceFormatEnum::volume) << kAll << 60LL
                                        << Price(90);
    // Volume pricing reaches L2 and L3 without their rights; L1 only with its own.
    QTest::newRow("volume: below v1 falls back to L3") << p << none << kVolume << kNoLevels << 5LL << Price(100);
    QTest::newRow("volume: at v1 gives L3") << p << none << kVolume << kNoLevels << 10LL << Price(100);
    QTest::newRow("volume: one below v2 gives L3") << p << none << kVolume << kNoLevels << 49LL << Price(100);
    // Together with the 49 above this fixes the limit: a band starts at its own number, so 50
    // already gets L2. The user has no right to L2, and the price is given all the same.
    QTest::newRow("volume: at v2 gives L2 unmasked") << p << none << kVolume << kNoLevels << 50LL << Price(90);
    // The third band stands for L1, but without that right the price stops at L2, 90 instead of
    // 80.
    QTest::newRow("volume: at v3 without L1 right gives L2") << p << none << kVolume << kNoLevels << 100LL << Price(90);
    QTest::newRow("volume: at v3 with L1 right gives L1") << p << none << kVolume << kAll << 100LL << Price(80);
    // Blank and "null" limits are skipped, not read as 0. The remaining limit of 50 is above the
    // quantity 10, so L3's 100 applies.
    QTest::newRow("volume: blank and null bands fall back to L3")
        << product(QStringLiteral(""), QStringLiteral("null"), QStringLiteral("50")) << none << kVolume << kAll << 10LL
        << Price(100);
    // A quantity of 5 would be priced at L3; as that price is missing, the next level, L2, fills
    // in.
    QTest::newRow("volume: no L3 falls back to L2")
        << product(QStringLiteral("10"), QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("80"),
                   QStringLiteral("90"), std::nullopt)
        << none << kVolume << kNoLevels << 5LL << Price(90);
    // 500 reaches the L1 band, but that price may not be shown and there is no L2 or L3 to fall
    // back on.
    QTest::newRow("volume: only a masked L1 gives none")
        << product(QStringLiteral("10"), QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("80"),
                   std::nullopt, std::nullopt)
        << none << kVolume << kNoLevels << 500LL << Price();
    // The blanks around the text are trimmed, and the third decimal is kept instead of being
    // rounded to 45.11 or 45.10.
    QTest::newRow("decimal prices keep full precision")
        << product(QStringLiteral("10"), QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("80"),
                   QStringLiteral("90"), QStringLiteral(" 45.105 "))
        << none << level(ProductPriceFormatEnum::l3) << kAll << 1LL << Price(45.105);
}

void TestQuoteToolPricing::unitPrice()
{
    QFETCH(ProductLocalModelV2, product);
    QFETCH(Level, lineLevel);
    QFETCH(QuotePriceFormat, format);
    QFETCH(QuotePriceAccess, access);
    QFETCH(qlonglong, qty);
    QFETCH(Price, expected);
    // Currency and place are in lower case on purpose: the product stores "USD" and "UAE", so
    // every expected price in the table needs a match that ignores case.
    QCOMPARE(QuoteToolPricing::evaluatePriceAsPerPriceFormat(QStringLiteral("usd"), QStringLiteral("uae"), lineLevel,
                                                             product, qty, format, access),
             expected);
}

void TestQuoteToolPricing::lookupIgnoresCaseAndMissesGiveNone()
{
    const ProductLocalModelV2 p = product();
    QCOMPARE(QuoteToolPricing::listPrice(QStringLiteral("usd"), QStringLiteral("uae"), p), Price(120));
    // Prices only in another currency: no unit price, no list price, so no discount.
    QCOMPARE(QuoteToolPricing::getProductPriceV2(QStringLiteral("aed"), QStringLiteral("uae"), p), std::nullopt);
    // A missing currency must come back as no price, not as 0, which would look like a valid
    // amount.
    QCOMPARE(QuoteToolPricing::listPrice(QStringLiteral("aed"), QStringLiteral("uae"), p), Price());
    QCOMPARE(QuoteToolPricing::evaluatePriceAsPerPriceFormat(QStringLiteral("aed"), QStringLiteral("uae"), std::nullopt,
                                                             p, 1, level(ProductPriceFormatEnum::l3), kAll),
             Price());
}

void TestQuoteToolPricing::discount_data()
{
    QTest::addColumn<Price>("list");
    QTest::addColumn<Price>("unit");
    QTest::addColumn<Price>("expected");
    // 100 - 90 / 120 * 100 = 25.
    QTest::newRow("a quarter off") << Price(120) << Price(90) << Price(25);
    QTest::newRow("above the list price is negative") << Price(100) << Price(110) << Price(-10);
    // A list price of 0 would be a division by zero, so there is no discount, just as when a price
    // is missing.
    QTest::newRow("list price 0") << Price(0) << Price(10) << Price();
    QTest::newRow("no list price") << Price() << Price(10) << Price();
    QTest::newRow("no unit price") << Price(100) << Price() << Price();
}

void TestQuoteToolPricing::discount()
{
    QFETCH(Price, list);
    QFETCH(Price, unit);
    QFETCH(Price, expected);
    const Price got = QuoteToolPricing::evalDiscount(list, unit);
    // Comes first so that a mismatch ends the test; after it both optionals are filled or both are
    // empty, and the dereferences below hold.
    QCOMPARE(got.has_value(), expected.has_value());
    // qFuzzyCompare works relative to the size of the numbers and is useless around 0. Adding 1000
    // to both sides makes it a tolerance of about 1e-9.
    if (expected)
        QVERIFY(qFuzzyCompare(*got + 1000, *expected + 1000));
}

void TestQuoteToolPricing::defaultLevel_data()
{
    QTest::addColumn<QuotePriceAccess>("access");
    QTest::addColumn<std::optional<CustomerRemoteModel>>("customer");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QuotePriceFormat>("expected");

    // The same format the test passes in, so expecting it means that nothing was changed.
    const QuotePriceFormat start = level(ProductPriceFormatEnum::l3);
    const std::optional<CustomerRemoteModel> nobody;
    // L2 is the only usable level, so no customer is needed to decide.
    QTest::newRow("one usable level is taken without a customer")
        << kOnlyL2 << nobody << false << level(ProductPriceFormatEnum::l2);
    QTest::newRow("no usable level: unchanged")
        << kNoLevels << std::optional(customerOf("distributor")) << false << start;
    // The same rights as in the first row, but with force set the customer's type decides. A
    // distributor is priced at L1, which is masked here, so the result is volume and not L2.
    QTest::newRow("forced, a distributor without L1: volume")
        << kOnlyL2 << std::optional(customerOf("distributor")) << true
        << QuotePriceFormat{QTGlobalPriceFormatEnum::volume, ProductPriceFormatEnum::l3};
    QTest::newRow("admin counts as distributor")
        << kAll << std::optional(customerOf("Admin")) << false << level(ProductPriceFormatEnum::l1);
    // Two levels are usable, so the type of customer has to choose, and a reseller gets L2.
    QTest::newRow("reseller with L2 among two")
        << kL3L2 << std::optional(customerOf("reseller")) << false << level(ProductPriceFormatEnum::l2);
    // L1 and L3 are usable, but neither replaces the reseller's L2; the quote goes over to volume
    // pricing.
    QTest::newRow("reseller without L2: volume")
        << QuotePriceAccess{true, true, false, true} << std::optional(customerOf("reseller")) << false
        << QuotePriceFormat{QTGlobalPriceFormatEnum::volume, ProductPriceFormatEnum::l3};
    // All rights are there, and a distributor would get L1 as in the admin row; being expired
    // takes the customer to L3.
    QTest::newRow("expired partner priced at L3")
        << kAll << std::optional(customerOf("distributor", true)) << false << level(ProductPriceFormatEnum::l3);
    QTest::newRow("an end customer gets L3")
        << kAll << std::optional(customerOf("customer", true)) << false << level(ProductPriceFormatEnum::l3);
}

void TestQuoteToolPricing::defaultLevel()
{
    QFETCH(QuotePriceAccess, access);
    QFETCH(std::optional<CustomerRemoteModel>, customer);
    QFETCH(bool, force);
    QFETCH(QuotePriceFormat, expected);
    QCOMPARE(QuoteToolPricing::defaultLevelForCustomer(level(ProductPriceFormatEnum::l3), access, customer, force),
             expected);
    // Nothing changes while the quote prices by volume.
    QCOMPARE(QuoteToolPricing::defaultLevelForCustomer(kVolume, access, customer, force), kVolume);
}

void TestQuoteToolPricing::defaultQuantity_data()
{
    QTest::addColumn<std::optional<QString>>("carton");
    QTest::addColumn<bool>("inCatalog");
    QTest::addColumn<qlonglong>("expected");
    QTest::newRow("carton of 24") << std::optional<QString>("24") << true << 24LL;
    // The fraction is cut off; rounding would give 13.
    QTest::newRow("fraction cut") << std::optional<QString>("12.9") << true << 12LL;
    // A carton quantity of 0 is no use as a line quantity, so it gives 10 like a blank or "null"
    // one.
    QTest::newRow("zero") << std::optional<QString>("0") << true << 10LL;
    QTest::newRow("blank") << std::optional<QString>("") << true << 10LL;
    QTest::newRow("null") << std::optional<QString>("null") << true << 10LL;
    // The 24 never reaches the function: for this row an empty optional is passed in place of the
    // product.
    QTest::newRow("not in the catalog") << std::optional<QString>("24") << false << 10LL;
}

void TestQuoteToolPricing::defaultQuantity()
{
    QFETCH(std::optional<QString>, carton);
    QFETCH(bool, inCatalog);
    QFETCH(qlonglong, expected);
    ProductLocalModelV2 p = product();
    p.cartonQty = carton;
    QCOMPARE(QuoteToolPricing::defaultQuantity(inCatalog ? std::optional(p) : std::nullopt), expected);
}

void TestQuoteToolPricing::repricingKeepsHandPricedLines()
{
    ProductLocalModelV2 p = product();
    // A copy, so changing it leaves the USD prices alone, and it stays valid when the list it came
    // from grows below.
    ProductLevelPriceSinglePriceLocalModel aed = p.priceV2->levelPrice[0].prices[0];
    aed.currency = QStringLiteral("aed");
    aed.l3 = QStringLiteral("367");
    aed.gpl = QStringLiteral("440");
    // Put in front of USD, so a lookup that simply took the first entry would give 367 instead of
    // 100.
    p.priceV2->levelPrice[0].prices.prepend(aed);
    // Has to be built after the AED prices are added, since the catalog receives the product as it
    // is at this point.
    const ProductsCatalogMap catalog({p});

    // The three lines are in AED. Their discounts fit their prices, rounded: 367 of 440 gives
    // 16.59, 300 of 440 gives 31.8, and 40 of 50 gives 20.
    const QuoteSingleProductModel byRule{"M-1", "VS-1", std::nullopt, 2, 440.0, 367.0, 16.59, false, std::nullopt};
    const QuoteSingleProductModel typed{"M-1", "VS-1", std::nullopt, 2, 440.0, 300.0, 31.8, true, std::nullopt};
    const QuoteSingleProductModel gone{"M-9", "OLD-9", std::nullopt, 1, 50.0, 40.0, 20.0, false, std::nullopt};
    // The rate is the number of units for one dollar. Only AED is known here, so converting to USD
    // must work without asking for a rate of the dollar itself.
    const QuoteToolPricing::UsdRates rates = [](const QString &code) {
        return code == QLatin1String("aed") ? std::optional<double>(3.6725) : std::nullopt;
    };
    // The first currency is the new one and the second the one the lines are in now. The second
    // matters only for hand-set prices; the others are looked up again.
    const auto lines = QuoteToolPricing::repriceForExworkAndCurrency(
        {byRule, typed, gone}, QStringLiteral("usd"), QStringLiteral("uae"), catalog, level(ProductPriceFormatEnum::l3),
        kAll, QStringLiteral("aed"), rates);
    QCOMPARE(lines.size(), 3);
    // Looked up, not converted: 367 / 3.6725 would be about 99.93.
    QCOMPARE(lines[0].unitPrice, Price(100));
    QCOMPARE(lines[0].listPrice, Price(120));
    // 300 typed in AED is worth 300 / 3.6725 dollars, not $300; its discount follows the USD list price.
    QVERIFY(lines[1].unitPrice);
    QVERIFY(qAbs(*lines[1].unitPrice - 300.0 / 3.6725) < 1e-9);
    // 300 / 3.6725 is about 81.69, which against 120 gives a discount of about 31.93 in place of
    // the former 31.8.
    QCOMPARE(lines[1].discount, QuoteToolPricing::evalDiscount(Price(120), lines[1].unitPrice));
    QCOMPARE(lines[1].listPrice, Price(120));
    QVERIFY(lines[1].priceEdited);
    // Without a rate for either currency the typed number stays as it was, with its discount.
    const auto unconverted = QuoteToolPricing::repriceForExworkAndCurrency(
        {typed}, QStringLiteral("inr"), QStringLiteral("uae"), catalog, level(ProductPriceFormatEnum::l3), kAll,
        QStringLiteral("aed"), rates);
    // There is no rate for INR, and the product has no INR prices. The number and its discount
    // stay, where a guess would alter what the user typed.
    QCOMPARE(unconverted[0].unitPrice, Price(300));
    QCOMPARE(unconverted[0].discount, Price(31.8));
    // The same currency again converts nothing.
    const auto same = QuoteToolPricing::repriceForExworkAndCurrency(
        {typed}, QStringLiteral("aed"), QStringLiteral("uae"), catalog, level(ProductPriceFormatEnum::l3), kAll,
        QStringLiteral("aed"), rates);
    // AED has a rate here, so the unchanged 300 shows that equal currencies skip the conversion.
    QCOMPARE(same[0].unitPrice, Price(300));
    // A product gone from the catalog keeps its unit price and loses its list price and discount.
    QCOMPARE(lines[2].unitPrice, Price(40));
    QCOMPARE(lines[2].listPrice, Price());
    QCOMPARE(lines[2].discount, Price());

    // Works on the lines already re-priced in USD, so this step depends on the checks above.
    const auto byVolume = QuoteToolPricing::repriceForPriceFormat(lines, QStringLiteral("usd"), QStringLiteral("uae"),
                                                                  catalog, kVolume, kAll);
    // A quantity of 2 is below the first band of 10, so volume pricing falls back to L3, 100.
    QCOMPARE(byVolume[0].unitPrice, Price(100));
    // Compares the whole line: a hand-priced one must pass through a format change with price,
    // discount and mark intact.
    QCOMPARE(byVolume[1], lines[1]);
}

void TestQuoteToolPricing::recordsCompareByEveryField()
{
    const QuoteSingleProductModel line{"M-1", "VS-1", QStringLiteral("Switch"),  3, 120.0, 90.0,
                                       25.0,  false,  ProductPriceFormatEnum::l2};
    // The way to the entity and back must lose nothing, the title and the line's own level
    // included.
    QCOMPARE(QuoteSingleProductModel::fromEntity(line.toEntity()), line);
    QuoteSingleProductModel handPriced = line;
    // The copies differ from the line in one field each, so a comparison that skipped that field
    // would call them equal.
    handPriced.priceEdited = true;
    QVERIFY(handPriced != line);
    QuoteSingleProductModel ownLevel = line;
    ownLevel.priceFormat.reset();
    QVERIFY(ownLevel != line);

    const VTXTaxEntity vat{"VAT", "5%", 0.05, VTXTaxTypeEnum::vat, "VAT", "ae"};
    // Also fixes the order of the choices: this VAT entry has to stay the first.
    QCOMPARE(vat, QuoteToolFixedTables::taxChoices().first());
    QCOMPARE(vat.caption(), QStringLiteral("VAT (5%)"));
    // Only the exact letters read back as levels.
    QCOMPARE(QuoteToolWire::priceLevelFromLetter(QStringLiteral("L1")), Level(ProductPriceFormatEnum::l1));
    QCOMPARE(QuoteToolWire::priceLevelFromLetter(QStringLiteral("V")), Level(ProductPriceFormatEnum::volume));
    // Lower case is not accepted here, unlike in the currency and place lookups.
    QCOMPARE(QuoteToolWire::priceLevelFromLetter(QStringLiteral("l1")), Level());
    QCOMPARE(QuoteToolWire::priceLevelFromLetter(std::nullopt), Level());
}

// Every level's letter, read back to the same level.
void TestQuoteToolPricing::priceLevelLetters_data()
{
    QTest::addColumn<Level>("level");
    QTest::addColumn<QString>("letter");
    QTest::newRow("l3") << Level(ProductPriceFormatEnum::l3) << QStringLiteral("L3");
    QTest::newRow("l2") << Level(ProductPriceFormatEnum::l2) << QStringLiteral("L2");
    QTest::newRow("l1") << Level(ProductPriceFormatEnum::l1) << QStringLiteral("L1");
    QTest::newRow("volume") << Level(ProductPriceFormatEnum::volume) << QStringLiteral("V");
    // A line that follows the quote has no level and is written as an empty text.
    QTest::newRow("the quote's level") << Level() << QString();
}

void TestQuoteToolPricing::priceLevelLetters()
{
    QFETCH(Level, level);
    QFETCH(QString, letter);
    QCOMPARE(QuoteToolWire::priceLevelLetter(level), letter);
    // Only real levels are read back; the empty text of the last row is compared in one direction.
    if (level)
        QCOMPARE(QuoteToolWire::priceLevelFromLetter(letter), level);
}

QTEST_GUILESS_MAIN(TestQuoteToolPricing)
#include "test_quote_tool_pricing.moc"
