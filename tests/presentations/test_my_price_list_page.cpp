/*
 * Drives the My Price List page, its table, export button and edit dialog as real widgets, with a
 * loopback HTTP server in place of the partner panel. The server, the database and the controllers
 * are shared by the tests; cleanup drops the controllers, the stored partner records and the
 * server's reply, so a test sets up its own rights, products and pins before it builds a widget.
 * Input then goes in as mouse and key events or as direct calls on the widget, and results are
 * read from the table model, the filters, grabbed pictures, the clipboard, notifications or the
 * last request sent. Much of the work finishes in the event loop, so results that arrive late are
 * polled with the QTRY macros, and pointers such as the page's table are fetched anew inside the
 * poll.
 */
#include "presentations/my_price_list/my_price_list_home_page.h"

#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/my_price_list_controller.h"
#include "constants/app_styles.h"
#include "controllers/settings/settings_controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/app_access_level_entity.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "functions/file_operations.h"
#include "loopback_http_server.h"
#include "notification_recorder.h"
#include "presentations/my_price_list/my_price_list_download_price_list_button.h"
#include "presentations/my_price_list/my_price_list_edit_and_download_button_toogle_widget.h"
#include "presentations/my_price_list/my_price_list_edit_update.h"
#include "presentations/my_price_list/my_price_list_products_list_view_pp_widget.h"
#include "presentations/my_price_list/my_prict_list_edit_products_widget.h"
#include "presentations/root/app_theme.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_split_menu_button.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/vd_switch_widget.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/shared/pop_up_tile.h"
#include "widgets/shared/row_actions_menu.h"
#include "data/models/entities/product_sidebar_entity.h"
#include "widgets/shared/products_filters/products_in_page_search_bar_widget.h"
#include "widgets/shared/products_filters/products_search_field_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTextLayout>
#include <QtTest>

// The My Price List screens against a loopback partner panel: the page's pass and pins, the
// table's cells and clicks, the export scopes, and the edit dialog's update and report.
class TestMyPriceListPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase once, and init and cleanup around each test, once per row where a
    // slot ending in _data fills a table for the slot of the same name.
    void initTestCase();
    void init();
    void cleanup();
    void cellTexts_data();
    void cellTexts();
    void pageSearchPinsAndPublishes();
    void partnerPinsFromTheSearch();
    void tableRowsAndClicks();
    void hoverButtons_data();
    void hoverButtons();
    void labelRowsShowIconAndLabel_data();
    void labelRowsShowIconAndLabel();
    void highlightsSkipWhatScrolledUnderThePointer();
    void latinTextsKeepTheirOrderRightToLeft();
    void rowMenu_data();
    void rowMenu();
    void exportScopes();
    void scopeCard_data();
    void scopeCard();
    void scopeCardNeedsTheTreeAndItsButton();
    void editSwitchShowsTheMode();
    void pinsShowTheStoredRecord();
    void updateReportsWhatFailed();
    void dialogGuards();
    void dialogCodesRightToLeft();

private:
    // Blocks until the controller has finished storing, so a page built on the next line finds the
    // records. Products not in the list stay stored: pinsShowTheStoredRecord passes one edited
    // product and still expects the other two.
    void storeProducts(const QList<PartnerProductLocalModel> &records);
    // Opened once for the whole run; between tests cleanup empties the partner product collection
    // and nothing else in it.
    TemporaryDatabase m_data;
    // One server for the whole run. Its fallback reply and its recorded requests carry over from
    // step to step until they are set or cleared again.
    LoopbackHttpServer m_server;
};

namespace {

// The description is built from the code, so "B-2" is described as "B-2 switch", which the
// clipboard checks rely on. The model id is given apart from the code because unpinning in the
// table goes by the id, and a test can build two codes under one id.
PartnerProductLocalModel partnerProduct(const QString &id, const QString &code, const char *price, const char *stock)
{
    PartnerProductLocalModel p;
    p.modelId = id;
    p.partcode = code;
    p.onelineDescription = code + QStringLiteral(" switch");
    p.price = QString::fromLatin1(price);
    p.stock = QString::fromLatin1(stock);
    p.currency = QStringLiteral("usd");
    return p;
}

// Builds a new list on each call, so a test may change a product it took from here without
// touching what another call returns.
QList<PartnerProductLocalModel> partnerCatalog()
{
    return {partnerProduct("m1", "A-1", "10", "5"), partnerProduct("m2", "B-2", "20", "6"),
            partnerProduct("m3", "C-3", "30", "7")};
}

// Replaces the whole access level, so a right not named here falls back to the entity's default.
// Call it before building a widget: the table chooses its columns from these rights. With `edit`
// false the matrix can be viewed but not edited.
void usePartner(bool edit = true)
{
    AppAccessLevelEntity a;
    a.isPartner = true;
    a.myProductMatrixView = true;
    a.myProductMatrixEdit = edit;
    a.myStockView = a.myPriceView = true;
    AuthController::instance().bindableAccessLevel().setValue(a);
}

// Reduces products to their codes in list order, so a comparison checks both membership and order
// but says nothing of price or stock.
QStringList partnerCodes(const QList<PartnerProductLocalModel> &list)
{
    QStringList out;
    for (const auto &p : list)
        out << p.partcode;
    return out;
}

// The partner list as the partner panel sends it; `suffix` makes new model ids.
QByteArray partnerListReply(const QString &suffix, const QString &secondPrice = QStringLiteral("20"))
{
    // The two-argument arg() fills %1 and %2 in one pass. With the suffix "-new" the second id
    // becomes "px2-new" while its code stays PX-200, which is how a reloaded list gets new ids for
    // the same products. Two codes start with PX and one with PY, so a search for "PX" leaves one
    // out.
    const QString items = QStringLiteral(R"({"model_id":"px1%1","product_code":"PX-100","product_price":"10"},)"
                                         R"({"model_id":"px2%1","product_code":"PX-200","product_price":"%2"},)"
                                         R"({"model_id":"py3%1","product_code":"PY-300","product_price":"30"})")
                              .arg(suffix, secondPrice);
    return (QStringLiteral(R"({"status":"1","message":"ok","partner_product_list":[)") + items + QStringLiteral("]}"))
        .toUtf8();
}

// Whether a part of a widget's picture holds something dark enough to be seen.
bool inkIn(const QImage &image, const QRect &area)
{
    // The area is clipped to the picture, so a rectangle partly outside reads no foreign pixel,
    // and one wholly outside gives false. A check that there is no ink therefore says little
    // alone; hoverButtons pairs it with a positive check on the same rectangle. Coordinates are
    // picture pixels, which equal widget coordinates at a device pixel ratio of 1.
    for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
        for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
            if (const QColor c = image.pixelColor(x, y); c.alpha() > 128 && c.lightness() < 200)
                return true;
    // Also reached for an empty area, where neither loop runs.
    return false;
}

// Pinned: A-1, D-4 (no description) and A-1b, a stale copy under A-1's model id; then B-2, C-3.
MyPriceListProductsListViewPPWidget::Params hoverTableParams(QList<PartnerProductLocalModel> *pins)
{
    // The resulting table has seven rows: 0 "Pinned", 1 A-1, 2 D-4, 3 A-1b, 4 "Products", 5 B-2, 6
    // C-3. Tests that use these params name rows by these numbers, so a change to the lists here
    // shifts their data tables too.
    PartnerProductLocalModel bare = partnerProduct("m4", "D-4", "40", "4");
    // No description at all, rather than an empty one: the copy tests expect an empty second line
    // for it.
    bare.onelineDescription.reset();
    PartnerProductLocalModel stale = partnerCatalog().at(0);
    // Only the code differs; the model id stays "m1", so unpinning A-1 has to take this row along.
    stale.partcode = QStringLiteral("A-1b");
    MyPriceListProductsListViewPPWidget::Params params;
    params.products = {partnerCatalog().at(1), partnerCatalog().at(2)};
    params.pinnedProducts = {partnerCatalog().at(0), bare, stale};
    params.headerTextStyle = MyPriceListController::tableHeaderStyle();
    params.valueTextStyle = MyPriceListController::tableValueStyle();
    // The pointer is kept inside the callback, so the list it points to must live at least as long
    // as the table.
    params.onPinnedProductsChanged = [pins](QList<PartnerProductLocalModel> next) { *pins = next; };
    return params;
}

// Keeps the order of the tiles. A tile without a title gives an empty string instead of being left
// out, so the count still matches the tiles.
QStringList suggestionTitles(VDInPageSearchBarWidget *bar)
{
    QStringList out;
    for (VDDropDownTile *tile : bar->tiles())
        out << tile->entity().title.value_or(QString());
    return out;
}

} // namespace

void TestMyPriceListPage::initTestCase()
{
    m_data.open();
    AppTheme::apply(*qApp); // the theme's accent button text is what the header must not take
    // pauses() hands out a reference, so this one assignment sets the page's pauses to zero for
    // each later test in the run.
    MyPriceListHomePage::pauses() = {0, 0};
    // The server has to listen before the endpoints are pointed at it. When a check fails here, Qt
    // Test runs none of the test functions.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
}

// Needed before each test because cleanup clears the controllers. The key is the one the tests
// pass to FiltersController::instance(), so the pins and search text they set belong to the
// current page.
void TestMyPriceListPage::init()
{
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("myPriceList"));
}

// Runs after a failed test too, where the rest of the test body was skipped. The discard question
// and the server fallback may hold references to locals of the test that just returned, so both
// are replaced here before anything can call them again.
void TestMyPriceListPage::cleanup()
{
    ControllerRegistry::clear();
    MyPrictListEditProductsWidget::setDiscardQuestion({});
    AppDatabase::instance()->writeTxn([] { AppDatabase::instance()->collection<PartnerProductLocalModel>().clear(); });
    m_server.setFallback({});
    // Tests wait for "a request has arrived" by checking that this list is no longer empty, so
    // requests left from an earlier test would end that wait at once.
    m_server.clearRequests();
}

void TestMyPriceListPage::storeProducts(const QList<PartnerProductLocalModel> &records)
{
    TestSupport::await(MyPriceListController::instance().updateProductsData(records));
}

void TestMyPriceListPage::cellTexts_data()
{
    // Two cells stand for an unset field: an empty symbol and the currency "-". cellTexts then
    // leaves the optional field untouched instead of storing the text.
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("currency");
    QTest::addColumn<QString>("shown");
    // Thousands are grouped and the decimals stay as given: "1234.5" becomes "$1,234.5", not
    // "$1,234.50".
    QTest::newRow("dollar with decimals") << "1234.5"
                                          << ""
                                          << "usd"
                                          << "$1,234.5";
    QTest::newRow("whole") << "1234"
                           << ""
                           << "usd"
                           << "$1,234";
    // The currency would give "$", but a symbol stored with the product takes precedence.
    QTest::newRow("own symbol wins") << "10"
                                     << "€"
                                     << "usd"
                                     << "€10";
    // A known currency code without a symbol shows the bare number, not the code.
    QTest::newRow("dirham has no symbol") << "10"
                                          << ""
                                          << "aed"
                                          << "10";
    QTest::newRow("no currency") << "10"
                                 << ""
                                 << "-"
                                 << "10";
    // The text "null", as opposed to a missing value, counts as no price and shows the same dash
    // as an empty string.
    QTest::newRow("null") << "null"
                          << ""
                          << "usd"
                          << "–";
    QTest::newRow("empty") << ""
                           << ""
                           << "usd"
                           << "–";
}

void TestMyPriceListPage::cellTexts()
{
    QFETCH(QString, price);
    QFETCH(QString, symbol);
    QFETCH(QString, currency);
    QFETCH(QString, shown);
    PartnerProductLocalModel p;
    p.price = price;
    if (!symbol.isEmpty())
        p.symbol = symbol;
    if (currency != QLatin1String("-"))
        p.currency = currency;
    QCOMPARE(MyPriceListTableModel::priceText(p), shown);
    // Stock is grouped by the last three digits and then in twos, so 1234567 reads 12,34,567. The
    // stock checks don't depend on the data row and repeat for each one.
    p.stock = QStringLiteral("1234567");
    QCOMPARE(MyPriceListTableModel::stockText(p), QStringLiteral("12,34,567"));
    // Unlike a price, which becomes a dash, a stock of "null" reads as 0.
    p.stock = QStringLiteral("null");
    QCOMPARE(MyPriceListTableModel::stockText(p), QStringLiteral("0"));
}

// Follows one page through its body states: three products, one match, that match pinned, then
// nothing at all.
void TestMyPriceListPage::pageSearchPinsAndPublishes()
{
    usePartner();
    storeProducts(partnerCatalog());
    MyPriceListHomePage page;
    page.resize(1400, 800);
    page.show();
    // The table is not there as soon as the page is shown, so its first appearance is polled for.
    QTRY_VERIFY(page.table());
    QCOMPARE(page.table()->model()->rows().size(), 3);
    // Pictures are written only when the variable names a folder; without it the test runs the
    // same checks and saves nothing.
    if (const QString shots = qEnvironmentVariable("VTX_SCREENSHOTS"); !shots.isEmpty())
        page.grab().save(shots + QStringLiteral("/my_price_list.png"));
    FiltersController &filters = FiltersController::instance(QStringLiteral("myPriceList"));
    filters.setSearchText(QStringLiteral("B-2"));
    // The search text reaches the filtered list in a later pass, so both the controller's result
    // and the table built from it are awaited.
    QTRY_COMPARE(partnerCodes(MyPriceListController::instance().filteredProducts()), QStringList{"B-2"});
    QTRY_VERIFY(page.table() && page.table()->model()->rows().size() == 1);
    // The only match pinned: the pinned section shows instead of "No Products Available".
    filters.setPinnedPartnerProducts(QList<PartnerProductLocalModel>{partnerCatalog().at(1)});
    // Two rows: the "Pinned" label and B-2. A pinned product is not repeated under "Products", and
    // as it was the only match, that section has no rows and no label.
    QTRY_VERIFY(page.table() && page.table()->model()->rows().size() == 2);
    QCOMPARE(page.table()->model()->rows().first().kind, MyPriceListTableModel::Row::Kind::pinnedLabel);
    if (const QString shots = qEnvironmentVariable("VTX_SCREENSHOTS"); !shots.isEmpty()) {
        page.grab().save(shots + QStringLiteral("/my_price_list_pinned.png"));
        SettingsController::instance().setLocale(QStringLiteral("ar"));
        // The page turns around some time after the locale is set; a picture taken earlier would
        // still show it left to right. English is set again below so that the rest of the test
        // runs as it does without pictures.
        QTRY_COMPARE(page.layoutDirection(), Qt::RightToLeft);
        QCoreApplication::processEvents();
        page.grab().save(shots + QStringLiteral("/my_price_list_pinned_ar.png"));
        SettingsController::instance().setLocale(QStringLiteral("en"));
    }
    // Nothing matches and nothing pinned: the empty view.
    filters.setPinnedPartnerProducts(QList<PartnerProductLocalModel>());
    // The pins are emptied before this search because a pinned product alone keeps the table in
    // place, as seen above.
    filters.setSearchText(QStringLiteral("zzz"));
    QTRY_VERIFY(qobject_cast<NoResultFoundWidget *>(page.bodyContent()));
    QVERIFY(MyPriceListController::instance().filteredProducts().isEmpty());
}

// Pins from the page's search on the list the partner panel sent: a pinned suggestion leads
// the suggestions and the table's pinned section, and is exported alone; a reloaded list with
// new model ids still unpins it by its code; a refused export says so and saves nothing.
void TestMyPriceListPage::partnerPinsFromTheSearch()
{
    // Declared first, so the signed-in session lasts until the page and the other locals below it
    // are gone.
    const SessionTestScope session(SessionTestScope::signedIn(QStringLiteral("partner")));
    usePartner();
    MyPriceListController &controller = MyPriceListController::instance();
    QByteArray reply = partnerListReply(QString());
    // The lambda holds `reply` by reference: it answers with whatever the variable contains when a
    // request comes in, and the variable must live until the fallback is replaced.
    m_server.setFallback([&reply](const LoopbackRequest &) { return LoopbackResponse::json(reply); });
    // The list is fetched and set up before the page exists, so the table opens with all three
    // products.
    TestSupport::await(controller.fetchProductsFromApi(QStringLiteral("AE"), QStringLiteral("2001")));
    TestSupport::await(controller.setupProducts());
    MyPriceListHomePage page;
    page.resize(1400, 800);
    page.show();
    page.activateWindow();
    // A widget receives keyboard focus only in an active window, and the search field is given
    // focus below.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QTRY_VERIFY(page.table() && page.table()->model()->rows().size() == 3);
    // The pointer away from where the list opens: a row under it would take the highlight.
    QCursor::setPos(page.mapToGlobal(QPoint(page.width() - 2, page.height() - 2)));

    ProductsInPageSearchBarWidget *bar = page.searchBar();
    VDInPageSearchBarWidget *kit = bar->bar();
    // This page's search offers no bulk search.
    QVERIFY(!bar->field()->bulkSearchButton());
    kit->field()->focusInput();
    QTest::keyClicks(kit->field()->lineEdit(), QStringLiteral("PX"));
    // "PX" matches PX-100 and PX-200; PY-300 drops out.
    QTRY_COMPARE(suggestionTitles(kit), (QStringList{"PX-100", "PX-200"}));
    // The Down key moves on from the focused suggestion, so the test waits until the first one has
    // the focus. Pressing earlier could end on PX-100 instead of PX-200.
    QTRY_COMPARE(kit->focusedIndex(), std::optional<int>(0));
    QTest::keyClick(kit->field()->lineEdit(), Qt::Key_Down);
    QTRY_VERIFY(bar->field()->pinButton(QStringLiteral("PX-200"))->isVisibleTo(kit->suggestionList()));
    // Pins from inside the suggestion list without choosing the suggestion; the result shows up in
    // the filters, which the table and the export button also read.
    QTest::mouseClick(bar->field()->pinButton(QStringLiteral("PX-200")), Qt::LeftButton);
    FiltersController &filters = FiltersController::instance(QStringLiteral("myPriceList"));
    QTRY_COMPARE(partnerCodes(filters.pinnedPartnerProducts()), QStringList{"PX-200"});
    // The pin leads the suggestions; the badge counts catalog pins only.
    QTRY_COMPARE(suggestionTitles(kit), (QStringList{"PX-200", "PX-100"}));
    QVERIFY(!bar->field()->badge()->isVisible());
    // "Pinned", PX-200, "Products", PX-100: the search still narrows the rest.
    QTRY_VERIFY(page.table() && page.table()->model()->rows().size() == 4);
    QCOMPARE(page.table()->model()->cellText(1, MyPriceListTableModel::Column::partcode), QStringLiteral("PX-200"));
    QCOMPARE(page.table()->model()->cellText(3, MyPriceListTableModel::Column::partcode), QStringLiteral("PX-100"));

    // The export of the pins sends them alone; the panel's refusal ends in an error, no file.
    auto *download = page.findChild<MyPriceListDownloadPriceListButton *>();
    QVERIFY(download);
    // Entry 0 is chosen by its position below, so its title is checked first.
    QTRY_COMPARE(download->menuTitles().value(0), QStringLiteral("All Pinned Products"));
    QTemporaryDir downloads;
    // Sends exports to a temporary folder for the whole process, so it is handed back with
    // std::nullopt once the folder has been checked.
    FileOperations::setDownloadsDirectoryOverride(downloads.path());
    // Made before the export starts, so that a notification can't come in before anyone records
    // it.
    NotificationRecorder notes;
    m_server.clearRequests();
    m_server.setFallback(
        [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"0","message":"Refused"})"); });
    download->chooseMenuEntry(0);
    QTRY_VERIFY(!notes.lastBody(NotificationType::error).isEmpty());
    // The folder is looked at only after the export has ended; an empty folder while it still ran
    // would prove nothing.
    QTRY_VERIFY(!AppController::instance().appBusy());
    const QString sent = m_server.lastRequest().fields.value(QStringLiteral("product_list"));
    QVERIFY2(sent.contains(QStringLiteral(R"("product_code":"PX-200")")) && !sent.contains(QStringLiteral("PX-100")),
             qPrintable(sent));
    QVERIFY(QDir(downloads.path()).isEmpty());
    FileOperations::setDownloadsDirectoryOverride(std::nullopt);

    // The panel sends the list again under new model ids: the pin still shows as pinned and
    // unpins by its code.
    reply = partnerListReply(QStringLiteral("-new"));
    m_server.setFallback([&reply](const LoopbackRequest &) { return LoopbackResponse::json(reply); });
    TestSupport::await(controller.fetchProductsFromApi(QStringLiteral("AE"), QStringLiteral("2001")));
    TestSupport::await(controller.setupProducts());
    page.handleReloadIntent();
    // The button is looked up by code on each try, because the suggestions may be rebuilt by the
    // reload.
    QTRY_VERIFY(bar->field()->pinButton(QStringLiteral("PX-200"))
                && bar->field()->pinButton(QStringLiteral("PX-200"))->property("pinned").toBool());
    QTest::mouseClick(bar->field()->pinButton(QStringLiteral("PX-200")), Qt::LeftButton);
    QTRY_VERIFY(filters.pinnedPartnerProducts().isEmpty());
    // The search for "PX" is still in place. Without a pinned section there are no label rows,
    // which leaves PX-100 and PX-200.
    QTRY_VERIFY(page.table() && page.table()->model()->rows().size() == 2);
}

void TestMyPriceListPage::tableRowsAndClicks()
{
    usePartner();
    // The mode is set twice: on the controller, which holds the selection, and in the params, from
    // which the table takes its own.
    MyPriceListController::instance().setEditMode(true);
    QList<PartnerProductLocalModel> pins;
    MyPriceListProductsListViewPPWidget::Params params;
    params.products = {partnerCatalog().at(1), partnerCatalog().at(2)};
    params.pinnedProducts = {partnerCatalog().at(0)};
    params.editMode = true;
    // Only records what the table hands on. The table is not given the new list, so its own pins
    // stay at A-1 throughout the test.
    params.onPinnedProductsChanged = [&](QList<PartnerProductLocalModel> next) { pins = next; };
    params.headerTextStyle = MyPriceListController::tableHeaderStyle();
    MyPriceListProductsListViewPPWidget table(params);
    const MyPriceListTableModel *model = table.model();
    // The header labels are drawn in the header style's grey, never in the accent colour.
    table.resize(1400, 400);
    table.show();
    // Scans the header pixel by pixel. Any pixel dark and opaque enough to be text must have a
    // saturation below 60 of 255, which greys meet and an accent colour would not.
    const QImage header = table.view()->horizontalHeader()->grab().toImage();
    int inked = 0;
    for (int x = 0; x < header.width(); ++x)
        for (int y = 0; y < header.height(); ++y)
            if (const QColor c = header.pixelColor(x, y); c.alpha() > 128 && c.lightness() < 200) {
                ++inked;
                QVERIFY2(c.hsvSaturation() < 60, qPrintable(c.name()));
            }
    // Without this, a header that drew no text would pass the colour check.
    QVERIFY(inked > 0);
    // "Pinned", A-1 (1.), "Products", B-2 (1.), C-3 (2.).
    QCOMPARE(model->rows().size(), 5);
    QCOMPARE(model->cellText(0, MyPriceListTableModel::Column::partcode), QStringLiteral("Pinned"));
    // Numbering starts again in each section, so A-1 and B-2 both read "1.", and labels are not
    // counted.
    QCOMPARE(model->cellText(1, MyPriceListTableModel::Column::actions), QStringLiteral("1."));
    QCOMPARE(model->cellText(2, MyPriceListTableModel::Column::partcode), QStringLiteral("Products"));
    QCOMPARE(model->cellText(3, MyPriceListTableModel::Column::actions), QStringLiteral("1."));
    QCOMPARE(model->cellText(4, MyPriceListTableModel::Column::actions), QStringLiteral("2."));
    QCOMPARE(model->cellText(4, MyPriceListTableModel::Column::partcode), QStringLiteral("C-3"));
    // In edit mode a click ticks and unticks; a label row does nothing.
    table.activateRow(4);
    QCOMPARE(partnerCodes(MyPriceListController::instance().selectedProducts()), QStringList{"C-3"});
    // Row 0 is the "Pinned" label and leaves the selection alone; the second click on row 4 then
    // unticks C-3, so nothing remains.
    table.activateRow(0);
    table.activateRow(4);
    QVERIFY(MyPriceListController::instance().selectedProducts().isEmpty());
    // Row 3 is B-2, which is appended after the existing pin A-1.
    table.togglePin(3);
    QTRY_COMPARE(partnerCodes(pins), (QStringList{"A-1", "B-2"}));
    // Gives an empty list rather than B-2 alone: the table still works from its own pins, which
    // hold A-1 only, because the list from the previous toggle was never passed back to it.
    table.togglePin(1);
    QTRY_VERIFY(pins.isEmpty());
    // Without the stock right the column goes.
    AppAccessLevelEntity a = AuthController::instance().accessLevel();
    a.myStockView = false;
    AuthController::instance().bindableAccessLevel().setValue(a);
    // A second table from the same params; only the access level changed in between, so the
    // missing column comes from the right alone.
    MyPriceListProductsListViewPPWidget narrower(params);
    QVERIFY(!narrower.model()->columns().contains(MyPriceListTableModel::Column::stock));
}

// The part-code cell's Pin or Unpin and Copy buttons show only on the hovered row and act on
// its product: a pin is appended, an unpin drops every pin of the model id, a copy puts the
// code and the description on the clipboard.
void TestMyPriceListPage::hoverButtons_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QStringList>("pins");
    QTest::addColumn<QString>("clipboard");
    // Rows: "Pinned", A-1, D-4, A-1b, "Products", B-2, C-3.
    QTest::newRow("pin appends") << 6 << false << QStringList{"A-1", "D-4", "A-1b", "C-3"} << QString();
    // A-1 and A-1b share the id "m1", so both go and D-4 is left.
    QTest::newRow("unpin drops the model id") << 1 << false << QStringList{"D-4"} << QString();
    // A copy is the code, a line break, the description and a closing line break. The empty pins
    // cell isn't compared in copy rows; there the callback must not run at all.
    QTest::newRow("copy") << 5 << true << QStringList() << QStringLiteral("B-2\nB-2 switch\n");
    // The missing description leaves its line empty, so two line breaks follow the code.
    QTest::newRow("copy without description") << 2 << true << QStringList() << QStringLiteral("D-4\n\n");
}

void TestMyPriceListPage::hoverButtons()
{
    QFETCH(int, row);
    QFETCH(bool, copy);
    QFETCH(QStringList, pins);
    QFETCH(QString, clipboard);
    usePartner();
    // An optional tells "the callback never ran" from "it ran with an empty list", which a plain
    // list could not.
    std::optional<QList<PartnerProductLocalModel>> changed;
    QList<PartnerProductLocalModel> received;
    MyPriceListProductsListViewPPWidget::Params params = hoverTableParams(&received);
    // Takes the place of the callback from hoverTableParams, so `received` stays empty here.
    params.onPinnedProductsChanged = [&](QList<PartnerProductLocalModel> next) { changed = next; };
    const QList<PartnerProductLocalModel> pinnedBefore = params.pinnedProducts;
    MyPriceListProductsListViewPPWidget table(params);
    table.resize(1400, 500);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // Emptied so that a pin or unpin can be shown at the end to have put nothing on the clipboard.
    QApplication::clipboard()->clear();
    using B = MyPriceListTableDelegate::HoverButton;
    const B kind = copy ? B::copy : B::pin;
    QWidget *viewport = table.view()->viewport();
    // The rectangle can be had before the button is shown, which allows the same spot to be
    // checked without and then with the button.
    const QRect button = table.hoverButtonRect(row, kind);
    // The buttons are drawn over the frozen columns, which lie where the main view's are.
    QVERIFY(!inkIn(table.frozenView()->viewport()->grab().toImage(), button));
    QTest::mouseMove(viewport, table.cellRect(row, MyPriceListTableModel::Column::description).center());
    QTest::mouseMove(viewport, table.cellRect(row, MyPriceListTableModel::Column::partcode).center());
    QTRY_VERIFY(table.delegate()->showsHoverButtons(row));
    // The buttons belong to one row at a time; labels and other products must not show them.
    for (int other = 0; other < table.model()->rows().size(); ++other)
        QCOMPARE(table.delegate()->showsHoverButtons(other), other == row);
    QVERIFY(inkIn(table.frozenView()->viewport()->grab().toImage(), button));
    NotificationRecorder notes;
    // The click goes to the main view's viewport although the button is drawn in the frozen view:
    // the two share coordinates, and the main view handles the pointer.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, button.center());
    if (copy) {
        QTRY_COMPARE(QApplication::clipboard()->text(), clipboard);
        QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Copied"));
        // Gives a callback that was merely queued the chance to run before the test claims that
        // there was none.
        QCoreApplication::processEvents();
        QVERIFY(!changed);
        return;
    }
    // A new list goes to the page; the table's own list is left as it was.
    QTRY_VERIFY(changed);
    QCOMPARE(partnerCodes(*changed), pins);
    // The pins in the params are the page's to change. The table builds a changed copy and hands
    // it over, so its own list must equal the one saved before the click.
    QCOMPARE(table.params().pinnedProducts, pinnedBefore);
    QVERIFY(QApplication::clipboard()->text().isEmpty());
}

// A label row draws its icon in the number cell and its label after it; the pointer over it
// clears the hovered row.
void TestMyPriceListPage::labelRowsShowIconAndLabel_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    // Rows 0 and 4 are the two labels in the list hoverTableParams builds.
    QTest::newRow("pinned") << 0 << "Pinned";
    QTest::newRow("products") << 4 << "Products";
}

void TestMyPriceListPage::labelRowsShowIconAndLabel()
{
    QFETCH(int, row);
    QFETCH(QString, label);
    usePartner();
    QList<PartnerProductLocalModel> pins;
    MyPriceListProductsListViewPPWidget table(hoverTableParams(&pins));
    table.resize(1400, 500);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QVERIFY(table.model()->isLabel(row));
    QCOMPARE(table.model()->cellText(row, MyPriceListTableModel::Column::partcode), label);
    QCOMPARE(table.view()->rowHeight(row), MyPriceListTableDelegate::labelRowHeight);
    const QImage frozen = table.frozenView()->viewport()->grab().toImage();
    // Cells are narrowed by 2 on each side so that a line drawn along the cell's edge doesn't
    // count as ink.
    const QRect icon = table.cellRect(row, MyPriceListTableModel::Column::actions).adjusted(2, 2, -2, -2);
    // As this rectangle already begins 2 inside the cell, a gap of 10 leaves 10 - 2 = 8 empty
    // pixels from its left side, the width checked below.
    const QRect text = table.cellRect(row, MyPriceListTableModel::Column::partcode).adjusted(2, 2, -2, -2);
    QVERIFY(inkIn(frozen, icon));
    QVERIFY(inkIn(frozen, text));
    // The label starts after a gap of 10.
    QVERIFY(!inkIn(frozen, QRect(text.left(), text.top(), 10 - 2, text.height())));
    // First a product row, so that there is a hovered row for the label to clear; row + 1 is a
    // product below both labels.
    table.pointerMovedTo(table.cellRect(row + 1, MyPriceListTableModel::Column::description).center());
    QVERIFY(table.paintState().hoveringIndex);
    table.pointerMovedTo(table.cellRect(row, MyPriceListTableModel::Column::description).center());
    QVERIFY(!table.paintState().hoveringIndex);
    QVERIFY(!table.paintState().yHover);
}

// The first row and column entered only take note of the offsets; later entries highlight,
// unless the table scrolled by more than a row (or the column's width) since.
void TestMyPriceListPage::highlightsSkipWhatScrolledUnderThePointer()
{
    usePartner();
    // Forty rows don't fit into a table 500 high, so the scroll bar has room to move.
    QList<PartnerProductLocalModel> many;
    for (int i = 0; i < 40; ++i)
        many.append(partnerProduct(QStringLiteral("m%1").arg(i), QStringLiteral("P-%1").arg(i), "1", "1"));
    MyPriceListProductsListViewPPWidget::Params params;
    params.products = many;
    MyPriceListProductsListViewPPWidget table(params);
    table.resize(1000, 500);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    using C = MyPriceListTableModel::Column;
    // xHover counts the columns the table currently shows, so the expected value is looked up in
    // the model instead of taken from the enum.
    const int description = int(table.model()->columns().indexOf(C::description));
    table.pointerMovedTo(table.cellRect(1, C::series).center());
    QVERIFY(!table.paintState().yHover && !table.paintState().xHover);
    // hoveringIndex counts from one and yHover from zero: over row 1 this is 2, while over row 2
    // below yHover is also 2. The hovered row is set on the very first move, although no highlight
    // is.
    QCOMPARE(table.paintState().hoveringIndex, std::optional<int>(2));
    table.pointerMovedTo(table.cellRect(2, C::description).center());
    QCOMPARE(table.paintState().yHover, std::optional<int>(2));
    QCOMPARE(table.paintState().xHover, std::optional<int>(description));
    // The part code is never highlighted as a column; the row still is.
    table.pointerMovedTo(table.cellRect(3, C::partcode).center());
    QCOMPARE(table.paintState().yHover, std::optional<int>(3));
    QVERIFY(!table.paintState().xHover);
    // Scrolled by four rows: the row now under the pointer is not highlighted, and then is.
    const QPoint resting = table.cellRect(3, C::partcode).center();
    // The pointer stays at its point in the viewport while the rows move up by four, so the point
    // that lay over row 3 now lies over row 7. hoveringIndex follows at once and becomes 8; yHover
    // stays at 3. The next move, one row down to row 8, sets yHover to 8.
    table.view()->verticalScrollBar()->setValue(4 * MyPriceListTableDelegate::rowHeight);
    table.pointerMovedTo(resting);
    QCOMPARE(table.paintState().yHover, std::optional<int>(3));
    QCOMPARE(table.paintState().hoveringIndex, std::optional<int>(table.view()->indexAt(resting).row() + 1));
    table.pointerMovedTo(resting + QPoint(0, MyPriceListTableDelegate::rowHeight));
    QCOMPARE(table.paintState().yHover, std::optional<int>(table.view()->indexAt(resting).row() + 1));
    // Leaving takes the hover buttons away and keeps the row highlight.
    table.pointerLeft();
    // The two states end differently: hoveringIndex is emptied when the pointer leaves, yHover is
    // not.
    QVERIFY(!table.paintState().hoveringIndex);
    QVERIFY(table.paintState().yHover);
}

// Drawn right to left, a description that starts with a number keeps it before the words, and
// a code keeps its letters first.
void TestMyPriceListPage::latinTextsKeepTheirOrderRightToLeft()
{
    usePartner();
    PartnerProductLocalModel product = partnerProduct("m1", "VS-2024P", "10", "5");
    product.onelineDescription = QStringLiteral("24-port managed PoE switch");
    MyPriceListProductsListViewPPWidget::Params params;
    params.products = {product};
    MyPriceListProductsListViewPPWidget table(params);
    const MyPriceListTableModel *model = table.model();
    const auto columnOf = [&](MyPriceListTableModel::Column c) { return int(model->columns().indexOf(c)); };
    // Lays the display text out as one right-to-left line and tells whether `before` starts
    // further left than `after`. Left to itself, a right-to-left line puts a leading number to the
    // right of the Latin word after it. Positions are searched in the display text itself, so any
    // direction marks in it are counted.
    const auto shownOrder = [&](MyPriceListTableModel::Column c, const QString &before, const QString &after) {
        const QString text = model->data(model->index(0, columnOf(c)), Qt::DisplayRole).toString();
        QTextLayout layout(text);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // Wide enough to keep the text on one line; cursor positions can be compared only within
        // the same line.
        line.setLineWidth(1000);
        layout.endLayout();
        return line.cursorToX(int(text.indexOf(before))) < line.cursorToX(int(text.indexOf(after)));
    };
    QVERIFY(shownOrder(MyPriceListTableModel::Column::description, QStringLiteral("24"), QStringLiteral("port")));
    QVERIFY(shownOrder(MyPriceListTableModel::Column::partcode, QStringLiteral("VS"), QStringLiteral("2024")));
    // cellText stays free of anything added for drawing, so it equals the description as stored.
    QCOMPARE(model->cellText(0, MyPriceListTableModel::Column::description),
             QStringLiteral("24-port managed PoE switch"));
}

// The row menu, from a right click at the pointer or from the hovered row's actions button:
// Pin or Unpin and Copy for partners and team members alike, in both modes; choosing an entry
// closes the menu and does what it says. In edit mode the actions cell is a selection box.
void TestMyPriceListPage::rowMenu_data()
{
    QTest::addColumn<bool>("teamMember");
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<bool>("fromButton");
    QTest::addColumn<int>("row"); // "Pinned", A-1, D-4, A-1b, "Products", B-2, C-3
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("pins"); // handed on by Pin or Unpin
    // Row 6 is C-3, which joins the end of the pins.
    QTest::newRow("partner, right click, pin")
        << false << false << false << 6 << "Pin" << QStringList{"A-1", "D-4", "A-1b", "C-3"};
    QTest::newRow("partner, button, unpin drops the model id")
        << false << false << true << 1 << "Unpin" << QStringList{"D-4"};
    QTest::newRow("team member, button, copy") << true << false << true << 5 << "Copy" << QStringList();
    // Shows that a team member without the edit right can still pin while the table is in edit
    // mode.
    QTest::newRow("team member, edit mode, right click, pin")
        << true << true << false << 5 << "Pin" << QStringList{"A-1", "D-4", "A-1b", "B-2"};
    QTest::newRow("partner, edit mode, copy without description")
        << false << true << false << 2 << "Copy" << QStringList();
}

void TestMyPriceListPage::rowMenu()
{
    QFETCH(bool, teamMember);
    QFETCH(bool, editMode);
    QFETCH(bool, fromButton);
    QFETCH(int, row);
    QFETCH(QString, choice);
    QFETCH(QStringList, pins);
    // A team member here has no edit right, and then also loses the partner flag and the price
    // right. The other rights remain, as the current level is copied and changed.
    usePartner(!teamMember);
    if (teamMember) {
        AppAccessLevelEntity a = AuthController::instance().accessLevel();
        a.isPartner = false;
        a.myPriceView = false;
        AuthController::instance().bindableAccessLevel().setValue(a);
    }
    MyPriceListController::instance().setEditMode(editMode);
    // Stays unset unless Pin or Unpin hands on a list; the Copy rows check that it is still unset.
    std::optional<QList<PartnerProductLocalModel>> changed;
    QList<PartnerProductLocalModel> received;
    MyPriceListProductsListViewPPWidget::Params params = hoverTableParams(&received);
    params.editMode = editMode;
    params.onPinnedProductsChanged = [&](QList<PartnerProductLocalModel> next) { changed = next; };
    MyPriceListProductsListViewPPWidget table(params);
    table.resize(1400, 500);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QApplication::clipboard()->clear();
    QWidget *viewport = table.view()->viewport();
    const QRect actions = table.cellRect(row, MyPriceListTableModel::Column::actions);
    // The pointer goes in over the description and then onto the number cell, which shows its
    // actions button only while the row is hovered.
    QTest::mouseMove(viewport, table.cellRect(row, MyPriceListTableModel::Column::description).center());
    QTest::mouseMove(viewport, actions.center());
    // Rows 1 to 3 are the pinned section of hoverTableParams; they offer "Unpin" where others
    // offer "Pin".
    const bool pinned = row >= 1 && row <= 3;
    if (fromButton) {
        QTRY_VERIFY(table.delegate()->showsActionsButton(row));
        QTest::mouseClick(viewport, Qt::LeftButton, {}, MyPriceListTableDelegate::actionsButtonRect(actions).center());
        QVERIFY(table.rowMenu());
        // The table remembers the row its menu belongs to as long as the menu is open; it must be
        // empty again once an entry is chosen.
        QCOMPARE(table.paintState().menuRow, std::optional<int>(row));
    } else {
        // What a right click over the description sends.
        const QPoint at = table.cellRect(row, MyPriceListTableModel::Column::description).center();
        // A simulated button click on a widget brings no context menu event with it, so the event
        // is built here with both the local and the global position.
        QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &click);
        QTRY_VERIFY(table.rowMenu());
        // The card's corner at the pointer.
        QTRY_VERIFY(table.rowMenu()->card() && table.rowMenu()->card()->isVisible());
        // The card is placed in window coordinates, so the point in the viewport is mapped to the
        // window before comparing.
        QCOMPARE(table.rowMenu()->card()->pos(), viewport->mapTo(table.window(), at));
    }
    // Becomes null when the menu is destroyed, which is how the test sees that choosing an entry
    // closed it. A plain pointer would dangle.
    QPointer<MyPriceListRowMenu> menu = table.rowMenu();
    QCOMPARE(menu->captions(), (QStringList{pinned ? "Unpin" : "Pin", "Copy"}));
    QTRY_VERIFY(menu->card() && menu->card()->isVisible());
    NotificationRecorder notes;
    PopUpTile *entry = menu->entry(choice);
    QVERIFY(entry);
    QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
    QTRY_VERIFY(!menu);
    QVERIFY(!table.paintState().menuRow);
    if (choice == "Copy") {
        // The expected text is put together from the row's product. D-4 has no description, so
        // there it is the code and two line breaks.
        const PartnerProductLocalModel &product = *table.model()->productAt(row);
        QTRY_COMPARE(QApplication::clipboard()->text(), product.partcode + QLatin1Char('\n')
                                                            + product.onelineDescription.value_or(QString())
                                                            + QLatin1Char('\n'));
        QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Copied"));
        QVERIFY(!changed);
    } else {
        QTRY_VERIFY(changed);
        QCOMPARE(partnerCodes(*changed), pins);
    }
    // Nothing was ticked or opened by the menu's press.
    QVERIFY(MyPriceListController::instance().selectedProducts().isEmpty());
    // The same spot that opens the menu outside edit mode now ticks the product. The pointer has
    // to be moved back first, as the menu entry was clicked elsewhere.
    if (editMode) {
        // The number cell holds the selection box: a click there ticks, no menu opens.
        QTest::mouseMove(viewport, actions.center());
        QTest::mouseClick(viewport, Qt::LeftButton, {}, MyPriceListTableDelegate::actionsButtonRect(actions).center());
        QVERIFY(!table.rowMenu());
        QCOMPARE(MyPriceListController::instance().selectedProducts().size(), 1);
    }
}

// Tests the export button on its own, without a page, so the pins, the filtered list and the
// search text are set by hand.
void TestMyPriceListPage::exportScopes()
{
    const SessionTestScope session(SessionTestScope::signedIn(QStringLiteral("partner")));
    usePartner();
    storeProducts(partnerCatalog());
    MyPriceListDownloadPriceListButton button;
    button.show();
    // With neither pins nor a search there is a single scope, hence no arrow and no tooltip.
    QCOMPARE(button.menuTitles(), QStringList{"All Products"});
    QVERIFY(button.tooltip().isEmpty());
    // Without an arrow the main part is the whole button, with no room kept for it.
    QVERIFY(!button.splitButton()->isMenuShown());
    QCOMPARE(button.mainButton()->buttonRect().width(), button.mainButton()->width());
    QVERIFY(button.splitButton()->dividerRect().isEmpty());
    FiltersController &filters = FiltersController::instance(QStringLiteral("myPriceList"));
    filters.setPinnedPartnerProducts(QList<PartnerProductLocalModel>{partnerCatalog().at(2)});
    // No page is there to run the search, so its result is stored directly. The search text is set
    // as well and comes last, before the wait for the tooltip.
    MyPriceListController::instance().setFilteredProducts(QList<PartnerProductLocalModel>{partnerCatalog().at(0)});
    filters.setSearchText(QStringLiteral("A"));
    QTRY_COMPARE(button.tooltip(), QStringLiteral("Download Pinned Products"));
    QCOMPARE(button.menuTitles(), (QStringList{"All Pinned Products", "All Filtered Products", "All Products"}));
    QVERIFY(button.splitButton()->isMenuShown());
    // Now that the arrow is there, the main part gives up room for it and no longer fills the
    // width.
    QVERIFY(button.mainButton()->buttonRect().width() < button.mainButton()->width());
    QCOMPARE(button.arrowButton()->tooltipText(), button.tooltip());
    // The light divider between the green main part and the arrow.
    const QRect divider = button.splitButton()->dividerRect();
    QVERIFY(!divider.isEmpty());
    const QImage drawn = button.splitButton()->grab().toImage();
    // Samples one line through the middle: the divider itself must have the light text colour, and
    // the pixels 2 to either side must be greener than red, which shows that the button's colour
    // continues on both sides.
    const int y = divider.center().y();
    QCOMPARE(drawn.pixelColor(divider.left(), y).rgb(), styles().colors().lightTextColor.rgb());
    QCOMPARE(drawn.pixelColor(divider.left() - 2, y).green() > drawn.pixelColor(divider.left() - 2, y).red(), true);
    QCOMPARE(drawn.pixelColor(divider.right() + 2, y).green() > drawn.pixelColor(divider.right() + 2, y).red(), true);
    // The main button's scope joins the pins and the filtered products, pins first: C-3, then A-1.
    // Menu entry 0, used below, is narrower and sends C-3 alone.
    QCOMPARE(partnerCodes(MyPriceListDownloadPriceListButton::primaryProducts()), (QStringList{"C-3", "A-1"}));
    // A successful export answers with the file inside the JSON, as a data URL with a base64 body.
    m_server.setFallback([](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"1","file":"data:x;base64,QUJD"})");
    });
    NotificationRecorder notes;
    QTemporaryDir downloads;
    FileOperations::setDownloadsDirectoryOverride(downloads.path());
    button.chooseMenuEntry(0);
    QTRY_VERIFY(!m_server.requests().isEmpty());
    QVERIFY(m_server.lastRequest().fields.value("product_list").contains(QStringLiteral(R"("product_code":"C-3")")));
    QVERIFY(!m_server.lastRequest().fields.value("product_list").contains(QStringLiteral("A-1")));
    QTRY_COMPARE(notes.lastBody(NotificationType::success), QStringLiteral("Download Complete"));
    QVERIFY(!AppController::instance().appBusy());
    // Exactly one workbook, found by pattern because part of the name varies.
    QCOMPARE(QDir(downloads.path()).entryList({QStringLiteral("My_Price_List_*.xlsx")}).size(), 1);
    FileOperations::setDownloadsDirectoryOverride(std::nullopt);
}

// The arrow's scope card: over a light barrier, 8 under the button with its end edge on the
// button's end edge; an entry closes it and exports its scope.
void TestMyPriceListPage::scopeCard_data()
{
    // The end edge the card lines up with is the right one in a left-to-right window and the left
    // one in a right-to-left window.
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
}

void TestMyPriceListPage::scopeCard()
{
    QFETCH(bool, rightToLeft);
    usePartner();
    storeProducts(partnerCatalog());
    // Stands for a loaded catalog tree; without it the arrow opens nothing. An empty one is
    // enough.
    SettingsController::instance().setProductSidebar(ProductSidebarEntity{});
    // The pin is what gives the button its arrow.
    FiltersController::instance(QStringLiteral("myPriceList"))
        .setPinnedPartnerProducts(QList<PartnerProductLocalModel>{partnerCatalog().at(2)});
    QWidget window;
    window.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    window.resize(900, 600);
    auto *button = new MyPriceListDownloadPriceListButton(&window);
    button->move(300, 40);
    button->adjustSize();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(button->splitButton()->isMenuShown());
    QTest::mouseClick(button->arrowButton(), Qt::LeftButton);
    QTRY_VERIFY(button->scopeMenu() && button->scopeMenu()->card() && button->scopeMenu()->card()->isVisible());
    RowActionsMenu *menu = button->scopeMenu();
    // Not the kit's drop-down: the card on a barrier of black at 12 %.
    QVERIFY(!button->splitButton()->dropDown()->isOpen());
    QCOMPARE(menu->look().barrier, AppColors::withOpacity(QColor(Qt::black), 0.12));
    // A pin alone brings all three scopes, the filtered one included, though this test sets no
    // search text.
    QCOMPARE(menu->captions(), (QStringList{"All Pinned Products", "All Filtered Products", "All Products"}));
    QCOMPARE(menu->entry("All Products")->washColor(false, true), styles().colors().accentTintColor);
    // The split button's rectangle is mapped to the window, since the card's geometry is in window
    // coordinates too.
    const QRect split(button->splitButton()->mapTo(&window, QPoint(0, 0)), button->splitButton()->size());
    const QRect card = menu->card()->geometry();
    // QRect::bottom() is the last row inside, one less than top plus height, hence the + 1 before
    // the gap of 8. A split button from 40 with a height of 36 would have its bottom at 75 and the
    // card at 84.
    QCOMPARE(card.top(), split.bottom() + 1 + 8);
    if (rightToLeft)
        QCOMPARE(card.left(), split.left());
    else
        QCOMPARE(card.right(), split.right());
    m_server.setFallback([](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"1","file":"data:x;base64,QUJD"})");
    });
    QTemporaryDir downloads;
    FileOperations::setDownloadsDirectoryOverride(downloads.path());
    // Watches the menu being destroyed; `menu` itself must not be used once the entry has been
    // clicked.
    QPointer<RowActionsMenu> open = menu;
    QTest::mouseClick(menu->entry("All Pinned Products"), Qt::LeftButton);
    QTRY_VERIFY(!open);
    QTRY_VERIFY(!m_server.requests().isEmpty());
    QVERIFY(m_server.lastRequest().fields.value("product_list").contains(QStringLiteral(R"("product_code":"C-3")")));
    // The export must be over before the override is withdrawn, or the file could still be written
    // to the real downloads folder.
    QTRY_VERIFY(!AppController::instance().appBusy());
    FileOperations::setDownloadsDirectoryOverride(std::nullopt);
}

// The arrow does nothing until the catalog tree is loaded; a button scrolled out of view gets
// the barrier without its card, which a press closes.
void TestMyPriceListPage::scopeCardNeedsTheTreeAndItsButton()
{
    usePartner();
    storeProducts(partnerCatalog());
    FiltersController::instance(QStringLiteral("myPriceList"))
        .setPinnedPartnerProducts(QList<PartnerProductLocalModel>{partnerCatalog().at(2)});
    QWidget window;
    window.resize(600, 300);
    auto *scroll = new QScrollArea(&window);
    scroll->setGeometry(window.rect());
    auto *content = new QWidget;
    // At 1200 high in a window of 300 the content can scroll by 600, which takes the button near
    // its top out of view.
    content->resize(560, 1200);
    auto *button = new MyPriceListDownloadPriceListButton(content);
    button->move(20, 20);
    button->adjustSize();
    // The scroll area becomes the owner of the content, which was made without a parent, and
    // deletes it along with the button.
    scroll->setWidget(content);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(button->splitButton()->isMenuShown());
    QVERIFY(button->arrowButton()->isEnabled());
    // No sidebar has been set in this test yet, so the click reaches an enabled arrow but must
    // open nothing, neither at once nor after the pending events.
    QTest::mouseClick(button->arrowButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!button->scopeMenu());
    QVERIFY(!window.findChild<RowActionsMenu *>());

    SettingsController::instance().setProductSidebar(ProductSidebarEntity{});
    scroll->verticalScrollBar()->setValue(600);
    QTRY_VERIFY(button->visibleRegion().isEmpty());
    // Called directly, because an arrow scrolled out of view can't be clicked.
    button->showDownloadDropDown();
    QPointer<RowActionsMenu> menu = button->scopeMenu();
    QVERIFY(menu && menu->isVisible());
    QVERIFY(!menu->card());
    // The middle of the 600 by 300 window, on the barrier. With no card to close it from, a press
    // there is the way out.
    QTest::mouseClick(menu, Qt::LeftButton, {}, QPoint(300, 150));
    QTRY_VERIFY(!menu);

    scroll->verticalScrollBar()->setValue(0);
    QTRY_VERIFY(!button->visibleRegion().isEmpty());
    button->showDownloadDropDown();
    QTRY_VERIFY(button->scopeMenu() && button->scopeMenu()->card() && button->scopeMenu()->card()->isVisible());
    // The pins gone, the arrow and its card go too.
    menu = button->scopeMenu();
    // The arrow was there because of the pin, and no search text takes its place, so the open menu
    // must go along with it.
    FiltersController::instance(QStringLiteral("myPriceList"))
        .setPinnedPartnerProducts(QList<PartnerProductLocalModel>{});
    QTRY_VERIFY(!menu);
}

// The edit switch shows the mode however it changed; the switch empties the selection, Ctrl+E
// keeps it.
void TestMyPriceListPage::editSwitchShowsTheMode()
{
    usePartner();
    storeProducts(partnerCatalog());
    MyPriceListHomePage page;
    page.resize(1400, 800);
    page.show();
    // The switch is clicked with the mouse below, so the page has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(page.table());
    MyPriceListController &controller = MyPriceListController::instance();
    QVERIFY(page.editSwitch() && !page.editSwitch()->value());
    QTest::mouseClick(page.editSwitch(), Qt::LeftButton);
    // The controller changes within the click, while the switch and the table follow later and are
    // polled for.
    QVERIFY(controller.editMode());
    QTRY_VERIFY(page.editSwitch()->value());
    QTRY_VERIFY(page.table() && page.table()->params().editMode);
    // Without pins there are no label rows, so row 0 is a product and gets ticked.
    page.table()->activateRow(0);
    QCOMPARE(controller.selectedProducts().size(), 1);
    // The way the shortcut takes: the mode goes off but the tick stays, unlike the click on the
    // switch further down.
    page.toggleEditMode();
    QVERIFY(!controller.editMode());
    QTRY_VERIFY(!page.editSwitch()->value());
    QCOMPARE(controller.selectedProducts().size(), 1);
    page.toggleEditMode();
    QTRY_VERIFY(page.editSwitch()->value());
    QTest::mouseClick(page.editSwitch(), Qt::LeftButton);
    QTRY_VERIFY(!page.editSwitch()->value());
    // The same change of mode as before, this time by the switch, and now the selection is gone.
    QVERIFY(controller.selectedProducts().isEmpty());
}

// A pin is a copy made when pinned: after an edit stores a new price, the pinned row and the
// pins' export carry the stored record, and a pin whose product left the list shows nothing.
void TestMyPriceListPage::pinsShowTheStoredRecord()
{
    usePartner();
    storeProducts(partnerCatalog());
    MyPriceListHomePage page;
    page.resize(1400, 800);
    page.show();
    QTRY_VERIFY(page.table());
    FiltersController &filters = FiltersController::instance(QStringLiteral("myPriceList"));
    // Never stored, so it stands for a pinned product that has left the list.
    PartnerProductLocalModel gone = partnerProduct("m9", "Z-9", "90", "1");
    filters.setPinnedPartnerProducts(QList<PartnerProductLocalModel>{partnerCatalog().at(1), gone});
    // Five rows are "Pinned", B-2, "Products", A-1 and C-3. Z-9 is pinned too but gets no row;
    // with it there would be six.
    QTRY_VERIFY(page.table() && page.table()->model()->rows().size() == 5);
    QCOMPARE(page.table()->model()->cellText(1, MyPriceListTableModel::Column::price), QStringLiteral("$20"));

    // Only the stored record gets the new values. The pin in the filters still holds 20 and 6, so
    // 25.5 and 60 in the pinned row can come only from the store.
    PartnerProductLocalModel edited = partnerCatalog().at(1);
    edited.price = QStringLiteral("25.5");
    edited.stock = QStringLiteral("60");
    storeProducts({edited});
    page.handleReloadIntent(); // what the edit dialog does once it has updated
    // "Pinned", B-2, "Products", A-1, C-3.
    QTRY_VERIFY(page.table() && page.table()->model()->rows().size() == 5);
    QCOMPARE(page.table()->model()->cellText(1, MyPriceListTableModel::Column::partcode), QStringLiteral("B-2"));
    QCOMPARE(page.table()->model()->cellText(1, MyPriceListTableModel::Column::price), QStringLiteral("$25.5"));
    QCOMPARE(page.table()->model()->cellText(1, MyPriceListTableModel::Column::stock), QStringLiteral("60"));
    // Z-9 is left out here as well, and without a search no filtered products are added, which
    // leaves B-2 with its stored price.
    const QList<PartnerProductLocalModel> exported = MyPriceListDownloadPriceListButton::primaryProducts();
    QCOMPARE(partnerCodes(exported), QStringList{"B-2"});
    QCOMPARE(exported.first().price, std::optional<QString>("25.5"));
}

void TestMyPriceListPage::updateReportsWhatFailed()
{
    const SessionTestScope session(SessionTestScope::signedIn(QStringLiteral("partner")));
    usePartner();
    QList<PartnerProductLocalModel> records = partnerCatalog();
    storeProducts(records);
    MyPriceListController::instance().setSelectedProducts(records);
    QList<MyPriceListEditRow> rows = MyPriceListEditUpdate::rowsOf(records);
    // All three prices change but only A's stock does, so three price results and a single stock
    // result are expected below.
    for (auto &row : rows)
        row.price = QStringLiteral("12.50");
    rows[0].stock = QStringLiteral("9");
    // A answers at once and well; B and C are refused, C last.
    m_server.setFallback([](const LoopbackRequest &request) {
        // The reply depends on the product code alone, so A's price and A's stock both go through,
        // and anything for B or C is refused.
        const QString code = request.fields.value(QStringLiteral("product_code"));
        if (code == QLatin1String("A-1"))
            return LoopbackResponse::json(R"({"status":"1"})");
        return LoopbackResponse::json(R"({"status":"0","message":"no"})");
    });
    // Waits for the whole run, so the outcomes are complete and what succeeded is already stored
    // when the checks begin.
    const MyPriceListEditOutcomes outcomes = TestSupport::await(MyPriceListEditUpdate::run(rows, "2001", "AE", 0));
    QCOMPARE(outcomes.stock.size(), 1);
    QCOMPARE(outcomes.price.size(), 3);
    QVERIFY(!outcomes.allSucceeded());
    // The failed products keep their numbers from the edited list: B-2 is 2 and C-3 is 3, although
    // they are the first and second failure. No stock failed, so the report has no part for it.
    QCOMPARE(outcomes.report(),
             QStringLiteral("Products Data Updated\n\nExcept the following products.\n\n"
                            "* Products that have error in updating their pricing:\n2. B-2\n3. C-3"));
    // Only what went through is kept: A's price and stock, nothing of B and C.
    const auto stored = MyPriceListController::instance().products();
    QCOMPARE(stored.at(0).second.price, std::optional<QString>("12.50"));
    QCOMPARE(stored.at(0).second.stock, std::optional<QString>("9"));
    // B's refused 12.50 must not reach the store; the old 20 is still there.
    QCOMPARE(stored.at(1).second.price, std::optional<QString>("20"));
    QCOMPARE(m_server.lastRequest().fields.value("partner_id"), QStringLiteral("2001"));
}

void TestMyPriceListPage::dialogGuards()
{
    usePartner();
    MyPriceListController::instance().setSelectedProducts(partnerCatalog());
    QWidget window;
    window.resize(1200, 800);
    auto *dialog = MyPrictListEditProductsWidget::open(&window);
    // The dialog destroys itself on discard, so its end is watched through this pointer and
    // `dialog` is not used afterwards.
    QPointer<MyPrictListEditProductsWidget> alive(dialog);
    QVERIFY(dialog->canUpdate());
    if (const QString shots = qEnvironmentVariable("VTX_SCREENSHOTS"); !shots.isEmpty())
        dialog->grab().save(shots + QStringLiteral("/my_price_list_edit.png"));
    // A price keeps its one decimal separator.
    QCOMPARE(dialog->priceField(0)->text(), QStringLiteral("10"));
    dialog->priceField(0)->setFocus();
    // Selecting all makes the typed text replace the "10" instead of being added to it.
    dialog->priceField(0)->selectAll();
    QTest::keyClicks(dialog->priceField(0), "12.50");
    // The dialog's rows follow the field as it is typed, without "Update" being pressed.
    QCOMPARE(dialog->rows().at(0).price, std::optional<QString>("12.50"));
    // An emptied changed cell blocks "Update".
    dialog->stockField(1)->clear();
    // Rows are checked together: the valid new price in row 0 does not outweigh the empty stock in
    // row 1.
    QVERIFY(!dialog->canUpdate());
    // Cancel with changes asks first; declining keeps the dialog.
    int asked = 0;
    // Holds the step the dialog wants done if the user agrees to discard. Not calling it is the
    // same as declining.
    std::function<void()> discard;
    MyPrictListEditProductsWidget::setDiscardQuestion([&](QWidget *, std::function<void()> d) {
        ++asked;
        discard = d;
    });
    dialog->onCancelPressed();
    QCOMPARE(asked, 1);
    // The question has been asked but not answered, so the dialog must still be open.
    QVERIFY(alive && alive->isVisible());
    // Answers the question with yes; only now may the dialog go.
    discard();
    QTRY_VERIFY(!alive);
    // The selection stays when the dialog is discarded.
    QCOMPARE(MyPriceListController::instance().selectedProducts().size(), 3);
}

// In a right-to-left window the dialog's codes stand at the right of their column, under
// their caption, although they are Latin text.
void TestMyPriceListPage::dialogCodesRightToLeft()
{
    usePartner();
    MyPriceListController::instance().setSelectedProducts(partnerCatalog());
    QApplication::setLayoutDirection(Qt::RightToLeft); // as the Arabic window has it
    // Turns the application back to left to right on each way out, including a failed check, which
    // returns from the test at once. Later tests would otherwise run mirrored.
    const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    QWidget window;
    window.resize(1200, 800);
    auto *dialog = MyPrictListEditProductsWidget::open(&window);
    QPointer<MyPrictListEditProductsWidget> alive(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->layoutDirection(), Qt::RightToLeft);
    QLabel *code = nullptr;
    // Finds the label by its text. If several showed B-2, the last one would be used.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->text() == QLatin1String("B-2"))
            code = label;
    QVERIFY(code);
    const QImage ink = code->grab().toImage();
    // Stays at -1 if nothing is drawn, which fails the check below, so an empty label can't pass
    // as right-aligned.
    int inkLeft = -1;
    // Goes through the columns from the left and stops at the first with a dark pixel; the break
    // leaves the inner loop and the condition on inkLeft ends the outer one.
    for (int x = 0; x < ink.width() && inkLeft < 0; ++x)
        for (int y = 0; y < ink.height(); ++y)
            if (const QColor c = ink.pixelColor(x, y); c.alpha() > 128 && c.lightness() < 140) {
                inkLeft = x;
                break;
            }
    // The code is short, so with its end at the right its first ink lies past the middle: in a
    // label 200 wide, at 101 or more.
    QVERIFY2(inkLeft > ink.width() / 2, qPrintable(QString::number(inkLeft)));
    // Deleted while the window that opened it still exists and before the selection it was opened
    // on is emptied. Deleting through the QPointer is harmless if the dialog is already gone.
    delete alive.data();
    MyPriceListController::instance().setSelectedProducts(QList<PartnerProductLocalModel>());
}

// Supplies main() with a QApplication, which widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMyPriceListPage)
#include "test_my_price_list_page.moc"
