/*
 * Checks how the bulk addition picks catalog products and turns them into quote lines.
 * QuoteBulkAddition::matches() decides for one product, match() picks from a whole catalog and
 * groups the hits by category index, and addLines() merges chosen products into the lines a quote
 * already has. additionProduct() and additionChoices() fill in the inputs, so a test states just
 * the values it depends on. Qt Test calls a slot ending in _data first and then its partner once
 * per row.
 */
#include "data/models/entities/products_catalog_map.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/quote_tool/quote_bulk_addition.h"

#include <QtTest>

namespace {

// The product carries no price, so a line made from it has no list price. The defaults describe a
// managed S1 switch with PoE and 1G, and a test overrides the filter value it is about.
ProductLocalModelV2
additionProduct(const QString &id, const QString &priority, const QString &category = QStringLiteral("switches"),
                const QString &type = QStringLiteral("managed"), const QString &series = QStringLiteral("S1"),
                const QString &poe = QStringLiteral("yes"), const QStringList &speed = {QStringLiteral("1G")})
{
    ProductLocalModelV2 p;
    p.modelId = id;
    p.partcode = QStringLiteral("VS-") + id;
    p.onelineDescription = QStringLiteral("Product ") + id;
    // addLines() relies on this difference: C is added with its carton quantity of 4, while A,
    // whose carton is 0, gets the default of 10.
    p.cartonQty = id == QLatin1String("C") ? QStringLiteral("4") : QStringLiteral("0");
    ProductFilterLocalModel f;
    f.category = category;
    f.type = type;
    f.series = series;
    f.poe = poe;
    f.speed = speed;
    f.priority = priority;
    p.filter = f;
    return p;
}

QuoteBulkAdditionChoices additionChoices(QList<int> categories)
{
    // Type, series, PoE and speed stay empty here, and an empty choice restricts nothing within a
    // chosen category.
    QuoteBulkAdditionChoices c;
    c.categories = std::move(categories);
    return c;
}

} // namespace

// Which catalog products the bulk addition picks, and the lines it adds to the quote.
class TestQuoteBulkAddition : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matches_data()
    {
        QTest::addColumn<QStringList>("type");
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<QStringList>("poe");
        QTest::addColumn<QStringList>("speed");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("expected");
        const QStringList none;
        QTest::newRow("no choices: every product of the category")
            << none << none << none << none << "switches" << true;
        QTest::newRow("another category never") << none << none << none << none << "routers" << false;
        // The product is managed, so the type choice misses, yet its series S1 is chosen and it is
        // picked: one hit of the two is enough.
        QTest::newRow("type off, series on: type and series act together")
            << QStringList{"unmanaged"} << QStringList{"S1"} << none << none << "switches" << true;
        QTest::newRow("neither type nor series")
            << QStringList{"unmanaged"} << QStringList{"S9"} << none << none << "switches" << false;
        // S1 satisfies type and series as above, but the product has PoE "yes", so the PoE choice
        // rejects it on its own.
        QTest::newRow("series on but PoE off")
            << QStringList{"unmanaged"} << QStringList{"S1"} << QStringList{"no"} << none << "switches" << false;
        // The product has 1G and 10G, and one speed in common with the choice is enough.
        QTest::newRow("one speed among the product's")
            << none << none << none << QStringList{"10G"} << "switches" << true;
        QTest::newRow("a speed the product lacks") << none << none << none << QStringList{"40G"} << "switches" << false;
    }
    void matches()
    {
        QFETCH(QStringList, type);
        QFETCH(QStringList, series);
        QFETCH(QStringList, poe);
        QFETCH(QStringList, speed);
        QFETCH(QString, category);
        QFETCH(bool, expected);
        // Choices are stored per category index. The lists below go under 0, the same index that
        // is passed to matches() next to the category name.
        QuoteBulkAdditionChoices c = additionChoices({0});
        c.type[0] = type;
        c.series[0] = series;
        c.poe[0] = poe;
        c.speed[0] = speed;
        const ProductLocalModelV2 p = additionProduct(
            QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("switches"), QStringLiteral("managed"),
            QStringLiteral("S1"), QStringLiteral("yes"), {QStringLiteral("1G"), QStringLiteral("10G")});
        QCOMPARE(QuoteBulkAddition::matches(p, 0, category, c), expected);
    }

    // Two categories chosen: each gets its matches in catalog order, the others stay empty.
    void matchPerCategory()
    {
        const QList<ProductLocalModelV2> products{
            additionProduct(QStringLiteral("A"), QStringLiteral("1")),
            additionProduct(QStringLiteral("R"), QStringLiteral("2"), QStringLiteral("routers")),
            additionProduct(QStringLiteral("B"), QStringLiteral("3"))};
        const QStringList machineNames{QStringLiteral("switches"), QStringLiteral("routers"), QStringLiteral("wifi")};
        // Category 1 is chosen before 0 to show that the order of choosing does not matter: the
        // keys are positions in machineNames, so A and B land under 0 and R under 1.
        const QuoteBulkAddition::PinnedMap result =
            QuoteBulkAddition::match(products, machineNames, additionChoices({1, 0}));
        // Index 2 (wifi) was not chosen and still has a key, so a caller finds an entry for each
        // machine name.
        QCOMPARE(result.keys(), (QList<int>{0, 1, 2}));
        QCOMPARE(result.value(0).size(), qsizetype(2));
        QCOMPARE(result.value(0).at(1).modelId, QStringLiteral("B"));
        QCOMPARE(result.value(1).size(), qsizetype(1));
        QVERIFY(result.value(2).isEmpty());
        // With no category chosen nothing is picked, unlike an empty type or series list, which
        // lets everything through. value(0) is also empty for a missing key, so this does not tell
        // whether the key exists.
        QVERIFY(QuoteBulkAddition::match(products, machineNames, additionChoices({})).value(0).isEmpty());
    }

    // Added lines: default quantity, a second line for a product already quoted, the whole list
    // in catalog order with lines of products that left the catalog last, in their order.
    void addLines()
    {
        const ProductLocalModelV2 a = additionProduct(QStringLiteral("A"), QStringLiteral("1"));
        const ProductLocalModelV2 b = additionProduct(QStringLiteral("B"), QStringLiteral("2"));
        const ProductLocalModelV2 c = additionProduct(QStringLiteral("C"), QStringLiteral("3"));
        const ProductsCatalogMap catalog({a, b, c});
        QuoteSingleProductModel gone1;
        gone1.modelId = QStringLiteral("X1");
        gone1.qty = 1;
        QuoteSingleProductModel gone2 = gone1;
        gone2.modelId = QStringLiteral("X2");
        QuoteSingleProductModel existingC;
        existingC.modelId = QStringLiteral("C");
        existingC.qty = 7;
        const QuoteBulkPricing pricing{QStringLiteral("USD"), QStringLiteral("uae"), {}, {true, true, true, true}};
        // Both inputs are out of catalog order, the quote as X1, C, X2 and the chosen products as
        // C, A, so appending alone could not give the expected result.
        const QList<QuoteSingleProductModel> out =
            QuoteBulkAddition::addLines({gone1, existingC, gone2}, {c, a}, catalog, pricing);
        QStringList order;
        for (const QuoteSingleProductModel &line : out)
            order << line.modelId + QLatin1Char(':') + QString::number(line.qty);
        // C keeps its old line of 7 and gets a new one of 4 after it; the two are not summed to
        // 11.
        QCOMPARE(order, (QStringList{"A:10", "C:7", "C:4", "X1:1", "X2:1"}));
        QCOMPARE(out.at(0).title, std::optional<QString>(QStringLiteral("Product A")));
        QCOMPARE(out.at(0).listPrice, std::nullopt);
        QVERIFY(!out.at(0).priceEdited);
        // Nothing chosen still puts the lines in catalog order.
        QCOMPARE(QuoteBulkAddition::addLines({existingC, gone1}, {}, catalog, pricing).first().modelId,
                 QStringLiteral("C"));
    }

    void lineCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("two lines, a blank one between and a final break") << "A 1\n\nB 2\n" << 2;
        // The last line counts without a break after it.
        QTest::newRow("one line") << "A 1" << 1;
        QTest::newRow("empty") << "" << 0;
        // Only a truly empty line is left out: three spaces after the break make a second line
        // here, while the empty line in the first row adds nothing.
        QTest::newRow("a line of blanks counts") << "A 1\n   " << 2;
    }
    void lineCount()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(QuoteBulkAddition::lineCount(text), count);
    }
};

QTEST_GUILESS_MAIN(TestQuoteBulkAddition)
#include "test_quote_bulk_addition.moc"
