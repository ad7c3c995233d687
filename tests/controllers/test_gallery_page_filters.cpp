/*
 * Runs the gallery's page filters, image grouping, downloads and favourite marks through the
 * application's shared controllers, on a temporary database and a temporary Downloads folder.
 * Before each test, init points the downloads at that folder and refills the sidebar and the
 * gallery lists; the expected counts and ids in the tests come straight from those lists.
 * Afterwards cleanup clears the controller registry and empties the folder. The database is opened
 * once for the whole run, so a test that closes it has to open it again before it ends.
 */
#include "controllers/gallery/gallery_page_filters.h"

#include "controllers/catalog/downloader_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/gallery/gallery_downloads.h"
#include "controllers/gallery/gallery_images_tab_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "data/models/entities/product_sidebar_entity.h"
#include "functions/file_operations.h"
#include "test_support.h"
#include "temporary_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::await;

namespace {

// An empty category or part code leaves that field at the model's default instead of storing empty
// text. The favourite mark has three states: true, false and not set.
GalleryImageLocalModelV2 galleryImage(const QString &id, const QString &type, const QString &category,
                                      const QString &partCode, std::optional<bool> favourite = std::nullopt)
{
    GalleryImageLocalModelV2 image;
    image.imgId = id;
    image.imgType = type;
    image.imgUrl = QStringLiteral("gallery/") + id + QStringLiteral(".png");
    if (!category.isEmpty())
        image.category = category;
    if (!partCode.isEmpty())
        image.partCode = partCode;
    image.localIsFavorite = favourite;
    return image;
}

GalleryVideoLocalModelV2 galleryVideo(const QString &id, const QString &title)
{
    GalleryVideoLocalModelV2 video;
    video.videoId = id;
    video.title = title;
    return video;
}

// Keeps the order of the list, so comparing the ids checks the sorting as well as the membership.
QStringList galleryIds(const QList<GalleryImageLocalModelV2> &images)
{
    QStringList ids;
    for (const auto &image : images)
        ids << image.imgId;
    return ids;
}

} // namespace

// The gallery screens' rules below the widgets: the page filters and tab counts, the per-tab
// grouping with its debounce, and the downloads into the Downloads folder.
class TestGalleryPageFilters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void tabCounts_data();
    void tabCounts();
    void videosShowOnceAndIgnoreAccents();
    void groupingPutsOthersLastAndSharesImages();
    void regroupingIsDebouncedAndLaterReplacesEarlier();
    void folderNameUsesTheTwentyFourHourClock();
    void copiesNeverReplaceAFile();
    void missingDownloadsFolderFailsWithoutCopying();
    void openPresentationOnlyOpensWhatTheGalleryWrote();
    void failedFavouriteStorePutsTheMarkBack();

private:
    TemporaryDatabase m_data;
    // Made once with the test object; cleanup recreates the directory at this same path between
    // tests.
    QTemporaryDir m_downloads;
};

void TestGalleryPageFilters::initTestCase()
{
    m_data.openAsDataFolder();
}

void TestGalleryPageFilters::init()
{
    // Set again before each test because one test changes the override.
    FileOperations::setDownloadsDirectoryOverride(m_downloads.path());
    ProductSidebarEntity sidebar;
    sidebar.productTabs = {QStringLiteral("Switches"), QStringLiteral("Routers")};
    // The order matters: the regrouping test finds the switch images under key 0 and the router
    // images under key 1.
    sidebar.categoryFilters = {QStringLiteral("switch"), QStringLiteral("router")};
    SettingsController::instance().setProductSidebar(sidebar);
    GalleryController &gallery = GalleryController::instance();
    // p2 stands at index 1 without a mark, which is the state the favourite test starts from.
    gallery.setPptList(
        {galleryImage("p1", "ppt", "switch", "VS-1", true), galleryImage("p2", "ppt", "router", "VR-2")});
    // The three images cover the marks false, true and unset. r1 has no category and r2 has no
    // part code.
    gallery.setRealImagesList({galleryImage("r1", "real_images", "", "AB-9", false),
                               galleryImage("r2", "real_images", "switch", "", true),
                               galleryImage("r3", "real_images", "switch", "VS-1")});
    gallery.setVideosList({galleryVideo("v1", "VS-1 and VR-2 set-up"), galleryVideo("v2", "Café tour"),
                           galleryVideo("v3", "Router basics")});
}

void TestGalleryPageFilters::cleanup()
{
    // Each test fetches its controllers through instance() again, so no reference is held across
    // this call.
    ControllerRegistry::clear();
    // Copies left behind would take the numbered names that a later download expects to be free.
    // The folder is made again at once because the QTemporaryDir object goes on handing out the
    // same path.
    QDir(m_downloads.path()).removeRecursively();
    QDir().mkpath(m_downloads.path());
}

void TestGalleryPageFilters::tabCounts_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("pinned");
    QTest::addColumn<bool>("favouritesOnly");
    QTest::addColumn<QList<int>>("counts"); // Videos, PPT, Real Images

    QTest::newRow("no filters") << QString() << QStringList() << false << QList<int>{3, 2, 3};
    // Videos keep their full count of 3, as the switch does not narrow them. Among the images just
    // p1 and r2 are marked true; false (r1) and unset (p2, r3) both count as not favourite.
    QTest::newRow("favourites only") << QString() << QStringList() << true << QList<int>{3, 1, 1};
    // The spaces are trimmed and case is ignored, so " ab " finds AB-9 on r1. No video title
    // contains it.
    QTest::newRow("search in part codes and titles")
        << QStringLiteral(" ab ") << QStringList() << false << QList<int>{0, 0, 1};
    // No image has "router" in its part code, so the image counts come from the pins: VS-1 gives
    // p1 and r3, VR-2 gives p2. r2 has no part code and is left out.
    QTest::newRow("pins win over the search")
        << QStringLiteral("router") << QStringList{"VS-1", "VR-2"} << false << QList<int>{2, 2, 1};
}

void TestGalleryPageFilters::tabCounts()
{
    QFETCH(QString, search);
    QFETCH(QStringList, pinned);
    QFETCH(bool, favouritesOnly);
    QFETCH(QList<int>, counts);
    FiltersController &filters = FiltersController::instance(QStringLiteral("gallery"));
    // An empty search is passed as no value, not as empty text.
    filters.setSearchText(search.isEmpty() ? std::nullopt : std::optional<QString>(search));
    FiltersController::PinnedMap pins;
    for (const QString &code : pinned) {
        ProductLocalModelV2 product;
        product.partcode = code;
        pins[0].append(product);
    }
    // Called for the rows without pins too, so an empty map replaces whatever was pinned before.
    filters.setPinnedProducts(pins);
    GalleryController::instance().setShowFavoritesOnly(favouritesOnly);

    // Built after the search, the pins and the favourites switch are set, so the counts below take
    // in all three.
    const GalleryPageFilters page = GalleryPageFilters::of(filters);
    // No value means that the tab shows no count at all, which differs from the 0 of a tab whose
    // list is empty.
    QCOMPARE(page.tabCount(0), std::nullopt); // Home
    QCOMPARE(page.tabCount(1), std::optional<int>(counts.at(0)));
    QCOMPARE(page.tabCount(2), std::optional<int>(counts.at(1)));
    QCOMPARE(page.tabCount(3), std::optional<int>(counts.at(2)));
    QCOMPARE(page.tabCount(7), std::optional<int>(0)); // an empty Emailer list
}

void TestGalleryPageFilters::videosShowOnceAndIgnoreAccents()
{
    const QList<GalleryVideoLocalModelV2> videos = GalleryController::instance().videosList();
    // "vs-1" and "VR-2" both hit the title of v1, yet it is returned once. "cafe" finds "Café
    // tour". The empty term must match nothing, or v3 would come along and the size would be 3.
    const auto matched = GalleryPageFilters::videosMatching(videos, {"vs-1", "VR-2", "cafe", ""});
    QCOMPARE(matched.size(), 2);
    QCOMPARE(matched.at(0).videoId, QStringLiteral("v1"));
    QCOMPARE(matched.at(1).videoId, QStringLiteral("v2"));
    // No terms means no matches, not the whole list.
    QVERIFY(GalleryPageFilters::videosMatching(videos, {}).isEmpty());
}

void TestGalleryPageFilters::groupingPutsOthersLastAndSharesImages()
{
    // Ids 0 and 2 share the name "switch", so each switch image has to appear under both.
    const QList<QPair<int, QString>> categories{{0, "switch"}, {1, "router"}, {2, "switch"}};
    QList<GalleryImageLocalModelV2> images = GalleryController::instance().realImagesList();
    images << galleryImage("r4", "real_images", "Switch", "X"); // the wrong case belongs to no category
    const auto groups = GalleryImagesTabController::group(images, categories);
    // Key -1 holds the images that no category took. Router (1) has no real image here and
    // therefore gets no key, not an empty list.
    QCOMPARE(groups.keys(), (QList<int>{-1, 0, 2}));
    QCOMPARE(galleryIds(groups.value(0)), (QStringList{"r2", "r3"}));
    QCOMPARE(galleryIds(groups.value(2)), (QStringList{"r2", "r3"}));
    QCOMPARE(galleryIds(groups.value(-1)), (QStringList{"r1", "r4"}));
    // Without a catalog tree every image is in Others.
    QCOMPARE(galleryIds(GalleryImagesTabController::group(images, {}).value(-1)), galleryIds(images));
}

void TestGalleryPageFilters::regroupingIsDebouncedAndLaterReplacesEarlier()
{
    GalleryImagesTabController &tab = GalleryImagesTabController::getInstanceById(QStringLiteral("realImages"));
    // The first grouping has to finish before the notifier is attached, or its result would be
    // counted as well.
    QTRY_VERIFY(!tab.isLoading());
    QCOMPARE(galleryIds(tab.imagesByCategory().value(0)), (QStringList{"r2", "r3"}));
    QCOMPARE(tab.viewTypeList(), (QStringList{"all", "mobile", "pc"}));

    int publications = 0;
    // The notifier stays connected as long as this object lives. It is declared after the counter
    // it refers to, so it is destroyed first. Empty maps are not counted, since a clearing before
    // the new result is no publication of a grouping.
    QPropertyNotifier counting = tab.bindableImagesByCategory().addNotifier([&] {
        if (!tab.imagesByCategory().isEmpty())
            ++publications;
    });
    GalleryController &gallery = GalleryController::instance();
    gallery.setRealImagesList({galleryImage("r9", "real_images", "router", "")});
    // Setting the list does not regroup on the spot; it leaves a rebuild waiting.
    QVERIFY(tab.isRebuildPending());
    gallery.setPptList(QList<GalleryImageLocalModelV2>()); // a change of another tab's list restarts the wait
    gallery.setRealImagesList(
        {galleryImage("r8", "real_images", "router", ""), galleryImage("r9", "real_images", "router", "")});
    // First the debounce has to run out, then the grouping itself has to end; the count is read
    // after both.
    QTRY_VERIFY(!tab.isRebuildPending());
    QTRY_VERIFY(!tab.isLoading());
    // Three list changes in quick succession give one published grouping, made from the last list,
    // so the state with r9 alone is never shown.
    QCOMPARE(publications, 1);
    QCOMPARE(galleryIds(tab.imagesByCategory().value(1)), (QStringList{"r8", "r9"}));
    QVERIFY(tab.imagesByCategory().value(-1).isEmpty());
}

void TestGalleryPageFilters::folderNameUsesTheTwentyFourHourClock()
{
    const QDate day(2025, 4, 10);
    QCOMPARE(GalleryDownloads::folderName(QDateTime(day, QTime(3, 15, 20))),
             QStringLiteral("Gallery_Images_10_04_2025_03_15_20"));
    // With a twelve-hour clock both times would end in 03_15_20, and two downloads twelve hours
    // apart would share one folder name.
    QCOMPARE(GalleryDownloads::folderName(QDateTime(day, QTime(15, 15, 20))),
             QStringLiteral("Gallery_Images_10_04_2025_15_15_20"));
}

void TestGalleryPageFilters::copiesNeverReplaceAFile()
{
    QTemporaryDir saved;
    const QString local = QDir(saved.path()).filePath(QStringLiteral("101.png"));
    QFile file(local);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("new picture");
    file.close();
    // Occupies the name that the first copy would otherwise get.
    QFile existing(QDir(m_downloads.path()).filePath(QStringLiteral("101.png")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("the user's own file");
    existing.close();

    // Both entries name the same local file, so the second copy collides with the user's file and
    // with the first copy: 101.png is taken, then 101 (1).png, which leaves 101 (2).png.
    const QList<GalleryDownloadEntry> entries{{local, QStringLiteral("http://127.0.0.1:1/unused.png")},
                                              {local, QStringLiteral("http://127.0.0.1:1/unused.png")}};
    const QStringList paths = await(GalleryDownloads::download(entries, std::nullopt, std::nullopt));
    QCOMPARE(paths.size(), 2);
    QCOMPARE(QFileInfo(paths.at(0)).fileName(), QStringLiteral("101 (1).png"));
    QCOMPARE(QFileInfo(paths.at(1)).fileName(), QStringLiteral("101 (2).png"));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("the user's own file"));
    QVERIFY(!GalleryDownloads::isBusy());
}

void TestGalleryPageFilters::missingDownloadsFolderFailsWithoutCopying()
{
    FileOperations::setDownloadsDirectoryOverride(QString());
    // The exception is kept and examined after the try block, so a download that throws nothing is
    // caught by the check on the pointer.
    std::exception_ptr error;
    try {
        await(GalleryDownloads::download({{std::nullopt, QStringLiteral("http://127.0.0.1:1/a.png")}}, std::nullopt,
                                         std::nullopt));
    } catch (...) {
        error = std::current_exception();
    }
    QVERIFY(error);
    try {
        // Just AppHttpException is caught here; an exception of another type leaves the test
        // function and fails the run.
        std::rethrow_exception(error);
    } catch (const AppHttpException &failure) {
        QCOMPARE(failure.message(), QStringLiteral("Download Failed"));
        QCOMPARE(failure.statusCode(), 404);
    }
    // The busy state has to end on the failing path as well, not just after a finished download.
    QVERIFY(!GalleryDownloads::isBusy());
}

void TestGalleryPageFilters::openPresentationOnlyOpensWhatTheGalleryWrote()
{
    GalleryImageLocalModelV2 image = galleryImage("p5", "ppt", "switch", "VS-1");
    FileListDetLocalModel deck;
    deck.fileExt = QStringLiteral("PPTX");
    // The spaces around the path are there to be trimmed: the target below must end exactly in the
    // file name.
    deck.filePath = QStringLiteral(" decks/overview.pptx ");
    image.fileListDet = {deck};
    // A file of that name the user put there is not the gallery's: the web address opens.
    QFile planted(QDir(m_downloads.path()).filePath(QStringLiteral("overview.pptx")));
    QVERIFY(planted.open(QIODevice::WriteOnly));
    planted.close();
    const std::optional<QString> target = GalleryDownloads::presentationTarget(image);
    QVERIFY(target);
    QVERIFY(target->endsWith(QStringLiteral("decks/overview.pptx")));
    QVERIFY(target->startsWith(QStringLiteral("http")));

    // A presentation entry without a path gives nothing to open.
    deck.filePath = QStringLiteral("  ");
    // The list holds its own copy of the entry, so the changed path has to be put in again.
    image.fileListDet = {deck};
    QCOMPARE(GalleryDownloads::presentationTarget(image), std::nullopt);
}

void TestGalleryPageFilters::failedFavouriteStorePutsTheMarkBack()
{
    GalleryController &gallery = GalleryController::instance();
    // This is a copy, so changing its id and mark below does not touch the controller's list.
    GalleryImageLocalModelV2 image = gallery.pptList().at(1);
    QCOMPARE(image.localIsFavorite, std::nullopt);
    image.imgId = QStringLiteral(" p2 "); // the tile's copy may carry the untrimmed id
    image.localIsFavorite = true;
    await(gallery.favImage(image));
    QCOMPARE(gallery.pptList().at(1).localIsFavorite, std::optional<bool>(true));

    // With the store closed the save fails: the list's mark goes back and the failure reaches the caller.
    m_data.close();
    image.localIsFavorite = false;
    bool failed = false;
    try {
        await(gallery.unFavImage(image));
    } catch (...) {
        failed = true;
    }
    // Reopened before the checks, because a failing QVERIFY returns at once and would leave the
    // store closed for whatever runs next.
    m_data.openAsDataFolder();
    QVERIFY(failed);
    // The mark returns to true, the value it had before the failed call, and not to unset.
    QCOMPARE(gallery.pptList().at(1).localIsFavorite, std::optional<bool>(true));
}

// Supplies the application object whose event loop the awaited calls and the QTRY checks need. The
// moc include after it is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestGalleryPageFilters)
#include "test_gallery_page_filters.moc"
