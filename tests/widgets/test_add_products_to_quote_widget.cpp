/*
 * Drives the dialog that adds catalogue products to a quote, using two products that differ in
 * whether they have a carton quantity. One test types a quantity and clicks the button, then
 * follows the result into the quote controller, the close callback and the notification. The other
 * asks the dialog directly for the lines it would add.
 */
#include "controllers/products_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/quote_tool/quote_tool_fixed_tables.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "notification_recorder.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/custom/add_products_to_quote_widget.h"

#include <QLineEdit>
#include <QtTest>

namespace {

// Priced at Dubai in USD with the list price 120.
ProductLocalModelV2 dialogProduct(const QString &id, std::optional<QString> carton)
{
    ProductLocalModelV2 p;
    p.modelId = id;
    p.partcode = QStringLiteral("VS-") + id;
    p.cartonQty = std::move(carton);
    ProductLevelPriceSinglePriceLocalModel usd;
    usd.currency = QStringLiteral("USD");
    usd.gpl = QStringLiteral("120");
    ProductLevelPriceLocalModel dubai;
    dubai.country = QStringLiteral("UAE");
    dubai.prices = {usd};
    ProductPriceV2LocalModel price;
    price.levelPrice = {dubai};
    p.priceV2 = price;
    return p;
}

} // namespace

// "Add to Quote": default quantities, typed quantities, lines appended after the quote's own,
// and the summary it shows.
class TestAddProductsToQuoteWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function, so both start with product 1, which has a
    // carton quantity of 24, and product 2, which has none.
    void init()
    {
        ControllerRegistry::clear();
        ProductsController::instance().setProducts(ProductsCatalogMap(
            {dialogProduct(QStringLiteral("1"), QStringLiteral("24")), dialogProduct(QStringLiteral("2"), {})}));
    }
    // Runs while the application object made by QTEST_MAIN still exists.
    void cleanupTestCase() { ControllerRegistry::clear(); }

    void addsNewLinesAfterTheQuotesOwn()
    {
        NotificationRecorder notices;
        QuoteToolController &quote = QuoteToolController::instance();
        quote.setCurrency(QuoteToolFixedTables::currencyForCode(QStringLiteral("usd")));
        QuoteSingleProductModel existing;
        existing.modelId = QStringLiteral("1");
        existing.partcode = QStringLiteral("VS-1");
        existing.qty = 3;
        quote.setProducts({existing});
        const ProductsCatalogMap catalog = ProductsController::instance().products();
        int closed = 0;
        AddProductsToQuoteWidget dialog(catalog.values(), [&closed] { ++closed; });
        const QList<QLineEdit *> fields = dialog.quantityFields();
        QCOMPARE(fields.size(), 2);
        // The first field starts from the carton quantity; the second product has none and falls
        // back to 10.
        QCOMPARE(fields[0]->text(), QStringLiteral("24"));
        QCOMPARE(fields[1]->text(), QStringLiteral("10"));
        fields[1]->setText(QStringLiteral("1,200"));
        // findChild gives null unless both type and object name match, so the pointer is checked
        // before the click.
        auto *add = dialog.findChild<VDPrimaryTextButton *>(QStringLiteral("addToQuoteButton"));
        QVERIFY(add);
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(closed, 1);
        const QList<QuoteSingleProductModel> lines = quote.products();
        // Product 1 is already in the quote with quantity 3, yet it is not merged: that line stays
        // first and unchanged, and a new VS-1 line with 24 follows.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], existing);
        QCOMPARE(lines[1].partcode, QStringLiteral("VS-1"));
        QCOMPARE(lines[1].qty, qint64(24));
        QCOMPARE(lines[1].listPrice, std::optional<double>(120));
        QCOMPARE(lines[2].qty, qint64(1200));
        // Retries while events are processed, so the notice may arrive after the click returns.
        // The typed 1,200 appears as the parsed number 1200.
        QTRY_COMPARE(notices.lastBody(NotificationType::success),
                     QStringLiteral("Products Added to Quote.\n\n(x24) : VS-1\n(x1200) : VS-2\n"));
    }

    void quantityBelowOneTakesTheDefault()
    {
        const ProductsCatalogMap catalog = ProductsController::instance().products();
        AddProductsToQuoteWidget dialog(catalog.values(), {});
        // A zero and an empty field are both replaced by the product's own default, 24 and 10.
        dialog.quantityFields()[0]->setText(QStringLiteral("0"));
        dialog.quantityFields()[1]->setText(QString());
        const QList<QuoteSingleProductModel> lines = dialog.linesToAdd();
        QCOMPARE(lines[0].qty, qint64(24));
        QCOMPARE(lines[1].qty, qint64(10));
    }
};

QTEST_MAIN(TestAddProductsToQuoteWidget)
#include "test_add_products_to_quote_widget.moc"
