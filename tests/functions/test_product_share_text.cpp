/*
 * Checks the text that is shared for a product, comparing whole messages down to blanks and line
 * breaks. Two builders provide the starting point: one gives the access rights with the allowed
 * price columns, the other a logged-in user's complete input with nothing selected. Each case
 * changes its own copy, mostly by selecting items, and passes it to the full message or to the
 * price block alone. Expected texts therefore depend on the builders' values, and a change there
 * reaches many cases.
 */
#include "data/models/entities/app_access_level_entity.h"
#include "functions/product_share_text.h"

#include <QtTest>

namespace {

// One region with two currencies, all price levels allowed and GPL as the parameter says. The grid
// runs parallel to the columns, one row per region and one cell per currency, so adding a currency
// needs another cell.
AppAccessLevelEntity priceAccess(bool gpl = true)
{
    AppAccessLevelEntity a;
    a.priceColumns = {{"uae", "AE", {{"usd", "$"}, {"aed", ""}}}};
    a.priceGrid = {{true, true}};
    a.priceView = a.showL1price = a.showL2price = a.showL3price = true;
    a.showGpl = gpl;
    return a;
}

ProductShareTextInput shareInput()
{
    ProductShareTextInput in;
    in.product.partcode = QStringLiteral("VS-1");
    in.product.onelineDescription = QStringLiteral("24-port switch");
    in.product.category = QStringLiteral("Switch");
    ProductFilterLocalModel filter;
    // Differs from the product's own category "Switch" on purpose: the compare link contains
    // "switches", so it is built from the filter.
    filter.category = QStringLiteral("Switches");
    filter.series = QStringLiteral("VS-2000");
    in.product.filter = filter;
    in.product.hardwareSpecification = QStringList{"24 ports", "Fanless"};
    SoftwareSpecificationLocalModel heading;
    heading.type = QStringLiteral("heading2");
    heading.data = QStringLiteral("Highlights");
    SoftwareSpecificationLocalModel escaped;
    escaped.type = QStringLiteral("points");
    // The stored text has a backslash before each quote, so it is not valid JSON until these are
    // removed. It has to come out as the two points "SNMP v3" and "Web UI".
    escaped.data = QStringLiteral("[\\\"SNMP v3\\\",\\\"Web UI\\\"]");
    SoftwareSpecificationLocalModel bad;
    bad.type = QStringLiteral("points");
    // Points that cannot be read as a list add nothing to the message and do not disturb the
    // entries before them.
    bad.data = QStringLiteral("not a list");
    in.product.softwareSpecification = QList<SoftwareSpecificationLocalModel>{heading, escaped, bad};
    ProductPriceV2LocalModel price;
    ProductLevelPriceLocalModel uae{{}, "UAE", "AE", {}};
    // Listed in another order than the allowed columns: found by name and code.
    uae.prices.append({{}, "AED", "", "440", {}, "400", {}, {}});
    // L1 is 130, L2 125, L3 123.50 and GPL 150. This entry must stay second, because
    // amountsKeepTheirForm changes it through `prices[1]`.
    uae.prices.append({{}, "USD", "$", "130", "125", "123.50", "150", {}});
    price.levelPrice = {uae};
    in.product.priceV2 = price;
    in.links = ProductShareLinks::fromDocumentDetails(QStringLiteral(
        "{\"youtubelink\":\"https://v.test/1\",\"gallerylink\":\"https://g.test/1\",\"datasheetlink\":7}"));
    in.isLoggedIn = true;
    // The closing slash must not be doubled when a path is appended.
    in.webSite = QStringLiteral("https://www.example.test/");
    in.upperCaseCountries = {QStringLiteral("uae")};
    return in;
}

} // namespace

// The share message of a product: its pieces in order, the aligned price block, and the inputs
// that leave pieces out.
class TestProductShareText final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nothingSelectedGivesCodeAndDescription()
    {
        QCOMPARE(ProductShareText::getShareContentText(shareInput(), priceAccess()),
                 QStringLiteral("*VS-1*\n24-port switch\n"));
    }

    void priceBlockAlignsAndMarks()
    {
        ProductShareTextInput in = shareInput();
        // GPL is named first, but L3 is printed first: the block has its own order.
        in.selected = {ShareItemEnum::gpl, ShareItemEnum::l3};
        in.marked = {ShareItemEnum::l3};
        // Labels are padded to the longest one plus four blanks, so "L3" gets five and "GPL" four.
        // Each line ends in a blank, followed by the hand if the item is marked.
        QCOMPARE(ProductShareText::getShareContentText(in, priceAccess()),
                 QStringLiteral("*VS-1*\n24-port switch\nPrice (UAE)\nL3     $123.5 \U0001F448\nGPL    $150 \n"));
    }

    // An amount is written as it was stored: a whole number without decimals, a real one with its
    // decimals ("1200.0" stays "1200.0", never "1200").
    void amountsKeepTheirForm_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("whole") << "1200"
                               << "$1200";
        // Only surplus zeros go: "123.50" loses one, while "1200.0" keeps its single decimal and
        // stays recognisable as a real number.
        QTest::newRow("real with a zero decimal") << "1200.0"
                                                  << "$1200.0";
        QTest::newRow("trailing zero dropped") << "123.50"
                                               << "$123.5";
        QTest::newRow("blanks around") << " 99 "
                                       << "$99";
    }
    void amountsKeepTheirForm()
    {
        QFETCH(QString, stored);
        QFETCH(QString, written);
        ProductShareTextInput in = shareInput();
        in.product.priceV2->levelPrice[0].prices[1].l3 = stored;
        in.selected = {ShareItemEnum::l3};
        // With L3 as the only label there is nothing longer to align with, so four blanks follow
        // it.
        QCOMPARE(ProductShareText::getProductPricing(in, priceAccess()),
                 QStringLiteral("Price (UAE)\nL3    ") + written + QStringLiteral(" \n"));
    }

    void aedAmountsEndInTheCode()
    {
        ProductShareTextInput in = shareInput();
        in.selected = {ShareItemEnum::l1, ShareItemEnum::l2, ShareItemEnum::l3}; // no L2 price in AED
        // The index counts in the allowed columns, where AED is second, and not in the product's
        // prices, where it is first.
        in.currencyIndex = 1;
        QCOMPARE(ProductShareText::getProductPricing(in, priceAccess()),
                 QStringLiteral("Price (UAE)\nL3    400 AED \nL1    440 AED \n"));
    }

    void pricesLeftOut_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("showGpl");
        // The rights are complete here; not being logged in is enough to drop the prices.
        QTest::newRow("guest") << false << true;
        QTest::newRow("GPL alone without its right") << true << false;
    }
    void pricesLeftOut()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, showGpl);
        ProductShareTextInput in = shareInput();
        in.isLoggedIn = loggedIn;
        in.selected = {ShareItemEnum::gpl};
        // Looking for the heading makes sure that no empty price block is left behind either.
        QVERIFY(!ProductShareText::getShareContentText(in, priceAccess(showGpl)).contains(QStringLiteral("Price (")));
    }

    void everyPieceInItsOrder()
    {
        ProductShareTextInput in = shareInput();
        // Selected out of order, so that the expected text proves the fixed order of the pieces.
        in.selected = {ShareItemEnum::gallery, ShareItemEnum::compareModels, ShareItemEnum::softwareHighlights,
                       ShareItemEnum::hardwareHighlights, ShareItemEnum::youtubeVideo};
        // The default rights suffice because no price is selected. Category and series appear in
        // lower case in the compare address, and the last link ends without a line break.
        QCOMPARE(ProductShareText::getShareContentText(in, AppAccessLevelEntity()),
                 QStringLiteral("*VS-1*\n24-port switch\n"
                                "\n*Youtube Video Link:*\nhttps://v.test/1\n"
                                "\n*HARDWARE HIGHLIGHTS:*\n\u2022 24 ports\n\u2022 Fanless\n"
                                "\n*SOFTWARE HIGHLIGHTS:*\n*Highlights*\n\u2022 SNMP v3\n\u2022 Web UI\n"
                                "\n*Compare Models:*\nhttps://www.example.test/switches/vs-2000/compare_models\n"
                                "\n*Product Gallery:*\nhttps://g.test/1"));
    }

    void aSwitchWithoutSeriesGetsTheBareAddress()
    {
        ProductShareTextInput in = shareInput();
        in.product.filter->series.reset();
        in.selected = {ShareItemEnum::compareModels, ShareItemEnum::datasheet};
        // Without a series the address falls back to the products page and loses its "Compare
        // Models" heading. The datasheet keeps its heading although its link is empty.
        QCOMPARE(ProductShareText::getShareContentText(in, AppAccessLevelEntity()),
                 QStringLiteral("*VS-1*\n24-port switch\nhttps://www.example.test/products\n*Datasheet:*\n\n"));
    }

    void linksNeedAJsonObjectOfTexts()
    {
        // Valid JSON, but an array and not an object, so it gives no links; the next text does not
        // parse at all and ends the same way.
        QCOMPARE(ProductShareLinks::fromDocumentDetails(QStringLiteral("[1]")).youtube, QString());
        QCOMPARE(ProductShareLinks::fromDocumentDetails(QStringLiteral("{bad")).gallery, QString());
        QCOMPARE(shareInput().links.datasheet, QString()); // a number is no link
    }
};

// Runs with a QCoreApplication only, as nothing here needs a display.
QTEST_GUILESS_MAIN(TestProductShareText)
#include "test_product_share_text.moc"
