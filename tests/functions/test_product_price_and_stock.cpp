/*
 * Checks the rules that order products by priority, turn prices into request parameters and decide
 * whether a product passes the stock and facet filters. The small builders in the unnamed
 * namespace make models with only the fields a case needs, and the slots pass them straight to the
 * functions under check, so no catalog or network is involved. Slots with a `_data` partner run
 * once for each row of its table, while the others state their inputs inline. No state is shared
 * between slots: each builds its own models, so they can run alone or in another order.
 * Random-looking input comes from a fixed seed and repeats exactly from run to run.
 */
#include "data/models/entities/product_price_v2_column_filter_data_entity.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/catalog/product_price_v2_remote_model.h"
#include "functions/product_price_params.h"
#include "functions/product_priority_order.h"
#include "functions/product_stock_filters.h"

#include <QtTest>

#include <algorithm>
#include <numeric>

namespace {

// L2 is the text "null" and L3 is blank in every price built here, so each one carries both forms
// of unusable text. levelKeysAndUnusableTexts relies on this when it expects "" for `uae_usd_l2`
// and `uae_usd_l3`, so changing these fillers changes what that slot checks.
ProductLevelPriceSinglePriceLocalModel single(const QString &currency, const QString &l1, const QString &gpl,
                                              const QString &discount)
{
    ProductLevelPriceSinglePriceLocalModel p;
    p.currency = currency;
    p.symbol = QStringLiteral("$");
    p.l1 = l1;
    p.l2 = QStringLiteral("null");
    p.l3 = QStringLiteral("  ");
    p.gpl = gpl;
    p.discount = discount;
    return p;
}

ProductLevelPriceLocalModel region(const QString &country, const QList<ProductLevelPriceSinglePriceLocalModel> &prices)
{
    ProductLevelPriceLocalModel r;
    r.country = country;
    r.prices = prices;
    return r;
}

// Builds one allowed region with its currencies. Callers spell names in another case here than in
// the prices ("uae" against "UAE", "USD" against "usd"), so a lookup that minds case would find
// nothing.
ProductPriceV2ColumnFilterDataEntity column(const QString &country, const QStringList &currencies)
{
    ProductPriceV2ColumnFilterDataEntity c;
    c.country = country;
    for (const QString &code : currencies) {
        ProductPriceV2SinglePriceColumnFilterDataEntity currency;
        currency.currency = code;
        c.currencies.append(currency);
    }
    return c;
}

// Without a priority the whole filter stays absent, not just its priority field. An empty string
// is different: it gives a filter whose priority is set but empty. Both cases have to rank as
// zero, so the two must stay distinguishable here.
ProductLocalModelV2 withPriority(const std::optional<QString> &priority)
{
    ProductLocalModelV2 p;
    if (priority) {
        ProductFilterLocalModel filter;
        filter.priority = priority;
        p.filter = filter;
    }
    return p;
}

// An entry without a value becomes an invalid QVariant, which keeps "no value" apart from an empty
// text. The map sorts its keys and keeps only the last of a repeated one, so order and number of
// entries have to be checked on the list itself.
QMap<QString, QVariant> asMap(const ProductPriceParams::ParamsList &params)
{
    QMap<QString, QVariant> map;
    for (const auto &[key, value] : params)
        map.insert(key, value ? QVariant(*value) : QVariant());
    return map;
}

// The data tables carry plain strings, which cannot say "not set". The marker "<absent>" stands
// for that and becomes nullopt; other texts, such as "0" or "5null", reach the product unchanged.
std::optional<QString> text(const QString &value)
{
    if (value == QLatin1String("<absent>"))
        return std::nullopt;
    return value;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them. A slot whose name ends in
// `_data` is not run as a test but fills the table for the slot of the same name, so the two names
// must change together.
class TestProductPriceAndStock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void priorityOrder_data();
    void priorityOrder();
    void priorityOrderIsAStrictWeakOrdering();
    void orderOfManyPrioritiesIsTheirStableSort();
    void productsWithoutPriorityRankAsZero();
    void gplAndDiscountChoice_data();
    void gplAndDiscountChoice();
    void levelKeysAndUnusableTexts();
    void remotePricesConvertFieldByField();
    void availability_data();
    void availability();
    void facets();
};

void TestProductPriceAndStock::priorityOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // The result is compared with this number exactly, so comparePriorities has to return -1, 0 or
    // 1 and not just some negative or positive value.
    QTest::addColumn<int>("sign");
    QTest::newRow("0 equals empty") << "0"
                                    << "" << 0;
    QTest::newRow("0 equals 00") << "0"
                                 << "00" << 0;
    QTest::newRow("0 before 1") << "0"
                                << "1" << -1;
    // Segments compare as numbers: the first ones are equal, then 9 < 10. Compared as plain text,
    // "2.10" would come first, because '1' sorts before '9'.
    QTest::newRow("2.9 before 2.10") << "2.9"
                                     << "2.10" << -1;
    QTest::newRow("9 before 10") << "9"
                                 << "10" << -1;
    QTest::newRow("1 before 1.5") << "1"
                                  << "1.5" << -1;
    QTest::newRow("1.10 after 1.9") << "1.10"
                                    << "1.9" << 1;
    QTest::newRow("missing segment is 0") << "1"
                                          << "1.0" << 0;
    // The shorter priority is filled up with zeros: 1 = 1, then 0 against a missing 0, then 1 > 0,
    // so length alone does not decide.
    QTest::newRow("longer first, extra segment") << "1.0.1"
                                                 << "1" << 1;
    QTest::newRow("3 before 12.1") << "3"
                                   << "12.1" << -1;
}

void TestProductPriceAndStock::priorityOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    QCOMPARE(ProductPriorityOrder::comparePriorities(a, b), sign);
    // Swapping the arguments must flip the sign, so each row also covers its mirror image and
    // needs no second entry. For equal priorities 0 stays 0.
    QCOMPARE(ProductPriorityOrder::comparePriorities(b, a), -sign);
}

// std::stable_sort has undefined behaviour when its comparison is not a strict weak ordering.
// Three nested loops therefore try all 20 × 20 × 20 combinations of the list, malformed priorities
// such as "1..2", "-1" and "0a" included, since those must also have a consistent place.
void TestProductPriceAndStock::priorityOrderIsAStrictWeakOrdering()
{
    const QStringList priorities{"",      "0", "00", "1",  "1.0", "1.5",  "1.10", "1.9", "2",    "10",
                                 "9.9.9", "a", "0a", "-1", " ",   "1..2", "b.1",  "1.a", "01.2", "1.2.0"};
    for (const QString &x : priorities) {
        QCOMPARE(ProductPriorityOrder::comparePriorities(x, x), 0);
        for (const QString &y : priorities) {
            const int xy = ProductPriorityOrder::comparePriorities(x, y);
            QCOMPARE(ProductPriorityOrder::comparePriorities(y, x), -xy);
            for (const QString &z : priorities) {
                const int yz = ProductPriorityOrder::comparePriorities(y, z);
                const int xz = ProductPriorityOrder::comparePriorities(x, z);
                // Being smaller must carry over: from "1" < "1.5" and "1.5" < "2" follows "1" <
                // "2".
                if (xy < 0 && yz < 0)
                    QVERIFY2(xz < 0, qPrintable(x + " < " + y + " < " + z));
                // Being equal must carry over as well, or groups of equal keys would have no clear
                // borders. For example "" equals "0" and "0" equals "00", so "" has to equal "00".
                if (xy == 0 && yz == 0)
                    QVERIFY2(xz == 0, qPrintable(x + " = " + y + " = " + z));
            }
        }
    }
}

// The catalog order of many priorities, sorted in runs side by side and merged, is the stable sort
// by comparePriorities: keys that differ only past their first units or only in trailing zeros of
// a segment, code units above ASCII, empty segments and repeated priorities among them.
void TestProductPriceAndStock::orderOfManyPrioritiesIsTheirStableSort()
{
    // The pieces are picked to collide or nearly collide: "1" and "01", or "10" and "00010",
    // differ only by leading zeros, "999999999999" does not fit into 32 bits, and 0xffff is the
    // highest code unit a QChar can hold.
    const QStringList segments{"",
                               "0",
                               "00",
                               "1",
                               "01",
                               "9",
                               "10",
                               "2",
                               "a",
                               "0a",
                               " ",
                               "999999999999",
                               "123456",
                               QString(QChar(0x00e9)),
                               "-1",
                               "1000",
                               "00010",
                               "b1",
                               QString(QChar(0xffff))};
    QStringList texts;
    quint32 seed = 12345;
    // A linear congruential generator whose seed wraps modulo 2^32, as unsigned arithmetic
    // guarantees. The upper 16 bits are used because the low bits of such a generator repeat
    // quickly. `below` must not be 0. The first call turns 12345 into 3554416254, the shift gives
    // 54236, and next(6) returns 54236 % 6 = 2.
    const auto next = [&seed](quint32 below) {
        seed = seed * 1103515245U + 12345U;
        return (seed >> 16) % below;
    };
    for (int i = 0; i < 3000; ++i) {
        QStringList parts;
        // One to six segments per text; the first draw of 2 gives the first text three of them.
        const quint32 count = 1 + next(6);
        for (quint32 k = 0; k < count; ++k)
            parts.append(segments.at(qsizetype(next(quint32(segments.size())))));
        texts.append(parts.join(QLatin1Char('.')));
    }
    // The views point into the characters held by `texts` and own nothing, so `texts` must neither
    // change nor go away before orderOfPriorities has returned.
    QList<QStringView> priorities;
    for (const QString &text : std::as_const(texts))
        priorities.append(text);
    // Positions are sorted instead of the texts, so that two equal priorities remain
    // distinguishable and a swapped tie shows up. The parentheses create 3000 elements for iota to
    // number; braces would create a list with a single element.
    QList<qsizetype> expected(texts.size());
    std::iota(expected.begin(), expected.end(), qsizetype(0));
    std::stable_sort(expected.begin(), expected.end(), [&](qsizetype a, qsizetype b) {
        return ProductPriorityOrder::comparePriorities(texts.at(a), texts.at(b)) < 0;
    });
    QCOMPARE(ProductPriorityOrder::orderOfPriorities(priorities), expected);
}

void TestProductPriceAndStock::productsWithoutPriorityRankAsZero()
{
    QList<ProductLocalModelV2> products{withPriority(QStringLiteral("2.10")), withPriority(std::nullopt),
                                        withPriority(QStringLiteral("2.9")), withPriority(QStringLiteral("1"))};
    // Sorting puts the product without a filter first, as if its priority were "0", followed by 1,
    // 2.9 and 2.10.
    std::stable_sort(products.begin(), products.end(), ProductPriorityOrder::lessThan);
    QVERIFY(!products.at(0).filter.has_value());
    QCOMPARE(products.at(1).filter->priority, std::optional<QString>("1"));
    QCOMPARE(products.at(2).filter->priority, std::optional<QString>("2.9"));
    QCOMPARE(products.at(3).filter->priority, std::optional<QString>("2.10"));
    // Here the filter exists and its priority is set but empty; it has to tie with a product that
    // has no filter at all.
    ProductLocalModelV2 emptyPriority = withPriority(QString());
    QCOMPARE(ProductPriorityOrder::sortProductAsPriorityFunction(emptyPriority, withPriority(std::nullopt)), 0);

    // The catalog order's positions: none and "0" alike first, equal priorities in list order.
    const QList<ProductLocalModelV2> unsorted{
        withPriority(QStringLiteral("2.10")), withPriority(std::nullopt),        withPriority(QStringLiteral("2.9")),
        withPriority(QStringLiteral("0")),    withPriority(QStringLiteral("1")), withPriority(QStringLiteral("02.9"))};
    // The result lists positions in `unsorted`, not ranks. The product without a filter (1) and
    // "0" (3) tie, "1" (4) follows, then "2.9" (2) ties with "02.9" (5) because leading zeros do
    // not count, and "2.10" (0) comes last.
    QCOMPARE(ProductPriorityOrder::catalogOrder(unsorted), (QList<qsizetype>{1, 3, 4, 2, 5, 0}));
}

void TestProductPriceAndStock::gplAndDiscountChoice_data()
{
    QTest::addColumn<bool>("priceExport");
    QTest::addColumn<int>("regionIndex");
    QTest::addColumn<int>("currencyIndex");
    QTest::addColumn<bool>("withUae");
    // QVariant columns let a row expect "no value" through an invalid variant, which a QString
    // column could not tell from an empty text.
    QTest::addColumn<QVariant>("gpl");
    QTest::addColumn<QVariant>("discount");
    const QVariant none;
    // The selected region is China, whose GPL is " 90 ", yet the export gives 100 and 5: it takes
    // UAE/USD whatever the indices say.
    QTest::newRow("price export takes UAE/USD") << true << 1 << 0 << true << QVariant("100") << QVariant("5");
    // China's price is still there, but the export does not fall back to it.
    QTest::newRow("price export without UAE") << true << 1 << 0 << false << none << none;
    // Index 1 within UAE is AED, so the GPL is 367 and not the 100 of USD.
    QTest::newRow("selected UAE/AED") << false << 0 << 1 << true << QVariant("367") << none; // "null" discount
    // China has only one currency, so index 1 still gives that one. The GPL keeps its surrounding
    // blanks.
    QTest::newRow("one-currency region ignores the index")
        << false << 1 << 1 << true << QVariant(" 90 ") << QVariant("3");
    QTest::newRow("region index outside") << false << 5 << 0 << true << none << none;
    // UAE has two currencies, so the leniency for a one-currency region does not apply and index 7
    // finds nothing.
    QTest::newRow("currency index outside") << false << 0 << 7 << true << none << none;
}

void TestProductPriceAndStock::gplAndDiscountChoice()
{
    QFETCH(bool, priceExport);
    QFETCH(int, regionIndex);
    QFETCH(int, currencyIndex);
    QFETCH(bool, withUae);
    QFETCH(QVariant, gpl);
    QFETCH(QVariant, discount);
    ProductPriceV2LocalModel price;
    if (withUae) {
        price.levelPrice.append(region("UAE", {single("USD", "80", "100", "5"), single("aed", "294", "367", "null")}));
    }
    price.levelPrice.append(region("china", {single("usd", "70", " 90 ", "3")}));
    const QList<ProductPriceV2ColumnFilterDataEntity> columns{column("uae", {"usd", "aed"}), column("China", {"USD"})};
    const auto map = asMap(ProductPriceParams::getProductPriceV2GplDiscountParamsMap(price, columns, priceExport,
                                                                                     regionIndex, currencyIndex));
    // Reading a missing key from the map also returns an invalid QVariant, which would pass for an
    // expected "no value". Checking for the keys first makes sure that both entries are really
    // sent.
    QVERIFY(map.contains("gpl") && map.contains("discount"));
    QCOMPARE(map.value("gpl"), gpl);
    QCOMPARE(map.value("discount"), discount);
}

void TestProductPriceAndStock::levelKeysAndUnusableTexts()
{
    ProductPriceV2LocalModel price;
    // "nullable" is unusable as a GPL because it merely contains "null"; the empty discount is
    // unusable too. L1 keeps its blanks to show that levels are not trimmed.
    price.levelPrice.append(region("uae", {single("usd", " 80 ", "nullable", "")}));
    price.volumePrice.v1 = QStringLiteral("10");
    price.volumePrice.v2 = QStringLiteral("null");
    const QList<ProductPriceV2ColumnFilterDataEntity> columns{column("UAE", {"USD"}), column("india", {"inr"})};
    const auto params = ProductPriceParams::getProductPriceV2GplDiscountParamsMap(price, columns, false, 0, 0);
    QStringList keys;
    for (const auto &entry : params)
        keys.append(entry.first);
    // The allowed columns decide the keys, not the prices: India gets its three although the
    // product has no price there, and "UAE" and "USD" are written in lower case. That makes 2 × 3
    // level keys, 3 volume keys, then gpl and discount, 11 in this order.
    QCOMPARE(keys, (QStringList{"uae_usd_l1", "uae_usd_l2", "uae_usd_l3", "india_inr_l1", "india_inr_l2",
                                "india_inr_l3", "v1", "v2", "v3", "gpl", "discount"}));
    const auto map = asMap(params);
    QCOMPARE(map.value("uae_usd_l1"), QVariant(" 80 ")); // passed on untrimmed
    QCOMPARE(map.value("uae_usd_l2"), QVariant(""));     // "null"
    QCOMPARE(map.value("uae_usd_l3"), QVariant(""));     // blank
    QCOMPARE(map.value("india_inr_l1"), QVariant(""));   // no such region
    QCOMPARE(map.value("v1"), QVariant("10"));
    QCOMPARE(map.value("v2"), QVariant(""));
    QCOMPARE(map.value("v3"), QVariant(""));
    // Unusable texts end differently by key: levels and volumes are sent as "", whereas gpl and
    // discount are sent without a value.
    QVERIFY(!map.value("gpl").isValid()); // contains "null"
    QVERIFY(!map.value("discount").isValid());

    // With no price at all the level and volume entries are still produced, filled with "", and
    // the GPL has no value.
    const auto withoutPrice =
        asMap(ProductPriceParams::getProductPriceV2GplDiscountParamsMap(std::nullopt, columns, true, 0, 0));
    QCOMPARE(withoutPrice.value("uae_usd_l1"), QVariant(""));
    QCOMPARE(withoutPrice.value("v1"), QVariant(""));
    QVERIFY(!withoutPrice.value("gpl").isValid());
}

void TestProductPriceAndStock::remotePricesConvertFieldByField()
{
    QVERIFY(!ProductPriceParams::convertRemotePPriceV2ToLocalModel(std::nullopt).has_value());
    const QJsonObject map = QJsonDocument::fromJson(R"({"level_price":[{"country":"UAE","iso2":"AE","prices":[
        {"currency":"usd","symbol":"$","L1":" 1 ","L2":"null","L3":"3","gpl":"4","discount":"5"}]}],
        "volume_price":{"v1":"10","v2":"20","v3":"30"}})")
                                .object();
    const auto local = ProductPriceParams::convertRemotePPriceV2ToLocalModel(ProductPriceV2RemoteModel::fromMap(map));
    QVERIFY(local.has_value());
    QCOMPARE(local->levelPrice.size(), 1);
    QCOMPARE(local->levelPrice.first().iso2, QStringLiteral("AE"));
    const auto &usd = local->levelPrice.first().prices.first();
    // The conversion copies texts untouched, so " 1 " keeps its blanks and "null" stays a text.
    // Turning "null" into "" is left to the parameter map.
    QCOMPARE(usd.l1, std::optional<QString>(" 1 "));
    QCOMPARE(usd.l2, std::optional<QString>("null"));
    QCOMPARE(usd.discount, std::optional<QString>("5"));
    QCOMPARE(local->volumePrice.v3, std::optional<QString>("30"));
    // The lookup finds the entry although the currency is stored as "usd" in lower case.
    QCOMPARE(ProductPriceParams::getDefaultUaeUsdCurrencyModel(local)->gpl, std::optional<QString>("4"));
}

void TestProductPriceAndStock::availability_data()
{
    // Figures: UAE, China, India, USA stock; incoming UAE, China, India; minimum stock.
    QTest::addColumn<QStringList>("figures");
    QTest::addColumn<QString>("switches"); // r = ready, l = low, o = out, i = incoming
    // Expected result of filterStock; the `india` column holds the one of filterIndiaStock for the
    // same product and switches.
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("india");
    const QString a = QStringLiteral("<absent>");
    // Each stock of 5 lies under the minimum of 9 and goods are on their way, but without a switch
    // neither filter lets the product through.
    QTest::newRow("no switch keeps nothing")
        << QStringList{"5", "5", "5", "5", "5", "5", "5", "9"} << "" << false << false;
    // India's 4 pieces satisfy only the India filter; filterStock does not count them as ready.
    QTest::newRow("ready: India only") << QStringList{"0", "0", "4", a, a, a, a, a} << "r" << false << true;
    QTest::newRow("ready: USA counts for all") << QStringList{"0", "0", "0", "2", a, a, a, a} << "r" << true << false;
    // An absent figure is not a zero: with UAE unknown, China's 0 is not enough to call the
    // product out of stock. India's own 0 is enough for its filter.
    QTest::newRow("out: UAE absent") << QStringList{a, "0", "0", a, a, a, a, a} << "o" << false << true;
    // " 0 " counts as zero despite its blanks. India's figure is absent, so its filter says no.
    QTest::newRow("out: both zero") << QStringList{"0", " 0 ", a, a, a, a, a, a} << "o" << true << false;
    QTest::newRow("incoming to India") << QStringList{a, a, a, a, a, a, "3", a} << "i" << false << true;
    QTest::newRow("low without minimum") << QStringList{"2", a, a, a, a, a, a, a} << "l" << false << false;
    // India's own stock is absent, yet its filter says yes, so low stock there does not depend on
    // India's figure alone.
    QTest::newRow("low within minimum") << QStringList{"2", "1", a, a, "1", a, a, "4"} << "l" << true << true;
    // The stocks 2 and 3 are each within the minimum of 4, but their sum of 5 is above it.
    QTest::newRow("low above minimum") << QStringList{"2", "3", a, a, a, a, a, "4"} << "l" << false << false;
    // "5null" counts neither as ready stock nor as zero, so both switches fail.
    QTest::newRow("null text is absent") << QStringList{"5null", a, a, a, a, a, a, a} << "ro" << false << false;
    // Every stock is zero, but the switch for that is off, and there is nothing ready or incoming.
    QTest::newRow("one of several switches") << QStringList{"0", "0", "0", a, a, a, a, a} << "ri" << false << false;
}

void TestProductPriceAndStock::availability()
{
    QFETCH(QStringList, figures);
    QFETCH(QString, switches);
    QFETCH(bool, all);
    QFETCH(bool, india);
    ProductLocalModelV2 p;
    // The positions follow the order of the `figures` column, so each row must supply all eight
    // entries; at() does not accept an index past the end.
    p.uaeStock = text(figures.at(0));
    p.chinaStock = text(figures.at(1));
    p.indiaStock = text(figures.at(2));
    p.usaStock = text(figures.at(3));
    p.transitToUae = text(figures.at(4));
    p.transitToCn = text(figures.at(5));
    p.transitToIn = text(figures.at(6));
    p.minStock = text(figures.at(7));
    AvailabilitySwitches on;
    on.readyStock = switches.contains('r');
    on.lowStock = switches.contains('l');
    on.outOfStock = switches.contains('o');
    on.incomingStock = switches.contains('i');
    QCOMPARE(ProductStockFilters::filterStock(p, on), all);
    QCOMPARE(ProductStockFilters::filterIndiaStock(p, on), india);
}

void TestProductPriceAndStock::facets()
{
    ProductLocalModelV2 bare;
    // The facet is chosen by a pointer to member, so one function serves all facets that hold a
    // single text. Speed is a list and has its own function. Without a filter both say no.
    QVERIFY(!ProductStockFilters::filterProductForFacet(bare, &ProductFilterLocalModel::type, {"Managed"}));
    QVERIFY(!ProductStockFilters::filterProductForSpeed(bare, {"1G"}));
    ProductLocalModelV2 p;
    ProductFilterLocalModel filter;
    filter.type = QStringLiteral("Managed");
    // Set but empty, unlike an absent series: the optional has a value, which still must not match
    // a chosen "".
    filter.series = QString();
    filter.poe = QStringLiteral("PoE+");
    filter.port = QStringLiteral("24");
    filter.powerBudget = QStringLiteral("370W");
    filter.distance = QStringLiteral("20km");
    filter.speed = QStringList{"1G", "10G"};
    p.filter = filter;
    QVERIFY(ProductStockFilters::filterProductForFacet(p, &ProductFilterLocalModel::type, {"Unmanaged", "Managed"}));
    // Facet values are compared with their case, unlike countries and currencies in the price
    // lookup.
    QVERIFY(!ProductStockFilters::filterProductForFacet(p, &ProductFilterLocalModel::type, {"managed"}));
    // An empty value never matches.
    QVERIFY(!ProductStockFilters::filterProductForFacet(p, &ProductFilterLocalModel::series, {""}));
    QVERIFY(ProductStockFilters::filterProductForFacet(p, &ProductFilterLocalModel::poe, {"PoE+"}));
    QVERIFY(ProductStockFilters::filterProductForFacet(p, &ProductFilterLocalModel::port, {"24"}));
    QVERIFY(ProductStockFilters::filterProductForFacet(p, &ProductFilterLocalModel::powerBudget, {"370W"}));
    QVERIFY(ProductStockFilters::filterProductForFacet(p, &ProductFilterLocalModel::distance, {"20km"}));
    QVERIFY(ProductStockFilters::filterProductForSpeed(p, {"1G"}));
    QVERIFY(ProductStockFilters::filterProductForSpeed(p, {"10G"})); // any of its speeds counts
    QVERIFY(!ProductStockFilters::filterProductForSpeed(p, {"100M"}));
}

// Supplies main() for the class above. The moc file is included because a class with Q_OBJECT
// declared in a source file needs its generated code in the same translation unit.
QTEST_MAIN(TestProductPriceAndStock)
#include "test_product_price_and_stock.moc"
