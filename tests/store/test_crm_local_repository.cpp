/*
 * Checks that a repository keeps one stored CRM record per partner, role and user, and gives its
 * labels back unchanged. Each test writes through updateCrmModel, reads through loadCRMModel, and
 * waits for both with await. The tests share one temporary database, opened before each test and
 * emptied and closed after it, so each starts with no records. Some checks go past the repository
 * and count the collection itself.
 */
#include "data/models/local/crm/crm_local_model.h"
#include "data/repositories/local/crm/crm_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "data/store/object_store_error.h"

#include "temporary_database.h"
#include "test_support.h"

#include <QtTest>

using TestSupport::await;

namespace {

// The order here is partner, user, role, while loadCRMModel is called with partner, role, user. A
// null pointer leaves its field unset and "" stores an empty text, a difference
// oneRecordPerIdentity depends on.
CRMLocalModel crmRecordOf(const char *partnerId, const char *userId, const char *role,
                          QList<CRMLabelLocalModel> labels = {})
{
    CRMLocalModel record;
    if (partnerId)
        record.partnerId = QString::fromLatin1(partnerId);
    if (userId)
        record.userId = QString::fromLatin1(userId);
    if (role)
        record.role = QString::fromLatin1(role);
    record.labels = std::move(labels);
    return record;
}

// Counts in the collection itself, so a duplicate that a lookup by identity would hide still
// shows.
qint64 crmStoredCount()
{
    auto store = AppDatabase::instance();
    return store->collection<CRMLocalModel>().count();
}

} // namespace

// The stored CRM records on SQLite in a temporary folder: one per identity, found by it, its
// labels read back as stored.
class TestCrmLocalRepository final : public QObject {
    Q_OBJECT

private:
    TemporaryDatabase m_dir;

private slots:
    void init() { m_dir.open(); }
    void cleanup()
    {
        TemporaryDatabase::settle();
        auto store = AppDatabase::instance();
        // Has to run before the close. Records outlast closing and reopening m_dir, as
        // labelsReadBackAsStored shows, so without this they would reach the next test's counts.
        store->writeTxn([&] { store->collection<CRMLocalModel>().clear(); });
        store->close();
    }

    void storedUnderANewIdThenReplacedInPlace()
    {
        CrmLocalRepository repository;
        QVERIFY(!await(repository.loadCRMModel(QStringLiteral("1"), QStringLiteral("user"), QStringLiteral("12"))));
        const CRMLocalModel first = await(repository.updateCrmModel(crmRecordOf("1", "12", "user")));
        // The returned record carries the id the store assigned, no longer the placeholder of an
        // unsaved one.
        QVERIFY(first.id != ObjectStore::autoIncrement);
        CRMLabelLocalModel label;
        label.id = QStringLiteral("3");
        label.title = QStringLiteral("Hot");
        CRMLocalModel changed = first;
        changed.labels = {label};
        const CRMLocalModel second = await(repository.updateCrmModel(changed));
        QCOMPARE(second.id, first.id);
        QCOMPARE(crmStoredCount(), 1);
        const auto found =
            await(repository.loadCRMModel(QStringLiteral("1"), QStringLiteral("user"), QStringLiteral("12")));
        QVERIFY(found);
        QCOMPARE(found->labels.size(), 1);
        QCOMPARE(found->labels.first().title, std::optional<QString>("Hot"));
    }

    // The identity is one trimmed form in lookup and store; a second record of it replaces the
    // first instead of standing beside it.
    void oneRecordPerIdentity()
    {
        CrmLocalRepository repository;
        CRMLabelLocalModel label;
        label.title = QStringLiteral("Kept?");
        const CRMLocalModel first = await(repository.updateCrmModel(crmRecordOf(" 1 ", "12 ", "user", {label})));
        // The record comes back with its identity already trimmed: "12 " became "12".
        QCOMPARE(first.userId, std::optional<QString>("12"));
        const auto byTrimmed =
            await(repository.loadCRMModel(QStringLiteral("1"), QStringLiteral(" user"), QStringLiteral("12")));
        QVERIFY(byTrimmed);
        QCOMPARE(byTrimmed->id, first.id);

        // This record has neither an id nor labels, so only the matching identity can make it
        // replace the first.
        const CRMLocalModel again = await(repository.updateCrmModel(crmRecordOf("1", "12", "user")));
        QCOMPARE(crmStoredCount(), 1);
        const auto now =
            await(repository.loadCRMModel(QStringLiteral("1"), QStringLiteral("user"), QStringLiteral("12")));
        QCOMPARE(now->id, again.id);
        // The replacement is whole: the old label is not merged into the new record.
        QVERIFY(now->labels.isEmpty());

        // Other identities stay apart, an absent part apart from an empty one.
        await(repository.updateCrmModel(crmRecordOf("1", nullptr, "admin")));
        await(repository.updateCrmModel(crmRecordOf("1", "", "admin")));
        await(repository.updateCrmModel(crmRecordOf("1", "12", "USER")));
        // The four are 1/12/user, 1/absent/admin, 1/empty/admin and 1/12/USER, so case also
        // separates identities.
        QCOMPARE(crmStoredCount(), 4);
        QVERIFY(await(repository.loadCRMModel(QStringLiteral("1"), QStringLiteral("admin"), std::nullopt)));
        QVERIFY(!await(repository.loadCRMModel(QStringLiteral("2"), QStringLiteral("admin"), std::nullopt)));
    }

    void labelsReadBackAsStored()
    {
        CrmLocalRepository repository;
        CRMLabelLocalModel bare;
        bare.id = QStringLiteral("1");
        bare.isGlobal = true;
        CRMLabelLocalModel coloured;
        coloured.id = QStringLiteral("2");
        coloured.title = QStringLiteral("Hot");
        coloured.amId = QStringLiteral("12");
        coloured.red = 1.0;
        // This is 148/255, which has no exact binary form, so a loss of precision in storage would
        // change it.
        coloured.green = 0.5803921568627451;
        coloured.blue = 0.0;
        coloured.alpha = 1.0;
        await(repository.updateCrmModel(crmRecordOf("1", "12", "user", {bare, coloured})));
        // Reopening makes the labels come from the stored file, not from objects still in memory.
        m_dir.close();
        m_dir.open();
        CrmLocalRepository reopened;
        const auto found =
            await(reopened.loadCRMModel(QStringLiteral("1"), QStringLiteral("user"), QStringLiteral("12")));
        QVERIFY(found);
        QCOMPARE(found->labels.size(), 2);
        QVERIFY(found->labels.at(0).isGlobal);
        QVERIFY(!found->labels.at(0).red && !found->labels.at(0).alpha && !found->labels.at(0).title);
        QCOMPARE(found->labels.at(1), coloured);
    }

    void failsWithoutAnOpenDatabase()
    {
        AppDatabase::instance()->close();
        CrmLocalRepository repository;
        bool failed = false;
        try {
            await(repository.loadCRMModel(QStringLiteral("1"), QStringLiteral("user"), QStringLiteral("12")));
        } catch (const ObjectStoreError &) {
            // Only ObjectStoreError counts as the expected failure; another exception type would
            // leave the test function.
            failed = true;
        }
        QVERIFY(failed);
        // cleanup() runs after this test too and needs an open store to clear.
        m_dir.open();
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QTEST_GUILESS_MAIN(TestCrmLocalRepository)
#include "test_crm_local_repository.moc"
