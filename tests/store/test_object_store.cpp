#include "data/store/object_store.h"

#include "data/models/local/login_local_model.h"
#include "data/models/local/settings/settings_local_model.h"
#include "data/store/collection_registry.h"
#include "data/store/schema_info.h"
#include "data/store/store_worker.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

namespace {

struct TagLocalModel {
    QString label;
    std::optional<QString> note;
    bool operator==(const TagLocalModel &) const = default;
    static const RecordSchema<TagLocalModel> &storeSchema()
    {
        using T = TagLocalModel;
        static const RecordSchema<T> schema(QStringLiteral("TagLocalModel"), storeProperty("label", &T::label),
                                            storeProperty("note", &T::note));
        return schema;
    }
};

struct ItemLocalModel {
    qint64 id = ObjectStore::autoIncrement;
    QString code;
    std::optional<QString> name;
    bool active = false;
    QList<TagLocalModel> tags;
    bool operator==(const ItemLocalModel &) const = default;
    static const CollectionSchema<ItemLocalModel> &storeSchema()
    {
        using T = ItemLocalModel;
        static const CollectionSchema<T> schema(QStringLiteral("ItemLocalModel"), &T::id, {QStringLiteral("code")},
                                                storeProperty("code", &T::code), storeProperty("name", &T::name),
                                                storeProperty("active", &T::active), storeProperty("tags", &T::tags));
        return schema;
    }
};

// ItemLocalModel as stores written before its code was a unique key hold it.
struct UnkeyedItemLocalModel {
    qint64 id = ObjectStore::autoIncrement;
    QString code;
    std::optional<QString> name;
    bool operator==(const UnkeyedItemLocalModel &) const = default;
    static const CollectionSchema<UnkeyedItemLocalModel> &storeSchema()
    {
        using T = UnkeyedItemLocalModel;
        static const CollectionSchema<T> schema(QStringLiteral("ItemLocalModel"), &T::id, {},
                                                storeProperty("code", &T::code), storeProperty("name", &T::name));
        return schema;
    }
};

// The settings record as stores written before the exchange rates were numbers hold it: the
// rates as the text of the number.
struct TextRatesSettingsLocalModel {
    qint64 id = ObjectStore::autoIncrement;
    std::optional<QString> locale;
    std::optional<QString> aedRate;
    std::optional<QString> rmbRate;
    std::optional<QString> inrRate;
    std::optional<QString> forceLogoutId;
    bool presentationMode = false;
    std::optional<QStringList> roundPriceColumns;
    QList<ProductPriceV2ColumnFilterDataLocalModel> productPricesColFilterData;
    std::optional<ProductSidebarLocalModel> productSidebar;
    static const CollectionSchema<TextRatesSettingsLocalModel> &storeSchema()
    {
        using T = TextRatesSettingsLocalModel;
        static const CollectionSchema<T> schema(
            QStringLiteral("SettingsLocalModel"), &T::id, {}, storeProperty("aedRate", &T::aedRate),
            storeProperty("forceLogoutId", &T::forceLogoutId), storeProperty("inrRate", &T::inrRate),
            storeProperty("locale", &T::locale), storeProperty("presentationMode", &T::presentationMode),
            storeProperty("productPricesColFilterData", &T::productPricesColFilterData),
            storeProperty("productSidebar", &T::productSidebar), storeProperty("rmbRate", &T::rmbRate),
            storeProperty("roundPriceColumns", &T::roundPriceColumns));
        return schema;
    }
};

// The sign-in record as stores written before the access key was a byte hold it: each access
// entry's key as the decimal digits of its ordinal, in a text.
struct DigitsAccessLevelLocalModel {
    std::optional<QString> accessLabel;
    std::optional<QString> accessType;
    std::optional<QString> accessValue;
    std::optional<QString> editStatus;
    std::optional<QString> fixValue;
    static const RecordSchema<DigitsAccessLevelLocalModel> &storeSchema()
    {
        using T = DigitsAccessLevelLocalModel;
        static const RecordSchema<T> schema(
            QStringLiteral("LoginAccessLevelLocalModel"), storeProperty("accessLabel", &T::accessLabel),
            storeProperty("accessType", &T::accessType), storeProperty("accessValue", &T::accessValue),
            storeProperty("editStatus", &T::editStatus), storeProperty("fixValue", &T::fixValue));
        return schema;
    }
};

struct DigitsLoginLocalModel {
    qint64 id = 1;
    std::optional<QList<DigitsAccessLevelLocalModel>> accessLevels;
    std::optional<QString> token;
    static const CollectionSchema<DigitsLoginLocalModel> &storeSchema()
    {
        using T = DigitsLoginLocalModel;
        static const CollectionSchema<T> schema(QStringLiteral("LoginLocalModel"), &T::id, {},
                                                storeProperty("accessLevels", &T::accessLevels),
                                                storeProperty("token", &T::token));
        return schema;
    }
};

quint32 layoutU24(const char *bytes, qsizetype at)
{
    return quint8(bytes[at]) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16;
}

struct DecodedAccessEntry {
    QString label;
    int accessType = -1;
    QString value;
    QString fixValue;
    bool operator==(const DecodedAccessEntry &) const = default;
};

// Walks the stored sign-in object by the layout alone, with the offsets the store gave each
// property: the list slot, its count and entries, and in each element one byte for the access key
// and three-byte offsets for the texts, which lie back to back from the element's static size on.
QList<DecodedAccessEntry> decodeAccessEntries(const char *bytes, qsizetype size, const OffsetTables &tables)
{
    const SchemaInfo &login = LoginLocalModel::storeSchema();
    const SchemaInfo &entry = LoginAccessLevelLocalModel::storeSchema();
    QList<DecodedAccessEntry> result;
    const int listSlot = tables.slot(login, login.propertyId(u"accessLevels"));
    const quint32 list = layoutU24(bytes, listSlot);
    if (list == 0 || list + 3 > size)
        return result;
    const quint32 count = layoutU24(bytes, list);
    qsizetype at = list + 3 + 3 * count;
    for (quint32 i = 0; i < count; ++i) {
        const quint32 length = layoutU24(bytes, list + 3 + 3 * i) - 1;
        const char *element = bytes + at;
        const int staticSize = quint8(element[0]) | quint8(element[1]) << 8;
        if (staticSize != tables.staticSize(entry))
            return {};
        const auto text = [&](const char16_t *name) {
            const quint32 p = layoutU24(element, tables.slot(entry, entry.propertyId(name)));
            return p == 0 ? QString() : QString::fromUtf8(element + p + 3, layoutU24(element, p));
        };
        DecodedAccessEntry decoded{text(u"accessLabel"),
                                   quint8(element[tables.slot(entry, entry.propertyId(u"accessType"))]),
                                   text(u"accessValue"), text(u"fixValue")};
        // The first text lies right after the static part: nothing of the key is in the dynamic part.
        if (layoutU24(element, tables.slot(entry, entry.propertyId(u"accessLabel"))) != quint32(staticSize))
            return {};
        result.append(decoded);
        at += length;
    }
    return result;
}

ItemLocalModel item(const QString &code, const QString &name)
{
    ItemLocalModel record;
    record.code = code;
    record.name = name;
    record.active = true;
    record.tags = {{QStringLiteral("a"), std::nullopt}, {QStringLiteral("b"), QStringLiteral("n")}};
    return record;
}

// Every stored object of the item collection as a connection of its own, opened on the file with
// SQLite's plain file layer, reads it: what the store's commits left in the file and its log.
QList<QPair<qint64, QByteArray>> objectsInTheFile(const QString &path)
{
    QList<QPair<qint64, QByteArray>> objects;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT id, obj FROM \"ItemLocalModel\" ORDER BY id", -1, &select, nullptr)
            == SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW)
                objects.append({sqlite3_column_int64(select, 0),
                                QByteArray(static_cast<const char *>(sqlite3_column_blob(select, 1)),
                                           sqlite3_column_bytes(select, 1))});
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return objects;
}

} // namespace

class TestObjectStore final : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::shared_ptr<ObjectStore> m_store;

    std::shared_ptr<ObjectStore> openStore(const QString &name = QStringLiteral("Test Store"))
    {
        return ObjectStore::open({name, m_dir.path(), {&ItemLocalModel::storeSchema()}, 64});
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_store = openStore();
        m_store->writeTxn([&] { m_store->collection<ItemLocalModel>().clear(); });
    }

    void cleanup()
    {
        if (m_store)
            m_store->close();
        m_store.reset();
    }

    void putAssignsIdsAndRoundTrips()
    {
        auto items = m_store->collection<ItemLocalModel>();
        QList<ItemLocalModel> batch{item("A", "first"), item("B", "second")};
        m_store->writeTxn([&] { items.putAll(batch); });
        QVERIFY(batch.at(0).id > 0);
        QCOMPARE(batch.at(1).id, batch.at(0).id + 1);
        QCOMPARE(items.findAll(), batch);
        QCOMPARE(items.get(batch.at(1).id), batch.at(1));
        QCOMPARE(items.getByIndex(QStringLiteral("code"), QStringLiteral("A")), batch.at(0));
        QCOMPARE(items.findWhere(QStringLiteral("name"), QStringLiteral("second")), QList{batch.at(1)});
        QCOMPARE(items.countWhere(QStringLiteral("name"), QStringLiteral("SECOND")), 0);
    }

    // SQLite keeps no count of what it allocates: with the count, each allocation and release of
    // every connection took one lock for the whole process, and the UI thread's reads waited
    // behind the store thread's. A store opened, written and read has then counted nothing.
    void allocationsAreNotCountedUnderAProcessWideLock()
    {
        auto items = m_store->collection<ItemLocalModel>();
        QList<ItemLocalModel> batch{item("A", "first"), item("B", "second")};
        m_store->writeTxn([&] { items.putAll(batch); });
        QCOMPARE(items.findAll(), batch);
        QCOMPARE(sqlite3_memory_used(), sqlite3_int64(0));
    }

    void uniqueKeyReplacesStoredRecordAndIdsAreNeverReused()
    {
        auto items = m_store->collection<ItemLocalModel>();
        ItemLocalModel first = item("A", "old");
        ItemLocalModel second = item("A", "new");
        m_store->writeTxn([&] { items.put(first); });
        m_store->writeTxn([&] { items.put(second); });
        QCOMPARE(items.count(), 1);
        QCOMPARE(items.findAll(), QList{second});
        QVERIFY(second.id > first.id);
        m_store->writeTxn([&] { items.remove(second.id); });
        ItemLocalModel third = item("C", "x");
        m_store->writeTxn([&] { items.put(third); });
        QVERIFY(third.id > second.id);
    }

    // Keys are bound as their UTF-8 where they are ASCII and as UTF-16 otherwise, in one batch
    // side by side: each is found by its text and replaced by a record of the same key.
    void uniqueKeysOfAnyTextAreFoundAndReplaced_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("ASCII, longest first")
            << QStringList{QStringLiteral("LONG-KEY-000001"), QStringLiteral("AB"), QStringLiteral("A")};
        QTest::newRow("empty beside ASCII") << QStringList{QString(), QStringLiteral("A")};
        QTest::newRow("beyond ASCII between ASCII") << QStringList{
            QStringLiteral("MODEL-1"),
            QString::fromUtf8("Gr\xc3\xb6\xc3\x9f"
                              "e"),
            QStringLiteral("M"), QString::fromUtf8("\xf0\x9f\x98\x80-x"), QString::fromUtf8("\xe6\x9d\xb1-MODEL")};
    }

    void uniqueKeysOfAnyTextAreFoundAndReplaced()
    {
        QFETCH(QStringList, keys);
        auto items = m_store->collection<ItemLocalModel>();
        for (const QString &name : {QStringLiteral("old"), QStringLiteral("new")}) {
            QList<ItemLocalModel> batch;
            for (const QString &key : keys)
                batch.append(item(key, name + key));
            m_store->writeTxn([&] { items.putAll(batch); });
        }
        QCOMPARE(items.count(), keys.size());
        for (const QString &key : keys) {
            const std::optional<ItemLocalModel> found = items.getByIndex(QStringLiteral("code"), key);
            QVERIFY2(found, qPrintable(key));
            QCOMPARE(found->code, key);
            QCOMPARE(found->name, QStringLiteral("new") + key);
        }
    }

    void deletesByKeyAndByFilter()
    {
        auto items = m_store->collection<ItemLocalModel>();
        QList<ItemLocalModel> batch{item("A", "x"), item("B", "x"), item("C", "y")};
        m_store->writeTxn([&] { items.putAll(batch); });
        m_store->writeTxn([&] {
            QVERIFY(items.removeByIndex(QStringLiteral("code"), QStringLiteral("C")));
            QVERIFY(!items.removeByIndex(QStringLiteral("code"), QStringLiteral("C")));
        });
        QCOMPARE(m_store->writeTxn([&] { return items.removeWhere(QStringLiteral("name"), QStringLiteral("x")); }), 2);
        QCOMPARE(items.count(), 0);
    }

    void writesNeedOneTransactionAndFailuresRollBack()
    {
        auto items = m_store->collection<ItemLocalModel>();
        ItemLocalModel record = item("A", "x");
        QVERIFY_THROWS_EXCEPTION(ObjectStoreError, items.put(record));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_store->writeTxn([&] {
            items.put(record);
            throw std::runtime_error("body failed");
        }));
        QCOMPARE(items.count(), 0);
        QVERIFY_THROWS_EXCEPTION(ObjectStoreError, m_store->writeTxn([&] { m_store->writeTxn([] {}); }));
        QVERIFY(!m_store->inWriteTxn());
        m_store->writeTxn([&] { items.put(record); });
        QCOMPARE(items.count(), 1);
    }

    void oversizedTextFailsTheWholeBatch()
    {
        auto items = m_store->collection<ItemLocalModel>();
        QList<ItemLocalModel> batch{item("A", "small"), item("B", QString(ObjectWriter::maxU24 + 1, QLatin1Char('x')))};
        try {
            m_store->writeTxn([&] { items.putAll(batch); });
            QFAIL("an oversized text was stored");
        } catch (const ObjectStoreError &error) {
            QCOMPARE(error.kind(), ObjectStoreError::Kind::Range);
        }
        QCOMPARE(items.count(), 0);
    }

    // Encoding in another thread and storing the batch gives what putAll gives, and reading the
    // bytes out and decoding them elsewhere gives what findAll gives.
    void batchesEncodedAndDecodedInAWorkerMatchTheDirectPath()
    {
        auto items = m_store->collection<ItemLocalModel>();
        QList<ItemLocalModel> direct{item("A", "first"), item("B", "second")};
        m_store->writeTxn([&] { items.putAll(direct); });

        QList<ItemLocalModel> later{item("C", "third"), item("A", "replaced")};
        later[1].name = std::nullopt;
        TestSupport::await(StoreWorker::putAll(m_store, later));
        const QList<ItemLocalModel> stored = items.findAll();
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.at(0).code, QStringLiteral("B"));
        QCOMPARE(stored.at(2).code, QStringLiteral("A"));
        QCOMPARE(stored.at(2).name, std::nullopt);
        QCOMPARE(stored.at(2).tags, later.at(1).tags);

        QCOMPARE(TestSupport::await(StoreWorker::findAll<ItemLocalModel>(m_store)), stored);
        const EncodedBatch bytes = m_store->writeTxn([&] { return items.readEncoded(); });
        QCOMPARE(ObjectCollection<ItemLocalModel>::decode(bytes, m_store->offsetTables()), stored);

        EncodedBatch damaged = bytes;
        damaged.objects.last().length += 1;
        QVERIFY_THROWS_EXCEPTION(ObjectStoreError,
                                 ObjectCollection<ItemLocalModel>::decode(damaged, m_store->offsetTables()));
    }

    // A record that cannot be encoded fails the worker's batch on the caller's side, and the
    // store keeps what it held: also when the chunks before it were written in the transaction.
    void workerBatchFailureReachesTheCallerAndStoresNothing_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("failing");
        QTest::newRow("in the first chunk") << 2 << 1;
        const int chunk = int(StoreWorker::encodedChunkRecords);
        QTest::newRow("in a later chunk") << 2 * chunk + 20 << 2 * chunk + 10;
    }

    void workerBatchFailureReachesTheCallerAndStoresNothing()
    {
        QFETCH(int, size);
        QFETCH(int, failing);
        auto items = m_store->collection<ItemLocalModel>();
        ItemLocalModel kept = item("K", "kept");
        m_store->writeTxn([&] { items.put(kept); });
        QList<ItemLocalModel> batch;
        for (int i = 0; i < size; ++i)
            batch.append(i == failing ? item("B", QString(ObjectWriter::maxU24 + 1, QLatin1Char('x')))
                                      : item(QString::number(i), "small"));
        const auto failure =
            TestSupport::as<ObjectStoreError>(TestSupport::failureOf(StoreWorker::putAll(m_store, batch)));
        QVERIFY(failure);
        QCOMPARE(failure->kind(), ObjectStoreError::Kind::Range);
        QCOMPARE(items.findAll(), QList{kept});
    }

    // A commit that grows the write-ahead log past its limit does not copy the log into the file
    // itself (for a batch of the catalog, on the UI thread, that would hold the window): it queues
    // that on the worker thread, where it then runs.
    void logIsCopiedIntoTheFileOnTheWorkerThread()
    {
        // The worker thread waits until released: no checkpoint can run there meanwhile.
        QSemaphore started;
        QSemaphore release;
        QSemaphore finished;
        ObjectStore::workerThread().start([&] {
            started.release();
            release.acquire();
            finished.release();
        });
        started.acquire();
        auto unblock = qScopeGuard([&] {
            release.release();
            finished.acquire();
        });

        auto items = m_store->collection<ItemLocalModel>();
        QList<ItemLocalModel> batch;
        for (int i = 0; i < 1500; ++i)
            batch.append(item(QString::number(i), QString(3000, QLatin1Char('n'))));
        m_store->writeTxn([&] { items.putAll(batch); });
        const auto fileSize = [&] { return QFileInfo(m_store->filePath()).size(); };
        const qint64 logged = QFileInfo(m_store->filePath() + QStringLiteral("-wal")).size();
        QVERIFY2(logged > 4'000'000, qPrintable(QString::number(logged)));
        QVERIFY2(fileSize() < 1'000'000, "the commit copied the log into the file");

        unblock.dismiss();
        release.release();
        finished.acquire();
        QTRY_VERIFY2(fileSize() > 4'000'000, "no checkpoint ran on the worker thread");
        QCOMPARE(items.count(), 1500);
    }

    // Commits of any size, on either connection, reach the file whole: a connection of its own
    // reads every object right after the commit, byte for byte as the store reads it. Then a
    // transaction as large that fails after its pages went into the log leaves them as they were,
    // and a later commit of the other connection is not overwritten by what the failed one left.
    void commitsReachTheFileWhole_data()
    {
        QTest::addColumn<int>("records");
        QTest::addColumn<bool>("onWorker");
        // Records of some 3 KB: a page of the file each.
        QTest::newRow("one record") << 1 << false;
        QTest::newRow("more than one write of the log") << 40 << false;
        QTest::newRow("more than the largest write of the platform") << 100 << true;
        QTest::newRow("more than the page cache holds") << 1500 << false;
        QTest::newRow("a batch on the worker") << 1500 << true;
    }

    void commitsReachTheFileWhole()
    {
        QFETCH(int, records);
        QFETCH(bool, onWorker);
        auto items = m_store->collection<ItemLocalModel>();
        const auto batchOf = [](int count, const QString &prefix) {
            QList<ItemLocalModel> batch;
            for (int i = 0; i < count; ++i)
                batch.append(item(prefix + QString::number(i), QString(3000, QLatin1Char('n'))));
            return batch;
        };
        QList<ItemLocalModel> batch = batchOf(records, QStringLiteral("k"));
        if (onWorker)
            TestSupport::await(StoreWorker::putAll(m_store, batch));
        else
            m_store->writeTxn([&] { items.putAll(batch); });

        QList<QPair<qint64, QByteArray>> stored;
        m_store->readObjects(ItemLocalModel::storeSchema(), ObjectQuery::all(),
                             [&](qint64 id, const char *bytes, qsizetype size) {
                                 stored.append({id, QByteArray(bytes, size)});
                             });
        QCOMPARE(stored.size(), records);
        QCOMPARE(objectsInTheFile(m_store->filePath()), stored);

        QList<ItemLocalModel> failing = batchOf(1500, QStringLiteral("f"));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_store->writeTxn([&] {
            items.putAll(failing);
            throw std::runtime_error("stopped");
        }));
        QCOMPARE(objectsInTheFile(m_store->filePath()), stored);

        // The other connection then writes into the log where the failed transaction's pages
        // went: what is read afterwards, on this connection or another, is what it stored.
        QList<ItemLocalModel> later = batchOf(1600, QStringLiteral("w"));
        TestSupport::await(StoreWorker::putAll(m_store, later));
        const QList<ItemLocalModel> found = items.findAll();
        QCOMPARE(found.size(), records + later.size());
        for (qsizetype i = 0; i < later.size(); ++i) {
            later[i].id = found.at(records + i).id;
            QCOMPARE(found.at(records + i), later.at(i));
        }
        QList<QPair<qint64, QByteArray>> all;
        m_store->readObjects(ItemLocalModel::storeSchema(), ObjectQuery::all(),
                             [&](qint64 id, const char *bytes, qsizetype size) {
                                 all.append({id, QByteArray(bytes, size)});
                             });
        QCOMPARE(objectsInTheFile(m_store->filePath()), all);
    }

    // Reading a few properties of every record leaves the others at their defaults on reading.
    void partialReadDecodesOnlyTheNamedProperties()
    {
        auto items = m_store->collection<ItemLocalModel>();
        QList<ItemLocalModel> stored{item("A", "first"), item("B", "second")};
        m_store->writeTxn([&] { items.putAll(stored); });
        const QList<ItemLocalModel> codes = items.findAllOnly({QStringLiteral("code")});
        QCOMPARE(codes.size(), 2);
        for (qsizetype i = 0; i < codes.size(); ++i) {
            ItemLocalModel expected;
            expected.id = stored.at(i).id;
            expected.code = stored.at(i).code;
            QCOMPARE(codes.at(i), expected);
        }
        QVERIFY_THROWS_EXCEPTION(ObjectStoreError, items.findAllOnly({QStringLiteral("missing")}));
    }

    // A child process stores batches on the worker connection and is killed while it writes:
    // reopening finds every batch it reported as stored, whole, and no part of a later one.
    void killDuringAWorkerBatchLosesOnlyThatBatch()
    {
        constexpr int batchSize = 400;
        if (qEnvironmentVariableIsSet("VTX_STORE_BATCH_CHILD")) {
            m_store->close();
            QDir folder(qEnvironmentVariable("VTX_STORE_BATCH_CHILD"));
            auto store =
                ObjectStore::open({QStringLiteral("Killed"), folder.path(), {&ItemLocalModel::storeSchema()}, 64});
            for (int batch = 1;; ++batch) {
                QList<ItemLocalModel> records;
                for (int i = 0; i < batchSize; ++i)
                    records.append(item(QStringLiteral("%1-%2").arg(batch).arg(i), QString(200, QLatin1Char('n'))));
                TestSupport::await(StoreWorker::putAll(store, records));
                printf("stored %d\n", batch);
                fflush(stdout);
            }
        }
        QTemporaryDir dir;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VTX_STORE_BATCH_CHILD"), dir.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("killDuringAWorkerBatchLosesOnlyThatBatch")});
        QVERIFY(child.waitForStarted());
        QByteArray output;
        while (!output.contains("stored 3\n") && child.waitForReadyRead(60000))
            output += child.readAllStandardOutput();
        QVERIFY2(output.contains("stored 3\n"), output.constData());
        child.kill(); // most likely in the middle of batch 4
        QVERIFY(child.waitForFinished());
        output += child.readAllStandardOutput();
        const qsizetype reported = output.count("stored ");

        auto store = ObjectStore::open({QStringLiteral("Killed"), dir.path(), {&ItemLocalModel::storeSchema()}, 64});
        const QList<ItemLocalModel> stored = store->collection<ItemLocalModel>().findAll();
        store->close();
        QCOMPARE(stored.size() % batchSize, 0);
        QVERIFY(stored.size() / batchSize >= reported);
        QVERIFY(stored.size() / batchSize <= reported + 1); // the batch under way may have committed
        for (qsizetype i = 0; i < stored.size(); ++i)
            QCOMPARE(stored.at(i).code, QStringLiteral("%1-%2").arg(i / batchSize + 1).arg(i % batchSize));
    }

    // A program that ends while a worker batch runs waits for that batch: it neither loses it nor
    // pulls the record schemas and statements from under the worker thread (which the sanitizers
    // report as a use of freed memory).
    void endOfProgramWaitsForTheWorkerBatch()
    {
        constexpr int batchSize = 3000;
        if (qEnvironmentVariableIsSet("VTX_STORE_EXIT_CHILD")) {
            m_store->close();
            QDir folder(qEnvironmentVariable("VTX_STORE_EXIT_CHILD"));
            auto store =
                ObjectStore::open({QStringLiteral("Ending"), folder.path(), {&ItemLocalModel::storeSchema()}, 64});
            QList<ItemLocalModel> records;
            for (int i = 0; i < batchSize; ++i)
                records.append(item(QString::number(i), QString(200, QLatin1Char('n'))));
            auto storing = StoreWorker::putAll(store, records); // under way on the worker thread
            std::exit(0);
        }
        QTemporaryDir dir;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VTX_STORE_EXIT_CHILD"), dir.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("endOfProgramWaitsForTheWorkerBatch")});
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());

        auto store = ObjectStore::open({QStringLiteral("Ending"), dir.path(), {&ItemLocalModel::storeSchema()}, 64});
        const qint64 stored = store->collection<ItemLocalModel>().count();
        store->close();
        QCOMPARE(stored, qint64(batchSize));
    }

    void instanceNamesAndSecondOpening()
    {
        QCOMPARE(ObjectStore::instance(QStringLiteral("Test Store")), m_store);
        auto failure = [&](const QString &name) {
            try {
                openStore(name);
            } catch (const ObjectStoreError &error) {
                return error.message();
            }
            return QString();
        };
        QCOMPARE(failure(QStringLiteral("Test Store")), QStringLiteral("Instance has already been opened."));
        QCOMPARE(failure(QString()), QStringLiteral("Instance names must not be empty or start with \"_\"."));
        QCOMPARE(failure(QStringLiteral("_hidden")),
                 QStringLiteral("Instance names must not be empty or start with \"_\"."));
        m_store->close();
        QVERIFY(!ObjectStore::instance(QStringLiteral("Test Store")));
        QVERIFY_THROWS_EXCEPTION(ObjectStoreError, ObjectStore::require(QStringLiteral("Test Store")));
    }

    // Collection names and index columns (an index's name after "k_") reach the SQL text only when
    // plain: an ASCII letter, then ASCII letters, digits and underscores, as the whole-text pattern
    // of that rule says.
    void onlyPlainNamesReachTheSql_data()
    {
        QTest::addColumn<QString>("collection");
        QTest::addColumn<QString>("index");
        const QStringList names{
            QStringLiteral("Plain"),      QStringLiteral("x"),        QStringLiteral("With_Digits_09"),
            QStringLiteral("9Leading"),   QStringLiteral("_Leading"), QStringLiteral("has space"),
            QStringLiteral("dash-ed"),    QStringLiteral("quo\"te"),  QStringLiteral("semi;colon"),
            QStringLiteral("\u00c4rger"), QStringLiteral("Ends\n"),   QStringLiteral("Zz\u0660")};
        for (const QString &name : names) {
            QTest::addRow("collection %s", qPrintable(name)) << name << QString();
            QTest::addRow("index %s", qPrintable(name)) << QStringLiteral("Indexed") << name;
        }
    }

    void onlyPlainNamesReachTheSql()
    {
        QFETCH(QString, collection);
        QFETCH(QString, index);
        static const QRegularExpression rule(QRegularExpression::anchoredPattern(u"[A-Za-z][A-Za-z0-9_]*"));
        const bool plain = rule.match(collection).hasMatch()
                           && (index.isEmpty() || rule.match(QStringLiteral("k_") + index).hasMatch());
        const FrameSchema schema(collection, index.isEmpty() ? QStringList() : QStringList{index});
        std::optional<ObjectStoreError::Kind> refused;
        try {
            ObjectStore::open({QStringLiteral("Names Store"), m_dir.path(), {&schema}, 64})->close();
        } catch (const ObjectStoreError &error) {
            refused = error.kind();
        }
        if (plain)
            QCOMPARE(refused, std::nullopt);
        else
            QCOMPARE(refused, std::optional(ObjectStoreError::Kind::Argument));
    }

    void recordsSurviveReopening()
    {
        auto items = m_store->collection<ItemLocalModel>();
        ItemLocalModel record = item("A", "kept");
        m_store->writeTxn([&] { items.put(record); });
        m_store->close();
        m_store = openStore();
        QCOMPARE(m_store->collection<ItemLocalModel>().findAll(), QList{record});
    }

    // Opening a store whose layout is stored as it stands writes nothing, so the app's start waits
    // for no disk; a collection new to the store has its layout stored when it first opens.
    void reopeningAnUnchangedStoreWritesNothing()
    {
        const QString log = m_dir.filePath(QStringLiteral("Test Store.sqlite-wal"));
        const QList<const SchemaInfo *> both{&ItemLocalModel::storeSchema(),
                                             &TextRatesSettingsLocalModel::storeSchema()};
        m_store->close();
        m_store = openStore();
        QCOMPARE(QFileInfo(log).size(), 0);
        m_store->close();
        m_store = ObjectStore::open({QStringLiteral("Test Store"), m_dir.path(), both, 64});
        QVERIFY(QFileInfo(log).size() > 0);
        m_store->close();
        m_store = ObjectStore::open({QStringLiteral("Test Store"), m_dir.path(), both, 64});
        QCOMPARE(QFileInfo(log).size(), 0);
    }

    // A unique key new to a stored collection gets its column and index at the next opening,
    // filled from the records stored before it; at the openings after, whose file holds them
    // already, the key goes on replacing the record stored under it.
    void aKeyNewToAStoredCollectionIsIndexedWhenItOpens()
    {
        QTemporaryDir dir;
        const QString name = QStringLiteral("Unkeyed Items");
        {
            auto old = ObjectStore::open({name, dir.path(), {&UnkeyedItemLocalModel::storeSchema()}, 64});
            UnkeyedItemLocalModel a;
            a.code = QStringLiteral("A");
            a.name = QStringLiteral("stored before");
            UnkeyedItemLocalModel b;
            b.code = QStringLiteral("B");
            QList<UnkeyedItemLocalModel> stored{a, b};
            old->writeTxn([&] { old->collection<UnkeyedItemLocalModel>().putAll(stored); });
            old->close();
        }
        for (const QString &opening : {QStringLiteral("first"), QStringLiteral("second")}) {
            auto store = ObjectStore::open({name, dir.path(), {&ItemLocalModel::storeSchema()}, 64});
            auto items = store->collection<ItemLocalModel>();
            const std::optional<ItemLocalModel> found = items.getByIndex(QStringLiteral("code"), QStringLiteral("A"));
            QVERIFY2(found, qPrintable(opening));
            ItemLocalModel replacing = item(QStringLiteral("A"), opening);
            store->writeTxn([&] { items.put(replacing); });
            QCOMPARE(items.count(), 2);
            QCOMPARE(items.getByIndex(QStringLiteral("code"), QStringLiteral("A"))->name, opening);
            store->close();
        }
    }

    // A settings record written with the rates as texts opens with them as numbers: read once
    // in the old form, written in the new one, the old slots forgotten.
    void settingsWithTextRatesOpenWithNumbers()
    {
        QTemporaryDir dir;
        const QString name = QStringLiteral("Old Settings");
        {
            auto old = ObjectStore::open({name, dir.path(), {&TextRatesSettingsLocalModel::storeSchema()}, 64});
            TextRatesSettingsLocalModel record;
            record.locale = QStringLiteral("de");
            record.aedRate = QStringLiteral("3.6725");
            record.rmbRate = QStringLiteral("7.1");
            record.forceLogoutId = QStringLiteral("f-1");
            record.presentationMode = true;
            record.roundPriceColumns = QStringList{QStringLiteral("usd")};
            old->writeTxn([&] { old->collection<TextRatesSettingsLocalModel>().put(record); });
            old->close();
        }
        const auto expectRecord = [](const SettingsLocalModel &settings) {
            QCOMPARE(settings.aedRate, std::optional<double>(3.6725));
            QCOMPARE(settings.rmbRate, std::optional<double>(7.1));
            QCOMPARE(settings.inrRate, std::nullopt);
            QCOMPARE(settings.locale, std::optional<QString>(QStringLiteral("de")));
            QCOMPARE(settings.forceLogoutId, std::optional<QString>(QStringLiteral("f-1")));
            QVERIFY(settings.presentationMode);
            QCOMPARE(settings.roundPriceColumns, std::optional<QStringList>(QStringList{QStringLiteral("usd")}));
        };
        for (int opening = 0; opening < 2; ++opening) {
            auto store = ObjectStore::open({name, dir.path(), {&SettingsLocalModel::storeSchema()}, 64});
            const auto &schema = SettingsLocalModel::storeSchema();
            const auto stored = store->collection<SettingsLocalModel>().findAll();
            QCOMPARE(stored.size(), 1);
            expectRecord(stored.first());
            // The object itself holds the numbers in their 8-byte slots.
            const OffsetTables &tables = store->offsetTables();
            QCOMPARE(tables.formerSlot(schema, schema.propertyId(u"aedRate")), -1);
            store->readObjects(schema, ObjectQuery::all(), [&](qint64, const char *bytes, qsizetype size) {
                const ObjectReader reader(bytes, size);
                QCOMPARE(reader.readNumber(tables.slot(schema, schema.propertyId(u"aedRate"))),
                         std::optional<double>(3.6725));
                QCOMPARE(reader.readNumber(tables.slot(schema, schema.propertyId(u"inrRate"))), std::nullopt);
            });
            store->close();
        }
    }

    // Each access entry keeps its key as one byte in its static part: decoded with the offsets of
    // the layout, the texts sit where the layout puts them, and the byte is the key's ordinal.
    void signInAccessKeysAreOrdinalBytes()
    {
        QTemporaryDir dir;
        auto store = ObjectStore::open({QStringLiteral("Sign In"), dir.path(), {&LoginLocalModel::storeSchema()}, 64});
        LoginLocalModel record;
        LoginAccessLevelLocalModel quote;
        quote.accessLabel = QStringLiteral("Quote Tool");
        quote.fixValue = QStringLiteral("quote_tool");
        quote.accessType = AccessLevelEnum::quoteTool;
        quote.accessValue = QStringLiteral("1");
        LoginAccessLevelLocalModel unknown;
        unknown.accessLabel = QStringLiteral("Later");
        unknown.accessType = AccessLevelEnum::otherNull;
        record.accessLevels = QList{quote, unknown};
        record.token = QStringLiteral("t");
        store->writeTxn([&] { store->collection<LoginLocalModel>().put(record); });
        const OffsetTables &tables = store->offsetTables();
        const SchemaInfo &entry = LoginAccessLevelLocalModel::storeSchema();
        // Four texts of three bytes and one byte after the two-byte header.
        QCOMPARE(tables.staticSize(entry), 2 + 4 * 3 + 1);
        QList<DecodedAccessEntry> decoded;
        store->readObjects(
            LoginLocalModel::storeSchema(), ObjectQuery::all(),
            [&](qint64, const char *bytes, qsizetype size) { decoded = decodeAccessEntries(bytes, size, tables); });
        QCOMPARE(decoded, (QList<DecodedAccessEntry>{{"Quote Tool", int(AccessLevelEnum::quoteTool), "1", "quote_tool"},
                                                     {"Later", int(AccessLevelEnum::otherNull), "", ""}}));
        QCOMPARE(store->collection<LoginLocalModel>().findAll(), QList{record});

        // A byte that is no ordinal reads back as otherNull.
        QByteArray element(tables.staticSize(entry), '\0');
        element[0] = char(tables.staticSize(entry));
        element[tables.slot(entry, entry.propertyId(u"accessType"))] = char(250);
        const LoginAccessLevelLocalModel read = LoginAccessLevelLocalModel::storeSchema().deserialize(
            0, ObjectReader(element.constData(), element.size()), tables);
        QCOMPARE(read.accessType, AccessLevelEnum::otherNull);
        store->close();
    }

    // A sign-in stored with the keys as digits opens with them as bytes: read once in the old form,
    // written in the new one, the old slots forgotten.
    void signInWithDigitKeysOpensWithBytes()
    {
        QTemporaryDir dir;
        const QString name = QStringLiteral("Old Sign In");
        {
            auto old = ObjectStore::open({name, dir.path(), {&DigitsLoginLocalModel::storeSchema()}, 64});
            DigitsLoginLocalModel record;
            record.accessLevels = QList<DigitsAccessLevelLocalModel>{
                {QStringLiteral("Quote Tool"), QString::number(int(AccessLevelEnum::quoteTool)), QStringLiteral("1"),
                 std::nullopt, QStringLiteral("quote_tool")},
                {QStringLiteral("Odd"), QStringLiteral("999"), std::nullopt, QStringLiteral("1"),
                 QStringLiteral("odd")},
                {QStringLiteral("Missing"), std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
            record.token = QStringLiteral("kept");
            old->writeTxn([&] { old->collection<DigitsLoginLocalModel>().put(record); });
            old->close();
        }
        for (int opening = 0; opening < 2; ++opening) {
            auto store = ObjectStore::open({name, dir.path(), {&LoginLocalModel::storeSchema()}, 64});
            const auto stored = store->collection<LoginLocalModel>().findAll();
            QCOMPARE(stored.size(), 1);
            QCOMPARE(stored.first().token, std::optional<QString>(QStringLiteral("kept")));
            const QList<LoginAccessLevelLocalModel> entries =
                stored.first().accessLevels.value_or(QList<LoginAccessLevelLocalModel>{});
            QCOMPARE(entries.size(), 3);
            QCOMPARE(entries.at(0).accessType, AccessLevelEnum::quoteTool);
            QCOMPARE(entries.at(0).fixValue, std::optional<QString>(QStringLiteral("quote_tool")));
            QCOMPARE(entries.at(1).accessType, AccessLevelEnum::otherNull);
            QCOMPARE(entries.at(1).editStatus, std::optional<QString>(QStringLiteral("1")));
            QCOMPARE(entries.at(2).accessType, AccessLevelEnum::otherNull);
            const OffsetTables &tables = store->offsetTables();
            const SchemaInfo &entry = LoginAccessLevelLocalModel::storeSchema();
            QCOMPARE(tables.formerSlot(entry, entry.propertyId(u"accessType")), -1);
            // The objects hold the byte now.
            store->readObjects(
                LoginLocalModel::storeSchema(), ObjectQuery::all(), [&](qint64, const char *bytes, qsizetype) {
                    const quint32 list =
                        layoutU24(bytes, tables.slot(LoginLocalModel::storeSchema(),
                                                     LoginLocalModel::storeSchema().propertyId(u"accessLevels")));
                    const quint32 count = layoutU24(bytes, list);
                    const char *first = bytes + list + 3 + 3 * count;
                    QCOMPARE(quint8(first[0]) | quint8(first[1]) << 8, tables.staticSize(entry));
                    QCOMPARE(int(quint8(first[tables.slot(entry, entry.propertyId(u"accessType"))])),
                             int(AccessLevelEnum::quoteTool));
                });
            store->close();
        }
    }

    void damagedFileIsACorruption()
    {
        m_store->close();
        m_store.reset();
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("Broken.sqlite")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'z'));
        file.close();
        try {
            ObjectStore::open({QStringLiteral("Broken"), dir.path(), {&ItemLocalModel::storeSchema()}, 64});
            QFAIL("a damaged file opened");
        } catch (const ObjectStoreError &error) {
            QVERIFY(error.isCorruption());
            QVERIFY(QString::fromUtf8(error.what()).contains(QStringLiteral("DbCorrupted")));
        }
        QVERIFY(!ObjectStore::instance(QStringLiteral("Broken")));
    }
};

QTEST_GUILESS_MAIN(TestObjectStore)
#include "test_object_store.moc"
