/*
 * Checks the switches that show or hide product data: their starting values, that changes are seen
 * through every use of the shared instance, and that logging out restores them. The tests walk the
 * controller's own table of switches and reach each one through its member pointer.
 */
#include "controllers/catalog/products_data_visibility_controller.h"

#include <QtTest>

class TestProductsDataVisibilityController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, so no row depends on an
    // earlier one.
    void cleanup() { ControllerRegistry::clear(); }
    void initialValues_data();
    void initialValues();
    void oneInstanceSharesChangesAndLogoutRestores();
};

void TestProductsDataVisibilityController::initialValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("initial");
    // The availability and ex-works filters and the USA columns start off; every other switch on.
    const QStringList off{"readyStockFilter", "lowStockFilter",   "outOfStockFilter", "incomingStockFilter",
                          "exWorksDubai",     "exWorksShenzhen",  "exWorksDelaware",  "exWorksIndia",
                          "usaStockColumn",   "usaIncomingColumn"};
    // A switch not listed above is expected to be on, so a new one that starts off has to be added
    // there.
    for (const auto &entry : ProductsDataVisibilityController::switches())
        QTest::newRow(entry.name) << QString::fromLatin1(entry.name) << !off.contains(QLatin1String(entry.name));
}

void TestProductsDataVisibilityController::initialValues()
{
    QFETCH(QString, name);
    QFETCH(bool, initial);
    auto &controller = ProductsDataVisibilityController::instance();
    for (const auto &entry : ProductsDataVisibilityController::switches()) {
        if (name == QLatin1String(entry.name)) {
            QCOMPARE(entry.initial, initial);
            QCOMPARE((controller.*entry.member)().value(), initial);
        }
    }
}

void TestProductsDataVisibilityController::oneInstanceSharesChangesAndLogoutRestores()
{
    QCOMPARE(ProductsDataVisibilityController::switches().size(), 38);
    auto &panel = ProductsDataVisibilityController::instance();
    int notified = 0;
    // The handle has to be kept, because the notifier ends with it. Although every switch is
    // changed below, only this column's single change may be counted.
    auto watch = ProductsDataVisibilityController::instance().bindableUsaStockColumn().addNotifier([&] { ++notified; });
    for (const auto &entry : ProductsDataVisibilityController::switches())
        (panel.*entry.member)().setValue(!entry.initial);
    QCOMPARE(notified, 1);
    QVERIFY(ProductsDataVisibilityController::instance().readyStockFilter());
    QVERIFY(!ProductsDataVisibilityController::instance().cartonColumn());

    panel.logout();
    for (const auto &entry : ProductsDataVisibilityController::switches())
        QCOMPARE((panel.*entry.member)().value(), entry.initial);
}

QTEST_MAIN(TestProductsDataVisibilityController)
#include "test_products_data_visibility_controller.moc"
