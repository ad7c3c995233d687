/*
 * Drives the gallery's widgets offscreen against known data and checks what they show and what
 * they write back. Before each test, init() fills the shared controllers with a small fixed
 * gallery of two decks, four real images and three videos, and the expected counts and labels in
 * the tests are worked out from it. A test then acts through a controller setter, a widget method
 * or a synthetic input event, and reads the outcome from the widgets or the controllers. QTRY_
 * checks run the event loop until a delayed update arrives, while plain checks expect the result
 * at once. cleanup() clears the controller registry between tests.
 */
#include "presentations/gallery/gallery_page.h"

#include "controllers/app_controller.h"
#include "controllers/catalog/downloader_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/gallery/gallery_downloads.h"
#include "controllers/gallery/gallery_images_tab_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/product_sidebar_entity.h"
#include "functions/file_operations.h"
#include "l10n/app_localizations.h"
#include "notification_recorder.h"
#include "platform/desktop_launcher.h"
#include "presentations/gallery/carousel_image_widget.h"
#include "presentations/gallery/gallery_download_bar.h"
#include "presentations/gallery/gallery_home_page.h"
#include "presentations/gallery/gallery_home_view.h"
#include "presentations/gallery/gallery_image_tile.h"
#include "presentations/gallery/gallery_image_tile_loader.h"
#include "presentations/gallery/gallery_images_carousel.h"
#include "presentations/gallery/gallery_images_tab_home_page.h"
#include "presentations/gallery/gallery_images_view.h"
#include "presentations/gallery/gallery_images_view_all_page.h"
#include "presentations/gallery/gallery_section_header.h"
#include "presentations/gallery/gallery_videos_view.h"
#include "presentations/navigation/vd_navigator.h"
#include "temporary_database.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/base/vd_tab_controller.h"
#include "widgets/shared/products_filters/build_gallery_filters_widget.h"
#include "test_support.h"

#include <QDir>
#include <QImage>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds an image record whose saved file is not set; init() adds one where a test needs it. An
// empty category, part code or filter type leaves that field as the model made it instead of
// storing an empty string, so a record without a category falls into the Others section.
GalleryImageLocalModelV2 pageImage(const QString &id, const QString &type, const QString &category,
                                   const QString &partCode, const QString &filterType = {})
{
    GalleryImageLocalModelV2 image;
    image.imgId = id;
    image.imgType = type;
    image.imgUrl = QStringLiteral("gallery/") + id + QStringLiteral(".png");
    if (!category.isEmpty())
        image.category = category;
    if (!partCode.isEmpty())
        image.partCode = partCode;
    if (!filterType.isEmpty())
        image.filterType = filterType;
    return image;
}

// Only the id and title are set, and the title is what the search and the pinned part codes are
// matched against in the videos test.
GalleryVideoLocalModelV2 pageVideo(const QString &id, const QString &title)
{
    GalleryVideoLocalModelV2 video;
    video.videoId = id;
    video.title = title;
    return video;
}

// Flattens each section to "name/count", such as "Switches/2", so that names, sizes and order are
// compared in one go. The count is that of the section's own images, which can be more than the
// tiles drawn for the chosen view type.
QStringList sectionNames(const GalleryImagesTabHomePage *page)
{
    QStringList names;
    for (const auto &section : page->sections())
        names << section.name + QLatin1Char('/') + QString::number(section.images.size());
    return names;
}

// Records the addresses the app hands the desktop, and opens nothing.
class GalleryRecordingLauncher final : public DesktopLauncher::Backend {
public:
    explicit GalleryRecordingLauncher(QList<QUrl> *seen) : m_seen(seen) {}
    bool canLaunch(const QUrl &) override { return true; }
    // Reports success, so the calling code goes on as if the desktop had opened the address.
    bool launch(const QUrl &url) override
    {
        m_seen->append(url);
        return true;
    }

private:
    // Not owned: the list belongs to the test object and must outlive this backend, which is why
    // cleanupTestCase() replaces the backend first.
    QList<QUrl> *m_seen;
};

// The shimmering placeholders of a view that stand for missing items (not those of tiles whose
// pictures are still being looked for).
int placeholdersOf(const QWidget *view)
{
    int count = 0;
    for (GalleryImageTileLoader *loader : view->findChildren<GalleryImageTileLoader *>()) {
        bool inTile = false;
        // Climbs from the loader towards the top until a tile is met or the parents run out. A
        // loader anywhere below a tile is that tile's own and is not counted.
        for (QWidget *up = loader->parentWidget(); up && !inTile; up = up->parentWidget())
            inTile = qobject_cast<BuildGalleryImageTile *>(up) != nullptr;
        count += inTile ? 0 : 1;
    }
    return count;
}

// Gives the first tile showing the id, or null if there is none. Home deletes and remakes its
// tiles when the gallery changes, so ask again after a change instead of keeping the pointer.
BuildGalleryImageTile *homeTileOf(const QWidget *view, const QString &imgId)
{
    for (BuildGalleryImageTile *tile : view->findChildren<BuildGalleryImageTile *>())
        if (tile->image().imgId == imgId)
            return tile;
    return nullptr;
}

} // namespace

// The gallery's screens offscreen over a temporary data folder: the page and its tabs, the
// images tabs and view-all pages, the tile, the carousel, the selection bar and the videos.
class TestGalleryPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls initTestCase() and cleanupTestCase() once around the whole run, and init() and
    // cleanup() around each test function, and around each data row of those that have rows.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void routesOfTheGalleryNavigator();
    void tabsShowCountsAndFollowTheSelectedTab();
    void homeTabShowsOneRowPerKind();
    void imagesTabGroupsByCategoryWithOthersLast();
    void categoryHeadersStayPinnedWhileTheirSectionScrolls();
    // Qt Test pairs a slot with its rows by the _data suffix, so the two names must change
    // together.
    void viewTypesNarrowTheSections_data();
    void viewTypesNarrowTheSections();
    void viewLabels_data();
    void viewLabels();
    void viewAllPageFiltersAndGoesBack();
    void favouritesSwitchClosesTheViewAllPage();
    void tileMenuFollowsTheImage();
    void carouselStepsWithKeysAndLikes();
    void carouselActsByIdAfterItsTileIsRebuilt();
    void favouritesOnlyAgreeOnHomeAndTabs();
    void carouselStripBackdropAndMenu();
    void carouselDownloadRingFollowsTheDownloader();
    void selectionBarFollowsTheSelection();
    void videosTabFindsEachVideoOnce();
    void screenshots();

private:
    QString savedPicture(const QString &id, QSize size);

    // The temporary folders live as long as the test object, so files written by one test are
    // still there for the next; only the controllers are renewed in between.
    TemporaryDatabase m_data;
    QTemporaryDir m_downloads;
    // Filled by the recording launcher through a pointer. It is not emptied between tests, so a
    // test that counts launches clears it first.
    QList<QUrl> m_launched;
};

// Redirects the data folder, the downloads folder and the desktop launcher before init() first
// asks for a controller, so that loading, saving and opening stay within the test's own
// surroundings.
void TestGalleryPages::initTestCase()
{
    m_data.openAsDataFolder();
    FileOperations::setDownloadsDirectoryOverride(m_downloads.path());
    DesktopLauncher::setBackend(std::make_unique<GalleryRecordingLauncher>(&m_launched));
}

// Takes out the launcher that points into m_launched while that list still exists.
void TestGalleryPages::cleanupTestCase()
{
    DesktopLauncher::setBackend(nullptr);
}

// Writes a plain one-coloured PNG named after the id and returns its path for savedImageUrl. The
// folder is made first because QImage::save() does not create missing directories. The size
// matters to the callers, as a tile takes its height from the proportions of the saved picture.
QString TestGalleryPages::savedPicture(const QString &id, QSize size)
{
    QDir().mkpath(m_data.filePath(QStringLiteral("gallery/images")));
    const QString path = m_data.filePath(QStringLiteral("gallery/images/") + id + QStringLiteral(".png"));
    QImage picture(size, QImage::Format_RGB32);
    // The remainder keeps the hue within 0 to 359, the range QColor::fromHsv() accepts, and an id
    // keeps its colour throughout the run.
    picture.fill(QColor::fromHsv(int(qHash(id) % 360), 120, 200));
    picture.save(path);
    return path;
}

void TestGalleryPages::init()
{
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("gallery"));
    ProductSidebarEntity sidebar;
    // The two lists go together by position: images of category "switch" appear under "Switches"
    // and those of "router" under "Routers". The order here is also the order of the sections.
    sidebar.productTabs = {QStringLiteral("Switches"), QStringLiteral("Routers")};
    sidebar.categoryFilters = {QStringLiteral("switch"), QStringLiteral("router")};
    SettingsController::instance().setProductSidebar(sidebar);
    GalleryController &gallery = GalleryController::instance();
    // The controller loads the stored gallery as it is made; that load runs behind the writes a
    // test before left queued (a like) and would publish the stored lists over those set here.
    QTRY_VERIFY(!gallery.loadFuture());
    // p1 is the complete deck, with a saved 16:9 picture, a title and a presentation file. p2,
    // added below, has none of these and serves the cases where something is absent, such as the
    // failing copy.
    GalleryImageLocalModelV2 deck = pageImage("p1", "ppt", "switch", "VS-1");
    deck.savedImageUrl = savedPicture("p1", QSize(320, 180));
    deck.fileTitle = QStringLiteral("Switch overview");
    FileListDetLocalModel pptx;
    pptx.fileExt = QStringLiteral("pptx");
    pptx.filePath = QStringLiteral("decks/p1.pptx");
    deck.fileListDet = {pptx};
    gallery.setPptList({deck, pageImage("p2", "ppt", "router", "VR-2")});
    QList<GalleryImageLocalModelV2> real;
    // Each record covers a case: r1 and r2 share a category but differ in view type, r2 has no
    // part code, r3 is alone in its category, and r4 has no category at all. By section that makes
    // two switches, one router and one other.
    real << pageImage("r1", "real_images", "switch", "VS-1", "mobile")
         << pageImage("r2", "real_images", "switch", "", "pc")
         << pageImage("r3", "real_images", "router", "VR-2", "others")
         << pageImage("r4", "real_images", "", "X-1", "mobile");
    // The loop needs the non-const reference, since it changes the records in the list before they
    // are handed to the controller.
    for (GalleryImageLocalModelV2 &image : real)
        image.savedImageUrl = savedPicture(image.imgId, QSize(200, 260));
    gallery.setRealImagesList(real);
    // The title of v1 holds two part codes, which lets a pinned product and a search text both hit
    // the same video.
    gallery.setVideosList(
        {pageVideo("v1", "VS-1 and VR-2 set-up"), pageVideo("v2", "Router basics"), pageVideo("v3", "Unboxing")});
}

// Drops the controllers after each test, so likes, filters, tab and selection do not leak into the
// next one. A reference obtained from instance() must therefore not be kept from one test to
// another.
void TestGalleryPages::cleanup()
{
    ControllerRegistry::clear();
}

void TestGalleryPages::routesOfTheGalleryNavigator()
{
    QWidget host;
    // The page has both a parent and a unique_ptr. That works because the pointer is reset, or
    // destroyed, before the host: a deleted child takes itself off its parent's list, whereas a
    // host going first would leave the pointer dangling.
    std::unique_ptr<QWidget> home(GalleryPage::route({QString::fromLatin1(GalleryPage::homeRoute), {}}, &host));
    QVERIFY(qobject_cast<GalleryHomePage *>(home.get()));
    home.reset();
    // A route the gallery does not know yields a null page, not a fallback to Home.
    QCOMPARE(GalleryPage::route({QStringLiteral("/gallery-screen-sb/unknown"), {}}, &host), nullptr);
    QCOMPARE(GalleryPage::navigatorKey().debugLabel(), QStringLiteral("Navigator Key for Gallery"));
}

void TestGalleryPages::tabsShowCountsAndFollowTheSelectedTab()
{
    QWidget window;
    window.resize(1280, 800);
    auto *page = new GalleryHomePage(&window);
    // No layout manages the page, so it is given the window's size by hand; the other tests here
    // do the same with their views.
    page->resize(window.size());
    window.show();
    QCOMPARE(page->tabLabels(), (QStringList{"Home", "Videos (3)", "PPT (2)", "Real Images (4)", "eCommerce (0)",
                                             "WhatsApp (0)", "Social Media (0)", "Emailer (0)"}));
    FiltersController &filters = FiltersController::instance(QStringLiteral("gallery"));
    // The search ignores case and looks inside the text: "vr" is found in "VS-1 and VR-2 set-up"
    // but not in "Router basics" or "Unboxing", and among the real images only in r3's part code
    // VR-2. Both counts drop to 1.
    filters.setSearchText(QStringLiteral("vr"));
    QTRY_COMPARE(page->tabLabels().at(1), QStringLiteral("Videos (1)"));
    QCOMPARE(page->tabLabels().at(3), QStringLiteral("Real Images (1)"));
    filters.setSearchText(std::nullopt);
    QTRY_COMPARE(page->tabLabels().at(3), QStringLiteral("Real Images (4)"));

    GalleryController::instance().setTabIndex(3);
    QTRY_COMPARE(page->shownTab(), 3);
    // The filters follow the tab on show: an images tab sets its kind, while Videos, which has no
    // image kind, leaves the value unset.
    QCOMPARE(filters.galleryTab(), std::optional<GalleryTabType>(GalleryTabType::realImages));
    GalleryController::instance().setTabIndex(1);
    QTRY_COMPARE(page->shownTab(), 1);
    QCOMPARE(filters.galleryTab(), std::nullopt);

    page->escape(); // nothing to close yet
    // Ctrl+R flips the rebuild flag each time and loads the stored gallery (here: none).
    const bool toggle = GalleryController::instance().reloadToggle();
    // A widget gets keyboard focus only in an active window, so activation is awaited before
    // setFocus() and the key press.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    page->setFocus();
    QTest::keyClick(page, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(GalleryController::instance().reloadToggle(), !toggle);
    // Calling reload() directly does the same as the key, so the second flip brings the flag back
    // to its first value.
    page->reload();
    QCOMPARE(GalleryController::instance().reloadToggle(), toggle);
    // The lists set by init() were never stored, so the load replaces the two decks with an empty
    // list, and the tab's count follows.
    QTRY_VERIFY(GalleryController::instance().pptList().isEmpty());
    QTRY_COMPARE(page->tabLabels().at(2), QStringLiteral("PPT (0)"));
}

void TestGalleryPages::homeTabShowsOneRowPerKind()
{
    QWidget window;
    window.resize(1020, 800);
    auto *view = new GalleryHomeView(&window);
    view->resize(window.size());
    window.show();
    // The column count comes from the view's width; at 1020 pixels it is 3, and the tile and
    // placeholder counts below depend on it.
    QCOMPARE(view->columns(), 3);
    const QList<GallerySectionHeader *> headers = view->headers();
    // One header for each tab except Home, so the header at index i belongs to tab i + 1.
    QCOMPARE(headers.size(), 7);
    QCOMPARE(headers.at(0)->title(), QStringLiteral("Videos (3)"));
    QCOMPARE(headers.at(2)->title(), QStringLiteral("Real Images (4)"));
    // An empty kind's header leaves the count out, unlike its tab label, which reads "Emailer
    // (0)".
    QCOMPARE(headers.at(6)->title(), QStringLiteral("Emailer"));
    QCOMPARE(view->tileCount(0), 2); // columns - 1 videos
    // The row is cut to the column count, so three of the four real images show, although the
    // header still counts all four.
    QCOMPARE(view->tileCount(2), 3);
    // An empty kind shows its empty state, and nothing shimmers, once no synchronisation runs;
    // while one runs it shows placeholders.
    QCOMPARE(view->tileCount(6), 0);
    QCOMPARE(placeholdersOf(view), 0);
    // The four are eCommerce, WhatsApp, Social Media and Emailer, which init() leaves without
    // images.
    QCOMPARE(view->findChildren<QWidget *>(QStringLiteral("galleryHomeEmpty")).size(), 4);
    AppController::instance().setSyncing(true);
    // Each of the four empty kinds fills its row with one placeholder per column, here 4 * 3 = 12.
    // Kinds that have items add none.
    QTRY_COMPARE(placeholdersOf(view), 4 * view->columns());
    AppController::instance().setSyncing(false);
    QTRY_COMPARE(placeholdersOf(view), 0);
    view->headers().at(6)->viewAllButton()->click();
    // "View all" works by switching the shared tab index: header 6 leads to tab 7.
    QCOMPARE(GalleryController::instance().tabIndex(), 7);
}

void TestGalleryPages::imagesTabGroupsByCategoryWithOthersLast()
{
    QWidget window;
    window.resize(1280, 800);
    auto *page = new GalleryImagesTabHomePage(GalleryTabType::realImages, &window);
    page->resize(window.size());
    window.show();
    QTRY_COMPARE(page->shows(), GalleryImagesTabHomePage::Shows::sections);
    // Sections come in the sidebar's order. r4 has no category, so it is gathered under Others,
    // after the named ones.
    QCOMPARE(sectionNames(page), (QStringList{"Switches/2", "Routers/1", "Others/1"}));

    FiltersController &filters = FiltersController::instance(QStringLiteral("gallery"));
    GalleryController::instance().setShowFavoritesOnly(true);
    // Nothing is liked yet, so showing favourites only leaves the tab empty. That state is kept
    // apart from noMatch, which the search below produces when there are images but none fits the
    // text.
    QTRY_COMPARE(page->shows(), GalleryImagesTabHomePage::Shows::empty);
    GalleryController::instance().setShowFavoritesOnly(false);
    filters.setSearchText(QStringLiteral("nothing-like-it"));
    QTRY_COMPARE(page->shows(), GalleryImagesTabHomePage::Shows::noMatch);
    filters.setSearchText(std::nullopt);
    QTRY_COMPARE(page->shows(), GalleryImagesTabHomePage::Shows::sections);
}

void TestGalleryPages::categoryHeadersStayPinnedWhileTheirSectionScrolls()
{
    // Two full rows of switches and of routers, taller than the window.
    QList<GalleryImageLocalModelV2> real;
    // The two categories are added in turn, so the page has to gather each section from records
    // scattered over the list.
    for (int i = 0; i < 12; ++i)
        real << pageImage(QStringLiteral("s%1").arg(i), "real_images", "switch", "VS-1")
             << pageImage(QStringLiteral("t%1").arg(i), "real_images", "router", "VR-2");
    GalleryController::instance().setRealImagesList(real);
    QWidget window;
    window.resize(1280, 420);
    auto *page = new GalleryImagesTabHomePage(GalleryTabType::realImages, &window);
    page->resize(window.size());
    window.show();
    QTRY_COMPARE(page->shows(), GalleryImagesTabHomePage::Shows::sections);
    QCOMPARE(page->sectionWidgets().size(), 2);
    QScrollBar *bar = page->scrollArea()->verticalScrollBar();
    // Waits for the layout. A scroll bar clamps setValue() to its maximum, so until the range
    // reaches beyond the second section's top the positions set below would not be reached.
    QTRY_VERIFY(bar->maximum() > page->sectionWidgets().at(1)->y());
    QVERIFY(!page->pinnedHeader()); // at the top the sections' own headers show
    // Call this only while a header is pinned, since it uses the pointer unchecked; the QVERIFY
    // after the first scroll establishes that.
    const auto pinnedTitle = [page] { return qobject_cast<GallerySectionHeader *>(page->pinnedHeader())->title(); };

    // Inside the first section its header holds the top edge.
    QWidget *second = page->sectionWidgets().at(1);
    // The offset of 40 pixels is past the section's top yet far from its end, so the header is
    // pinned without being pushed.
    bar->setValue(page->sectionWidgets().at(0)->y() + 40);
    QVERIFY(page->pinnedHeader());
    QVERIFY(pinnedTitle().startsWith(QStringLiteral("Switches (12)")));
    QCOMPARE(page->pinnedHeader()->y(), 0);
    QCOMPARE(page->pinnedHeader()->width(), page->scrollArea()->viewport()->width());
    // The next section's header pushes it up...
    const int height = page->pinnedHeader()->height();
    // This leaves the second section's top height / 2 below the upper edge, so the pinned header
    // must move up by the rest. With a height of 41 the room left is 20 and the header sits at
    // -21; height - height / 2 keeps the sum exact for odd heights.
    bar->setValue(second->y() - height / 2);
    QCOMPARE(page->pinnedHeader()->y(), -(height - height / 2));
    QVERIFY(pinnedTitle().startsWith(QStringLiteral("Switches")));
    // The picture is written only when the variable names a folder; an ordinary run skips it.
    if (const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR"); !folder.isEmpty())
        window.grab().save(folder + QStringLiteral("/gallery_pinned_header_pushed.png"));
    // ...and takes its place.
    bar->setValue(second->y() + 10);
    QVERIFY(pinnedTitle().startsWith(QStringLiteral("Routers (12)")));
    QCOMPARE(page->pinnedHeader()->y(), 0);
    // Back at the top no header is held.
    bar->setValue(0);
    // The pinned header goes away altogether at the top instead of staying at y 0 over the
    // section's own header.
    QVERIFY(!page->pinnedHeader());
}

void TestGalleryPages::viewTypesNarrowTheSections_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QStringList>("sections");
    QTest::newRow("all") << "all" << QStringList{"Switches/2", "Routers/1", "Others/1"};
    // r1 and r4 are the mobile images. Routers disappears because its only image is of type
    // "others", while Switches stays and still counts both of its images.
    QTest::newRow("mobile") << "mobile" << QStringList{"Switches/2", "Others/1"};
    // Only r2 is a pc image, so Switches is the one section left.
    QTest::newRow("pc") << "pc" << QStringList{"Switches/2"};
}

void TestGalleryPages::viewTypesNarrowTheSections()
{
    QFETCH(QString, view);
    QFETCH(QStringList, sections);
    FiltersController &filters = FiltersController::instance(QStringLiteral("gallery"));
    filters.setGalleryTab(GalleryTabType::realImages);
    // The view type is set before the page is built, so the test covers a page that opens with a
    // filter already in force.
    filters.setRealImagesView(view);
    QWidget window;
    window.resize(1280, 800);
    auto *page = new GalleryImagesTabHomePage(GalleryTabType::realImages, &window);
    page->resize(window.size());
    window.show();
    QTRY_COMPARE(page->shows(), GalleryImagesTabHomePage::Shows::sections);
    // A section keeps its images; those of other view types are only left out of its tiles.
    QCOMPARE(sectionNames(page), sections);
    QCOMPARE(page->viewType(), view);
    // The first section is Switches in every row, holding r1 (mobile) and r2 (pc). Narrowing it to
    // its tiles gives 2 for "all" and 1 for either single type.
    const int kept = int(GalleryImagesTabHomePage::ofViewType(page->sections().first().images, view).size());
    QCOMPARE(kept, view == QLatin1String("all") ? 2 : 1);
}

void TestGalleryPages::viewLabels_data()
{
    QTest::addColumn<GalleryTabType>("tab");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("label");
    // The value is in capitals here, while the filter test above uses "all"; this spelling must
    // get the label too.
    QTest::newRow("all") << GalleryTabType::realImages << "ALL"
                         << "All";
    QTest::newRow("mobile") << GalleryTabType::realImages << "mobile"
                            << "Mobile View";
    QTest::newRow("pc") << GalleryTabType::realImages << "pc"
                        << "PC View";
    QTest::newRow("post") << GalleryTabType::socialMedia << "post"
                          << "Post";
    QTest::newRow("cover") << GalleryTabType::socialMedia << "cover"
                           << "Cover";
    // A label belongs to a pair of tab and value. "post" exists for social media only, so with
    // real images it gives an empty text, as an unknown value does.
    QTest::newRow("post is no real-images view") << GalleryTabType::realImages << "post"
                                                 << "";
    QTest::newRow("unknown") << GalleryTabType::socialMedia << "others"
                             << "";
}

void TestGalleryPages::viewLabels()
{
    QFETCH(GalleryTabType, tab);
    QFETCH(QString, value);
    QFETCH(QString, label);
    QCOMPARE(BuildGalleryFiltersWidget::viewLabel(tab, value), label);
    // The filter panel's control offers the view types of the tab on show.
    FiltersController &filters = FiltersController::instance(QStringLiteral("gallery"));
    filters.setGalleryTab(tab);
    filters.setSocialMediaView(QStringLiteral("cover"));
    BuildGalleryFiltersWidget control(nullptr, nullptr);
    QVERIFY(control.tabController());
    QCOMPARE(control.tabController()->length(), 3);
    // The social media view is set to "cover" for every row, but only the social media tab reads
    // it. Cover is the third choice there, index 2; the real-images control stays on its first
    // choice.
    QCOMPARE(control.tabController()->index(), tab == GalleryTabType::socialMedia ? 2 : 0);
    // The percentage is cut, not rounded: 0.409 is 40.9 percent and shows as 40%.
    QCOMPARE(GalleryDownloadsIcon::tooltipFor(0.409, 3), QStringLiteral("40% • 3 left"));
}

void TestGalleryPages::viewAllPageFiltersAndGoesBack()
{
    QWidget window;
    window.resize(1280, 800);
    auto *view = new GalleryImagesView(GalleryTabType::realImages, &window, &window);
    view->resize(window.size());
    window.show();
    view->becomeCurrent();
    VDNavigator *navigator = GalleryImagesView::imagesNavigator();
    // imagesNavigator() is static and gives the navigator of the view that last became current,
    // hence the becomeCurrent() call before it is read.
    QCOMPARE(navigator, view->navigator());
    auto *home = qobject_cast<GalleryImagesTabHomePage *>(navigator->currentPage());
    QVERIFY(home);
    QTRY_COMPARE(home->shows(), GalleryImagesTabHomePage::Shows::sections);
    // Opening a section in full also moves the category filter to it, which is why the index is
    // checked once the page change has finished.
    home->viewAll(home->sections().at(1)); // Routers
    // Completes the page animation at once, so currentPage() and the depth can be read without
    // waiting on it.
    navigator->finishTransitions();
    FiltersController &filters = FiltersController::instance(QStringLiteral("gallery"));
    QCOMPARE(filters.categoryIndex(), 1);
    auto *all = qobject_cast<GalleryImagesViewAllPage *>(navigator->currentPage());
    QVERIFY(all);
    QTRY_COMPARE(all->shows(), GalleryImagesViewAllPage::Shows::grid);
    QTRY_COMPARE(GalleryController::instance().pageType(), GalleryTabPageType::viewAll);
    QCOMPARE(all->shownImages().size(), 1);
    // The page searches as the tab's home page does: a part of the part code finds the image.
    filters.setSearchText(QStringLiteral("vr"));
    // The one router, r3, has the part code VR-2, so the count stays at 1; "zz" then shows that
    // the search does reach this page.
    QTRY_COMPARE(all->shownImages().size(), 1);
    filters.setSearchText(QStringLiteral("zz"));
    QTRY_COMPARE(all->shows(), GalleryImagesViewAllPage::Shows::noMatch);
    filters.setSearchText(std::nullopt);
    filters.setCategoryIndex(0);
    // The filters back to clear: the page filter's listener is the home page's, so pop by hand.
    navigator->pop();
    navigator->finishTransitions();
    // The page type follows the navigator: viewAll while the second page is open, home again after
    // the pop.
    QTRY_COMPARE(GalleryController::instance().pageType(), GalleryTabPageType::home);
    QCOMPARE(navigator->depth(), 1);
}

void TestGalleryPages::favouritesSwitchClosesTheViewAllPage()
{
    QWidget window;
    window.resize(1280, 800);
    auto *page = new GalleryHomePage(&window);
    page->resize(window.size());
    window.show();
    GalleryController::instance().setTabIndex(2);
    QTRY_COMPARE(page->shownTab(), 2);
    auto *images = qobject_cast<GalleryImagesView *>(page->tabPage(2));
    QVERIFY(images);
    auto *home = qobject_cast<GalleryImagesTabHomePage *>(images->navigator()->currentPage());
    QTRY_COMPARE(home->shows(), GalleryImagesTabHomePage::Shows::sections);
    home->viewAll(home->sections().first());
    images->navigator()->finishTransitions();
    // Two pages are on the stack, the tab's home page and the view-all page, so the drop to 1 at
    // the end is caused by the switch alone.
    QCOMPARE(images->navigator()->depth(), 2);
    // The switch is found by its object name, so renaming it in the page breaks this test.
    auto *favourites = page->findChild<QWidget *>(QStringLiteral("galleryFavouritesSwitch"));
    QVERIFY(favourites);
    QTest::mouseClick(favourites, Qt::LeftButton);
    images->navigator()->finishTransitions();
    QVERIFY(GalleryController::instance().showFavoritesOnly());
    QCOMPARE(images->navigator()->depth(), 1);
}

void TestGalleryPages::tileMenuFollowsTheImage()
{
    GalleryController &gallery = GalleryController::instance();
    const QList<GalleryImageLocalModelV2> decks = gallery.pptList();
    // The tile has no window and is never shown; the events and calls below go straight to it.
    BuildGalleryImageTile tile(240, 0, GalleryTabType::ppt, decks, decks.first(), true);
    tile.resize(240, BuildGalleryImageTile::heightFor(decks.first(), GalleryTabType::ppt, 240));
    // The height keeps the picture's proportions at the tile's width: 240 * 180 / 320 = 135.
    QCOMPARE(tile.height(), 135); // the saved file's 16:9
    QCOMPARE(tile.menuLabels(), (QStringList{"Select", "Like", "Copy", "Share", "Open PPT", "Download"}));
    // The caption is the part code even though this deck has a title; the carousel prefers the
    // title.
    QCOMPARE(BuildGalleryImageTile::captionOf(decks.first()), QStringLiteral("VS-1"));
    // The menu button shows only while the pointer is over the tile.
    QWidget *more = tile.findChild<QWidget *>(QStringLiteral("galleryTileMore"));
    // The button's own hidden flag is checked because isVisible() would be false throughout, its
    // tile never being on screen.
    QVERIFY(more && more->isHidden());
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(&tile, &enter);
    QVERIFY(!more->isHidden());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&tile, &leave);
    QVERIFY(more->isHidden());

    // A double click likes: the heart shows, the list's record follows and the menu says Unlike.
    tile.onImageDoubleTapped();
    QVERIFY(tile.isFavourite());
    QTRY_VERIFY(tile.isBursting());
    QCOMPARE(tile.menuLabels().at(1), QStringLiteral("Unlike"));
    // Waits, as the stored list may follow the tile a little later. The decks list taken at the
    // start is a copy and keeps the state from before the like.
    QTRY_COMPARE(gallery.pptList().first().localIsFavorite, std::optional<bool>(true));
    // A second double click never removes the favourite.
    tile.onImageDoubleTapped();
    QVERIFY(tile.isFavourite());

    // Only favourites: a record not marked a favourite takes no room, as in the tabs.
    gallery.setShowFavoritesOnly(true);
    // p2 goes through all three states of the mark: never set, false and true. With favourites
    // only, the first two give a height of 0 and only the third takes up room.
    GalleryImageLocalModelV2 plain = decks.at(1);
    QCOMPARE(BuildGalleryImageTile::heightFor(plain, GalleryTabType::ppt, 240), 0);
    plain.localIsFavorite = false;
    QCOMPARE(BuildGalleryImageTile::heightFor(plain, GalleryTabType::ppt, 240), 0);
    plain.localIsFavorite = true;
    QVERIFY(BuildGalleryImageTile::heightFor(plain, GalleryTabType::ppt, 240) > 0);
    gallery.setShowFavoritesOnly(false);

    // "Select" puts the image in the selection, and a click then selects instead of opening.
    tile.onSelectAndUnselect();
    QVERIFY(tile.isSelectionShown());
    QVERIFY(tile.isSelected());
    // The same call switches the image in and out of the selection, so the second one leaves it
    // empty.
    tile.onSelectAndUnselect();
    QVERIFY(gallery.selectedImages().isEmpty());

    // Copy without a saved file says so.
    NotificationRecorder notifications;
    // p2 has no saved picture, so there is nothing to copy. The recorder is created before the
    // call, so the message it causes can be caught.
    BuildGalleryImageTile unsaved(240, 1, GalleryTabType::ppt, decks, decks.at(1), true);
    unsaved.onCopy();
    QTRY_COMPARE(notifications.lastBody(NotificationType::error), QStringLiteral("Failed to Copy"));
    tile.onCopy();
    QTRY_COMPARE(notifications.lastBody(NotificationType::success), QStringLiteral("Image Copied"));
}

void TestGalleryPages::carouselStepsWithKeysAndLikes()
{
    QWidget window;
    window.resize(1280, 800);
    window.show();
    const QList<GalleryImageLocalModelV2> real = GalleryController::instance().realImagesList();
    auto *carousel = new GalleryImagesCarouselWidget(0, real, std::nullopt, &window);
    carousel->setGeometry(window.rect());
    carousel->show();
    carousel->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The real images come without a presentation, so no Open PPT is offered.
    QVERIFY(!carousel->hasOpenPPT());
    QCOMPARE(carousel->nameLabel(), QStringLiteral("VS-1"));
    QCOMPARE(carousel->typeLabel(), QStringLiteral("switch"));
    QTest::keyClick(carousel, Qt::Key_Right);
    QCOMPARE(carousel->currentIndex(), 1);
    QCOMPARE(carousel->nameLabel(), QStringLiteral("SWITCH")); // no part code: the category in capitals
    QTest::keyClick(carousel, Qt::Key_Right);
    QTest::keyClick(carousel, Qt::Key_Right);
    QTest::keyClick(carousel, Qt::Key_Right); // stays at the last image
    // From index 0, four presses of Right go 1, 2, 3 and 3: the carousel stops at the last of the
    // four images and does not wrap round.
    QCOMPARE(carousel->currentIndex(), 3);
    // r4 has no category. The carousel calls that "Other", while the tab's section is named
    // "Others".
    QCOMPARE(carousel->typeLabel(), QStringLiteral("Other"));
    QTest::keyClick(carousel, Qt::Key_B, Qt::ControlModifier);
    // The like is in the gallery's list as soon as the key press returns, so a plain comparison is
    // enough.
    QCOMPARE(GalleryController::instance().realImagesList().at(3).localIsFavorite, std::optional<bool>(true));
    QVERIFY(carousel->likeShowsUnlike());
    QTest::keyClick(carousel, Qt::Key_Left);
    QCOMPARE(carousel->currentIndex(), 2);
    // The heart belongs to the image on show: r3 was never liked, so stepping back from the liked
    // r4 clears it.
    QVERIFY(!carousel->likeShowsUnlike());
    // The spy has to be in place before Escape is pressed, as it records only signals sent after
    // it is made.
    QSignalSpy closed(carousel, &GalleryImagesCarouselWidget::closed);
    QTest::keyClick(carousel, Qt::Key_Escape);
    QCOMPARE(closed.size(), 1);
    // The title takes precedence over the part code, which for this deck is VS-1.
    QCOMPARE(GalleryImagesCarouselWidget::openingName(GalleryController::instance().pptList().first()),
             QStringLiteral("Switch overview"));
}

// A like from the carousel rebuilds Home and with it the tile that opened the carousel; the
// carousel's like, download and presentation still act on the image on show, and its heart shows
// what the gallery holds.
void TestGalleryPages::carouselActsByIdAfterItsTileIsRebuilt()
{
    QWidget window;
    window.resize(1280, 800);
    auto *view = new GalleryHomeView(&window);
    view->resize(window.size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A QPointer turns null when the tile is deleted, which lets the test see that Home has
    // rebuilt its tiles.
    QPointer<BuildGalleryImageTile> tile = homeTileOf(view, QStringLiteral("p1"));
    QVERIFY(tile);
    tile->onImageTapped();
    GalleryImagesCarouselWidget *carousel = nullptr;
    // The assignment inside the condition is intended: each poll searches again until the carousel
    // opened by the tap is there.
    QTRY_VERIFY((carousel = window.findChild<GalleryImagesCarouselWidget *>()));
    // The plain pointer would not notice the deletion, so this one watches for it when the
    // carousel is closed further down.
    QPointer<GalleryImagesCarouselWidget> open(carousel);
    QVERIFY(carousel->hasOpenPPT());
    GalleryController &gallery = GalleryController::instance();
    // Comparing the optional with true makes an unset mark and a false one both count as not
    // liked.
    const auto liked = [&gallery] { return gallery.pptList().first().localIsFavorite == true; };
    const bool before = liked();

    carousel->likeUnlikePressed();
    // The gallery changes at once, while Home rebuilds its tiles afterwards, hence the waiting
    // check that follows.
    QCOMPARE(liked(), !before);
    QTRY_VERIFY(tile.isNull()); // Home rebuilt its tiles
    QCOMPARE(carousel->likeShowsUnlike(), !before);
    // There may be no tile for p1 in the middle of a rebuild, so the lookup is tested for null
    // before its heart is read.
    QTRY_VERIFY(homeTileOf(view, QStringLiteral("p1"))
                && homeTileOf(view, QStringLiteral("p1"))->isFavourite() == !before);

    // The second like reaches the gallery too: the screen and the store agree.
    carousel->likeUnlikePressed();
    QCOMPARE(liked(), before);
    QCOMPARE(carousel->likeShowsUnlike(), before);
    QTest::keyClick(carousel, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(liked(), !before);
    QCOMPARE(carousel->likeShowsUnlike(), !before);

    // Open PPT opens the opening tile's presentation, Download starts a download.
    m_launched.clear();
    QTest::keyClick(carousel, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_launched.size(), 1);
    // Only the ending is compared, because init() gives the presentation as a relative path.
    QVERIFY2(m_launched.first().toString().endsWith(QStringLiteral("decks/p1.pptx")),
             qPrintable(m_launched.first().toString()));
    NotificationRecorder notifications;
    carousel->downloadPressed();
    QTRY_VERIFY(!notifications.seen().isEmpty());
    // Waits for the downloader to become idle, so the download does not run on into the steps
    // below.
    QTRY_VERIFY(!GalleryDownloads::isBusy());
    QVERIFY(open);
    carousel->closeCarousel();
    QTRY_VERIFY(open.isNull());

    // Next and Previous in a group of one change nothing on screen.
    GalleryImageLocalModelV2 only = gallery.pptList().first();
    auto *single = new GalleryImagesCarouselWidget(0, {only}, std::nullopt, &window);
    single->setGeometry(window.rect());
    single->show();
    const QString name = single->nameLabel();
    QCOMPARE(name, QStringLiteral("Switch overview"));
    single->nextImage();
    single->previousImage();
    QTest::keyClick(single, Qt::Key_Right);
    QCOMPARE(single->currentIndex(), 0);
    QCOMPARE(single->nameLabel(), name);
    // With nowhere to go, neither the calls nor the key may start a slide, even one that would end
    // where it began.
    QVERIFY(!single->isStepping());
}

// With only favourites shown, Home, the tab chips and the tabs' groups show the same images: the
// ones marked a favourite, not those never liked.
void TestGalleryPages::favouritesOnlyAgreeOnHomeAndTabs()
{
    GalleryController &gallery = GalleryController::instance();
    QList<GalleryImageLocalModelV2> real = gallery.realImagesList();
    // Together the four records cover each state of the mark: r1 true, r2 false, and r3 and r4
    // unset. Only r1 may remain.
    real[0].localIsFavorite = true;
    real[1].localIsFavorite = false; // r3 and r4 were never liked
    gallery.setRealImagesList(real);
    QWidget window;
    window.resize(1280, 800);
    auto *page = new GalleryHomePage(&window);
    page->resize(window.size());
    window.show();
    auto *home = qobject_cast<GalleryHomeView *>(page->tabPage(0));
    QVERIFY(home);
    // At 1280 pixels the row has room for all four real images, so the later drop to one tile
    // comes from the filter and not from the row's width.
    QCOMPARE(home->tileCount(2), 4);
    gallery.setShowFavoritesOnly(true);
    QTRY_COMPARE(home->headers().at(2)->title(), QStringLiteral("Real Images (1)"));
    QCOMPARE(home->tileCount(2), 1);
    QVERIFY(homeTileOf(home, QStringLiteral("r1")));
    QCOMPARE(page->tabLabels().at(3), QStringLiteral("Real Images (1)"));
    // No favourite among the decks: Home says so instead of waiting on placeholders.
    QCOMPARE(home->tileCount(1), 0);
    QCOMPARE(placeholdersOf(home), 0);
    GalleryController::instance().setTabIndex(3);
    QTRY_COMPARE(page->shownTab(), 3);
    auto *images = qobject_cast<GalleryImagesView *>(page->tabPage(3));
    QVERIFY(images);
    auto *groups = qobject_cast<GalleryImagesTabHomePage *>(images->navigator()->currentPage());
    QTRY_COMPARE(groups->shows(), GalleryImagesTabHomePage::Shows::sections);
    // Unlike the view type, the favourites filter takes images out of the section itself: Switches
    // counts 1, not 2.
    QCOMPARE(sectionNames(groups), QStringList{"Switches/1"});
    gallery.setShowFavoritesOnly(false);
    QTRY_COMPARE(home->tileCount(2), 4);
    // The empty kinds' tabs settle on their empty state, with no placeholder left shimmering.
    for (int tab = 4; tab < 8; ++tab) {
        // Tabs 4 to 7 are the four kinds that init() leaves empty.
        GalleryController::instance().setTabIndex(tab);
        QTRY_COMPARE(page->shownTab(), tab);
        auto *kind = qobject_cast<GalleryImagesView *>(page->tabPage(tab));
        QVERIFY(kind);
        auto *empty = qobject_cast<GalleryImagesTabHomePage *>(kind->navigator()->currentPage());
        QVERIFY(empty);
        QTRY_COMPARE(empty->shows(), GalleryImagesTabHomePage::Shows::empty);
        QCOMPARE(placeholdersOf(empty), 0);
    }
}

void TestGalleryPages::carouselStripBackdropAndMenu()
{
    QWidget window;
    window.resize(1280, 800);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    // The white background gives the backdrop check further down a known starting point: lightness
    // 255 before any darkening.
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<GalleryImageLocalModelV2> real = GalleryController::instance().realImagesList();
    NotificationRecorder notifications;
    auto *carousel = new GalleryImagesCarouselWidget(1, real, std::nullopt, &window);
    // The window is grabbed before the carousel is shown, otherwise the carousel would appear in
    // its own backdrop.
    carousel->setBackdrop(window.grab().toImage());
    carousel->setGeometry(window.rect());
    carousel->show();
    carousel->setFocus();
    QScrollBar *bar = carousel->strip()->horizontalScrollBar();
    const int width = carousel->strip()->viewport()->width();
    QCOMPARE(width, window.width());

    // Opened at the second image, in place, without a step; one image per window width.
    QTRY_COMPARE(bar->value(), width);
    // Image i sits at i * width in the strip, so opening at index 1 means a scroll value of 1280,
    // reached without a slide.
    QVERIFY(!carousel->isStepping());
    QCOMPARE(carousel->imageWidgets().size(), real.size());
    for (CarouselImageWidget *image : carousel->imageWidgets())
        QCOMPARE(image->width(), width);
    QTRY_VERIFY(carousel->imageWidgets().at(1)->hasPicture());
    QVERIFY(!carousel->imageWidgets().at(3)->isLoaded()); // far images wait
    // The window shows through blurred and darkened.
    QVERIFY(!carousel->backdrop().isNull());
    const QImage shot = carousel->grab().toImage();
    if (const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR"); !folder.isEmpty())
        shot.save(folder + QStringLiteral("/gallery_carousel_strip.png"));
    // A pixel near the lower left corner shows the backdrop and not the picture. White would give
    // 255, so a value below 150 proves the veil is drawn.
    const QColor veiled = shot.pixelColor(5, shot.height() - 5);
    QVERIFY2(veiled.lightness() < 150, qPrintable(veiled.name()));

    // Next slides the strip one width on.
    carousel->nextImage();
    // The index moves at once and the strip catches up: here it is already 2, while the scroll bar
    // is still on its way to 2 * 1280 = 2560.
    QCOMPARE(carousel->currentIndex(), 2);
    QVERIFY(carousel->isStepping());
    QTRY_COMPARE(bar->value(), 2 * width);
    QCOMPARE(carousel->nameLabel(), QStringLiteral("VR-2"));
    // Whatever moves the strip picks the image on show: a scroll to the last, the wheel back.
    bar->setValue(3 * width);
    QCOMPARE(carousel->currentIndex(), 3);
    QCOMPARE(carousel->typeLabel(), QStringLiteral("Other"));
    // An angle delta of 120 is one notch of a common wheel, and positive means away from the user,
    // so a single notch goes from the last image back to index 2.
    QWheelEvent wheel(QPointF(100, 100), carousel->strip()->viewport()->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(carousel->strip()->viewport(), &wheel);
    QCOMPARE(carousel->currentIndex(), 2);
    QTRY_VERIFY(!carousel->isStepping());
    QCOMPARE(bar->value(), 2 * width);

    // A double click likes the image on show once, with its heart burst.
    CarouselImageWidget *shown = carousel->imageWidgets().at(2);
    QTRY_VERIFY(shown->hasPicture());
    QTest::mouseDClick(shown, Qt::LeftButton, {}, shown->rect().center());
    QTRY_VERIFY(shown->isBursting());
    // Index 2 is r3, the image on show, so the double click has to reach that record and not the
    // one the carousel opened with.
    QCOMPARE(GalleryController::instance().realImagesList().at(2).localIsFavorite, std::optional<bool>(true));
    QVERIFY(carousel->likeShowsUnlike());
    QTest::mouseDClick(shown, Qt::LeftButton, {}, shown->rect().center());
    // A double click never takes a favourite away.
    QCOMPARE(GalleryController::instance().realImagesList().at(2).localIsFavorite, std::optional<bool>(true));

    // A right click anywhere opens the menu: Download, Copy, Share; D downloads the image on show.
    QVERIFY(!carousel->menu()->isOpen());
    QTest::mousePress(shown, Qt::RightButton, {}, QPoint(40, 40));
    QTRY_VERIFY(carousel->menu()->isOpen());
    VDDropDownMenuBox *box = carousel->menu()->menuLayer()->box();
    QVERIFY(box);
    // The key goes to the menu's box, not to the carousel, as the letter works within the open
    // menu.
    QTest::keyClick(box, Qt::Key_D);
    QTRY_COMPARE(notifications.lastBody(NotificationType::success), QStringLiteral("Download Complete"));
    // The download keeps the name of the saved file, so the image at index 2 arrives as r3.png.
    // Finding that name shows that the menu acts on the current image and not on the one opened
    // first.
    QVERIFY(QFileInfo::exists(QDir(m_downloads.path()).filePath(QFileInfo(*real.at(2).savedImageUrl).fileName())));
    // A plain click on an image is the image's, not the menu's.
    if (carousel->menu()->isOpen())
        carousel->menu()->close();
    // The menu is closed beforehand, so its state after this click is due to the click alone.
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(40, 40));
    QVERIFY(!carousel->menu()->isOpen());
}

// The ring behind the carousel's Download button turns while the gallery's downloader prepares,
// then shows its share done, and its frame timer stops once it no longer turns.
void TestGalleryPages::carouselDownloadRingFollowsTheDownloader()
{
    QWidget window;
    window.resize(1280, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    DownloaderController &queue = GalleryDownloads::downloader();
    // A failing QVERIFY or QCOMPARE returns from the function at once. The guard puts the
    // gallery's downloader back to idle on that way out as well.
    const auto restore = qScopeGuard([&queue] {
        queue.setLoading(false);
        queue.setTotalProgress(0);
    });
    auto *carousel =
        new GalleryImagesCarouselWidget(0, GalleryController::instance().realImagesList(), std::nullopt, &window);
    carousel->setGeometry(window.rect());
    carousel->show();
    auto *ring = carousel->findChild<VDCircularProgressIndicator *>(QStringLiteral("galleryCarouselDownloadRing"));
    auto *button = carousel->findChild<QWidget *>(QStringLiteral("galleryCarouselDownload"));
    QVERIFY(ring && button);
    QTRY_VERIFY(ring->isVisible());
    QCOMPARE(ring->size(), QSize(46, 46));
    // Both centres are mapped to the carousel, since positions within two different widgets cannot
    // be compared directly.
    QCOMPARE(ring->mapTo(carousel, ring->rect().center()), button->mapTo(carousel, button->rect().center()));
    QCOMPARE(ring->progress(), std::optional<qreal>(0.0));
    QVERIFY(!ring->isAnimating());

    queue.setLoading(true);
    // No value means the amount is not known, and the ring turns. That differs from 0.0 above,
    // which is a known share and stands still.
    QTRY_COMPARE(ring->progress(), std::optional<qreal>());
    QVERIFY(ring->isAnimating());
    // Loading is switched off before the share is set, so the ring leaves its turning state and
    // can show 0.4.
    queue.setLoading(false);
    queue.setTotalProgress(0.4);
    QTRY_COMPARE(ring->progress(), std::optional<qreal>(0.4));
    QVERIFY(!ring->isAnimating());
    queue.setLoading(true);
    // Sets the ring turning again, so that hiding the carousel is what stops it.
    QTRY_VERIFY(ring->isAnimating());
    carousel->hide();
    QVERIFY(!ring->isAnimating()); // a hidden ring costs no frames
}

void TestGalleryPages::selectionBarFollowsTheSelection()
{
    QWidget window;
    auto *bar = new DownloadButtonTile(&window);
    window.show();
    QVERIFY(!bar->isVisible());
    GalleryController &gallery = GalleryController::instance();
    // Takes the first two real images, r1 and r2, both of which have a saved file to download.
    gallery.setSelectedImages(gallery.realImagesList().mid(0, 2));
    QTRY_VERIFY(bar->isVisible());
    QCOMPARE(bar->countText(), QStringLiteral("Selected: 2"));
    // Two saved images download into one folder stamped with the press's moment, 24-hour clock.
    DownloadButtonTile::setClock([] { return QDateTime(QDate(2025, 4, 10), QTime(15, 15, 20)); });
    NotificationRecorder notifications;
    bar->onDownload();
    QTRY_COMPARE(notifications.lastBody(NotificationType::success), QStringLiteral("Download Complete"));
    // The stamp reads day, month, year, hour, minute, second. The hour 15 tells the two clocks
    // apart: a 12-hour one would give 03.
    const QString folder = QDir(m_downloads.path()).filePath(QStringLiteral("Gallery_Images_10_04_2025_15_15_20"));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/r1.png")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/r2.png")));
    // A finished download empties the selection, and the bar, which is visible only while
    // something is selected, then hides.
    QVERIFY(gallery.selectedImages().isEmpty());
    QTRY_VERIFY(!bar->isVisible());
    // The clock is set on the class, not on this bar, so the fixed time has to be taken out again
    // or it would stay for bars made later.
    DownloadButtonTile::setClock({});
}

void TestGalleryPages::videosTabFindsEachVideoOnce()
{
    QWidget window;
    window.resize(1280, 800);
    auto *view = new GalleryVideosView(&window);
    view->resize(window.size());
    window.show();
    QTRY_COMPARE(view->shows(), GalleryVideosView::Shows::grid);
    QCOMPARE(view->shownVideos().size(), 3);
    FiltersController &filters = FiltersController::instance(QStringLiteral("gallery"));
    ProductLocalModelV2 pinned;
    pinned.partcode = QStringLiteral("VS-1");
    filters.setPinnedProducts(FiltersController::PinnedMap{{0, {pinned}}});
    // The pinned VS-1 and the search "vr-2" both match v1 and no other video. Adding up the
    // matches without removing duplicates would give 2.
    filters.setSearchText(QStringLiteral("vr-2"));
    QTRY_COMPARE(view->shownVideos().size(), 1); // both words are in one title: shown once
    filters.setSearchText(QStringLiteral("zzz"));
    pinned.partcode = QStringLiteral("XX-9");
    // Now neither the pinned XX-9 nor the search "zzz" occurs in a title, so nothing is left to
    // show.
    filters.setPinnedProducts(FiltersController::PinnedMap{{0, {pinned}}});
    QTRY_COMPARE(view->shows(), GalleryVideosView::Shows::noMatch);
    filters.setPinnedProducts(FiltersController::PinnedMap{});
    // The search "zzz" is still set. Without pinned products the view reports empty, not noMatch.
    QTRY_COMPARE(view->shows(), GalleryVideosView::Shows::empty);
}

// Renders the main screens in English and, laid out from right to left, in Arabic. It checks that
// each screen gets ready and that its picture is saved, not what the picture looks like.
void TestGalleryPages::screenshots()
{
    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        AppLocalizations::setCurrentLanguage(language);
        const Qt::LayoutDirection direction = language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight;
        QWidget window;
        window.setLayoutDirection(direction);
        window.resize(1280, 760);
        auto *page = new GalleryHomePage(&window);
        page->resize(window.size());
        window.show();
        // One selected image brings the selection bar into the Home picture; the selection is
        // emptied again before the next screen.
        GalleryController::instance().setSelectedImages(GalleryController::instance().realImagesList().mid(0, 1));
        QTRY_VERIFY(page->findChild<BuildGalleryImageTile *>());
        QVERIFY(window.grab().save(dir + QStringLiteral("/gallery_home_%1.png").arg(language)));
        GalleryController::instance().setSelectedImages(QList<GalleryImageLocalModelV2>());
        GalleryController::instance().setTabIndex(3);
        auto *images = qobject_cast<GalleryImagesView *>(page->tabPage(3));
        auto *home = qobject_cast<GalleryImagesTabHomePage *>(images->navigator()->currentPage());
        QTRY_COMPARE(home->shows(), GalleryImagesTabHomePage::Shows::sections);
        QVERIFY(window.grab().save(dir + QStringLiteral("/gallery_images_%1.png").arg(language)));
        home->viewAll(home->sections().first());
        images->navigator()->finishTransitions();
        auto *all = qobject_cast<GalleryImagesViewAllPage *>(images->navigator()->currentPage());
        QTRY_COMPARE(all->shows(), GalleryImagesViewAllPage::Shows::grid);
        QVERIFY(window.grab().save(dir + QStringLiteral("/gallery_view_all_%1.png").arg(language)));
        GalleryController::instance().setTabIndex(1);
        QTRY_COMPARE(page->shownTab(), 1);
        QVERIFY(window.grab().save(dir + QStringLiteral("/gallery_videos_%1.png").arg(language)));
        const QList<GalleryImageLocalModelV2> decks = GalleryController::instance().pptList();
        auto *carousel = new GalleryImagesCarouselWidget(0, decks, decks.first(), &window);
        // Taken while the carousel is still hidden, so the backdrop is the Videos tab behind it.
        carousel->setBackdrop(window.grab().toImage());
        carousel->setGeometry(window.rect());
        carousel->show();
        // The picture is loaded after the carousel opens; grabbing earlier would save it without
        // the image.
        QTRY_VERIFY(carousel->imageWidgets().first()->hasPicture());
        QVERIFY(window.grab().save(dir + QStringLiteral("/gallery_carousel_%1.png").arg(language)));
        delete carousel;
        // The controller outlives this window, so the tab goes back to Home for the next
        // language's first picture.
        GalleryController::instance().setTabIndex(0);
    }
    // The language is set for the whole program, not for a window, and so has to be put back.
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGalleryPages)
#include "test_gallery_pages.moc"
