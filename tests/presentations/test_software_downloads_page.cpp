/*
 * Runs the software downloads page against a sample back-end process, with downloads sent to a
 * temporary directory and desktop launches recorded in a list. The replacements are installed once
 * in initTestCase and taken out in cleanupTestCase, while init republishes the catalog tree and
 * the grid view before a test. Tests that need the loaded page open it through openPage, which
 * waits for the list; the entry and card tests work on models built by hand. Controllers live in a
 * registry shared by the tests, so what one test leaves there is seen by the next, and control()
 * changes how the back-end answers until it is set again.
 */
#include "catalog_screen_fixture.h"
#include "widgets/custom/vd_selection_area.h"
#include "controllers/catalog/downloader_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/root_controller.h"
#include "controllers/catalog/softwares_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "core/env.h"
#include "data/store/app_database.h"
#include "functions/file_operations.h"
#include "notification_recorder.h"
#include "platform/desktop_launcher.h"
#include "presentations/menu/downloads/downloads_softwares_home_page.h"
#include "presentations/menu/downloads/products_softwares_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "widgets/base/app_tab_bar_widget.h"
#include "widgets/products/download_product_grid_card.h"
#include "widgets/products/download_product_list_card.h"
#include "widgets/products/drop_down_widget.h"
#include "widgets/products/expandable_container.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/software_download_action.h"
#include "widgets/products/software_downloads_icon.h"
#include "widgets/search_bar/general_search_result_tile_widget.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"
#include "widgets/shared/masonry_grid_view.h"
#include "widgets/shared/pop_up_tile.h"

#include <QDir>
#include <QAbstractButton>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;

namespace {
// The sample back-end's categories as the catalog tree names them.
ProductSidebarEntity softwareTree()
{
    using CatalogScreenFixture::node;
    // The two names differ on purpose: the tab is called "Switches", while entries under it carry
    // the category "Switch". Tabs are addressed by position in the tests, so the order here fixes
    // 0, 1 and 2.
    return CatalogScreenFixture::tree({node(QStringLiteral("Switches"), QStringLiteral("Switch")),
                                       node(QStringLiteral("Routers"), QStringLiteral("Router")),
                                       node(QStringLiteral("Cabling"), QStringLiteral("Cabling"))});
}

// Builds an entry with only the parts a test cares about. With withSoftware false the file list
// stays unset, which is not the same as an empty list: the card then has no software part.
SoftwaresRemoteModel entry(const QString &product, std::optional<QString> category, const QString &series,
                           QString datasheet = {}, QList<SoftwareRemoteModel> files = {}, bool withSoftware = true)
{
    SoftwaresRemoteModel e;
    e.product = product;
    e.category = std::move(category);
    e.series = series;
    e.datasheet = std::move(datasheet);
    // Present but empty, so the card test can check that an empty guide adds no item.
    e.cli = QString();
    if (withSoftware)
        e.software = std::move(files);
    return e;
}

// A null path makes a file that is listed but has no address to download from.
SoftwareRemoteModel file(const QString &model, std::optional<QString> path)
{
    SoftwareRemoteModel f;
    f.model = model;
    f.path = std::move(path);
    return f;
}

// Records what the app asks the desktop to show, and shows nothing.
class RecordingLauncher final : public DesktopLauncher::Backend {
public:
    // The list is borrowed, not owned, so it must outlive the launcher; m_launched does, as
    // cleanupTestCase replaces the backend while the test object still exists.
    explicit RecordingLauncher(QList<QUrl> *seen) : m_seen(seen) {}
    // Says yes to every address, so a refusal cannot keep a request from reaching launch, where it
    // is recorded.
    bool canLaunch(const QUrl &) override { return true; }
    bool launch(const QUrl &url) override
    {
        m_seen->append(url);
        return true;
    }

private:
    QList<QUrl> *m_seen;
};

// A bare window around the page. Adding the page to the layout hands it to the window, so
// destroying the host destroys the page too; leavingIdleDropsTheQueue depends on that.
struct SoftwareHost {
    explicit SoftwareHost(QWidget *page, int width = 1400)
    {
        window.resize(width, 800);
        auto *layout = new QVBoxLayout(&window);
        // Without margins the page gets the full window width, from which the column count
        // follows.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        window.show();
    }
    QWidget window;
};
} // namespace

// The software downloads page on the sample back-end: which entries each tab shows, the
// cards' titles and items, downloads, refusals and cancelling, the failed load's retry and the
// search banner.
class TestSoftwareDownloadsPage final : public QObject {
    Q_OBJECT
private:
    SampleBackendProcess m_backend;
    QTemporaryDir m_data;
    QTemporaryDir m_downloads;
    QTemporaryDir m_home;
    // Filled by RecordingLauncher through a pointer and emptied before each test.
    QList<QUrl> m_launched;

    // Tells the running back-end to change one setting. A failed QVERIFY marks the test as failed
    // but returns only from this helper, so the caller's next lines still run.
    void control(const QString &area, const QString &name, const QString &value)
    {
        QVERIFY(SampleBackendControl::post(area, {{name, value}}));
    }

    // Selects the downloads section before building it, then waits for the list, so callers can
    // read entries at once. The page belongs to the host window, which is why host is handed back
    // as well: the returned pointer is good only while host lives. It is null if the navigator
    // shows another kind of page.
    DownloadsSoftwaresHomePage *openPage(std::unique_ptr<SoftwareHost> &host, int width = 1400)
    {
        FiltersManagerController::instance().setCurrentPage(SideBarEnum::softwareDownloads);
        auto *section = new ProductsSoftwaresPage;
        host = std::make_unique<SoftwareHost>(section, width);
        auto *page = qobject_cast<DownloadsSoftwaresHomePage *>(section->navigator()->currentPage());
        TestSupport::await(SoftwaresController::instance().softwaresFuture());
        return page;
    }

    // A missing product becomes an empty string instead of being skipped, so a position in the
    // result is also the position of the entry. The list test uses it as a cell index.
    static QStringList titles(const QList<SoftwaresRemoteModel> &entries)
    {
        QStringList t;
        for (const SoftwaresRemoteModel &e : entries)
            t.append(e.product.value_or(QString()));
        return t;
    }

private slots:
    void initTestCase()
    {
        // Set before the back-end is started and the database loaded, so whatever looks up the
        // configuration directory from then on finds the temporary one.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(m_backend.start());
        AppDatabase::load(m_data.path());
        FileOperations::setDownloadsDirectoryOverride(m_downloads.path());
        DesktopLauncher::setBackend(std::make_unique<RecordingLauncher>(&m_launched));
    }

    void cleanupTestCase()
    {
        // Undone while the members and the application still exist: the recording launcher points
        // at m_launched, and the controllers are dropped before the program shuts down.
        DesktopLauncher::setBackend(nullptr);
        FileOperations::setDownloadsDirectoryOverride(std::nullopt);
        ControllerRegistry::clear();
    }

    void init()
    {
        CatalogScreenFixture::publish(softwareTree(), {});
        // isGridView() is shared state that the list test turns off, so it is put back for each
        // test.
        isGridView() = true;
        m_launched.clear();
    }

    void entriesShownByTabAndSearch_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("search"); // "-": none
        QTest::addColumn<QStringList>("products");
        QTest::newRow("first tab") << 0 << "-" << QStringList{"SW-8 Edge"};
        QTest::newRow("files only") << 1 << "-" << QStringList{"RT-2 Core"};
        // The tree has three categories, so position 7 has no name; what remains is the entry that
        // has no category itself.
        QTest::newRow("no name at the position") << 7 << "-" << QStringList{"Loose"};
        QTest::newRow("search by series") << 0 << "edge" << QStringList{"SW-8 Edge"};
        // The spaces around the word, the accent and the case must all be ignored for this to find
        // "Edge".
        QTest::newRow("search, accents and case") << 0 << "  ÉDGE " << QStringList{"SW-8 Edge"};
        // "dge" occurs inside "Edge" but does not begin a word, so it finds nothing, while "edge"
        // in the rows above does.
        QTest::newRow("search mid-word") << 0 << "dge" << QStringList{};
    }
    void entriesShownByTabAndSearch()
    {
        QFETCH(int, tab);
        QFETCH(QString, search);
        QFETCH(QStringList, products);
        // "Nothing" has the first tab's category but neither a datasheet nor files, and no row
        // expects it. "RT-2 Core" has files alone and "SW-8 Edge" a datasheet alone; either is
        // enough to be shown.
        const QList<SoftwaresRemoteModel> list{
            entry("SW-8 Edge", "Switch", "Edge Series", "sheet.pdf"),
            entry("Nothing", "Switch", "Empty"),
            entry("RT-2 Core", "Router", "Core Series", QString(), {file("Firmware", "http://x/f.zip")}),
            entry("Loose", std::nullopt, "No Category", "sheet.pdf"),
        };
        const std::optional<QString> query =
            search == QLatin1String("-") ? std::nullopt : std::optional<QString>(search);
        // The filter is a static function that gets the entries, the query, the categories and the
        // tab as arguments, so no page has to be opened.
        QCOMPARE(titles(DownloadsSoftwaresHomePage::entriesShown(list, query, softwareTree().categoryFilters, tab)),
                 products);
    }

    void cardTitlesAndItems()
    {
        FiltersManagerController::instance().setCurrentPage(SideBarEnum::softwareDownloads);
        // "Switches" swaps title and subtitle; an absent name reads "Product".
        SoftwaresRemoteModel switches =
            entry("SW-8", "Switches", "Edge Series", "sheet.pdf", {file("Tool", std::nullopt)});
        // Gives the entry a second document, which has to come after the datasheet in the items
        // below.
        switches.gui = QStringLiteral("1");
        DownloadProductGridCard swapped(switches);
        QCOMPARE(swapped.titleText(), QStringLiteral("Edge Series"));
        QCOMPARE(swapped.subtitleText(), QStringLiteral("SW-8"));
        SoftwaresRemoteModel plain = entry("RT-2", "routers", QString(), QString(), {}, false);
        // entry() takes the series as a plain string and can only make it empty, so the absent
        // value is set here.
        plain.series = std::nullopt;
        DownloadProductListCard row(plain);
        QCOMPARE(row.titleText(), QStringLiteral("RT-2"));
        QCOMPARE(row.subtitleText(), QStringLiteral("Product"));
        QCOMPARE(row.subtitleLabel()->toolTip(), QString());
        // Without documentation the section and the menu are there, empty; without files no
        // software part at all.
        QVERIFY(!row.softwareMenu());
        QVERIFY(row.documentationMenu()->items().isEmpty());
        DownloadProductGridCard plainCard(plain);
        QVERIFY(!plainCard.software());
        QVERIFY(plainCard.documentation());
        // Items in order: datasheet, then the GUI guide (cli is empty), then one per file.
        const QList<DownloadTileItem> docs = SoftwareDownloadAction::documentationItems(switches, nullptr, true);
        // The datasheet and the GUI guide make the two; the empty cli adds none, and the "Tool"
        // file does not appear in this list.
        QCOMPARE(docs.size(), 2);
        QCOMPARE(docs.at(0).title, QStringLiteral("Datasheet")); // the list's own fallback
        QCOMPARE(docs.at(1).title, QStringLiteral("GUI Guide"));
        QVERIFY(docs.at(0).onView && !docs.at(0).onDownload);
        // Opening a section grows the card and its height follows.
        const int closed = swapped.height();
        swapped.software()->toggle();
        // Jumps to the end of the opening animation, so the section is fully open when the heights
        // are compared.
        swapped.software()->finishAnimation();
        QVERIFY(swapped.software()->isExpanded());
        // heightFor works from the model and the expanded state, not from a laid-out card. The
        // entry has one file, so opening the section adds one gap and one item to the closed
        // height.
        QCOMPARE(DownloadProductGridCard::heightFor(switches, swapped.expanded()) - closed,
                 ExpandableContainer::itemsGap + ExpandableContainer::itemHeight);
    }

    void sampleListDownloadsAndRefusals()
    {
        // Created before the page is opened, so notices from the start of the test are recorded
        // too.
        NotificationRecorder notices;
        std::unique_ptr<SoftwareHost> host;
        DownloadsSoftwaresHomePage *page = openPage(host);
        QCOMPARE(page->columns(), 4);
        QCOMPARE(int(page->shows()), int(DownloadsSoftwaresHomePage::Shows::entries));
        // The sample's pathless file and documentation-only entry sit on the first tab; the
        // entry that offers nothing is never shown.
        QStringList shown = titles(page->shownEntries());
        QVERIFY2(shown.contains(QStringLiteral("Legacy Utility")), qPrintable(shown.join(", ")));
        QVERIFY(!shown.contains(QStringLiteral("Empty Entry")));
        // Switches the page to the list view; content() has to be read after this, as the cast
        // expects the list's own widget.
        isGridView() = false;
        auto *list = qobject_cast<MasonryGridView *>(page->content());
        QVERIFY(list);
        const int legacy = int(shown.indexOf(QStringLiteral("Legacy Utility")));
        // Brings the row into view first, then waits, since cellAt can return null while the cell
        // has not been made.
        list->verticalScrollBar()->setValue(list->cellRect(legacy).top());
        QTRY_VERIFY(list->cellAt(legacy));
        auto *row = qobject_cast<DownloadProductListCard *>(list->cellAt(legacy));
        QVERIFY(row && row->softwareMenu());
        // A file without an address: "Unable to Download", nothing queued.
        QTest::mouseClick(row->softwareMenu()->button(), Qt::LeftButton);
        QVERIFY(row->softwareMenu()->menu());
        QTest::mouseClick(row->softwareMenu()->menu()->findChild<PopUpTile *>(), Qt::LeftButton);
        QTRY_COMPARE(notices.lastBody(NotificationType::error), QStringLiteral("Unable to Download"));
        // Choosing an item must also close the menu, even though the download was refused.
        QVERIFY(!row->softwareMenu()->menu());
        QVERIFY(QDir(m_downloads.path()).isEmpty());

        // A real file arrives; "Open" shows its folder and runs nothing.
        DownloaderController &queue =
            DownloaderController::instance(QString::fromLatin1(SoftwareDownloadAction::queueTag));
        // Takes the queue under the tag that the download action names, and sets both pauses to
        // zero so the test does not sit through them.
        queue.setPauses(0ms, 0ms);
        const SoftwaresRemoteModel first = page->shownEntries().first();
        // value() throws when the path is missing, so the first entry shown must have a file with
        // an address, and further down one with a filename.
        const QString path = first.software->first().path.value();
        TestSupport::await(SoftwareDownloadAction::download(path));
        // The file comes from another process, so this wait gets 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(notices.lastBody(NotificationType::success), QStringLiteral("Download Complete"),
                                  10000);
        QCOMPARE(notices.lastBody(NotificationType::error), QStringLiteral("Unable to Download")); // no new failure
        const QString saved = QDir(m_downloads.path()).filePath(first.software->first().filename.value());
        QVERIFY(QFile::exists(saved));
        const NotificationModel done = notices.seen().last();
        QVERIFY(done.buttons());
        QCOMPARE(done.buttons()->size(), 1);
        // The button's handler is called directly with its own notification, so no notice has to
        // be on screen.
        done.buttons()->first().onPressed(done);
        // The whole list is compared: exactly one launch, and it is for the folder, not the
        // downloaded file.
        QCOMPARE(m_launched, QList<QUrl>{QUrl::fromLocalFile(m_downloads.path())});

        // A second file while one runs is refused and leaves the run alone; cancelling from the
        // page's icon ends it with "Download Cancelled" and no partial file.
        QDir(m_downloads.path()).removeRecursively();
        // removeRecursively deletes the directory itself as well, so it is made again for the next
        // download. The emptiness check at the end then sees only what the cancelled run left.
        QDir().mkpath(m_downloads.path());
        // Slows the back-end so the first download is still running when the second is asked for
        // and when the cancel button is clicked.
        control(QStringLiteral("pace"), QStringLiteral("ms"), QStringLiteral("3000"));
        // Started without waiting: awaiting it here would hold the test until the download had
        // ended, leaving nothing to refuse or cancel.
        launchDetached(SoftwareDownloadAction::download(path), QStringLiteral("test"));
        QTRY_VERIFY(queue.isDownloading());
        // Waits until the icon is fully shown, as the cancel button on it is clicked below.
        QTRY_COMPARE(page->downloadsIcon()->shown(), 1.0);
        // This one can be awaited, because a refused request ends while the first download is
        // still running; the check on isDownloading below confirms that it does.
        TestSupport::await(SoftwareDownloadAction::download(path));
        QTRY_COMPARE(notices.lastBody(NotificationType::warning), QStringLiteral("Previous Downloading Inprogress"));
        QVERIFY(queue.isDownloading());
        QTest::mouseClick(page->downloadsIcon()->cancelButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(notices.lastBody(NotificationType::error), QStringLiteral("Download Cancelled"),
                                  10000);
        // Back to full speed, since the setting stays in the back-end process and would slow later
        // tests.
        control(QStringLiteral("pace"), QStringLiteral("ms"), QStringLiteral("0"));
        QTRY_COMPARE(page->downloadsIcon()->shown(), 0.0);
        QVERIFY(QDir(m_downloads.path()).entryList(QDir::Files).isEmpty());
    }

    void leavingIdleDropsTheQueue()
    {
        const QString tag = QString::fromLatin1(SoftwareDownloadAction::queueTag);
        {
            // The inner scope is the test: at its closing brace the window and the page are
            // destroyed with nothing downloading. The check after it does not wait, so the queue
            // must be gone by then.
            std::unique_ptr<SoftwareHost> host;
            openPage(host);
            QVERIFY(ControllerRegistry::isRegistered<DownloaderController>(tag));
        }
        QVERIFY(!ControllerRegistry::isRegistered<DownloaderController>(tag));
    }

    void columnsByWindowWidth()
    {
        // The same width that SoftwareHost uses by default, which is why the sample list test also
        // expects 4 columns.
        QCOMPARE(DownloadsSoftwaresHomePage::columnsFor(1400), 4);
        QCOMPARE(DownloadsSoftwaresHomePage::columnsFor(1700), 5);
        // However narrow the window, one column has to remain.
        QCOMPARE(DownloadsSoftwaresHomePage::columnsFor(300), 1);
    }

    void bannerAndTabs()
    {
        std::unique_ptr<SoftwareHost> host;
        DownloadsSoftwaresHomePage *page = openPage(host);
        QVERIFY(!page->banner());
        // The page is one text selection, the title with it.
        auto *area = page->findChild<VDSelectionArea *>();
        QVERIFY(area);
        QVERIFY(area->child()->isAncestorOf(page->findChild<QLabel *>(QStringLiteral("downloadsTitle"))));
        // Fetches the filters by the tag the page uses, so the search can be set without typing
        // into a field.
        FiltersController &filters = FiltersController::instance(QStringLiteral("softwareDownloads"));
        filters.setSearchText(QStringLiteral("abcxyz"));
        // Read straight after the text is set, without waiting, so the page has to put the banner
        // up during that call.
        auto *banner = qobject_cast<GeneralSearchResultTileWidget *>(page->banner());
        QVERIFY(banner);
        QCOMPARE(banner->text(), QStringLiteral("Searched Results for: \"abcxyz\""));
        QCOMPARE(page->emptyMessage(), QStringLiteral("No Products found for \"abcxyz\""));
        QTest::mouseClick(banner->clearButton(), Qt::LeftButton);
        // Clearing must leave no search at all, which is not the same as an empty search text.
        QCOMPARE(filters.searchText(), std::nullopt);
        QVERIFY(!page->banner());
        QCOMPARE(int(page->shows()), int(DownloadsSoftwaresHomePage::Shows::entries));
        // A tab without entries names itself.
        page->setTab(2);
        // Position 2 in softwareTree() is "Cabling", and the message takes its name from there.
        QCOMPARE(page->emptyMessage(), QStringLiteral("No Cabling Available"));
    }

    // Runs last: the list controller lives for the process, so its failed load is made here.
    void failedLoadOffersRetry()
    {
        // Earlier tests have already loaded the list. Removing the controller makes the page
        // create a new one, which has to load again.
        ControllerRegistry::remove<SoftwaresController>();
        // Must be set before the page is built, because building it starts the load. Only one
        // request fails, so the retry can succeed without another control call.
        control(QStringLiteral("software"), QStringLiteral("action"), QStringLiteral("fail-once"));
        std::unique_ptr<SoftwareHost> host;
        FiltersManagerController::instance().setCurrentPage(SideBarEnum::softwareDownloads);
        // openPage is not used here: it waits for the list, and by then the loading state checked
        // below would have passed.
        auto *section = new ProductsSoftwaresPage;
        host = std::make_unique<SoftwareHost>(section);
        auto *page = qobject_cast<DownloadsSoftwaresHomePage *>(section->navigator()->currentPage());
        // Checked before the event loop runs again, so the reply cannot have been handled yet.
        QCOMPARE(int(page->shows()), int(DownloadsSoftwaresHomePage::Shows::loading));
        QTRY_COMPARE_WITH_TIMEOUT(int(page->shows()), int(DownloadsSoftwaresHomePage::Shows::failed), 10000);
        // The back-end refused: what its reply said, not the connection's text.
        QVERIFY2(page->emptyMessage().contains(QStringLiteral("503")), qPrintable(page->emptyMessage()));
        auto *retry = page->content()->findChild<QAbstractButton *>(QStringLiteral("softwareRetry"));
        QVERIFY(retry);
        // The retry has to bring the same page from failed to entries; nothing is reopened in
        // between.
        retry->click();
        QTRY_COMPARE_WITH_TIMEOUT(int(page->shows()), int(DownloadsSoftwaresHomePage::Shows::entries), 10000);
    }
};

QTEST_MAIN(TestSoftwareDownloadsPage)
#include "test_software_downloads_page.moc"
