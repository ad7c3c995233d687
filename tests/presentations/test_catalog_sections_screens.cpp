/*
 * Takes pictures of the documents, favourites and downloads sections against a sample backend
 * running as its own process. Each data row signs in, sets the language, and then walks every
 * section through four states, building a new window for each state, waiting until the page has
 * settled and saving a PNG. That makes 12 pictures a row and 48 in all. Nothing is reset between
 * rows, so each state sets what it depends on, and the downloads states build on each other and
 * must keep their order.
 */
#include "catalog_screen_fixture.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/root_controller.h"
#include "controllers/catalog/softwares_controller.h"
#include "controllers/products_controller.h"
#include "core/env.h"
#include "data/store/app_database.h"
#include "functions/file_operations.h"
#include "l10n/app_localizations.h"
#include "presentations/menu/documents/documents_page.h"
#include "presentations/menu/downloads/downloads_softwares_home_page.h"
#include "presentations/menu/downloads/products_softwares_page.h"
#include "presentations/menu/favorites/favorite_products_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/catalog_tabs_home_page.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "widgets/products/download_product_grid_card.h"
#include "widgets/products/expandable_container.h"
#include "widgets/shared/grid_list_view_toggle_widget.h"
#include "widgets/shared/masonry_grid_view.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace CatalogScreenFixture;

namespace {
// Gives the first four sample products different mixes of documents and software, so the filled
// pictures have something to list: the first has all three kinds, the second only a GUI. The
// sample list must hold at least four products.
QList<ProductLocalModelV2> screensCatalog()
{
    QList<ProductLocalModelV2> products = sampleProducts();
    products[0].hasDatasheet = true;
    products[0].hasCLI = true;
    products[0].hasGUI = true;
    products[1].hasGUI = true;
    products[2].hasDatasheet = true;
    products[3].hasDatasheet = true;
    products[3].hasCLI = true;
    return products;
}

// The temporary folder is used when the build directory variable is not set. mkpath also succeeds
// when the folder already exists, so this can be called for every picture.
QString screensFolder()
{
    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}
} // namespace

// Pictures of the documents, favourites and downloads sections in English and Arabic, signed
// out and as the partner, while loading, empty and filled; each must show its state.
class TestCatalogSectionsScreens final : public QObject {
    Q_OBJECT
private:
    SampleBackendProcess m_backend;
    QTemporaryDir m_data;
    // Stands in for the user's configuration folder, so a run neither reads nor changes the real
    // settings kept there.
    QTemporaryDir m_home;
    QTemporaryDir m_downloads;

    // Empty credentials select the guest state, which is also how cleanupTestCase signs the
    // partner out.
    void signIn(bool partner)
    {
        QVERIFY(partner ? SampleBackendAccounts::signIn(QStringLiteral("partner@demo.vantorix.test"),
                                                        QStringLiteral("Partner#2025"))
                        : SampleBackendAccounts::signIn({}, {}));
    }

    // Must be called before the page asks for the list, since the failure is meant for the next
    // request only; the retry that follows then gets an answer.
    void failNextSoftwareList()
    {
        QVERIFY(SampleBackendControl::action(QStringLiteral("software"), QStringLiteral("fail-once")));
    }

    static void save(QWidget &window, const QString &name)
    {
        // Lets waiting layout and paint events run first, so the picture shows the final
        // arrangement. A picture of the same name from an earlier run is replaced.
        QCoreApplication::processEvents();
        QVERIFY(window.grab().save(screensFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    // Returns null when the section has no navigator or when its current page is of another type,
    // so callers have to check the result.
    static CatalogTabsHomePage *homeOf(QWidget *section)
    {
        auto *navigator = section->findChild<VDNavigator *>();
        return navigator ? qobject_cast<CatalogTabsHomePage *>(navigator->currentPage()) : nullptr;
    }

private slots:
    void initTestCase()
    {
        // Set before the backend starts and the database loads, so that both steps already run
        // with the temporary folder in place.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(m_backend.start());
        AppDatabase::load(m_data.path());
        FileOperations::setDownloadsDirectoryOverride(m_downloads.path());
        // The pauses are static settings shared by all pages; 5 ms keeps the wait on isBusy()
        // short for every picture.
        CatalogTabsHomePage::preparePause() = std::chrono::milliseconds(5);
        CatalogTabsHomePage::filterPause() = std::chrono::milliseconds(5);
    }

    // Puts back the settings that apply to the whole process. The registry is cleared last, after
    // the calls that may still need a controller.
    void cleanupTestCase()
    {
        signIn(false);
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        FileOperations::setDownloadsDirectoryOverride(std::nullopt);
        ControllerRegistry::clear();
    }

    void sections_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("partner");
        QTest::newRow("en, signed out") << "en" << false;
        QTest::newRow("ar, signed out") << "ar" << false;
        QTest::newRow("en, partner") << "en" << true;
        QTest::newRow("ar, partner") << "ar" << true;
    }
    void sections()
    {
        QFETCH(QString, language);
        QFETCH(bool, partner);
        signIn(partner);
        AppLocalizations::setCurrentLanguage(language);
        // Becomes part of the file name: the first row gives "documents_en_guest_loading.png" as
        // its first picture.
        const QString who = language + (partner ? QStringLiteral("_partner") : QStringLiteral("_guest"));
        ProductsController &catalog = ProductsController::instance();

        for (const bool documents : {true, false}) {
            const QString name = (documents ? QStringLiteral("documents_") : QStringLiteral("favorites_")) + who;
            FiltersManagerController::instance().setCurrentPage(documents ? SideBarEnum::documents
                                                                          : SideBarEnum::favorites);
            for (const QString &state :
                 {QStringLiteral("loading"), QStringLiteral("empty"), QStringLiteral("grid"), QStringLiteral("list")}) {
                const bool filled = state == QLatin1String("grid") || state == QLatin1String("list");
                // Loading and empty use the plain sample products and no favourites; only grid and
                // list get the products with documents and the two favourites.
                publish(sampleTree(), filled ? screensCatalog() : sampleProducts());
                QMap<QString, FavoriteProducts> favourites;
                if (filled) {
                    for (const QString &id : {QStringLiteral("vs-m24"), QStringLiteral("vs-p16")}) {
                        favourites[id].modelId = id;
                    }
                }
                catalog.setFavorites(favourites);
                AppController::instance().setSyncing(state == QLatin1String("loading"));
                isGridView() = state != QLatin1String("list");
                QWidget window;
                window.resize(1400, 760);
                auto *layout = new QVBoxLayout(&window);
                layout->setContentsMargins(0, 0, 0, 0);
                // The cast gives both branches a common type; two pointers to different page
                // classes would not compile in one conditional expression.
                QWidget *section = documents ? static_cast<QWidget *>(new DocumentsPage) : new FavoriteProductsPage;
                layout->addWidget(section);
                window.show();
                QVERIFY(QTest::qWaitForWindowExposed(&window));
                CatalogTabsHomePage *home = homeOf(section);
                QVERIFY(home);
                // The page prepares its products after a pause, so its list and its picture count
                // only once it is no longer busy. This holds in the loading state too, where
                // syncing stays on.
                QTRY_VERIFY(!home->isBusy());
                QCOMPARE(home->layoutDirection(), language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
                if (filled)
                    QVERIFY(!home->shownProducts().isEmpty());
                save(window, name + QLatin1Char('_') + state);
                // Switched off while the page still exists, so that the next state and the
                // downloads part do not start as syncing.
                AppController::instance().setSyncing(false);
            }
        }

        FiltersManagerController::instance().setCurrentPage(SideBarEnum::softwareDownloads);
        publish(tree({node(QStringLiteral("Switches"), QStringLiteral("Switch")),
                      node(QStringLiteral("Routers"), QStringLiteral("Router"))}),
                screensCatalog());
        for (const QString &state :
             {QStringLiteral("loading"), QStringLiteral("failed"), QStringLiteral("grid"), QStringLiteral("list")}) {
            // Removing the controller makes the next page start with a new one that has loaded
            // nothing. For the failed state the backend is told to fail before the page is built,
            // so the first request meets the failure.
            if (state == QLatin1String("loading") || state == QLatin1String("failed")) {
                ControllerRegistry::remove<SoftwaresController>();
                if (state == QLatin1String("failed"))
                    failNextSoftwareList();
            } else {
                SoftwaresController::instance().retry(); // after the failed picture
            }
            isGridView() = state != QLatin1String("list");
            QWidget window;
            window.resize(1400, 760);
            auto *layout = new QVBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *section = new ProductsSoftwaresPage;
            layout->addWidget(section);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto *page = qobject_cast<DownloadsSoftwaresHomePage *>(section->navigator()->currentPage());
            QVERIFY(page);
            // The loading picture is taken without waiting, while the list is still on its way.
            // The other states wait up to ten seconds, because the answer comes from another
            // process.
            if (state != QLatin1String("loading")) {
                QTRY_VERIFY_WITH_TIMEOUT(page->shows() != DownloadsSoftwaresHomePage::Shows::loading, 10000);
            }
            if (state == QLatin1String("grid")) {
                // The first card opened, to show its items.
                auto *grid = qobject_cast<MasonryGridView *>(page->content());
                QVERIFY(grid);
                // The grid may create its cells after the page has its content, so the first cell
                // is waited for before it is used.
                QTRY_VERIFY(grid->cellAt(0));
                auto *card = qobject_cast<DownloadProductGridCard *>(grid->cellAt(0));
                // Ending the animation at once puts the open card in the picture, not one caught
                // halfway. The software part is optional and is checked for null first.
                card->documentation()->toggle();
                card->documentation()->finishAnimation();
                if (card->software()) {
                    card->software()->toggle();
                    card->software()->finishAnimation();
                }
            }
            save(window, QStringLiteral("downloads_") + who + QLatin1Char('_') + state);
        }
    }
};

QTEST_MAIN(TestCatalogSectionsScreens)
#include "test_catalog_sections_screens.moc"
