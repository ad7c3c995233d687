/*
 * Runs the clean-up of the data folder against a temporary tree and a temporary database, first
 * one step at a time and then as a whole through autoCleanLocalStorage(). The single steps are
 * given the root path, while the full run takes none and depends on the process-wide path set in
 * init(). Tree and database are shared by the cases, so init() empties both before each one. The
 * full run goes from the product folders to the gallery and then to the datasheet records, and a
 * failure early on keeps the later steps from starting.
 */
#include "app/local_storage_cleanup.h"

#include "core/local_data_folder.h"
#include "data/models/local/catalog/datasheet_local_model_v2.h"
#include "data/repositories/local/catalog/datasheet_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::await;

namespace {

// Creates the missing parent folders too, so one call sets up a whole branch of the tree.
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// The id is left at its default. A case that hands the record straight to the stale check, without
// saving it, has to set one itself.
DatasheetLocalModelV2 datasheet(const QString &guideId, const QDateTime &updatedAt, std::optional<QString> link)
{
    DatasheetLocalModelV2 record;
    record.guideId = guideId;
    record.updatedAt = updatedAt;
    record.details.datasheetLink = std::move(link);
    return record;
}

} // namespace

// The clean-up of the data folder on a temporary tree.
class TestLocalStorageCleanup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void nothingThereChangesNothing();
    void oldLayoutAndStrayGalleryFoldersGo();
    void staleDatasheets_data();
    void staleDatasheets();
    void fullCleanupDeletesStaleRecords();
    void aFolderThatCannotGoStopsTheLaterSteps();

private:
    QString path(const QString &relative) const { return QDir(m_root.path()).filePath(relative); }

    // Opened once for all cases; only the records are cleared in between.
    TemporaryDatabase m_db;
    QTemporaryDir m_root;
};

void TestLocalStorageCleanup::initTestCase()
{
    m_db.open();
}

void TestLocalStorageCleanup::init()
{
    // Removing the tree takes the root folder with it, so it has to be made again at the same path
    // before a case uses it.
    QDir(m_root.path()).removeRecursively();
    QDir().mkpath(m_root.path());
    LocalDataFolder::setExternalDirPath(m_root.path());
    AppDatabase::instance()->writeTxn([] { AppDatabase::instance()->collection<DatasheetLocalModelV2>().clear(); });
}

// Folders that do not exist must neither make a step fail nor be created by it, which is why the
// root has to be empty at the end.
void TestLocalStorageCleanup::nothingThereChangesNothing()
{
    for (const QString &name : LocalStorageCleanup::redundantProductFolders())
        await(LocalStorageCleanup::deleteRedundantDirectoryFromProductsDirectory(m_root.path(), name));
    await(LocalStorageCleanup::deleteOldRedundantDirectoryFromGalleryDirectory(m_root.path()));
    await(LocalStorageCleanup::deleteUnwantedDatasheets(m_root.path()));
    QVERIFY(QDir(m_root.path()).isEmpty());
}

void TestLocalStorageCleanup::oldLayoutAndStrayGalleryFoldersGo()
{
    touch(path("products/datasheets/a/b.pdf"));
    touch(path("products/guides/x/y/z.html"));
    touch(path("products/cli_guides/c.txt"));
    touch(path("products/switches/kept.png"));
    touch(path("gallery/images/1.png"));
    touch(path("gallery/videos/v.jpg"));
    touch(path("gallery/old/deep/file.png"));
    // Differs from the kept images folder only in case and must still go: the names are matched
    // exactly.
    touch(path("gallery/Images/2.png"));
    // A loose file directly in the gallery stays, since only folders are cleared there.
    touch(path("gallery/notes.txt"));
    for (const QString &name : LocalStorageCleanup::redundantProductFolders())
        await(LocalStorageCleanup::deleteRedundantDirectoryFromProductsDirectory(m_root.path(), name));
    await(LocalStorageCleanup::deleteOldRedundantDirectoryFromGalleryDirectory(m_root.path()));

    QCOMPARE(QDir(path("products")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"switches"});
    // entryList sorts by name unless told otherwise, so the expected names have to be written in
    // that order.
    QCOMPARE(QDir(path("gallery")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{"images", "notes.txt", "videos"}));
    QVERIFY(QFileInfo::exists(path("gallery/images/1.png")));
}

void TestLocalStorageCleanup::staleDatasheets_data()
{
    QTest::addColumn<int>("hoursOld");
    QTest::addColumn<std::optional<QString>>("link");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<QString>("folderGone"); // relative, empty for none

    // The rows put the age limit between 47 and 49 hours. This one has a link to an existing
    // folder, so only its age can be what keeps it.
    QTest::newRow("47 hours") << 47 << std::optional<QString>("datasheets/vs2024/sheet.html") << false << "";
    // The leading datasheets part of the link gives way to products/guides, which leads to
    // products/guides/vs2024/sheet.html.
    QTest::newRow("49 hours, folder") << 49 << std::optional<QString>("datasheets/vs2024/sheet.html") << true
                                      << "products/guides/vs2024/sheet.html";
    QTest::newRow("49 hours, no folder on disk") << 49 << std::optional<QString>("datasheets/absent") << true << "";
    QTest::newRow("49 hours, no link") << 49 << std::optional<QString>() << true << "";
    // Put under products/guides, this link climbs two levels and ends at outside in the root. That
    // folder must survive, yet the record still counts as stale.
    QTest::newRow("49 hours, link leaving the folder")
        << 49 << std::optional<QString>("datasheets/../../outside") << true << "";
}

void TestLocalStorageCleanup::staleDatasheets()
{
    QFETCH(int, hoursOld);
    QFETCH(std::optional<QString>, link);
    QFETCH(bool, stale);
    QFETCH(QString, folderGone);
    // Despite its name, sheet.html is a folder here, with a page inside it.
    touch(path("products/guides/vs2024/sheet.html/page.html"));
    touch(path("outside/keep.txt"));
    // The record's age and the check use the same moment, so 49 hours is exactly 176400 seconds
    // however slowly the test runs.
    const QDateTime now = QDateTime::currentDateTime();
    DatasheetLocalModelV2 record = datasheet(QStringLiteral("5001"), now.addSecs(-hoursOld * 3600), link);
    record.id = 7;
    QString error;
    // This call removes the folders of stale records but only returns the ids; deleting the
    // records is left to its caller.
    const QList<qint64> ids = LocalStorageCleanup::staleDatasheetIds(m_root.path(), {record}, now, &error);
    QVERIFY(error.isEmpty());
    QCOMPARE(ids, stale ? QList<qint64>{7} : QList<qint64>{});
    // Only whether the column is empty counts: an empty value means the folder must still be
    // there.
    QCOMPARE(QFileInfo::exists(path("products/guides/vs2024/sheet.html")), folderGone.isEmpty());
    QVERIFY(QFileInfo::exists(path("outside/keep.txt")));
}

void TestLocalStorageCleanup::fullCleanupDeletesStaleRecords()
{
    DatasheetLocalRepository repository;
    const QDateTime now = QDateTime::currentDateTime();
    await(repository.save(datasheet("fresh", now.addSecs(-3600), {})));
    // Three days are 72 hours, well past the limit, while the other record is one hour old.
    await(repository.save(datasheet("stale", now.addDays(-3), QStringLiteral("d/stale"))));
    touch(path("products/guides/stale/index.html"));
    touch(path("gallery/stray/a.png"));
    await(autoCleanLocalStorage());
    QVERIFY(!QFileInfo::exists(path("gallery/stray")));
    // The datasheet step runs as a task of its own.
    QTRY_COMPARE(await(repository.all()).size(), 1);
    QCOMPARE(await(repository.all()).first().guideId, QStringLiteral("fresh"));
}

void TestLocalStorageCleanup::aFolderThatCannotGoStopsTheLaterSteps()
{
    // A link inside products/guides stays, so that folder cannot be deleted.
    touch(path("elsewhere/target.txt"));
    QDir().mkpath(path("products/guides"));
    // The link needs its folder to exist already, as QFile::link does not create parents.
    QVERIFY(QFile::link(path("elsewhere/target.txt"), path("products/guides/link.txt")));
    touch(path("gallery/stray/a.png"));
    DatasheetLocalRepository repository;
    // Old enough to be deleted, so its survival shows that the datasheet step did not run.
    await(repository.save(datasheet("stale", QDateTime::currentDateTime().addDays(-3), {})));

    // Called directly, the step hands its failure to the caller, unlike the full run below.
    QVERIFY(TestSupport::failureOf(
        LocalStorageCleanup::deleteRedundantDirectoryFromProductsDirectory(m_root.path(), QStringLiteral("guides"))));
    // Fails quietly in its first step; the datasheet step is then not even queued.
    await(autoCleanLocalStorage());
    QVERIFY(QFileInfo::exists(path("gallery/stray/a.png")));
    QCOMPARE(await(repository.all()).size(), 1);
    // The failed deletion must not have followed the link to the file it points to.
    QVERIFY(QFileInfo::exists(path("elsewhere/target.txt")));
}

QTEST_GUILESS_MAIN(TestLocalStorageCleanup)
#include "test_local_storage_cleanup.moc"
