/*
 * Drives the gallery controller through its run of fetch, set-up, cross-check and processing, then
 * checks the stored records, the files on disk and the published lists. Replies come from a sample
 * back-end process or, once a test points GALLERY_API_URL at it, from a loopback server that
 * answers with the test's own text. The controller takes its time from m_now, so a test moves the
 * day by assigning that field. Environment and clock are reset before each test, and controllers,
 * records and files are dropped after it. The remaining tests call the controller's static path
 * and filter functions directly.
 */
#include "controllers/gallery_controller.h"

#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "core/local_data_folder.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/repositories/local/gallery/gallery_local_repository.h"
#include "data/models/remote/reply_reader.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "functions/file_operations.h"
#include "busy_store_worker.h"
#include "loopback_http_server.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QtTest>

using TestSupport::await;

namespace {

// Keeps the list's order, so that one comparison checks both which images are present and how they
// are sorted.
QStringList idsOf(const QList<GalleryImageLocalModelV2> &images)
{
    QStringList ids;
    for (const auto &image : images)
        ids << image.imgId;
    return ids;
}

} // namespace

// The gallery's phases against the sample back-end, and its reply rules against a local server.
class TestGalleryController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase() once, but init() and cleanup() around each test function and
    // around each row of its data, so a data-driven test also starts every row from an empty
    // gallery.
    void initTestCase();
    void init();
    void cleanup();
    void firstRunStoresAndDownloadsEverything();
    void secondRunTheSameDayLeavesItemsAlone();
    void runAfterTheNextCheckRebuildsWithoutDownloading();
    void vanishedAndChangedItemsAreRemovedWithTheirFiles();
    void failedDownloadSkipsOnlyThatItem();
    void favouriteOfAnOlderCopyKeepsTheStoredRecord();
    void storedGalleryLoadOutlivesItsController();
    // Qt Test pairs a function with its rows by name alone: renaming a test without its _data
    // partner leaves it running without rows, and its QFETCH then fails.
    void phaseOutlivesItsController_data();
    void phaseOutlivesItsController();
    void facetPartCodes_data();
    void facetPartCodes();
    void replyShapes_data();
    void replyShapes();
    void failureSwitchKeepsTheStoredGallery_data();
    void failureSwitchKeepsTheStoredGallery();
    void unsafeIdsStayInsideTheGalleryFolder();
    void idsThatDifferOnlyInReplacedCharactersGetTheirOwnFiles_data();
    void idsThatDifferOnlyInReplacedCharactersGetTheirOwnFiles();
    void fileNamesKeepTheReadablePartOfTheId_data();
    void fileNamesKeepTheReadablePartOfTheId();
    void pageFilters_data();
    void pageFilters();

private:
    // Awaits one complete run, phase after phase, against whichever server GALLERY_API_URL names
    // at that moment.
    static void runPhases();
    static void galleryControl(const QString &action);
    QString dataPath(const QString &relative) const { return QDir(m_data.path()).filePath(relative); }

    // Declared first and therefore destroyed last: the data folder outlives the back-end process
    // and the loopback server below.
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
    // The environment as it stood before the first test, one key=value line per key; init() loads
    // it again to undo a test's change of GALLERY_API_URL.
    QByteArray m_env;
    LoopbackHttpServer m_server;
    // The time the controller sees. The clock lambda reads it on each call, so an assignment takes
    // effect at once, even for a controller that already exists.
    QDateTime m_now;
};

void TestGalleryController::initTestCase()
{
    QVERIFY(m_backend.start());
    QVERIFY(m_server.listen() != 0);
    // Taken once, before a test can change a value. Taking it in init() instead would carry one
    // test's redirected URL into the next.
    for (const QString &key : Env::keys())
        m_env += (key + QLatin1Char('=') + Env::value(key) + QLatin1Char('\n')).toUtf8();
    m_data.openAsDataFolder();
    GalleryController::setClock([this] { return m_now; });
}

void TestGalleryController::init()
{
    Env::loadFromText(m_env);
    // The afternoon of 10 April lies after that day's 05:00, so items processed now are next due
    // on 11 April at 05:00. The tests on later runs count on that gap.
    m_now = QDateTime(QDate(2025, 4, 10), QTime(14, 0));
}

void TestGalleryController::cleanup()
{
    // The controller goes before its records do, so that the next test's instance() builds a new
    // one instead of returning one whose lists still hold what is cleared below.
    ControllerRegistry::clear();
    TemporaryDatabase::settle();
    AppDatabase::instance()->writeTxn([] {
        AppDatabase::instance()->collection<GalleryImageLocalModelV2>().clear();
        AppDatabase::instance()->collection<GalleryVideoLocalModelV2>().clear();
    });
    // The files must go along with the records: set-up does not queue an image whose file is
    // already on disk, so leftovers would make the queue sizes of the next test too small.
    QDir(dataPath(QStringLiteral("gallery"))).removeRecursively();
    // The fallbacks capture a test's local reply by reference, so none may stay installed once
    // that test has returned.
    m_server.setFallback({});
}

// The order matters: set-up and cross-check work on what the fetch brought, and processing empties
// the queues that set-up filled. Awaiting each phase keeps them from overlapping.
void TestGalleryController::runPhases()
{
    auto &gallery = GalleryController::instance();
    await(gallery.fetchGalleryFromApi());
    await(gallery.setupGallery());
    await(gallery.crossCheckGalleryForDeletedItems());
    await(gallery.processGallery());
}

void TestGalleryController::galleryControl(const QString &action)
{
    // A failing QVERIFY returns from this helper only. The failure is recorded, but the calling
    // test goes on to its next line.
    QVERIFY(SampleBackendControl::action(QStringLiteral("gallery"), action));
}

// The sample back-end's gallery: the fixture's 2 videos with the 14 made from the catalog, and
// the fixture's 7 images (5 downloaded) with the 39 made from the catalog, one of whose files
// the web server lacks.
constexpr int kVideos = 16;
constexpr int kImages = 7 + 39;
// Two of the fixture's seven images are listed but never queued for download, which gives 44 here
// against 46 images in all.
constexpr int kDownloadedImages = 5 + 39;
// Its download fails in each run, so it stays due when all the others are up to date.
constexpr int kMissingImages = 1;

void TestGalleryController::firstRunStoresAndDownloadsEverything()
{
    auto &gallery = GalleryController::instance();
    await(gallery.fetchGalleryFromApi());
    // 16 videos and 46 images make 62: the total counts what the server lists, including the two
    // images that are not downloaded.
    QCOMPARE(gallery.totalItems(), kVideos + kImages);
    await(gallery.setupGallery());
    QCOMPARE(gallery.videoDownloadQueue.size(), kVideos);
    QCOMPARE(gallery.imageDownloadQueue.size(), kDownloadedImages); // neither the standee nor the .ZIP
    // Set-up counts the items it finds up to date as processed. On an empty store there are none;
    // a second run starts at 59.
    QCOMPARE(gallery.processedItems(), 0);
    await(gallery.crossCheckGalleryForDeletedItems());

    QList<int> processed;
    // The handler is called only as long as this object lives, so it has to be a named variable.
    // It is needed because both counters are back at 0 when processing ends, and the steps in
    // between could not be seen afterwards.
    QPropertyNotifier counting =
        gallery.bindableProcessedItems().addNotifier([&] { processed << gallery.processedItems(); });
    await(gallery.processGallery());
    // Progress must rise one item at a time. The extra parentheses keep the preprocessor from
    // splitting the macro's arguments at the commas inside the braces.
    QCOMPARE(processed.mid(0, 7), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(gallery.totalItems(), 0);
    QCOMPARE(gallery.processedItems(), 0);

    // A file is named after the item's id, with the extension taken from the image's URL; video
    // thumbnails go to a folder of their own.
    QVERIFY(QFileInfo::exists(dataPath("gallery/images/101.png")));
    QVERIFY(QFileInfo::exists(dataPath("gallery/images/104.jpg")));
    QVERIFY(QFileInfo::exists(dataPath("gallery/videos/vtxdemo001.jpg")));
    QVERIFY(!QFileInfo::exists(dataPath("gallery/images/106.jpg")));

    await(gallery.loadGallery());
    // The fixture's images are newer than the generated ones, so they come first.
    QCOMPARE(idsOf(gallery.socialMediaList()).mid(0, 2), (QStringList{"103", "102"}));
    QCOMPARE(idsOf(gallery.pptList()).mid(0, 1), QStringList{"101"});
    QCOMPARE(gallery.pptList().size(), 1 + 9);
    QCOMPARE(gallery.realImagesList().size(), 1 + 10); // the missing file's record waits for the next run
    const GalleryImageLocalModelV2 ppt = gallery.pptList().first();
    // Despite its name, the field holds the time of the next check, not of the last update:
    // processed on 10 April at 14:00, the record is due at the next 05:00, on 11 April.
    QCOMPARE(ppt.localUpdatedAt, std::optional(QDateTime(QDate(2025, 4, 11), QTime(5, 0))));
    QCOMPARE(ppt.fileListDet.size(), 1);
    QCOMPARE(ppt.fileListDet.first().fileExt, std::optional<QString>("pptx"));
    QCOMPARE(gallery.whatsAppList().first().filterType, std::optional<QString>("flyers"));
    QCOMPARE(gallery.realImagesList().first().filterType, std::optional<QString>("mobile"));
    const QList<std::optional<QString>> socialTypes{gallery.socialMediaList().at(0).filterType,
                                                    gallery.socialMediaList().at(1).filterType};
    QCOMPARE(socialTypes, (QList<std::optional<QString>>{QStringLiteral("cover"), QStringLiteral("post")}));
    QCOMPARE(gallery.videosList().size(), kVideos);
    QVERIFY(gallery.videosList().first().videoUrl->endsWith(QLatin1String("vtxdemo001")));
}

void TestGalleryController::secondRunTheSameDayLeavesItemsAlone()
{
    runPhases();
    auto &gallery = GalleryController::instance();
    await(gallery.loadGallery());
    const QList<GalleryImageLocalModelV2> before = gallery.pptList();
    // 15:00 on the same day is still before the next check at 05:00, so nothing that was processed
    // is due.
    m_now = m_now.addSecs(3600);
    await(gallery.fetchGalleryFromApi());
    await(gallery.setupGallery());
    QVERIFY(gallery.videoDownloadQueue.isEmpty());
    // Only the image whose file the server lacks is due again.
    QCOMPARE(gallery.imageDownloadQueue.size(), kMissingImages);
    // 16 videos and 44 images less the missing one: 59 items are counted as done before any
    // processing starts.
    QCOMPARE(gallery.processedItems(), kVideos + kDownloadedImages - kMissingImages);
    await(gallery.loadGallery());
    QCOMPARE(gallery.pptList(), before); // same ids: nothing rebuilt
}

void TestGalleryController::runAfterTheNextCheckRebuildsWithoutDownloading()
{
    runPhases();
    auto &gallery = GalleryController::instance();
    await(gallery.loadGallery());
    // This is a copy, so setting the mark on it changes neither the list nor the store; favImage()
    // carries it there.
    GalleryImageLocalModelV2 favourite = gallery.pptList().first();
    favourite.localIsFavorite = true;
    await(gallery.favImage(favourite));
    const qint64 oldId = favourite.localId;

    // One minute past the check time of 05:00, so every processed record is due again.
    m_now = QDateTime(QDate(2025, 4, 11), QTime(5, 1));
    await(gallery.fetchGalleryFromApi());
    await(gallery.setupGallery());
    QCOMPARE(gallery.imageDownloadQueue.size(), kMissingImages); // the other files are on disk
    QCOMPARE(gallery.processedItems(), kVideos + kDownloadedImages - kMissingImages);
    await(gallery.loadGallery());
    const GalleryImageLocalModelV2 rebuilt = gallery.pptList().first();
    // A new local id shows that the record was replaced by a new one rather than updated in place,
    // so the favourite mark checked next had to be carried over from the old record.
    QVERIFY(rebuilt.localId != oldId);
    QCOMPARE(rebuilt.localIsFavorite, std::optional<bool>(true));
    // The next check moves on by a day: from 11 April 05:01 the following 05:00 is on 12 April.
    QCOMPARE(rebuilt.localUpdatedAt, std::optional(QDateTime(QDate(2025, 4, 12), QTime(5, 0))));
}

// Checks both grounds for removal: an item missing from the reply, and an item still listed whose
// creation time no longer matches. Image 101 is in the reply, yet its record and file must go
// because of the second.
void TestGalleryController::vanishedAndChangedItemsAreRemovedWithTheirFiles()
{
    runPhases();
    auto &gallery = GalleryController::instance();
    await(gallery.loadGallery());
    // The server now lists one video and one image, whose creation time changed.
    const QByteArray reply = R"({"video_data":[{"id":"vtxdemo002","title":"PoE budget explained"}],
        "img_data":[{"img_id":"101","img_type":"ppt","img_url":"gallery/ppt/switch_overview.png",
                     "created_at":"2025-03-09T09:00:00Z"}]})";
    m_server.setFallback([&](const LoopbackRequest &) { return LoopbackResponse::json(reply); });
    // The controller was created before this change, so the test also relies on the URL being read
    // when the fetch runs and not when the controller is built.
    TestSupport::setEnvValue(QStringLiteral("GALLERY_API_URL"), m_server.url(QStringLiteral("/api/gallery")));
    await(gallery.fetchGalleryFromApi());
    await(gallery.setupGallery()); // nothing is due yet
    await(gallery.crossCheckGalleryForDeletedItems());

    // The published lists must already be right here, before loadGallery() reads the store again.
    // The same checks after the reload show that the store agrees with them.
    QCOMPARE(gallery.videosList().size(), 1);
    QVERIFY(gallery.pptList().isEmpty());
    QVERIFY(gallery.socialMediaList().isEmpty());
    QVERIFY(!QFileInfo::exists(dataPath("gallery/images/101.png")));
    QVERIFY(!QFileInfo::exists(dataPath("gallery/videos/vtxdemo001.jpg")));
    // The one video that stays listed keeps its thumbnail, so the removal goes item by item and
    // does not empty the folder.
    QVERIFY(QFileInfo::exists(dataPath("gallery/videos/vtxdemo002.jpg")));
    await(gallery.loadGallery());
    QCOMPARE(gallery.videosList().size(), 1);
    QVERIFY(gallery.pptList().isEmpty());
}

// One failed download must neither end the run nor mark its own item as done. The failing items
// are placed among good ones, so that a run that stopped early would leave image 203 without its
// file.
void TestGalleryController::failedDownloadSkipsOnlyThatItem()
{
    // A thumbnail and an image the servers do not have, and an id sent with blanks around it.
    const QByteArray reply = R"({"video_data":[{"id":"vtxdemo001","title":"a"},{"id":"no-such-video","title":"b"}],
        "img_data":[
        {"img_id":"201","img_type":"ppt","img_url":"gallery/ppt/switch_overview.png","created_at":"2025-03-01T09:00:00Z"},
        {"img_id":"202","img_type":"ppt","img_url":"gallery/ppt/missing.png","created_at":"2025-03-02T09:00:00Z"},
        {"img_id":" 203 ","img_type":"ppt","img_url":"gallery/ppt/switch_overview.png","created_at":"2025-03-03T09:00:00Z"}]})";
    m_server.setFallback([&](const LoopbackRequest &) { return LoopbackResponse::json(reply); });
    TestSupport::setEnvValue(QStringLiteral("GALLERY_API_URL"), m_server.url(QStringLiteral("/api/gallery")));
    auto &gallery = GalleryController::instance();
    await(gallery.fetchGalleryFromApi());
    await(gallery.setupGallery());
    await(gallery.crossCheckGalleryForDeletedItems());
    await(gallery.processGallery()); // the run goes on past the two failures

    GalleryLocalRepository repository;
    const auto stored = await(repository.getGalleryImageById(QStringLiteral("201")));
    const auto failed = await(repository.getGalleryImageById(QStringLiteral("202")));
    // The store keeps the id just as the server sent it, blanks included, so the lookup needs them
    // too; only the file name is trimmed, to 203.png.
    const auto blanks = await(repository.getGalleryImageById(QStringLiteral(" 203 ")));
    QVERIFY(stored && stored->localUpdatedAt);
    // The record exists but has no next check time. That absence is what makes the next run queue
    // the item again.
    QVERIFY(failed && !failed->localUpdatedAt);
    QVERIFY(blanks && blanks->localUpdatedAt);
    QVERIFY(!QFileInfo::exists(dataPath("gallery/images/202.png")));
    QVERIFY(QFileInfo::exists(dataPath("gallery/images/203.png")));
    // Image 202 is counted as well: a failed download does not take the record out of the
    // published list.
    QCOMPARE(gallery.pptList().size(), 3);
    const auto video = await(repository.getGalleryVideoById(QStringLiteral("vtxdemo001")));
    const auto noVideo = await(repository.getGalleryVideoById(QStringLiteral("no-such-video")));
    QVERIFY(video && video->localUpdatedAt);
    QVERIFY(noVideo && !noVideo->localUpdatedAt);

    // The next run downloads only the failed ones again, and finds the id with blanks.
    await(gallery.fetchGalleryFromApi());
    await(gallery.setupGallery());
    QCOMPARE(gallery.imageDownloadQueue.size(), 1);
    QCOMPARE(gallery.imageDownloadQueue.first().model.imgId, QStringLiteral("202"));
    QCOMPARE(gallery.videoDownloadQueue.size(), 1);
    QCOMPARE(gallery.videoDownloadQueue.first().model.videoId, QStringLiteral("no-such-video"));
    // Still three records: the id with blanks was matched to its stored record, and the second
    // set-up added no further copies.
    QCOMPARE(AppDatabase::instance()->collection<GalleryImageLocalModelV2>().count(), 3);
    QCOMPARE(gallery.pptList().size(), 3);
}

// A page may hold a copy of a record that processing has since completed. Marking that copy as
// favourite must change the mark alone; saving the whole copy would erase the next check time and
// cause the image to be processed again.
void TestGalleryController::favouriteOfAnOlderCopyKeepsTheStoredRecord()
{
    auto &gallery = GalleryController::instance();
    await(gallery.fetchGalleryFromApi());
    await(gallery.setupGallery());
    // A tile's copy from before the downloads: no next check yet.
    GalleryImageLocalModelV2 older = gallery.pptList().first();
    QVERIFY(!older.localUpdatedAt);
    await(gallery.crossCheckGalleryForDeletedItems());
    await(gallery.processGallery());
    older.localIsFavorite = true;
    await(gallery.favImage(older));
    GalleryLocalRepository repository;
    const auto stored = await(repository.getGalleryImageById(older.imgId));
    QVERIFY(stored);
    QCOMPARE(stored->localIsFavorite, std::optional<bool>(true));
    QVERIFY(stored->localUpdatedAt); // the download's next check stays
    QCOMPARE(gallery.pptList().first().localIsFavorite, std::optional<bool>(true));

    // A record never marked reads back with no mark at all.
    GalleryImageLocalModelV2 unmarked;
    unmarked.imgId = QStringLiteral("900");
    await(repository.saveGalleryImageLocalModel(unmarked));
    // An unset mark is kept apart from false, so a reader of the record has to allow for three
    // states.
    QCOMPARE(await(repository.getGalleryImageById(QStringLiteral("900")))->localIsFavorite, std::nullopt);
}

// The controller goes while its load of the stored gallery waits behind a queued write of the
// gallery: the load ends without touching it, and the next controller reads what was written.
void TestGalleryController::storedGalleryLoadOutlivesItsController()
{
    GalleryImageLocalModelV2 deck;
    deck.imgId = QStringLiteral("deck-1");
    deck.imgType = QStringLiteral("ppt");
    GalleryLocalRepository repository;
    // Holds the store's worker so that the write and the load below pile up behind it, which fixes
    // an order that would otherwise depend on timing.
    auto busy = std::make_unique<BusyStoreWorker>();
    // A QCoro task starts when it is called, not when it is awaited, so the write is queued before
    // the controller exists and its load has to wait behind it.
    QCoro::Task<void> write = repository.saveGalleryImageLocalModel(deck);
    // The first instance() call builds the controller, which starts loading the stored gallery.
    // The shared pointer keeps the task's state readable after the controller has gone.
    const std::shared_ptr<SharedTask> load = GalleryController::instance().loadFuture();
    // Only noted here and checked further down: a failing QVERIFY at this point would leave the
    // test with the write still pending.
    const bool queued = load && !load->isFinished();
    // The controller must go while the worker is still held. Releasing the worker first could let
    // the load finish before the removal, and the case would not be tested.
    ControllerRegistry::remove<GalleryController>();
    busy.reset();
    await(std::move(write));
    QVERIFY(queued);
    QTRY_VERIFY(load->isFinished());
    QVERIFY(!load->failure());
    GalleryController &next = GalleryController::instance();
    QTRY_VERIFY(!next.loadFuture());
    QCOMPARE(idsOf(next.pptList()), QStringList{QStringLiteral("deck-1")});
}

void TestGalleryController::phaseOutlivesItsController_data()
{
    QTest::addColumn<QString>("phase");
    // Waits on a read queued behind a write of the gallery.
    QTest::newRow("set-up") << "setup";
    // Waits on its removal of a stored image the server no longer has.
    QTest::newRow("cross-check") << "crossCheck";
    // Waits on its removal of the earlier versions, after publishing.
    QTest::newRow("processing") << "process";
}

// The controller goes while a phase of the run waits on the store's worker: the phase ends
// without touching it and without a failure.
void TestGalleryController::phaseOutlivesItsController()
{
    QFETCH(QString, phase);
    GalleryLocalRepository repository;
    GalleryImageLocalModelV2 stale;
    stale.imgId = QStringLiteral("stale-1");
    stale.imgType = QStringLiteral("ppt");
    await(repository.saveGalleryImageLocalModel(stale));
    GalleryController &gallery = GalleryController::instance();
    // The controller's own first load has to end before the phase starts; otherwise the wait seen
    // later might be for that load.
    QTRY_VERIFY(!gallery.loadFuture());
    QCOMPARE(idsOf(gallery.pptList()), QStringList{QStringLiteral("stale-1")});
    // Fetched while the store is still free, so that the phase started below has a reply to work
    // on.
    await(gallery.fetchGalleryFromApi());

    auto busy = std::make_unique<BusyStoreWorker>();
    GalleryVideoLocalModelV2 clip;
    clip.videoId = QStringLiteral("clip-1");
    GalleryImageLocalModelV2 deck;
    deck.imgId = QStringLiteral("deck-1");
    deck.imgType = QStringLiteral("ppt");
    // One write for videos and one for images, so that a read of either kind has something queued
    // ahead of it.
    QCoro::Task<void> videoWrite = repository.saveGalleryVideoLocalModel(clip);
    QCoro::Task<void> imageWrite = repository.saveGalleryImageLocalModel(deck);
    QCoro::Task<void> run = phase == QLatin1String("setup")        ? gallery.setupGallery()
                            : phase == QLatin1String("crossCheck") ? gallery.crossCheckGalleryForDeletedItems()
                                                                   : gallery.processGallery();
    // Shows that the phase really was suspended when the controller went. Without it, a phase that
    // had finished at once would pass the test while proving nothing.
    const bool waiting = !run.isReady();
    ControllerRegistry::remove<GalleryController>();
    busy.reset();
    await(std::move(videoWrite));
    await(std::move(imageWrite));
    QVERIFY(waiting);
    // failureOf() runs the phase to its end and hands back its exception, or null when there was
    // none.
    QVERIFY(!TestSupport::failureOf(std::move(run)));
}

void TestGalleryController::facetPartCodes_data()
{
    using Facets = GalleryController::FacetMap;
    QTest::addColumn<bool>("withCategories");
    QTest::addColumn<Facets>("types");
    QTest::addColumn<Facets>("speeds");
    QTest::addColumn<Facets>("poes");
    QTest::addColumn<QStringList>("partCodes");
    // A facet map goes from a category's index to the values chosen there. Without a category map,
    // or with no facet chosen, the result is empty and not the full product list.
    QTest::newRow("no category map") << false << Facets{{0, {"managed"}}} << Facets() << Facets() << QStringList();
    QTest::newRow("nothing selected") << true << Facets() << Facets() << Facets() << QStringList();
    QTest::newRow("selection under an unknown index")
        << true << Facets{{7, {"managed"}}} << Facets() << Facets() << QStringList();
    // Type and series values share one selection and either may match: VS-1 is of type "managed",
    // and VS-2 is "smart" but belongs to series "VR-E".
    QTest::newRow("type or series pooled")
        << true << Facets{{0, {"managed", "VR-E"}}} << Facets() << Facets() << QStringList{"VS-1", "VS-2"};
    // Different facets must all hold: VS-2 passes the first selection as before but has poe "no",
    // so only VS-1 is left.
    QTest::newRow("every facet must match")
        << true << Facets{{0, {"managed", "VR-E"}}} << Facets() << Facets{{0, {"yes"}}} << QStringList{"VS-1"};
    QTest::newRow("one of the speeds") << true << Facets() << Facets{{1, {"10G"}}} << Facets() << QStringList{"VR-9"};
    // Each selection applies to its own category: "managed" picks VS-1 among the switches and "1G"
    // picks VR-9 among the routers. VS-2 also has 1G, but no speed was asked of switches.
    QTest::newRow("categories in map order")
        << true << Facets{{0, {"managed"}}} << Facets{{1, {"1G"}}} << Facets() << QStringList{"VS-1", "VR-9"};
}

void TestGalleryController::facetPartCodes()
{
    using Facets = GalleryController::FacetMap;
    QFETCH(bool, withCategories);
    QFETCH(Facets, types);
    QFETCH(Facets, speeds);
    QFETCH(Facets, poes);
    QFETCH(QStringList, partCodes);
    const auto product = [](const QString &code, const QString &category, const QString &type, const QString &series,
                            const QString &poe, const QStringList &speed) {
        ProductLocalModelV2 p;
        p.partcode = code;
        ProductFilterLocalModel filter;
        filter.category = category;
        filter.type = type;
        filter.series = series;
        filter.poe = poe;
        filter.speed = speed;
        p.filter = filter;
        return p;
    };
    const QList<ProductLocalModelV2> products{product("VS-1", "switches", "managed", "VS", "yes", {"1G"}),
                                              product("VS-2", "switches", "smart", "VR-E", "no", {"1G"}),
                                              product("VR-9", "routers", "managed", "VR", "no", {"1G", "10G"})};
    const std::optional<QMap<int, QString>> categories =
        withCategories ? std::optional(QMap<int, QString>{{0, "switches"}, {1, "routers"}}) : std::nullopt;
    // The facet arguments share one type, so a mix-up would still compile. Note that poes comes
    // before speeds here, while the data columns have them the other way round.
    QCOMPARE(GalleryController::filteredProductsPartcode(categories, Facets(), types, poes, Facets(), Facets(), speeds,
                                                         Facets(), products),
             partCodes);
}

void TestGalleryController::replyShapes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("count"); // -1: the call fails

    QTest::newRow("empty lists") << 200 << QByteArray(R"({"video_data":[],"img_data":[]})") << 0;
    // The body is a JSON string that itself contains the JSON object, so it has to be parsed
    // twice; the one video inside gives a count of 1.
    QTest::newRow("reply as text") << 200 << QByteArray(R"("{\"video_data\":[{\"id\":\"v\"}],\"img_data\":[]}")") << 1;
    // The body is the same as in the valid empty reply, so the status alone makes this one fail: a
    // success status other than 200 is not accepted.
    QTest::newRow("other success status") << 201 << QByteArray(R"({"video_data":[],"img_data":[]})") << -1;
    QTest::newRow("server error") << 500 << QByteArray(R"({"message":"Maintenance"})") << -1;
    // A refusal arrives with HTTP status 200 and is told apart only by the "status" field in the
    // body.
    QTest::newRow("refusal") << 200 << QByteArray(R"({"status":"0","message":"No gallery"})") << -1;
    QTest::newRow("no img_data") << 200 << QByteArray(R"({"video_data":[]})") << -1;
    // The priority is sent as a JSON number where text is expected. One wrong field in one element
    // fails the whole reply, so half a gallery is never taken over.
    QTest::newRow("number as text") << 200
                                    << QByteArray(R"({"video_data":[],"img_data":[{"img_id":"1","priority":3}]})")
                                    << -1;
    QTest::newRow("unreadable date") << 200
                                     << QByteArray(
                                            R"({"video_data":[],"img_data":[{"img_id":"1","created_at":"soon"}]})")
                                     << -1;
    QTest::newRow("element not an object") << 200 << QByteArray(R"({"video_data":[3],"img_data":[]})") << -1;
}

void TestGalleryController::replyShapes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, count);
    // A stored item that a bad reply must not take away.
    runPhases();
    m_server.setFallback([&](const LoopbackRequest &) { return LoopbackResponse::json(body, status); });
    TestSupport::setEnvValue(QStringLiteral("GALLERY_API_URL"), m_server.url(QStringLiteral("/api/gallery")));
    auto &gallery = GalleryController::instance();
    const std::exception_ptr failure = TestSupport::failureOf(gallery.fetchGalleryFromApi());
    if (count < 0) {
        // A total of 0 does not tell a failure from a valid empty gallery, so the exception itself
        // is checked.
        QVERIFY(failure);
        QCOMPARE(gallery.totalItems(), 0);
        // The dangerous step after a failed fetch is the cross-check: if it took the missing reply
        // for an empty gallery, it would remove every stored item and its file. The phases must
        // find nothing to compare instead.
        await(gallery.setupGallery());
        await(gallery.crossCheckGalleryForDeletedItems());
        await(gallery.loadGallery());
        QCOMPARE(gallery.pptList().size(), 1 + 9); // the fixture's and the generated ones
        QVERIFY(QFileInfo::exists(dataPath("gallery/images/101.png")));
    } else {
        QVERIFY(!failure);
        QCOMPARE(gallery.totalItems(), count);
    }
    QCOMPARE(m_server.lastRequest().fields.value(QStringLiteral("img_for")), QStringLiteral("VTX"));
    // The gallery is fetched without credentials, even though other headers and fields are sent.
    QVERIFY(m_server.lastRequest().header("authorization").isEmpty());
}

void TestGalleryController::failureSwitchKeepsTheStoredGallery_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("server error") << "fail";
    QTest::newRow("reply not of the gallery's shape") << "malformed";
}

void TestGalleryController::failureSwitchKeepsTheStoredGallery()
{
    QFETCH(QString, action);
    runPhases();
    auto &gallery = GalleryController::instance();
    await(gallery.loadGallery());
    GalleryImageLocalModelV2 favourite = gallery.pptList().first();
    favourite.localIsFavorite = true;
    await(gallery.favImage(favourite));
    const qsizetype images = AppDatabase::instance()->collection<GalleryImageLocalModelV2>().count();
    const qsizetype videos = AppDatabase::instance()->collection<GalleryVideoLocalModelV2>().count();

    // The next day's run meets a failing back-end: the fetch fails, the later stages find nothing
    // to do, and what was stored stays, files and favourite included.
    galleryControl(action);
    // The sample back-end is shared by all tests, so it has to be healed even when a check below
    // fails and returns early.
    auto healAtTheEnd = qScopeGuard([] { galleryControl(QStringLiteral("heal")); });
    // 11 April at 14:00 is past the check at 05:00, so the stored items are due and a successful
    // fetch would have given the later stages work.
    m_now = m_now.addDays(1);
    QVERIFY(TestSupport::failureOf(gallery.fetchGalleryFromApi()));
    QCOMPARE(gallery.totalItems(), 0);
    await(gallery.setupGallery());
    await(gallery.crossCheckGalleryForDeletedItems());
    await(gallery.processGallery());
    await(gallery.loadGallery());
    QCOMPARE(AppDatabase::instance()->collection<GalleryImageLocalModelV2>().count(), images);
    QCOMPARE(AppDatabase::instance()->collection<GalleryVideoLocalModelV2>().count(), videos);
    QCOMPARE(gallery.videosList().size(), kVideos);
    QVERIFY(QFileInfo::exists(dataPath("gallery/images/101.png")));
    QVERIFY(QFileInfo::exists(dataPath("gallery/videos/vtxdemo001.jpg")));
    GalleryLocalRepository repository;
    QCOMPARE(await(repository.getGalleryImageById(favourite.imgId))->localIsFavorite, std::optional<bool>(true));

    // Healed, the gallery answers again.
    healAtTheEnd.dismiss();
    // The guard is dismissed first, so that the back-end is healed once, here, and its recovery
    // can be checked within the test.
    galleryControl(QStringLiteral("heal"));
    QVERIFY(!TestSupport::failureOf(gallery.fetchGalleryFromApi()));
    QCOMPARE(gallery.totalItems(), kVideos + kImages);
}

void TestGalleryController::unsafeIdsStayInsideTheGalleryFolder()
{
    const QString images = dataPath("gallery/images");
    // Both inputs come from the server and try to leave the folder: the id through its "..", the
    // URL through separators inside what would be its extension.
    const auto path =
        GalleryController::imageFilePath(m_data.path(), QStringLiteral(" ../../evil "), QStringLiteral("x/y.p/../ng"));
    QVERIFY(path);
    QCOMPARE(QFileInfo(*path).absolutePath(), images);
    // Without an extension in the URL the file name falls back to .jpg.
    QCOMPARE(*GalleryController::imageFilePath(m_data.path(), QStringLiteral("42"), QStringLiteral("gallery/noext")),
             QDir(images).filePath(QStringLiteral("42.jpg")));
    const auto thumbnail = GalleryController::thumbnailFilePath(m_data.path(), QStringLiteral("../x"));
    QVERIFY(thumbnail);
    QCOMPARE(QFileInfo(*thumbnail).absolutePath(), dataPath("gallery/videos"));
    // An id of nothing but blanks is empty after trimming and gives no path at all, so callers
    // must test the result before using it.
    QVERIFY(!GalleryController::thumbnailFilePath(m_data.path(), QStringLiteral("  ")));
}

void TestGalleryController::idsThatDifferOnlyInReplacedCharactersGetTheirOwnFiles_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Both ids turn into "caf_" once the accented letter is replaced, so only the hash of the
    // original id keeps their files apart.
    QTest::newRow("accents") << QStringLiteral("café") << QStringLiteral("cafü");
    QTest::newRow("scripts") << QStringLiteral("صورة") << QStringLiteral("图片");
    // "a_b" is a plain id and keeps that name; "a b" reads the same after replacement and
    // therefore must get the hash.
    QTest::newRow("a replaced character and its replacement") << QStringLiteral("a b") << QStringLiteral("a_b");
    QTest::newRow("path characters") << QStringLiteral("x/y") << QStringLiteral("x\\y");
    QTest::newRow("letter case only") << QStringLiteral("Abc") << QStringLiteral("abc");
    QTest::newRow("capitals only") << QStringLiteral("IMG-7") << QStringLiteral("img-7");
    QTest::newRow("a device name and its own hashed form") << QStringLiteral("CON") << QStringLiteral("con");
    QTest::newRow("a last dot, which Windows drops") << QStringLiteral("a1.") << QStringLiteral("a1");
}

void TestGalleryController::idsThatDifferOnlyInReplacedCharactersGetTheirOwnFiles()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    // The URL is the same for both ids, so that any difference between the names comes from the
    // ids.
    const QString url = QStringLiteral("gallery/a.png");
    const auto one = GalleryController::imageFilePath(m_data.path(), first, url);
    const auto two = GalleryController::imageFilePath(m_data.path(), second, url);
    QVERIFY(one && two);
    // Apart also on a disk that ignores letter case.
    QVERIFY2(one->compare(*two, Qt::CaseInsensitive) != 0, qPrintable(*one));
    QCOMPARE(QFileInfo(*one).absolutePath(), dataPath("gallery/images"));
    QCOMPARE(QFileInfo(*two).absolutePath(), dataPath("gallery/images"));
    // The same id always names the same file; the thumbnails follow the same rule.
    QCOMPARE(GalleryController::imageFilePath(m_data.path(), first, url), one);
    QVERIFY(GalleryController::thumbnailFilePath(m_data.path(), first)
                ->compare(*GalleryController::thumbnailFilePath(m_data.path(), second), Qt::CaseInsensitive)
            != 0);
}

// A plain id keeps its name as before (the stored files stay where they are); any other keeps its
// readable part before the hash, and so does a name that Windows would read otherwise.
void TestGalleryController::fileNamesKeepTheReadablePartOfTheId_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("fileName"); // a pattern
    // The patterns are anchored at both ends, so this row also proves that no hash was added to an
    // id of lower-case letters, digits, "-", "_" and inner dots.
    QTest::newRow("plain") << QStringLiteral("vs-24_a.1") << QStringLiteral("^vs-24_a\\.1\\.png$");
    QTest::newRow("a device name's start") << QStringLiteral("console") << QStringLiteral("^console\\.png$");
    QTest::newRow("no device past nine") << QStringLiteral("com10") << QStringLiteral("^com10\\.png$");
    QTest::newRow("accented") << QStringLiteral("café-7") << QStringLiteral("^caf_-7-[0-9a-f]{8}\\.png$");
    // Capitals alone are enough to bring in the hash, since "VS-24_a.1" and "vs-24_a.1" would be
    // one file on a disk that ignores case.
    QTest::newRow("capitals") << QStringLiteral("VS-24_a.1") << QStringLiteral("^VS-24_a\\.1-[0-9a-f]{8}\\.png$");
    QTest::newRow("CON") << QStringLiteral("CON") << QStringLiteral("^CON-[0-9a-f]{8}\\.png$");
    QTest::newRow("nul") << QStringLiteral("nul") << QStringLiteral("^nul-[0-9a-f]{8}\\.png$");
    // Windows looks for a device name before the first dot, so "nul.x-" with a hash would still
    // mean the device. Hence the leading underscore, which plain "nul" can do without because its
    // hash comes before the first dot.
    QTest::newRow("nul before an extension")
        << QStringLiteral("nul.x") << QStringLiteral("^_nul\\.x-[0-9a-f]{8}\\.png$");
    QTest::newRow("COM1") << QStringLiteral("COM1") << QStringLiteral("^COM1-[0-9a-f]{8}\\.png$");
    QTest::newRow("lpt9") << QStringLiteral("lpt9") << QStringLiteral("^lpt9-[0-9a-f]{8}\\.png$");
    QTest::newRow("a last dot") << QStringLiteral("a1.") << QStringLiteral("^a1\\.-[0-9a-f]{8}\\.png$");
    // The blank at the end is trimmed away before the name is built; the inner one becomes "_" and
    // is the reason for the hash.
    QTest::newRow("a last space") << QStringLiteral("a1 x ") << QStringLiteral("^a1_x-[0-9a-f]{8}\\.png$");
}

void TestGalleryController::fileNamesKeepTheReadablePartOfTheId()
{
    QFETCH(QString, id);
    QFETCH(QString, fileName);
    const QString url = QStringLiteral("gallery/a.png");
    const QString name = QFileInfo(*GalleryController::imageFilePath(m_data.path(), id, url)).fileName();
    QVERIFY2(QRegularExpression(fileName).match(name).hasMatch(), qPrintable(name));
    QVERIFY2(!FileOperations::isDeviceName(name), qPrintable(name));
}

void TestGalleryController::pageFilters_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("facets");
    QTest::addColumn<QStringList>("pinned");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no filter") << "" << QStringList() << QStringList() << true;
    // Search ignores case and matches from the start: "vs-20" begins "VS-2000", while "024" in the
    // row below occurs only inside "VS-2024P" and does not count.
    QTest::newRow("search in the series") << "vs-20" << QStringList() << QStringList() << true;
    QTest::newRow("search in the view type") << "post" << QStringList() << QStringList() << true;
    QTest::newRow("search mid-word") << "024" << QStringList() << QStringList() << false;
    // Selected part codes replace the search: "nothing" matches no field of the image, yet it is
    // shown because its code is among them.
    QTest::newRow("facets") << "nothing" << QStringList{"VS-2024P"} << QStringList() << true;
    QTest::newRow("facets, other code") << "" << QStringList{"VS-9"} << QStringList() << false;
    // The search and the facets would both show the image, but a pinned list without its code
    // hides it: pinned codes come first, then facets, then the search.
    QTest::newRow("pinned win over the rest") << "vs" << QStringList{"VS-2024P"} << QStringList{"VS-9"} << false;
}

void TestGalleryController::pageFilters()
{
    QFETCH(QString, search);
    QFETCH(QStringList, facets);
    QFETCH(QStringList, pinned);
    QFETCH(bool, shown);
    GalleryImageLocalModelV2 image;
    image.partCode = QStringLiteral("VS-2024P");
    image.series = QStringLiteral("VS-2000");
    image.filterType = QStringLiteral("post");
    QCOMPARE(GalleryController::filterGalleryImage(search, facets, image, pinned), shown);

    // A video matching several words is listed once, in the order of the words.
    GalleryVideoLocalModelV2 video;
    video.title = QStringLiteral("PoE budget");
    video.videoId = QStringLiteral("v1");
    GalleryVideoLocalModelV2 other;
    other.title = QStringLiteral("Stacking");
    other.videoId = QStringLiteral("v2");
    // Unlike the image search, this one also matches inside a word: "A" is found in "Stacking" and
    // not in "PoE budget". "poe" then adds the first video, and "POE" matches it again without
    // listing it twice.
    const QList<GalleryVideoLocalModelV2> found = GalleryController::filterVideos({video, other}, {"A", "poe", "POE"});
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(0).videoId, QStringLiteral("v2")); // "Stacking" matches "A" first
    QCOMPARE(found.at(1).videoId, QStringLiteral("v1"));
}

// Runs the tests under a QCoreApplication, which provides the event loop that the network calls
// and awaited tasks need, without requiring a display.
QTEST_GUILESS_MAIN(TestGalleryController)
#include "test_gallery_controller.moc"
