/*
 * Checks that the repository keeps product filters as a single record: nothing before the first
 * update, the whole model after it, and only the newer model after a second one. The steps share
 * one test because each builds on what the previous one stored.
 */
#include "data/models/local/catalog/product_filters_local_model.h"
#include "data/repositories/local/catalog/product_filters_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include "test_support.h"
#include "temporary_database.h"

#include <QtTest>

using TestSupport::await;

class TestProductFiltersLocalRepository final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        m_data.open();
    }

    void storesOneRecordWithAbsentEntriesAndLists()
    {
        ProductFiltersLocalRepository repository;
        QVERIFY(!await(repository.getFilters()).has_value());

        SingleProductFilterLocalModel switches;
        switches.displayName = QStringLiteral("Switches");
        switches.type = QStringList{QStringLiteral("Managed"), QStringLiteral("Unmanaged")};
        // Set to an empty list on purpose, while poe is left unset: present but empty must come
        // back as something other than absent.
        switches.speed = QStringList{};
        ProductFiltersLocalModel first;
        first.filtersList = {switches, std::nullopt, SingleProductFilterLocalModel()};
        await(repository.updateFilters(first));
        const auto stored = await(repository.getFilters());
        QVERIFY(stored.has_value());
        QCOMPARE(*stored, first);
        QVERIFY(!stored->filtersList.at(1).has_value());
        QVERIFY(stored->filtersList.at(0)->speed.has_value() && stored->filtersList.at(0)->speed->isEmpty());
        QVERIFY(!stored->filtersList.at(0)->poe.has_value());
        QCOMPARE(ProductFiltersLocalModel::fromMap(stored->toMap()), *stored);

        // This model has no entries, so the size check would catch a merge with the first model,
        // and the count check a second record.
        ProductFiltersLocalModel second;
        await(repository.updateFilters(second));
        const auto replaced = await(repository.getFilters());
        QCOMPARE(replaced->filtersList.size(), 0);
        QCOMPARE(AppDatabase::instance()->collection<ProductFiltersLocalModel>().findAll().size(), 1);
    }

private:
    TemporaryDatabase m_data;
};

QTEST_GUILESS_MAIN(TestProductFiltersLocalRepository)
#include "test_product_filters_local_repository.moc"
