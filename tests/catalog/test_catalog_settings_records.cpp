/*
 * Turns catalog menu JSON and price columns into settings records, stores them through
 * SettingsController or SettingsLocalRepository, and reads them back. The tests share one
 * temporary database and the one SettingsController instance, so what a test stores is still there
 * for the next. QtTest runs the slots in the order they are declared, and the check of the empty
 * record relies on being first. Where loading is tested, the value in memory is cleared beforehand
 * so that it can come back from storage alone.
 */
#include "controllers/settings/settings_controller.h"
#include "data/models/entities/product_sidebar_entity.h"
#include "data/models/remote/catalog/product_sidebar_tile_data_remote_model.h"
#include "data/repositories/local/settings/settings_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "data/store/object_store_error.h"

#include "test_support.h"
#include "temporary_database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using TestSupport::await;

namespace {

// JSON that does not parse, or whose root is no array, gives an empty list here and not an error,
// so a typo in a test's menu shows up as missing nodes.
QList<ProductSidebarTileDataRemoteModel> menu(const QByteArray &json)
{
    QList<ProductSidebarTileDataRemoteModel> nodes;
    for (const QJsonValue &node : QJsonDocument::fromJson(json).array())
        nodes.append(ProductSidebarTileDataRemoteModel::fromMap(node.toObject()));
    return nodes;
}

} // namespace

class TestCatalogSettingsRecords final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        m_data.open();
    }

    // Must stay ahead of the tests that store something: the database is not emptied between
    // tests.
    void recordBeforeAnyFetchHasNoTreeAndNoColumns()
    {
        const SettingsLocalModel record = SettingsLocalRepository().model();
        QVERIFY(record.productPricesColFilterData.isEmpty());
        QVERIFY(!record.productSidebar.has_value());
    }

    void menuBecomesTreeAndReadsBackWhole()
    {
        const auto nodes = menu(R"([
          {"title":"Switches","machine_name":"switches","is_product":true,"desc":"","last_modified":"2026-01-05T08:00:00+04:00",
           "children":[
             {"title":"Managed","machine_name":"managed","is_product":false,"children":[
               {"title":"L3","machine_name":"l3","is_product":false},
               {"title":"VS-M24","machine_name":"vs-m24","is_product":true,"children":[{"title":"x","machine_name":"x","is_product":false}]}]},
             {"title":"VS-U8","machine_name":"vs-u8","is_product":true}]},
          {"title":"Routers","machine_name":"routers","is_product":false,"desc":"Edge and branch","app_img":"media/r.png"}])");
        const ProductSidebarEntity tree = ProductSidebarEntity::fromMenu(nodes);
        // The top nodes give both lists in menu order: titles become the tabs, machine names the
        // filters.
        QCOMPARE(tree.productTabs, (QStringList{"Switches", "Routers"}));
        QCOMPARE(tree.categoryFilters, (QStringList{"switches", "routers"}));
        const auto &switches = tree.children.at(0);
        // Of the two children in the menu, VS-U8 is a product and gets no node. The same holds for
        // VS-M24 one level down, whose own child goes with it.
        QCOMPARE(switches.children.size(), 1);
        QVERIFY(!switches.desc.has_value());
        const auto &managed = switches.children.at(0);
        // A priority is the path of positions counted from 1: Managed is the first child of the
        // first top node, hence 1.1, and L3 below it is 1.1.1.
        QCOMPARE(managed.priority, QStringLiteral("1.1"));
        QCOMPARE(managed.children.size(), 1);
        QCOMPARE(managed.children.at(0).value, QStringLiteral("switches___managed___l3"));
        QCOMPARE(managed.children.at(0).priority, QStringLiteral("1.1.1"));
        // A node left without children is a series page, as L3 and Routers are; Managed still has
        // L3, so it is not.
        QVERIFY(managed.children.at(0).isSeriesPage);
        QVERIFY(!managed.isSeriesPage);
        // The keywords hold the values of the nodes below, a parent ahead of its children, and
        // without the node's own name alone.
        QCOMPARE(switches.keywords, (QStringList{"switches___managed", "switches___managed___l3"}));
        QVERIFY(tree.children.at(1).isSeriesPage);

        auto &settings = SettingsController::instance();
        await(settings.setProductSidebarData(tree));
        const SettingsLocalModel record = SettingsLocalRepository().model();
        QVERIFY(record.productSidebar.has_value());
        const ProductSidebarEntity readBack = record.productSidebar->toEntity();
        QCOMPARE(readBack, tree);
        // 08:00 at +04:00 is 04:00 in UTC, so the offset has to survive storage.
        QCOMPARE(readBack.children.at(0).lastModified->toUTC(), QDateTime(QDate(2026, 1, 5), QTime(4, 0), Qt::UTC));
        QCOMPARE(ProductSidebarLocalModel::fromMap(record.productSidebar->toMap()), *record.productSidebar);

        // Clears the copy in memory, without which the comparison below would pass even if nothing
        // were loaded.
        settings.setProductSidebar(std::nullopt);
        settings.loadStoredSettings();
        QCOMPARE(settings.productSidebar(), std::optional(tree));
    }

    void priceColumnsAreStoredAndLoaded()
    {
        ProductPriceV2ColumnFilterDataEntity uae;
        uae.country = QStringLiteral("uae");
        uae.iso2 = QStringLiteral("AE");
        uae.currencies = {{QStringLiteral("usd"), QStringLiteral("$")}, {QStringLiteral("aed"), QStringLiteral("AED")}};
        ProductPriceV2ColumnFilterDataEntity empty;
        empty.country = QStringLiteral("india");
        empty.iso2 = QStringLiteral("IN");
        auto &settings = SettingsController::instance();
        await(settings.setProductPricesFilterData({uae, empty}));
        settings.bindableProductPricesFilterData().setValue(QList<ProductPriceV2ColumnFilterDataEntity>());
        settings.loadStoredSettings();
        const auto columns = settings.productPricesFilterData();
        QCOMPARE(columns.size(), 2);
        QCOMPARE(columns.at(0).iso2, QStringLiteral("AE"));
        QCOMPARE(columns.at(0).currencies, uae.currencies);
        // A country without currencies keeps its column; it is not dropped on the way.
        QVERIFY(columns.at(1).currencies.isEmpty());
    }

    void overlyDeepStoredTreeIsReadToABoundedDepth()
    {
        // Builds the chain from the inside out: the leaf is wrapped 100 times, which makes 101
        // levels under the tree.
        ProductSidebarTileDataLocalModel node;
        node.title = QStringLiteral("leaf");
        for (int depth = 0; depth < 100; ++depth) {
            ProductSidebarTileDataLocalModel parent;
            parent.title = QString::number(depth);
            parent.children = {node};
            node = parent;
        }
        ProductSidebarLocalModel tree;
        tree.children = {node};
        SettingsUpdate update;
        update.sidebarModel = tree;
        await(SettingsLocalRepository().updateSettings(update));
        const auto read = SettingsLocalRepository().model().productSidebar;
        QVERIFY(read.has_value());
        int depth = 0;
        // Follows the first child down, counting levels. An uncut chain would count 101, so the
        // bounds below accept a cut that leaves 31 to 99 levels.
        for (auto level = read->children; !level.isEmpty(); level = level.first().children)
            ++depth;
        QVERIFY(depth > 30);
        QVERIFY(depth < 100);
        // The record stays writable: a sound tree replaces it.
        update.sidebarModel = ProductSidebarLocalModel();
        await(SettingsLocalRepository().updateSettings(update));
        QVERIFY(SettingsLocalRepository().model().productSidebar->children.isEmpty());
    }

private:
    // Opened once in initTestCase and kept for all tests of the class.
    TemporaryDatabase m_data;
};

QTEST_MAIN(TestCatalogSettingsRecords)
#include "test_catalog_settings_records.moc"
