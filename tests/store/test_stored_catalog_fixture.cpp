// A store file written by an earlier build of the store (tests/store/fixtures/catalog_store.sqlite,
// holding the records of stored_catalog_fixture_records.h) must open and read the same records, and
// the current encoder must give its objects back byte for byte. The file is checked in; never
// regenerate it with a newer build, since that would hide a change of the stored layout.
#include "stored_catalog_fixture_records.h"

#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using namespace StoredCatalogFixture;

namespace {

const QString fixtureName = QStringLiteral("catalog_store.sqlite");

QString fixturePath()
{
    return qEnvironmentVariable("VTX_SOURCE_DIR") + QStringLiteral("/tests/store/fixtures/") + fixtureName;
}

// Every stored object of one table, by id, as the file holds it.
QMap<qint64, QByteArray> storedObjects(const QString &file, const QString &table)
{
    QMap<qint64, QByteArray> objects;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *select = nullptr;
        const QByteArray sql = "SELECT id, obj FROM \"" + table.toUtf8() + "\"";
        sqlite3_prepare_v2(db, sql.constData(), -1, &select, nullptr);
        while (sqlite3_step(select) == SQLITE_ROW) {
            objects.insert(
                sqlite3_column_int64(select, 0),
                QByteArray(static_cast<const char *>(sqlite3_column_blob(select, 1)), sqlite3_column_bytes(select, 1)));
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return objects;
}

template<class T>
QMap<qint64, QByteArray> encodedNow(const QList<T> &records, const OffsetTables &tables)
{
    const EncodedBatch batch = ObjectCollection<T>::encode(records, tables);
    QMap<qint64, QByteArray> objects;
    for (const EncodedObject &object : batch.objects)
        objects.insert(object.id, batch.buffer.mid(object.offset, object.length));
    return objects;
}

} // namespace

class TestStoredCatalogFixture final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(QFile::exists(fixturePath()), qPrintable(fixturePath())); }

    void cleanup()
    {
        if (auto store = ObjectStore::instance(QString::fromLatin1(AppDatabase::instanceName)))
            store->close();
    }

    void olderFileReadsTheSameRecords()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QString::fromLatin1(AppDatabase::instanceName) + QStringLiteral(".sqlite"));
        QVERIFY(QFile::copy(fixturePath(), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        AppDatabase::load(dir.path());
        auto store = AppDatabase::instance();
        QCOMPARE(store->collection<ProductLocalModelV2>().findAll(), fixtureProducts());
        QCOMPARE(store->collection<OpenOrderLocalModel>().findAll(), fixtureOrders());
        QCOMPARE(store->collection<ProductFiltersLocalModel>().findAll(), QList{fixtureFilters()});
        const auto byKey =
            store->collection<ProductLocalModelV2>().getByIndex(QStringLiteral("modelId"), QStringLiteral("vx-00002"));
        QVERIFY(byKey);
        QCOMPARE(byKey->id, qint64(9));

        // The same records encoded today give the stored objects byte for byte.
        const OffsetTables &tables = store->offsetTables();
        store->close();
        QCOMPARE(encodedNow(fixtureProducts(), tables), storedObjects(file, QStringLiteral("ProductLocalModelV2")));
        QCOMPARE(encodedNow(fixtureOrders(), tables), storedObjects(file, QStringLiteral("OpenOrderLocalModel")));
        QCOMPARE(encodedNow(QList{fixtureFilters()}, tables),
                 storedObjects(file, QStringLiteral("ProductFiltersLocalModel")));
    }
};

QTEST_GUILESS_MAIN(TestStoredCatalogFixture)
#include "test_stored_catalog_fixture.moc"
