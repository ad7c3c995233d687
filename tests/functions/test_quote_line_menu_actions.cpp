/*
 * Checks the actions of a quote line's menu and the texts shown in it. The action table applies a
 * level, resets or removes at a position and compares the whole resulting list with the expected
 * one, positions outside the list included. Further tests cover the refresh after a product was
 * edited, the price text per level, the level that gets the check mark and the copied text. They
 * share small builders for products, pricing and lines plus one constant catalog holding products
 * A and B, so a line with the id X stands for a product that is gone.
 */
#include "data/models/entities/products_catalog_map.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/quote_tool/quote_line_menu_actions.h"

#include <QtTest>

using MenuLines = QList<QuoteSingleProductModel>;
// Whole lists of lines are table columns here, both as input and as expected result.
Q_DECLARE_METATYPE(MenuLines)

namespace {

using MenuText = std::optional<QString>;

// Dubai prices in USD and AED: L1 80, L2 90 (none in AED), L3 100, list 120; bands 10 / 50 / 100.
ProductLocalModelV2 menuProduct(const QString &modelId, MenuText l3 = QStringLiteral("100"),
                                MenuText gpl = QStringLiteral("120"), MenuText l1 = QStringLiteral("80"))
{
    ProductLocalModelV2 p;
    p.modelId = modelId;
    p.partcode = QStringLiteral("VS-") + modelId;
    ProductLevelPriceSinglePriceLocalModel usd;
    // The prices go in as raw text, which lets a test pass blanks around a number or the word
    // "null".
    usd.currency = QStringLiteral("USD");
    usd.l1 = l1;
    usd.l2 = QStringLiteral("90");
    usd.l3 = l3;
    usd.gpl = gpl;
    // Copied before the currency and L2 are changed, so AED has the same L1, L3 and list numbers
    // as USD. Only the missing L2 tells the two price sets apart.
    ProductLevelPriceSinglePriceLocalModel aed = usd;
    aed.currency = QStringLiteral("AED");
    aed.l2 = std::nullopt;
    ProductLevelPriceLocalModel dubai;
    dubai.country = QStringLiteral("UAE");
    dubai.prices = {usd, aed};
    ProductPriceV2LocalModel price;
    price.levelPrice = {dubai};
    price.volumePrice.v1 = QStringLiteral("10");
    price.volumePrice.v2 = QStringLiteral("50");
    price.volumePrice.v3 = QStringLiteral("100");
    p.priceV2 = price;
    return p;
}

QuoteBulkPricing menuPricing(const QString &currency = QStringLiteral("USD"),
                             QTGlobalPriceFormatEnum global = QTGlobalPriceFormatEnum::level)
{
    // The quote's level is L3 whatever the global format is, so a line without its own level is
    // priced at 100 while pricing by level.
    return {currency, QStringLiteral("uae"), {global, ProductPriceFormatEnum::l3}, {true, true, true, true}};
}

QuoteSingleProductModel menuLine(const QString &modelId, qint64 qty, double unit, bool edited = false,
                                 std::optional<ProductPriceFormatEnum> level = std::nullopt)
{
    QuoteSingleProductModel line;
    line.modelId = modelId;
    line.partcode = QStringLiteral("VS-") + modelId;
    line.qty = qty;
    line.listPrice = 120;
    line.unitPrice = unit;
    // The list price is fixed at 120, so a unit price of 90 gives 25 and one of 70 about 41.67.
    // The line is consistent before an action touches it.
    line.discount = 100 - unit / 120 * 100;
    line.priceEdited = edited;
    line.priceFormat = level;
    return line;
}

const ProductsCatalogMap &menuCatalog()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Being const, it cannot carry changes from one test row to the next.
    static const ProductsCatalogMap catalog({menuProduct(QStringLiteral("A")), menuProduct(QStringLiteral("B"))});
    return catalog;
}

} // namespace

// What the line menu makes of the quote's lines, and the amounts its Price sub-menu shows.
class TestQuoteLineMenuActions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void actions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<MenuLines>("lines");
        QTest::addColumn<int>("position");
        QTest::addColumn<MenuLines>("expected");
        // Line A is hand-priced at 70, a number that matches none of its levels; line B follows
        // the quote at L3.
        const MenuLines two{menuLine(QStringLiteral("A"), 5, 70, true), menuLine(QStringLiteral("B"), 2, 100)};
        MenuLines l2 = two;
        // The quantity 5 stays, the price becomes L2's 90 with a discount of 25, and the mark
        // gives way to the line's own level.
        l2[0] = menuLine(QStringLiteral("A"), 5, 90, false, ProductPriceFormatEnum::l2);
        QTest::newRow("L2 on a hand-priced line re-prices and clears the mark") << "l2" << two << 0 << l2;
        MenuLines reset = two;
        reset[0] = menuLine(QStringLiteral("A"), 5, 100);
        // Starts from the L2 result, so it shows that reset also removes an own level and not only
        // the mark of a hand-set price.
        QTest::newRow("reset re-prices at the quote's level") << "reset" << l2 << 0 << reset;
        const MenuLines gone{menuLine(QStringLiteral("X"), 3, 70, true)};
        // With X missing from the catalog there is no new price to look up: 70 and its discount
        // stay, but the mark is cleared and L1 is remembered.
        MenuLines goneL1 = gone;
        goneL1[0].priceEdited = false;
        goneL1[0].priceFormat = ProductPriceFormatEnum::l1;
        QTest::newRow("a level without the product keeps the price, takes the level") << "l1" << gone << 0 << goneL1;
        // Unlike applying a level, reset without a product leaves even the mark in place, because
        // the list has to come back as it was.
        QTest::newRow("reset without the product changes nothing") << "reset" << gone << 0 << gone;
        QTest::newRow("remove the last line") << "remove" << gone << 0 << MenuLines{};
        // Position 2 is one past the last of two lines, and the next row uses -1. Both ends must
        // return the list unchanged.
        QTest::newRow("remove outside the lines") << "remove" << two << 2 << two;
        QTest::newRow("a level outside the lines") << "l2" << two << -1 << two;
    }
    void actions()
    {
        QFETCH(QString, action);
        QFETCH(MenuLines, lines);
        QFETCH(int, position);
        QFETCH(MenuLines, expected);
        MenuLines out;
        // Action texts other than "reset", "remove" and "l1" run as L2, so a new kind of action
        // needs a branch of its own here.
        if (action == QLatin1String("reset"))
            out = QuoteLineMenuActions::reset(lines, position, menuCatalog(), menuPricing());
        else if (action == QLatin1String("remove"))
            out = QuoteLineMenuActions::remove(lines, position);
        else
            out = QuoteLineMenuActions::applyLevel(lines, position,
                                                   action == QLatin1String("l1") ? ProductPriceFormatEnum::l1
                                                                                 : ProductPriceFormatEnum::l2,
                                                   menuCatalog(), menuPricing());
        // Must come before the loop: QCOMPARE leaves the test when the sizes differ, which keeps
        // expected.at(i) within the list.
        QCOMPARE(out.size(), expected.size());
        for (qsizetype i = 0; i < out.size(); ++i) {
            QCOMPARE(out.at(i).unitPrice, expected.at(i).unitPrice);
            // Compared with a tolerance because the discounts come from floating-point division.
            // The -1 stands in for a missing discount, so two missing ones count as equal.
            QVERIFY(qAbs(out.at(i).discount.value_or(-1) - expected.at(i).discount.value_or(-1)) < 1e-9);
            QCOMPARE(out.at(i).priceEdited, expected.at(i).priceEdited);
            QCOMPARE(out.at(i).priceFormat, expected.at(i).priceFormat);
        }
        // A line can be reset when it has a hand-set price or a level of its own. Line B has
        // neither, so there the answer must be false.
        for (qsizetype i = 0; i < out.size(); ++i)
            QCOMPARE(QuoteLineMenuActions::canReset(out.at(i)),
                     expected.at(i).priceEdited || expected.at(i).priceFormat);
    }

    // After the editor saved a new GPL and L3: every line of that product takes the list price,
    // the hand-priced one keeps its price; the other product's line stays.
    void refreshAfterProductEdit()
    {
        // Three lines of product A cover the three ways a line can be priced: by the quote's
        // level, by hand and by its own level. B is the product that was not edited.
        const MenuLines lines{menuLine(QStringLiteral("A"), 1, 100), menuLine(QStringLiteral("A"), 2, 55, true),
                              menuLine(QStringLiteral("A"), 3, 90, false, ProductPriceFormatEnum::l2),
                              menuLine(QStringLiteral("B"), 4, 100)};
        // Only the edited product is passed, not the catalog. Its list price has blanks around it,
        // so the expected 150 also needs trimming.
        const MenuLines out = QuoteLineMenuActions::refreshAfterProductEdit(
            lines, {menuProduct(QStringLiteral("A"), QStringLiteral("110"), QStringLiteral(" 150 "))}, menuPricing());
        QCOMPARE(out.at(0).listPrice, std::optional<double>(150));
        QCOMPARE(out.at(0).unitPrice, std::optional<double>(110));
        // The new list price and the new L3 both enter: 100 - 110 / 150 * 100 is about 26.67.
        QCOMPARE(out.at(0).discount, std::optional<double>(100 - 110.0 / 150 * 100));
        QCOMPARE(out.at(1).listPrice, std::optional<double>(150));
        QCOMPARE(out.at(1).unitPrice, lines.at(1).unitPrice);
        QCOMPARE(out.at(1).discount, lines.at(1).discount);
        QVERIFY(out.at(1).priceEdited);
        // The line stays on its own L2, whose price the edit did not touch; following the quote
        // would have given 110.
        QCOMPARE(out.at(2).unitPrice, std::optional<double>(90));
        QCOMPARE(out.at(2).priceFormat, std::optional(ProductPriceFormatEnum::l2));
        QCOMPARE(out.at(3), lines.at(3));

        // The text "null" counts as no list price, and without one there can be no discount
        // either.
        const MenuLines noGpl = QuoteLineMenuActions::refreshAfterProductEdit(
            lines, {menuProduct(QStringLiteral("A"), QStringLiteral("110"), QStringLiteral("null"))}, menuPricing());
        QCOMPARE(noGpl.at(0).listPrice, std::nullopt);
        QCOMPARE(noGpl.at(0).discount, std::nullopt);

        // The same product on three lines goes to the editor once; a product not in the catalog not at all.
        MenuLines withGone = lines;
        // Put in front, so the missing product is met before the ones that are found.
        withGone.prepend(menuLine(QStringLiteral("X"), 1, 1));
        QStringList ids;
        for (const ProductLocalModelV2 &p : QuoteLineMenuActions::productsForEdit(withGone, menuCatalog()))
            ids << p.modelId;
        QCOMPARE(ids, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    }

    void levelPriceText_data()
    {
        QTest::addColumn<QString>("currency");
        // The level is stored as a plain int, a type Qt already knows, and is turned back into the
        // enum when the function is called.
        QTest::addColumn<int>("level");
        QTest::addColumn<qint64>("qty");
        QTest::addColumn<bool>("inCatalog");
        QTest::addColumn<QString>("expected");
        // The LL suffix matters: the column was declared as qint64, and a plain 1 would be an int,
        // which the table rejects as a type mismatch.
        QTest::newRow("USD L1 with its symbol, trailing zero dropped")
            << "USD" << int(ProductPriceFormatEnum::l1) << 1LL << true << "$1,234.5";
        QTest::newRow("AED without a symbol") << "AED" << int(ProductPriceFormatEnum::l1) << 1LL << true << "1,234.5";
        // The AED prices are built without L2, so the menu shows "N/A" instead of another level's
        // amount.
        QTest::newRow("missing L2") << "AED" << int(ProductPriceFormatEnum::l2) << 1LL << true << "N/A";
        // 50 reaches the second band exactly, which is priced at L2, 90. The lower limit therefore
        // belongs to the band.
        QTest::newRow("volume at the second band")
            << "USD" << int(ProductPriceFormatEnum::volume) << 50LL << true << "$90";
        QTest::newRow("product not in the catalog")
            << "USD" << int(ProductPriceFormatEnum::l3) << 1LL << false << "N/A";
    }
    void levelPriceText()
    {
        QFETCH(QString, currency);
        QFETCH(int, level);
        QFETCH(qint64, qty);
        QFETCH(bool, inCatalog);
        QFETCH(QString, expected);
        // Only L1 gets a price above a thousand with a trailing zero, to show both the grouping
        // comma and the dropped zero: "1234.50" becomes "1,234.5".
        const ProductLocalModelV2 product =
            menuProduct(QStringLiteral("A"), QStringLiteral("100"), QStringLiteral("120"), QStringLiteral("1234.50"));
        const QuoteSingleProductModel line = menuLine(QStringLiteral("A"), qty, 100);
        // The product is passed as an optional, and an empty one has to give "N/A" instead of
        // failing.
        QCOMPARE(QuoteLineMenuActions::levelPriceText(line, inCatalog ? std::optional(product) : std::nullopt,
                                                      ProductPriceFormatEnum(level), menuPricing(currency)),
                 expected);
    }

    void checkMarkAndCopy()
    {
        const QuoteSingleProductModel own = menuLine(QStringLiteral("A"), 1, 90, false, ProductPriceFormatEnum::l2);
        // The three comparisons fix the order of precedence: global volume pricing comes first,
        // then the line's own level, then the quote's level, here L3.
        QCOMPARE(QuoteLineMenuActions::effectiveLevel(own, menuPricing().format), ProductPriceFormatEnum::l2);
        QCOMPARE(QuoteLineMenuActions::effectiveLevel(
                     own, menuPricing(QStringLiteral("USD"), QTGlobalPriceFormatEnum::volume).format),
                 ProductPriceFormatEnum::volume);
        QCOMPARE(QuoteLineMenuActions::effectiveLevel(menuLine(QStringLiteral("A"), 1, 100), menuPricing().format),
                 ProductPriceFormatEnum::l3);
        QuoteSingleProductModel bare = own;
        // No title is set yet, so the second line of the text is the fixed words; once a title
        // exists it takes their place.
        QCOMPARE(QuoteLineMenuActions::copyText(bare), QStringLiteral("VS-A\nProduct Description"));
        bare.title = QStringLiteral("24-port switch");
        QCOMPARE(QuoteLineMenuActions::copyText(bare), QStringLiteral("VS-A\n24-port switch"));
    }
};

QTEST_GUILESS_MAIN(TestQuoteLineMenuActions)
#include "test_quote_line_menu_actions.moc"
