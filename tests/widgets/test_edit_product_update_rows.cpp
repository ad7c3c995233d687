/*
 * Follows a stored product through the editor's steps: stored text becomes an editable row, the
 * row is compared with the product, changed rows are collected into a request, and the answers are
 * written back into the product. Two helpers build the product and its row, and the column list
 * decides which level prices that row holds. The remaining tests cover carrying edits over to a
 * rebuilt row and rounding chosen prices. Everything works on plain values made anew in each test,
 * so the tests do not depend on their order.
 */
#include "data/models/entities/app_access_level_entity.h"
#include "widgets/products/edit_vtx_products_widgets/models/edit_product_price_rounding.h"
#include "widgets/products/edit_vtx_products_widgets/models/edit_product_update_rows.h"

#include <QtTest>

using Rows = EditProductUpdateRows;

namespace {

// Three currencies in two regions, so a row has nine level prices. The codes are in lower case
// while the stored product says "USD", and AED has no symbol.
const QList<ProductPriceV2ColumnFilterDataEntity> kColumns{
    {QStringLiteral("uae"), QStringLiteral("AE"), {{"usd", "$"}, {"aed", ""}}},
    {QStringLiteral("china"), QStringLiteral("CN"), {{"rmb", "\u00a5"}}},
};

ProductLocalModelV2 storedProduct()
{
    // The figures are picked for how they read: a trailing zero, a thousands separator, text that
    // is no number, and the word "null".
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("m1");
    p.partcode = QStringLiteral("VS-1");
    p.chinaStock = QStringLiteral("12.50");
    p.uaeOffice = QStringLiteral("1,200");
    p.uaeWh = QStringLiteral("n/a");
    p.indiaStock = QStringLiteral("null");
    p.cartonQty = QStringLiteral("1200");
    p.cartonWeight = QStringLiteral("12.345");
    p.transitToUaeETA = QStringLiteral("Jan 5, 2027 | Feb 1, 2027");
    ProductLevelPriceLocalModel uae{{}, QStringLiteral("UAE"), QStringLiteral("AE"), {}};
    // The values go by position: after currency and symbol come L1, L2, L3 and GPL. The update
    // model takes GPL before L1 instead, so the two lists cannot be swapped. Nothing is stored for
    // AED or for China.
    uae.prices.append({{},
                       QStringLiteral("USD"),
                       QStringLiteral("$"),
                       QStringLiteral("1234.50"),
                       QStringLiteral("1234.567"),
                       QStringLiteral(" "),
                       QStringLiteral("150.00"),
                       QStringLiteral("5")});
    ProductPriceV2LocalModel price;
    price.levelPrice = {uae};
    price.volumePrice.v1 = QStringLiteral("10");
    p.priceV2 = price;
    return p;
}

ProductDataUpdateModel rowOf(const ProductLocalModelV2 &p)
{
    // The access level is a default one; the prices are replaced in the next step, so they depend
    // on kColumns and not on what that level allows.
    ProductDataUpdateModel row = Rows::getProductDataUpdateModel(p, AppAccessLevelEntity());
    row.priceV2 = Rows::convertPriceV2LocalModelToUpdateProductModel(p.priceV2, kColumns);
    return row;
}

} // namespace

// The editor's rows: how stored figures are read, the change tests, the request rows, the
// answers and the rounding.
class TestEditProductUpdateRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedFigures_data()
    {
        // Each stored text is read in two ways: numberText() gives text for a field, empty if
        // there is no value, while normalisedPrice() gives no value at all.
        QTest::addColumn<std::optional<QString>>("stored");
        QTest::addColumn<QString>("number");
        QTest::addColumn<std::optional<QString>>("price");
        QTest::newRow("whole") << std::optional<QString>("12") << "12" << std::optional<QString>("12");
        QTest::newRow("trailing zero") << std::optional<QString>("12.50") << "12.5" << std::optional<QString>("12.5");
        // Here the two readings differ: the number keeps one decimal, the price drops it.
        QTest::newRow("zero decimals") << std::optional<QString>("1234.00") << "1234.0"
                                       << std::optional<QString>("1234");
        QTest::newRow("three decimals stay")
            << std::optional<QString>("1234.567") << "1234.567" << std::optional<QString>("1234.567");
        QTest::newRow("thousands separator")
            << std::optional<QString>("1,200") << "1200" << std::optional<QString>("1200");
        QTest::newRow("no number kept") << std::optional<QString>("abc") << "abc" << std::optional<QString>("abc");
        // The word itself counts as missing, just like blank text.
        QTest::newRow("null") << std::optional<QString>("null") << "" << std::optional<QString>();
        QTest::newRow("blank") << std::optional<QString>("  ") << "" << std::optional<QString>();
        QTest::newRow("missing") << std::optional<QString>() << "" << std::optional<QString>();
    }
    void storedFigures()
    {
        QFETCH(std::optional<QString>, stored);
        QFETCH(QString, number);
        QFETCH(std::optional<QString>, price);
        QCOMPARE(Rows::numberText(stored), number);
        QCOMPARE(Rows::normalisedPrice(stored), price);
    }

    void pricesFollowTheAllowedColumns()
    {
        const ProductPriceV2DataUpdateModel prices =
            Rows::convertPriceV2LocalModelToUpdateProductModel(storedProduct().priceV2, kColumns);
        // The product stores prices for UAE only, yet both regions are there: the columns set the
        // shape and the stored prices only fill it.
        QCOMPARE(prices.levelPrice.size(), 2);
        const auto &usd = prices.levelPrice.at(0).prices.at(0);
        QCOMPARE(usd.currency, QStringLiteral("usd")); // the column's code, not the stored one
        QCOMPARE(usd.l1, std::optional<QString>("1234.5"));
        QCOMPARE(usd.l2, std::optional<QString>("1234.567"));
        // Stored as a single space, which counts as no price.
        QCOMPARE(usd.l3, std::nullopt);
        QCOMPARE(usd.gpl, std::optional<QString>("150"));
        QCOMPARE(prices.levelPrice.at(0).prices.at(1).l1, std::nullopt); // no stored AED price
        QCOMPARE(prices.levelPrice.at(1).prices.size(), 1);
        QCOMPARE(prices.volumePrice.v1, std::optional<QString>("10"));
        // Reading "1234.50" as "1234.5" must not count as an edit, or each opened product would be
        // sent.
        QVERIFY(!prices.isPriceUpdated());

        // A product without prices still gets every allowed column, empty and ready to be filled
        // in.
        const ProductPriceV2DataUpdateModel none =
            Rows::convertPriceV2LocalModelToUpdateProductModel(std::nullopt, kColumns);
        QCOMPARE(none.levelPrice.size(), 2);
        QVERIFY(!none.isPriceUpdated());
    }

    void copyWithKeepsWhatIsNotGiven()
    {
        // By position: currency, symbol, GPL, L1, L2, L3.
        const ProductPriceV2CountryPriceDataUpdateModel price{"usd", "$", "1", "2", "3", "4"};
        // The arguments are GPL, L1, L2 and L3. An argument without a value means keep, so only L1
        // changes, from "2" to "20".
        const auto copy = price.copyWith(std::nullopt, QStringLiteral("20"), std::nullopt, std::nullopt);
        QCOMPARE(copy.l1, std::optional<QString>("20"));
        QCOMPARE(copy.l2, std::optional<QString>("3"));
        QCOMPARE(copy.gpl, std::optional<QString>("1"));
    }

    void aFreshRowIsUnchanged()
    {
        const ProductLocalModelV2 p = storedProduct();
        const ProductDataUpdateModel row = rowOf(p);
        QCOMPARE(row.uaeOffice, QStringLiteral("1200"));
        // The row's own GPL is read as a number and keeps a decimal, while the same stored
        // "150.00" is "150" among the level prices.
        QCOMPARE(row.gpl, QStringLiteral("150.0"));
        // The stored side has to be read as the row was: "1,200" against "1200" is no change.
        QVERIFY(!Rows::isStockChanged(row, p));
        QVERIFY(!Rows::isPriceChanged(row, p));
        QVERIFY(!Rows::isCartonChanged(row, p));
        QVERIFY(!Rows::isStockColorChanged(row, p));
        QVERIFY(Rows::collect({p}, {row}, QStringLiteral("100")).isEmpty());
    }

    void editsMakeTheirKindChanged()
    {
        ProductLocalModelV2 p = storedProduct();
        p.transitToCnETA = QStringLiteral(" Mar 1 ");
        ProductDataUpdateModel row = rowOf(p);
        QVERIFY(Rows::isStockChanged(row, p)); // the row side of an arrival note is trimmed

        // The note would otherwise add a stock row, and the request below must have none.
        p.transitToCnETA = std::nullopt;
        row = rowOf(p);
        // The spaces are trimmed in the request, " 24 " to "24".
        row.cartonQty = QStringLiteral(" 24 ");
        row.green = QStringLiteral(" 5 ");
        // Edits a copy and assigns it back, leaving the row's starting prices as they were for the
        // comparison.
        QList<ProductPriceV2LevelPriceDataUpdateModel> levels = row.priceV2.levelPrice;
        levels[0].prices[0] =
            levels[0].prices[0].copyWith(std::nullopt, QStringLiteral("99"), std::nullopt, std::nullopt);
        row.priceV2.levelPrice = levels;

        const EditProductUpdateRequest request = Rows::collect({p}, {row}, QStringLiteral("100"));
        // Each kind is judged by itself: the edits touch carton, stock colour and price, so the
        // stock part stays empty.
        QVERIFY(request.stockRows.isEmpty());
        QCOMPARE(request.cartonRows.size(), 1);
        QCOMPARE(request.cartonRows.first().cartonQty, QStringLiteral("24"));
        QCOMPARE(request.stockColorRows.size(), 1);
        QCOMPARE(request.stockColorRows.first().green, QStringLiteral("5"));
        QCOMPARE(request.priceRows.size(), 1);
        const PriceListPriceUpdateParamsModel price = request.priceRows.first();
        QCOMPARE(price.partCode, QStringLiteral("VS-1"));
        QCOMPARE(price.gpl, QStringLiteral("150.0"));
        // One edited price sends the whole set under region_currency_level keys, in column order:
        // the untouched L2 with its value and prices that are not set as empty text. GPL is not
        // among them, as it has a field of its own.
        const QList<QPair<QString, QString>> expected{
            {"uae_usd_l1", "99"}, {"uae_usd_l2", "1234.567"}, {"uae_usd_l3", ""},
            {"uae_aed_l1", ""},   {"uae_aed_l2", ""},         {"uae_aed_l3", ""},
            {"china_rmb_l1", ""}, {"china_rmb_l2", ""},       {"china_rmb_l3", ""}};
        QCOMPARE(price.levelPrices, expected);
        QCOMPARE(price.v1, QStringLiteral("10"));
        QCOMPARE(price.v2, QString());
    }

    void aStockRowSendsTheTrimmedRowAndUnreadableFiguresAsStored()
    {
        const ProductLocalModelV2 p = storedProduct();
        ProductDataUpdateModel row = rowOf(p);
        // A single edit is enough to send all the stock figures of the row.
        row.minStock = QStringLiteral(" 7 ");
        const EditProductUpdateRequest request = Rows::collect({p}, {row}, QStringLiteral("100"));
        QCOMPARE(request.stockRows.size(), 1);
        const PriceListStockUpdateParamsModel stock = request.stockRows.first();
        QCOMPARE(stock.updatedByUserId, QStringLiteral("100"));
        QCOMPARE(stock.minStock, QStringLiteral("7"));
        QCOMPARE(stock.uaeOffice, QStringLiteral("1200"));
        // Text that is no number goes back as it was stored instead of being blanked.
        QCOMPARE(stock.uaeWh, QStringLiteral("n/a"));
        QCOMPARE(stock.incomingUaeEta, QStringLiteral("Jan 5, 2027 | Feb 1, 2027"));
        // Stored as "null", which reads as missing and so goes out empty.
        QCOMPARE(stock.indiaStock, QString());
    }

    void productsWithoutRowsAreSkipped()
    {
        // The two products differ only in modelId. The first has no row and is passed over, so the
        // one edited carton quantity gives one request row.
        ProductLocalModelV2 other = storedProduct();
        other.modelId = QStringLiteral("m2");
        ProductDataUpdateModel row = rowOf(storedProduct());
        row.cartonQty = QStringLiteral("1");
        const EditProductUpdateRequest request = Rows::collect({other, storedProduct()}, {row}, QString());
        QCOMPARE(request.cartonRows.size(), 1);
    }

    void answersAreWrittenIntoTheProduct()
    {
        ProductLocalModelV2 p = storedProduct();
        PriceListUpdatedStockResponseRemoteModel stock;
        stock.modelId = p.modelId;
        stock.uaeStock = QStringLiteral("3");
        stock.transitToCn = QStringLiteral("0");
        stock.indiaQty = QStringLiteral("8");
        Rows::applyStockAnswer(p, stock);
        QCOMPARE(p.indiaStock, std::optional<QString>("8"));
        // The colour follows from the figure in the answer: 3 gives this one, 0 gives the other.
        QCOMPARE(p.uaeStockColor, std::optional<QString>("#00D748"));
        QCOMPARE(p.transitToCnColor, std::optional<QString>("#FF3D57"));
        // The answer has no China figure, and the stored "12.50" is cleared: a stock answer
        // replaces the figures and does not merge with them.
        QCOMPARE(p.chinaStock, std::nullopt);

        PriceListUpdatedPriceResponseRemoteModel noPrices;
        noPrices.modelId = p.modelId;
        // Unlike a stock answer, a price answer without prices leaves the stored ones alone.
        Rows::applyPriceAnswer(p, noPrices);
        QCOMPARE(p.priceV2, storedProduct().priceV2);

        PriceListUpdatedStockColorResponseRemoteModel colour;
        colour.modelId = p.modelId;
        colour.green = QStringLiteral("50");
        Rows::applyStockColorAnswer(p, colour);
        // The product had no stock colour before, so the answer has to create it and give it the
        // product's modelId.
        QVERIFY(p.stockColor);
        QCOMPARE(p.stockColor->green, std::optional<QString>("50"));
        QCOMPARE(p.stockColor->modelId, std::optional<QString>("m1"));
    }

    void keepEditsAcrossARebuild()
    {
        const ProductLocalModelV2 p = storedProduct();
        // The row as it was before the edits; keepEdits() needs it to tell an edited field from
        // one that was merely read.
        const ProductDataUpdateModel built = rowOf(p);
        ProductDataUpdateModel edited = built;
        edited.cartonQty = QStringLiteral("30");
        auto levels = edited.priceV2.levelPrice;
        levels[0].prices[0] =
            levels[0].prices[0].copyWith(std::nullopt, QStringLiteral("77"), std::nullopt, std::nullopt);
        edited.priceV2.levelPrice = levels;
        // The new rights see UAE in USD only.
        ProductDataUpdateModel fresh = Rows::getProductDataUpdateModel(p, AppAccessLevelEntity());
        fresh.priceV2 = Rows::convertPriceV2LocalModelToUpdateProductModel(
            p.priceV2, {{QStringLiteral("uae"), QStringLiteral("AE"), {{"usd", "$"}}}});
        // Takes the new row, the edited row and the row the edits began from. The carton quantity
        // differs between the last two, "30" against "1200", and is carried over; the UAE office
        // figure does not, so the new row's own value stands.
        const ProductDataUpdateModel kept = Rows::keepEdits(fresh, edited, built);
        QCOMPARE(kept.cartonQty, QStringLiteral("30"));
        QCOMPARE(kept.uaeOffice, QStringLiteral("1200"));
        QCOMPARE(kept.priceV2.levelPrice.first().prices.first().l1, std::optional<QString>("77"));
        // The carried price still differs from the new row's starting prices, so it will be sent
        // as a change.
        QVERIFY(kept.priceV2.isPriceUpdated());
    }

    void rounding_data()
    {
        QTest::addColumn<std::optional<QString>>("value");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("half up") << std::optional<QString>("2.5") << true << std::optional<QString>("3");
        // Halves go away from zero, so -2.5 becomes -3 and not -2.
        QTest::newRow("half away below zero") << std::optional<QString>("-2.5") << true << std::optional<QString>("-3");
        QTest::newRow("below half") << std::optional<QString>("2.4999") << true << std::optional<QString>("2");
        // The separator is dropped before rounding: 1,234.5 is read as 1234.5 and becomes 1235.
        QTest::newRow("grouped") << std::optional<QString>("1,234.5") << true << std::optional<QString>("1235");
        // Empty text and no value remain distinct; neither turns into 0.
        QTest::newRow("blank stays") << std::optional<QString>("") << true << std::optional<QString>("");
        QTest::newRow("none stays") << std::optional<QString>() << true << std::optional<QString>();
        QTest::newRow("not chosen stays")
            << std::optional<QString>("1234.5") << false << std::optional<QString>("1234.5");
    }
    void rounding()
    {
        QFETCH(std::optional<QString>, value);
        QFETCH(bool, chosen);
        QFETCH(std::optional<QString>, expected);
        ProductDataUpdateModel row;
        // The same value is put into GPL and L1, so that GPL shows whether a price that was not
        // chosen is left alone. Region and currency are in capitals here while the key is in lower
        // case.
        row.priceV2.levelPrice = {{QStringLiteral("UAE"), QStringLiteral("AE"), {{"USD", "$", value, value, {}, {}}}}};
        // The starting prices equal the current ones, so any update reported below comes from the
        // rounding.
        row.priceV2.initialLevelPrice = row.priceV2.levelPrice;
        QList<ProductDataUpdateModel> rows{row};
        EditProductPriceRounding::updateDataAsPerSettings(rows, chosen ? QStringList{"uae_usd_l1"} : QStringList{});
        QCOMPARE(rows.first().priceV2.levelPrice.first().prices.first().l1, expected);
        QCOMPARE(rows.first().priceV2.levelPrice.first().prices.first().gpl, value); // GPL not chosen
        // A rounding that leaves the value as it was must not mark the row as changed.
        QCOMPARE(rows.first().priceV2.isPriceUpdated(), value != expected);
    }

    void keyListsCompareAsSets()
    {
        // Neither order nor repeats count: the second "a" makes no difference.
        QVERIFY(EditProductPriceRounding::areListsEqual({"a", "b", "a"}, {"b", "a"}));
        QVERIFY(!EditProductPriceRounding::areListsEqual({"a"}, {"a", "b"}));
        // Two currencies with L1, L2, L3 and GPL each give eight keys, in column order with GPL
        // last.
        QCOMPARE(EditProductPriceRounding::countryKeys(kColumns.first()),
                 QStringList({"uae_usd_l1", "uae_usd_l2", "uae_usd_l3", "uae_usd_gpl", "uae_aed_l1", "uae_aed_l2",
                              "uae_aed_l3", "uae_aed_gpl"}));
    }
};

// Runs without a GUI application, so no widget can be created in these tests.
QTEST_GUILESS_MAIN(TestEditProductUpdateRows)
#include "test_edit_product_update_rows.moc"
