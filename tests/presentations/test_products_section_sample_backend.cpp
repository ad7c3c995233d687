/*
 * Drives the whole desktop shell through key presses, clicks and direct widget calls while a
 * sample server process supplies the catalog. The slots depend on their order: the first needs a
 * catalog that has not been synchronised, the second synchronises it, and the last stops the
 * server and reads what was stored. Each test opens a new shell, and most reach their page through
 * one helper that goes from Alt+1 to a series. Pending events and page transitions are settled
 * before the current page is read.
 */
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/downloader_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/local_data_folder.h"
#include "core/shared_task.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "functions/file_operations.h"
#include "l10n/app_localizations.h"
#include "notification_recorder.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/catalog_refresh_rule.h"
#include "presentations/products/product_datasheet_download_button.h"
#include "presentations/products/product_highlight_page.h"
#include "presentations/products/product_side_bar_widget.h"
#include "presentations/products/products_home_page.h"
#include "presentations/products/products_page.h"
#include "presentations/products/products_routes.h"
#include "presentations/products/products_series_page.h"
#include "presentations/root/app_theme.h"
#include "presentations/root/root_home.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/shell_entries.h"
#include "presentations/root/vantorix_desk_app.h"
#include "sample_backend_accounts.h"
#include "sample_backend_app_scope.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "widgets/custom/sidebar_tile.h"
#include "widgets/products/product_action_drop_down_widget.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_grid_tile_widget.h"
#include "widgets/products/product_highlights_view.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"
#include "widgets/shared/masonry_grid_view.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using TestSupport::await;

// The products section end to end against the sample back-end's generated catalog: browse by
// the sidebar and Alt with a digit, switch grid and list, open a product, copy its highlights and
// download its datasheet, then browse the stored catalog without the back-end. Renders every
// screen into the build folder's screenshots.
class TestProductsSectionSampleBackend final : public QObject {
    Q_OBJECT
private:
    // Members are destroyed in reverse order, so the shell goes before the server process and this
    // scope goes last.
    SampleBackendAppScope m_start;
    std::unique_ptr<SampleBackendProcess> m_backend;
    std::unique_ptr<VantorixDeskApp> m_app;

    // The root navigator's first page is the shell's home; the result is null if that page is of
    // another type.
    RootHome *home() const { return qobject_cast<RootHome *>(m_app->rootNavigator()->pageAt(0)); }
    // Null while the shell shows another section, so callers check it before use. It needs an open
    // shell with a home page.
    ProductsPage *section() const { return qobject_cast<ProductsPage *>(home()->body()->currentPage()); }

    void openShell(const QString &language)
    {
        // Destroys the old shell before the new one is built. Assigning the new one directly would
        // construct it while the old one still existed.
        m_app.reset();
        // A new shell opens on the welcome page: the section switch starts from there too.
        RootController::instance().updateSideBarEnum(SideBarEnum::dashboard);
        m_app = std::make_unique<VantorixDeskApp>(language);
        m_app->resize(1440, 900);
        m_app->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_app.get()));
        m_app->rootNavigator()->finishTransitions();
    }

    // Handling events can start a transition, and finishing one can post more events, so a few
    // rounds are made. The section is looked up again each time because a round may have changed
    // the page. Delayed timers are not waited for; tests use QTRY_COMPARE for those.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            home()->body()->finishTransitions();
            if (section())
                section()->navigator()->finishTransitions();
        }
    }

    void shot(const QString &name)
    {
        settle();
        // The name "loading_en" becomes screenshots/catalog_loading_en.png below VTX_BUILD_DIR, or
        // below the temporary folder if that variable is not set. A later run overwrites the same
        // file.
        const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        QVERIFY(m_app->window()->grab().save(dir + QStringLiteral("/catalog_") + name + QStringLiteral(".png")));
    }

    void signInAs(const QString &email, const QString &password)
    {
        QVERIFY(SampleBackendAccounts::signIn(email, password));
    }

    // Opens the products section, the first category with Alt+1 and its first series from the
    // sidebar; gives the series page.
    ProductsSeriesPage *openFirstSeries()
    {
        QTest::keyClick(m_app.get(), Qt::Key_1, Qt::AltModifier);
        settle();
        if (!section())
            return nullptr;
        // The sidebar must have a value and its first category at least one child, so the catalog
        // has to be loaded before this helper is called.
        const ProductSidebarTileDataEntity category = SettingsController::instance().productSidebar()->children.first();
        // Alt+1 must have put the first category's card page on top before a series is picked in
        // the sidebar.
        if (section()->navigator()->routeNames().constLast() != QLatin1String(ProductsRoutes::productCardRoute))
            return nullptr;
        const ProductSidebarTileDataEntity series = category.children.first();
        // Rows are found by the node's value, not by its position or its translated title.
        auto *row = qobject_cast<SideBarTile *>(section()->sidebar()->rowFor(series.value));
        if (!row)
            return nullptr;
        row->click();
        settle();
        return qobject_cast<ProductsSeriesPage *>(section()->navigator()->currentPage());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_start.start(60));
        // Both functions return a reference to a shared setting, so these values hold for every
        // test in the run.
        CatalogRefreshRule::delay() = std::chrono::milliseconds(50);
        ProductDatasheetDownloadButton::releaseDelay() = std::chrono::milliseconds(0);
        AppTheme::apply(*qApp);
        // The reset comes first; done later, it could drop the pages registered below.
        RootRoutes::resetRegistrations();
        // The section's pages and the navigator that Alt with a digit uses; the change poll stays
        // out of this test.
        ProductsRoutes::registerPages();
        ShellEntries::registerProductsNavigator(&ProductsRoutes::productsNavigator());
        m_backend = std::make_unique<SampleBackendProcess>();
        QVERIFY(m_backend->start());
    }

    void cleanupTestCase()
    {
        // The shell is destroyed while the controllers its widgets use still exist; only then is
        // the registry cleared, and the scope finishes last.
        m_app.reset();
        signInAs({}, {});
        ControllerRegistry::clear();
        m_start.finish();
    }

    // Before the first synchronisation: the section shows its home with placeholders.
    void loadingBeforeTheFirstSync()
    {
        openShell(QStringLiteral("en"));
        // The flag is set by hand and no synchronisation runs, so the catalog stays empty. It is
        // set before the section opens so that the home page starts in its loading state.
        AppController::instance().setSyncing(true);
        QVERIFY(RootRoutes::goToSection(SideBarEnum::products));
        settle();
        QVERIFY(section());
        auto *homePage = qobject_cast<ProductsHomePage *>(section()->navigator()->currentPage());
        QVERIFY(homePage);
        QCOMPARE(homePage->shows(), ProductsHomePage::Shows::loading);
        shot(QStringLiteral("loading_en"));
        AppController::instance().setSyncing(false);
        // The same home page moves from loading to empty some time after the flag drops, so the
        // check retries instead of comparing once.
        QTRY_COMPARE(homePage->shows(), ProductsHomePage::Shows::empty);
        shot(QStringLiteral("empty_en"));
    }

    void browseCopyAndDownload()
    {
        // Created before the download starts, so the success notice is recorded when it comes.
        NotificationRecorder notices;
        // Fetches the catalog from the server and waits for it. The later tests browse this data
        // too, the last one from the local store.
        await(SharedTask::wait(AppController::instance().loadAndSyncAppData()));
        QVERIFY(!ProductsController::instance().products().isEmpty());
        openShell(QStringLiteral("en"));
        ProductsSeriesPage *series = openFirstSeries();
        QVERIFY(series);
        QCOMPARE(series->shows(), ProductsSeriesPage::Shows::products);
        shot(QStringLiteral("series_grid_en"));

        auto *grid = qobject_cast<MasonryGridView *>(series->content());
        QVERIFY(grid);
        auto *tile = qobject_cast<ProductGridTileWidget *>(grid->cellAt(0));
        QVERIFY(tile);
        tile->setHovered(true);
        tile->openMenu();
        shot(QStringLiteral("tile_menu_en"));
        // Closes the menu so that it does not cover the list view or take the next click.
        QTest::keyClick(tile->menu(), Qt::Key_Escape);

        // isGridView returns a reference to a flag shared by the pages. Writing to it makes the
        // open series page replace its content at once, without being reopened.
        isGridView() = false;
        QCOMPARE(series->content()->objectName(), QStringLiteral("seriesList"));
        shot(QStringLiteral("series_list_en"));
        // Restored for this test and the next, which both cast the series content to a
        // MasonryGridView.
        isGridView() = true;

        // Copied before the click, so the product page can be compared with the product shown in
        // the first cell.
        const ProductLocalModelV2 first = series->shownProducts().first();
        // Fetched again because switching to the list and back replaced the content, and the
        // earlier pointer may no longer be valid.
        grid = qobject_cast<MasonryGridView *>(series->content());
        // The position is given because QTest would otherwise click the centre of the cell; this
        // point lies near its top edge.
        QTest::mouseClick(grid->cellAt(0), Qt::LeftButton, {}, QPoint(300, 8));
        settle();
        auto *page = qobject_cast<ProductHighlightPage *>(section()->navigator()->currentPage());
        QVERIFY(page);
        QCOMPARE(page->partcode(), first.partcode);
        shot(QStringLiteral("product_en"));

        QVERIFY(page->highlights());
        page->highlights()->onCopyPrimaryPressed();
        // The copied text opens with the part code between asterisks, so a product P-1 would give
        // text starting with *P-1*.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QLatin1Char('*') + first.partcode + QLatin1Char('*')));

        QScrollBar *bar = page->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        // Scrolled to the end, the page reports content above the app bar only if its scroll range
        // exceeds the threshold. A page short enough to stay within it is expected to report
        // false.
        QTRY_COMPARE(page->hasScrollAboveAppbar(), bar->maximum() > ProductHighlightPage::appBarScrollThreshold);
        shot(QStringLiteral("product_scrolled_en"));

        QVERIFY(page->downloadButton());
        // Downloaders are kept by lower-case part code, so the key must be lowered to reach the
        // one the button uses. The pauses are set to zero before the click starts the download.
        DownloaderController::instance(first.partcode.toLower())
            .setPauses(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
        page->downloadButton()->button()->click();
        // The click returns before the file has arrived, so the test waits up to 20 seconds for
        // the notice and only then looks in the downloads folder.
        QTRY_COMPARE_WITH_TIMEOUT(notices.lastBody(NotificationType::success),
                                  first.partcode + QStringLiteral(" Data Sheet Download Complete"), 20000);
        QVERIFY(!QDir(m_start.downloadsPath()).entryList(QDir::Files).isEmpty());

        // Escape leaves the product page.
        QTest::keyClick(page, Qt::Key_Escape);
        settle();
        QVERIFY(qobject_cast<ProductsSeriesPage *>(section()->navigator()->currentPage()));
    }

    void arabicAndPartnerScreens()
    {
        signInAs(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025"));
        // Each language gets its own shell, and the series page is reached again from the start.
        // The catalog comes from the synchronisation in browseCopyAndDownload.
        for (const QString &language : {QStringLiteral("ar"), QStringLiteral("en")}) {
            openShell(language);
            ProductsSeriesPage *series = openFirstSeries();
            QVERIFY(series);
            shot(QStringLiteral("series_partner_") + language);
            auto *grid = qobject_cast<MasonryGridView *>(series->content());
            QTest::mouseClick(grid->cellAt(0), Qt::LeftButton, {}, QPoint(300, 8));
            settle();
            auto *page = qobject_cast<ProductHighlightPage *>(section()->navigator()->currentPage());
            QVERIFY(page);
            shot(QStringLiteral("product_partner_") + language);
            // A scroll bar limits the value to its range, so a page with less than 600 to scroll
            // simply goes to its end.
            page->scrollArea()->verticalScrollBar()->setValue(600);
            shot(QStringLiteral("product_partner_scrolled_") + language);
        }
        signInAs({}, {});
        // Leaves English as the current language for the next test, whichever language the loop
        // ends with.
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    }

    // After a restart without the back-end the stored catalog is still there to browse.
    void storedCatalogWithoutTheBackEnd()
    {
        // The shell closes first, then the server process goes, then the controllers are cleared.
        // Clearing them drops the catalog held in memory, so loadProducts has to bring it back
        // from the local store.
        m_app.reset();
        m_backend.reset();
        ControllerRegistry::clear();
        ProductsController &catalog = ProductsController::instance();
        await(catalog.loadProducts());
        QVERIFY(!catalog.products().isEmpty());
        // The sidebar must come back with the products, since openFirstSeries reads its first
        // category.
        QVERIFY(SettingsController::instance().productSidebar().has_value());
        openShell(QStringLiteral("en"));
        ProductsSeriesPage *series = openFirstSeries();
        QVERIFY(series);
        QCOMPARE(series->shows(), ProductsSeriesPage::Shows::products);
        shot(QStringLiteral("offline_series_en"));
    }
};

// The macro creates the application before the test object, so qApp is already valid when
// initTestCase applies the theme.
QTEST_MAIN(TestProductsSectionSampleBackend)
#include "test_products_section_sample_backend.moc"
