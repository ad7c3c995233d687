/*
 * Runs the order and quote areas of the app-wide search inside a Qt Test program that talks to a
 * started sample back-end process. Qt Test calls the slots in the order they are declared, and
 * they share one back-end, one sign-in, one host widget and the singleton controllers, so what a
 * slot changes there reaches the later ones. A typical slot builds a section on the host, waits
 * for its list, searches, then drives the row tiles by hand and watches the card. The partner's
 * sign-in comes near the end because the slots before it rely on the administrator's rights; after
 * it comes just a width calculation that needs no account.
 */
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/global_search/global_search_detail_caches.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/root_controller.h"
#include "core/env.h"
#include "functions/text_folding.h"
#include "presentations/search/app_search_bar_my_order_matrix_data_widget.h"
#include "presentations/search/app_search_bar_order_matrix_data_widget.h"
#include "presentations/search/app_search_bar_quote_matrix_data_widget.h"
#include "presentations/search/app_searched_page_header_widget.h"
#include "presentations/search/global_search_info_card.h"
#include "presentations/search/global_search_matrix_row_tile.h"
#include "catalog_screen_fixture.h"
#include "controllers/gallery_controller.h"
#include "controllers/settings/settings_controller.h"
#include "matrix_page_fixture.h"
#include "presentations/search/app_global_search_bar_widget.h"
#include "presentations/search/app_searched_data_widget.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QGraphicsOpacityEffect>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include "platform/window_manager.h"
#include "presentations/menu/my_order_matrix/widgets/my_order_matrix_order_details_widget.h"

#include <QtTest>

// The matrix areas of the app-wide search against the sample back-end: the shared cached lists,
// the matches on real orders and quotes, the card's one request per order, failures with Retry,
// and the analysis preset of a pick.
class TestGlobalSearchMatricesSampleBackend final : public QObject {
    Q_OBJECT
private:
    // Switches one area of the back-end, for example to "fail" or back to "heal". A failed check
    // returns from this helper alone: the failure is recorded, but the calling slot carries on
    // with its next line.
    void sampleControl(const QString &area, const QString &action)
    {
        QVERIFY(SampleBackendControl::action(area, action));
    }

    // Collects the tiles at the moment of the call, at any depth under the body, and gives an
    // empty list while the section has no body. The tests therefore call it after search(), once
    // the rows for the query exist.
    static QList<GlobalSearchMatrixRowTile *> rowsOf(GlobalSearchMatrixSection &section)
    {
        return section.body() ? section.body()->findChildren<GlobalSearchMatrixRowTile *>()
                              : QList<GlobalSearchMatrixRowTile *>{};
    }

    // The card has faded in all the way.
    static bool cardSettled(const GlobalSearchInfoCard *card)
    {
        // The opacity effect sits on the card's parent widget, not on the card, so the card must
        // have a parent here. Without such an effect the answer is false, which keeps a
        // QTRY_VERIFY waiting.
        const auto *effect = qobject_cast<const QGraphicsOpacityEffect *>(card->parentWidget()->graphicsEffect());
        return effect && qFuzzyCompare(effect->opacity(), 1.0);
    }

    // A query that finds the first listed order: the first word of its company, without accents.
    static QString firstCompanyWord()
    {
        // The cached entry must already be set, since it is dereferenced unchecked; callers wait
        // for a loaded section first. A list that isn't ready counts as an empty one and leads to
        // the empty string below.
        const auto orders = OrderMatrixController::instance().allOrdersData()->valueIfReady();
        // Skips null orders and missing or blank company names. A first company "Café Net" would
        // give "Cafe": trimmed, cut at the first space, accents removed.
        for (const OrderMatrixOrderDetailsRef &order : orders.value_or(OrderMatrixOrderList{}))
            if (order && order->companyName && !order->companyName->trimmed().isEmpty())
                return TextFolding::removeAccents(order->companyName->trimmed().section(QLatin1Char(' '), 0, 0));
        // An empty result means that no order had a usable company. An empty query shows no area,
        // so callers must check the word or the rows it brings.
        return {};
    }

    // Members are destroyed in reverse order: the host widget goes first, then the back-end, the
    // database and, last, the temporary folder.
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
    QWidget m_host;

private slots:
    // Runs once before the tests; if a check in it fails, Qt Test runs none of them. The back-end
    // has to be up before the sign-in can reach it.
    void initTestCase()
    {
        // Set before the back-end, the database and the controllers come into use, so
        // configuration found through this variable lands in the temporary folder and not in the
        // user's own.
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QVERIFY(m_backend.start());
        m_data.open();
        QVERIFY(
            SampleBackendAccounts::signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025")));
        m_host.resize(1600, 900);
        m_host.show();
        // A static setting shared by every section, shortened for the whole run so that the test
        // of a pick doesn't sit through the usual wait.
        GlobalSearchMatrixSection::waits().preset = std::chrono::milliseconds(50);
    }

    // Runs before each test and each data row. Healing first undoes a "fail" left by a test that
    // stopped early, and the reset lets tests count the entries of the detail caches from zero.
    // The controllers' cached lists are not dropped here: a test that needs a fresh load clears
    // them itself.
    void init()
    {
        sampleControl(QStringLiteral("order-matrix"), QStringLiteral("heal"));
        sampleControl(QStringLiteral("quote-matrix"), QStringLiteral("heal"));
        GlobalSearchDetailCaches::instance().reset();
    }

    // Runs after the last test, while the application object made by QTEST_MAIN still exists, so
    // the controllers are cleared before Qt shuts down.
    void cleanupTestCase() { ControllerRegistry::clear(); }

    void ordersShareTheCachedListAndMatch()
    {
        // Drops a list an earlier test may have loaded, so this section has to ask the back-end
        // for it.
        OrderMatrixController::instance().setAllOrdersData(std::nullopt);
        GlobalSearchMatrixSection section(SideBarEnum::orderMatrix, 800, orderMatrixSearchSource(), &m_host);
        // Nothing shows while the query is empty, even while the list loads.
        QVERIFY(section.isHidden());
        QTRY_COMPARE_WITH_TIMEOUT(section.loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        QVERIFY(OrderMatrixController::instance().allOrdersData());
        const QString word = firstCompanyWord();
        QVERIFY(!word.isEmpty());
        section.search(word);
        QVERIFY(!section.hits().isEmpty());
        // The title counts all hits while the body shows at most five. With 7 hits: "Order Matrix
        // (7)", Show More and 5 rows; with exactly 5 hits: 5 rows and no Show More.
        QCOMPARE(section.header()->title(), QStringLiteral("Order Matrix (%1)").arg(section.hits().size()));
        QCOMPARE(section.header()->showsMore(), section.hits().size() > 5);
        QCOMPARE(rowsOf(section).size(), std::min<int>(5, int(section.hits().size())));
        // A company written with an accent is found without it.
        section.search(QStringLiteral("cafe net"));
        // The query is also in lower case, so this covers letter case as well as the accent.
        QVERIFY(!section.hits().isEmpty());
        QCOMPARE(section.hits().first().title, QStringLiteral("Café Net"));
        // A second area of a later opening awaits the same cached list.
        const auto cached = *OrderMatrixController::instance().allOrdersData();
        // Built while the first section is still alive and without clearing the controller, so it
        // finds the list already there.
        GlobalSearchMatrixSection again(SideBarEnum::orderMatrix, 800, orderMatrixSearchSource(), &m_host);
        QTRY_COMPARE_WITH_TIMEOUT(again.loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        // Loading alone would prove little, as a second request would load too. The entry must
        // equal the one noted before this section was built.
        QVERIFY(*OrderMatrixController::instance().allOrdersData() == cached);
    }

    void cardAsksOncePerOrder()
    {
        GlobalSearchMatrixSection section(SideBarEnum::orderMatrix, 800, orderMatrixSearchSource(), &m_host);
        QTRY_COMPARE_WITH_TIMEOUT(section.loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        section.search(QStringLiteral("so")); // every order number starts "SO-"
        QList<GlobalSearchMatrixRowTile *> rows = rowsOf(section);
        // Two different orders are needed to move away from the first and come back.
        QVERIFY(rows.size() >= 2);
        GlobalSearchDetailCaches &caches = GlobalSearchDetailCaches::instance();
        rows.at(0)->enter();
        QTRY_VERIFY(section.card());
        // The card appears before its details have arrived, so its state is awaited separately and
        // with a longer limit.
        QTRY_COMPARE_WITH_TIMEOUT(section.card()->state(), GlobalSearchInfoCard::State::shown, 20000);
        QVERIFY(section.card()->showsEdit()); // an administrator may edit orders
        QVERIFY(!section.card()->shownValues().isEmpty());
        QTRY_VERIFY(cardSettled(section.card()));
        const QString first = rows.at(0)->row().key;
        // Reading the entry without a check is fine at this point: the card has shown this order's
        // details, so its key is in the map.
        const auto firstRequest = *caches.ordersMap.constFind(first);
        rows.at(1)->enter();
        // Waits until the card has really moved to the second order. Going back sooner could skip
        // that order, and the count of 2 below would not be reached.
        QTRY_COMPARE_WITH_TIMEOUT(section.card()->key(), std::optional<QString>(rows.at(1)->row().key), 5000);
        rows.at(0)->enter();
        QTRY_COMPARE_WITH_TIMEOUT(section.card()->state(), GlobalSearchInfoCard::State::shown, 20000);
        // Three entries into rows, but two orders, hence two cache entries.
        QCOMPARE(caches.ordersMap.size(), 2);
        // The count can't tell whether the first order was asked for again, because a new request
        // under the same key would leave it at 2. Comparing the entry itself does.
        QVERIFY(*caches.ordersMap.constFind(first) == firstRequest);
        // Leaving the rows hides the card once the exit wait is over.
        section.leaveRows();
        QTRY_VERIFY(!section.card());
    }

    // Follows the two waits of the card: one before it appears and one after the pointer leaves.
    // The tile and section methods are called directly, so the real mouse position plays no part.
    void cardTimings()
    {
        GlobalSearchMatrixSection section(SideBarEnum::orderMatrix, 800, orderMatrixSearchSource(), &m_host);
        QTRY_COMPARE_WITH_TIMEOUT(section.loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        section.search(QStringLiteral("so"));
        QList<GlobalSearchMatrixRowTile *> rows = rowsOf(section);
        QVERIFY(!rows.isEmpty());
        // In and out again at once: the exit wait clears the hovered order before the card's
        // wait ends, so no card comes.
        rows.first()->enter();
        // Entering a row only starts the wait; the card itself comes later.
        QVERIFY(section.isCardPending());
        section.leaveRows();
        // Nothing is cleared at the moment of leaving. The checks below hold once the exit wait
        // has run out.
        QTRY_VERIFY(!section.isLeavePending());
        QVERIFY(!section.hoveredKey());
        QVERIFY(!section.isCardPending());
        QVERIFY(!section.card());
        // Resting shows it; moving from the rows onto the card keeps it.
        rows.first()->enter();
        QTRY_VERIFY(section.card());
        // Marked as hovered before the rows are left, so that when the exit wait ends the section
        // knows that the pointer rests on the card.
        section.setCardHovered(true);
        section.leaveRows();
        QTRY_VERIFY(!section.isLeavePending());
        // Checked after the exit wait has ended; before that the card would still be there in
        // either case.
        QVERIFY(section.card());
        // Leaving the card for elsewhere, then the rows: gone after the exit wait.
        section.setCardHovered(false);
        section.leaveRows();
        QTRY_VERIFY(!section.card());
    }

    void failedDetailsShowTheErrorUntilRetry()
    {
        GlobalSearchMatrixSection section(SideBarEnum::orderMatrix, 800, orderMatrixSearchSource(), &m_host);
        QTRY_COMPARE_WITH_TIMEOUT(section.loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        section.search(QStringLiteral("so"));
        QList<GlobalSearchMatrixRowTile *> rows = rowsOf(section);
        QVERIFY(rows.size() >= 2);
        // Switched to failing after the list has loaded, so it is the request for the details that
        // fails and the rows stay usable.
        sampleControl(QStringLiteral("order-matrix"), QStringLiteral("fail"));
        rows.at(0)->enter();
        QTRY_VERIFY(section.card());
        QTRY_COMPARE_WITH_TIMEOUT(section.card()->state(), GlobalSearchInfoCard::State::failed, 20000);
        auto *message = section.card()->findChild<QLabel *>(QStringLiteral("searchInfoCardError"));
        // The title, then the back-end's refusal or, for a lost connection, the tip.
        QVERIFY(message && message->text().startsWith(QStringLiteral("Failed to Fetch the Order Details.\n")));
        // Takes everything after the first line break, so a message with the title alone, or with
        // a blank second line, does not pass.
        QVERIFY(!message->text().section(QLatin1Char('\n'), 1).trimmed().isEmpty());
        GlobalSearchDetailCaches &caches = GlobalSearchDetailCaches::instance();
        const QString key = rows.at(0)->row().key;
        // Notes the failed entry. Unlike a failed list, a failed detail request stays in the cache
        // until Retry.
        const auto failed = *caches.ordersMap.constFind(key);
        // Back on the same order: the error again, without a new request.
        rows.at(1)->enter();
        // The back-end still refuses, so the second order can't show details either; just the
        // change of key is awaited.
        QTRY_COMPARE_WITH_TIMEOUT(section.card()->key(), std::optional<QString>(rows.at(1)->row().key), 5000);
        rows.at(0)->enter();
        QTRY_COMPARE_WITH_TIMEOUT(section.card()->state(), GlobalSearchInfoCard::State::failed, 20000);
        QVERIFY(*caches.ordersMap.constFind(key) == failed);
        // Healed before Retry is pressed, otherwise the new request would be refused as well.
        sampleControl(QStringLiteral("order-matrix"), QStringLiteral("heal"));
        section.card()->pressRetry();
        QTRY_COMPARE_WITH_TIMEOUT(section.card()->state(), GlobalSearchInfoCard::State::shown, 20000);
        // Retry has to replace the entry. Awaiting the old one again would bring back the same
        // failure.
        QVERIFY(!(*caches.ordersMap.constFind(key) == failed));
    }

    void editNeedsTheRightToEditOrders()
    {
        AuthController &auth = AuthController::instance();
        // Kept to be put back at the end, since the controller is shared with the later tests.
        const AppAccessLevelEntity admin = auth.accessLevel();
        AppAccessLevelEntity viewer;
        viewer.orderMatrixView = true;
        // Changes the rights held in the app without a new sign-in, so the requests still go out
        // under the administrator's session. The viewer gets the right to see the order matrix and
        // otherwise keeps the defaults.
        auth.bindableAccessLevel().setValue(viewer);
        GlobalSearchMatrixSection section(SideBarEnum::orderMatrix, 800, orderMatrixSearchSource(), &m_host);
        QTRY_COMPARE_WITH_TIMEOUT(section.loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        section.search(QStringLiteral("so"));
        rowsOf(section).first()->enter();
        QTRY_VERIFY(section.card());
        QTRY_COMPARE_WITH_TIMEOUT(section.card()->state(), GlobalSearchInfoCard::State::shown, 20000);
        QVERIFY(!section.card()->showsEdit());
        auth.bindableAccessLevel().setValue(admin);
    }

    void pressOutsideTheCardClosesTheSearch()
    {
        GlobalSearchMatrixSection section(SideBarEnum::orderMatrix, 800, orderMatrixSearchSource(), &m_host);
        QTRY_COMPARE_WITH_TIMEOUT(section.loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        section.search(QStringLiteral("so"));
        rowsOf(section).first()->enter();
        QTRY_VERIFY(section.card());
        // Starts the exit wait before the press, as if the pointer had left the row for the place
        // that is pressed.
        section.leaveRows();
        AppController::instance().setSearchOpen(true);
        // Sent to the host widget itself, near its corner, not to the section or the card.
        QTest::mousePress(&m_host, Qt::LeftButton, {}, QPoint(2, 2));
        // Checked without waiting: the search must be closed by the time the press returns. The
        // card may go a little later, so it is awaited.
        QVERIFY(!AppController::instance().isSearchOpen());
        QTRY_VERIFY(!section.card());
    }

    void showMoreHandsTheQueryToTheMatrix()
    {
        RootController::instance().setSideBarEnum(SideBarEnum::orderMatrix);
        GlobalSearchMatrixSection section(SideBarEnum::orderMatrix, 800, orderMatrixSearchSource(), &m_host);
        QTRY_COMPARE_WITH_TIMEOUT(section.loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        section.search(QStringLiteral("so"));
        // Needs more than five orders that match "so"; with fewer there is no Show More to press.
        QVERIFY(section.header()->showsMore());
        AppController::instance().setSearchOpen(true);
        section.header()->pressShowMore();
        // The filters are kept per page under a name, and this is the order matrix's own instance.
        FiltersController &filters = FiltersController::instance(QStringLiteral("orderMatrix"));
        QCOMPARE(filters.searchText(), std::optional<QString>("so"));
        // Marks the text as coming from the app-wide search. The mark is set as soon as Show More
        // is pressed and clears by itself shortly afterwards, which the last check awaits.
        QVERIFY(filters.fromGlobalSearch());
        QVERIFY(!AppController::instance().isSearchOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!filters.fromGlobalSearch(), 5000);
    }

    void failedListShowsRetryAndIsNotKept()
    {
        // Both steps come before the section is built: the back-end must already refuse and the
        // cached list must be gone, or the section would simply load the list kept from an earlier
        // test.
        sampleControl(QStringLiteral("order-matrix"), QStringLiteral("fail"));
        OrderMatrixController::instance().setAllOrdersData(std::nullopt);
        GlobalSearchMatrixSection section(SideBarEnum::orderMatrix, 800, orderMatrixSearchSource(), &m_host);
        // Searches before the list has arrived. The section keeps the query, and after Retry it
        // has hits without a second search().
        section.search(QStringLiteral("so"));
        QTRY_COMPARE_WITH_TIMEOUT(section.loadState(), GlobalSearchMatrixSection::Load::failed, 30000);
        QCOMPARE(section.header()->title(), QStringLiteral("Order Matrix (0)"));
        auto *message = section.body()->findChild<QLabel *>(QStringLiteral("searchMatrixFailure"));
        QVERIFY(message);
        QCOMPARE(message->text(), QStringLiteral("Failed to load the orders"));
        // The failure is not kept: the next opening or the matrix page asks again.
        QVERIFY(!OrderMatrixController::instance().allOrdersData());
        sampleControl(QStringLiteral("order-matrix"), QStringLiteral("heal"));
        // Asks for the list again in the same section, which must recover without being built
        // anew.
        section.pressRetry();
        QTRY_COMPARE_WITH_TIMEOUT(section.loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        QVERIFY(!section.hits().isEmpty());
    }

    void pickPresetsTheCustomersOrders()
    {
        RootController::instance().setSideBarEnum(SideBarEnum::orderMatrix);
        GlobalSearchMatrixSection section(SideBarEnum::orderMatrix, 800, orderMatrixSearchSource(), &m_host);
        QTRY_COMPARE_WITH_TIMEOUT(section.loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        section.search(firstCompanyWord());
        QList<GlobalSearchMatrixRowTile *> rows = rowsOf(section);
        QVERIFY(!rows.isEmpty());
        // Taken from the row rather than from the search word, as the word may match several
        // companies. Copied before the press, so it doesn't depend on the tile afterwards.
        const QString title = rows.first()->row().title;
        // Cleared first, so the value awaited below can only come from this pick.
        OrdersAnalysisController::instance().setCustomerAnalysisParams(std::nullopt);
        rows.first()->press();
        // The preset follows the press after the short wait set in initTestCase(), so it is polled
        // for rather than read at once.
        QTRY_VERIFY(OrdersAnalysisController::instance().customerAnalysisParams());
        QCOMPARE(OrdersAnalysisController::instance().customerAnalysisParams()->customerName,
                 std::optional<QString>(title));
        QVERIFY(OrdersAnalysisController::instance().selectedOrder());
        // A pick in the orders area must leave the quotes' analysis alone.
        QVERIFY(!QuotesAnalysisController::instance().customerAnalysisParams());
    }

    void quotesLoadMatchAndCard()
    {
        QuoteMatrixController::instance().setAllQuotes(std::nullopt);
        GlobalSearchMatrixSection section(SideBarEnum::quoteMatrix, 800, quoteMatrixSearchSource(), &m_host);
        QTRY_COMPARE_WITH_TIMEOUT(section.loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        const auto quotes = QuoteMatrixController::instance().allQuotes()->valueIfReady();
        QVERIFY(quotes && !quotes->isEmpty());
        // Searches for a full quote number taken from the loaded list, so at least one hit is
        // certain and the first one can be checked by its key.
        section.search(quotes->first()->quoteNo);
        QVERIFY(!section.hits().isEmpty());
        QCOMPARE(section.hits().first().key, quotes->first()->quoteNo);
        QVERIFY(section.header()->title().startsWith(QStringLiteral("Quote Matrix (")));
        QList<GlobalSearchMatrixRowTile *> rows = rowsOf(section);
        rows.first()->enter();
        QTRY_VERIFY(section.card());
        QTRY_COMPARE_WITH_TIMEOUT(section.card()->state(), GlobalSearchInfoCard::State::shown, 20000);
        // init() emptied the caches and one row was entered, so exactly one quote has been asked
        // for.
        QCOMPARE(GlobalSearchDetailCaches::instance().quotesMap.size(), 1);
    }

    // Pictures of the dialog with its areas and of an order's and a quote's card, in English and
    // Arabic, when a folder for them is named.
    void screenshots_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    void screenshots()
    {
        QFETCH(QString, language);
        // An empty folder skips the row before any sample data or the language is changed.
        if (MatrixPageFixture::ScreenshotWindow::folder().isEmpty())
            QSKIP("no screenshot folder");
        using namespace CatalogScreenFixture;
        QList<ProductLocalModelV2> products = sampleProducts();
        // Gives the first product a datasheet, a CLI document and both a filled and a zero stock,
        // so the picture shows these cases side by side.
        products[0].hasDatasheet = products[0].hasCLI = true;
        products[0].chinaStock = QStringLiteral("1200");
        products[0].uaeStock = QStringLiteral("0");
        publish(sampleTree(), products);
        QList<GalleryImageLocalModelV2> images;
        for (int i = 0; i < 3; ++i) {
            GalleryImageLocalModelV2 image;
            // Gives VS-M8, VS-M16 and VS-M24 for i = 0, 1 and 2.
            image.partCode = QStringLiteral("VS-M%1").arg(8 * (i + 1));
            image.series = QStringLiteral("Switches");
            images.append(image);
        }
        GalleryController::instance().setWhatsAppList(images);
        // Set before the window and the search bar are built, so they are created in the language
        // of this row.
        SettingsController::instance().bindableLocale().setValue(language);
        MatrixPageFixture::ScreenshotWindow window(language, 1600, 900);
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        auto *search = new AppGlobalSearchBarWidget;
        column->addWidget(search, 0, Qt::AlignHCenter | Qt::AlignTop);
        column->addStretch(1);
        window.show(page);
        // Attached before the text is set, so the signal can't be missed. The single text change
        // must lead to exactly one search.
        QSignalSpy searched(search->results(), &AppSearchedDataWidget::searched);
        search->searchController()->setText(QStringLiteral("s"));
        QTRY_COMPARE_WITH_TIMEOUT(searched.count(), 1, 5000);
        GlobalSearchMatrixSection *orders = nullptr;
        GlobalSearchMatrixSection *quotes = nullptr;
        // Finds the two areas by object name. An area that is missing or of another type leaves
        // its pointer null, which the check after the loop catches.
        for (GlobalSearchResultSection *section : search->results()->sections()) {
            if (section->objectName() == QLatin1String("searchSection_orderMatrix"))
                orders = qobject_cast<GlobalSearchMatrixSection *>(section);
            if (section->objectName() == QLatin1String("searchSection_quoteMatrix"))
                quotes = qobject_cast<GlobalSearchMatrixSection *>(section);
        }
        QVERIFY(orders && quotes);
        // The searched signal says nothing about the two lists, so both are awaited; otherwise the
        // picture could show areas that are still loading.
        QTRY_COMPARE_WITH_TIMEOUT(orders->loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(quotes->loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        QVERIFY(window.save(QStringLiteral("global_search"), QStringLiteral("dialog")));
        for (GlobalSearchResultSection *section : search->results()->sections())
            if (section->objectName() == QLatin1String("searchSection_galleryImages5")) {
                search->results()->scrollArea()->ensureWidgetVisible(section, 0, 0);
                // value(0) gives null while there are no tiles, so the check keeps polling instead
                // of reading past the end.
                QTRY_VERIFY(section->tiles().value(0) && section->tiles().value(0)->isVisible());
                QVERIFY(window.save(QStringLiteral("global_search"), QStringLiteral("gallery")));
                // Back to the top, so the next pictures don't start from the gallery's scroll
                // position.
                search->results()->scrollArea()->verticalScrollBar()->setValue(0);
            }
        rowsOf(*orders).first()->enter();
        QTRY_VERIFY(orders->card());
        QTRY_COMPARE_WITH_TIMEOUT(orders->card()->state(), GlobalSearchInfoCard::State::shown, 20000);
        // Without this wait the picture could catch the card half faded in.
        QTRY_VERIFY(cardSettled(orders->card()));
        QVERIFY(window.save(QStringLiteral("global_search"), QStringLiteral("order_card")));
        orders->leaveRows();
        // The order's card must be gone before the quote's picture is taken, or both could be in
        // it.
        QTRY_VERIFY(!orders->card());
        search->results()->scrollArea()->ensureWidgetVisible(quotes);
        QList<GlobalSearchMatrixRowTile *> quoteRows = rowsOf(*quotes);
        // The query "s" need not match a quote. Without rows the picture of the quote's card is
        // left out and the test still passes.
        if (!quoteRows.isEmpty()) {
            quoteRows.first()->enter();
            QTRY_VERIFY(quotes->card());
            QTRY_COMPARE_WITH_TIMEOUT(quotes->card()->state(), GlobalSearchInfoCard::State::shown, 20000);
            QTRY_VERIFY(cardSettled(quotes->card()));
            QVERIFY(window.save(QStringLiteral("global_search"), QStringLiteral("quote_card")));
        }
        // Back to English, because later tests compare English titles.
        SettingsController::instance().bindableLocale().setValue(QStringLiteral("en"));
    }

    // Last: it signs the partner in.
    void partnersOwnOrders()
    {
        QVERIFY(SampleBackendAccounts::signIn(QStringLiteral("partner@demo.vantorix.test"),
                                              QStringLiteral("Partner#2025")));
        QVERIFY(AuthController::instance().accessLevel().myOrderMatrix);
        // init() heals the order and quote areas but not this one, so the test does it itself.
        sampleControl(QStringLiteral("my-orders"), QStringLiteral("heal"));
        GlobalSearchMatrixSection section(SideBarEnum::myOrderMatrix, 800, myOrderMatrixSearchSource(), &m_host);
        QTRY_COMPARE_WITH_TIMEOUT(section.loadState(), GlobalSearchMatrixSection::Load::loaded, 30000);
        section.search(QStringLiteral("cafe"));
        QVERIFY(!section.hits().isEmpty());
        QCOMPARE(section.hits().first().title, QStringLiteral("Café Net"));
        // The same title as the order matrix's area.
        QVERIFY(section.header()->title().startsWith(QStringLiteral("Order Matrix (")));
        rowsOf(section).first()->enter();
        QTRY_VERIFY(section.card());
        QTRY_COMPARE_WITH_TIMEOUT(section.card()->state(), GlobalSearchInfoCard::State::shown, 20000);
        QVERIFY(!section.card()->showsEdit());
        // The partner's orders have a detail cache of their own, apart from the one the
        // administrator's cards fill.
        QCOMPARE(GlobalSearchDetailCaches::instance().myOrdersMap.size(), 1);

        // A pick opens the order's details over the window.
        QWidget *const previous = WindowManager::instance().window();
        // The details open in the window attached here, so the host stands in for it and can be
        // searched for the widget.
        WindowManager::instance().attach(&m_host);
        const QString picked = section.hits().first().key;
        rowsOf(section).first()->press();
        QTRY_VERIFY(m_host.findChild<MyOrderMatrixOrderDetailsWidget *>());
        QCOMPARE(m_host.findChild<MyOrderMatrixOrderDetailsWidget *>()->orderId(), picked);
        // The host outlives this test, so the details widget is removed by hand, before the
        // earlier window is attached again.
        delete m_host.findChild<MyOrderMatrixOrderDetailsWidget *>();
        WindowManager::instance().attach(previous);
    }

    // The card takes half of the width left beside the 800 wide dialog, kept between 300 and 360.
    // Window 1200: 400 / 2 = 200, raised to 300. Window 1500: 700 / 2 = 350, used as it is. Window
    // 2400: 1600 / 2 = 800, cut to 360.
    void cardWidthBesideTheDialog_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("width");
        QTest::newRow("narrow window: at least 300") << 1200 << 300;
        QTest::newRow("half the room") << 1500 << 350;
        QTest::newRow("wide window: at most 360") << 2400 << 360;
    }
    void cardWidthBesideTheDialog()
    {
        QFETCH(int, window);
        QFETCH(int, width);
        // A static function of two widths, so neither a section nor the back-end is needed; 800 is
        // the dialog width the other tests pass to their sections.
        QCOMPARE(GlobalSearchMatrixSection::cardWidthFor(window, 800), width);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestGlobalSearchMatricesSampleBackend)
#include "test_global_search_matrices_sample_backend.moc"
