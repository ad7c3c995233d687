/*
 * Tests the local list of a partner's products: records are saved, looked up by model id, deleted
 * by their stored id, and cleared together. Saving goes by model id, so a second save replaces the
 * first, while deletion needs the id read back from the store. The database is opened before each
 * test, then cleared and closed after it.
 */
#include "data/models/local/catalog/partner_product_local_model.h"
#include "data/repositories/local/catalog/partner_products_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include "test_support.h"
#include "temporary_database.h"

#include <QtTest>

namespace {

// The part code is derived from the model id, "M-1" giving "M-1-P". The symbol is set to an empty
// text and the stock is left unset, so a test can see whether the store keeps empty and absent
// apart.
PartnerProductLocalModel partnerProduct(const QString &modelId, const QString &price)
{
    PartnerProductLocalModel record;
    record.modelId = modelId;
    record.partnerId = QStringLiteral("partner-7");
    record.partcode = modelId + QStringLiteral("-P");
    record.price = price;
    record.symbol = QString();
    return record;
}

} // namespace

class TestPartnerProductsLocalRepository final : public QObject {
    Q_OBJECT

private:
    TemporaryDatabase m_dir;

private slots:
    void init() { m_dir.open(); }

    void cleanup()
    {
        TestSupport::await(PartnerProductsLocalRepository().clearAll());
        m_dir.close();
    }

    void recordsAreReplacedByModelIdAndDeletedById()
    {
        PartnerProductsLocalRepository repository;
        TestSupport::await(
            repository.saveProductLocalModel(partnerProduct(QStringLiteral("M-1"), QStringLiteral("10"))));
        TestSupport::await(
            repository.saveProductLocalModel(partnerProduct(QStringLiteral("M-2"), QStringLiteral("20"))));
        // The same model id again: two records remain, not three, and M-1 now costs 11.
        TestSupport::await(
            repository.saveProductLocalModel(partnerProduct(QStringLiteral("M-1"), QStringLiteral("11"))));

        auto all = TestSupport::await(repository.getAllProducts());
        QCOMPARE(all.size(), 2);
        const auto first = TestSupport::await(repository.getProductById(QStringLiteral("M-1")));
        QVERIFY(first);
        QCOMPARE(first->price, QStringLiteral("11"));
        QCOMPARE(first->symbol, std::optional<QString>(QString()));
        QVERIFY(!first->stock);
        // The lookup is case-sensitive.
        QVERIFY(!TestSupport::await(repository.getProductById(QStringLiteral("m-1"))));

        // No record has this id, so the call changes nothing; the next one removes M-1 and leaves
        // M-2.
        TestSupport::await(repository.deleteProduct(first->id + 1000));
        TestSupport::await(repository.deleteProduct(first->id));
        all = TestSupport::await(repository.getAllProducts());
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.at(0).modelId, QStringLiteral("M-2"));
    }

    void signOutClearsThePartnersList()
    {
        PartnerProductsLocalRepository repository;
        TestSupport::await(
            repository.saveProductLocalModel(partnerProduct(QStringLiteral("M-1"), QStringLiteral("10"))));
        TestSupport::await(repository.clearAll());
        // Read through a new repository, so the empty list comes from the database and not from
        // something the first object remembers.
        QVERIFY(TestSupport::await(PartnerProductsLocalRepository().getAllProducts()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPartnerProductsLocalRepository)
#include "test_partner_products_local_repository.moc"
