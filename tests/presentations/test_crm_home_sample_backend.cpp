/*
 * Runs the CRM home page against a sample back-end, so that requests, controllers and widgets work
 * together. One back-end serves the whole run; init signs in and makes a new window and
 * notification recorder for each test, and cleanup removes them and resets the shared controllers.
 * Tests act on widgets or controllers and then wait with a time limit, since answers arrive
 * through the event loop. Failures come from the control word fail, undone by heal, or from
 * pointing one service address at a small local server. Controllers outlive a test, so changes
 * made there have to be undone.
 */
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/root_controller.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "loopback_http_server.h"
#include "presentations/menu/crm/crm_global_functions.h"
#include "presentations/menu/crm/crm_page.h"
#include "controllers/settings/settings_controller.h"
#include "core/failure_report.h"
#include "functions/file_operations.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "crm_screen_fixture.h"
#include "notification_recorder.h"
#include "platform/http_client.h"
#include "presentations/menu/crm/home/crm_customer_list_list_view_widget.h"
#include "presentations/menu/crm/home/crm_customer_rows_view.h"
#include "presentations/menu/crm/home/crm_filters_widget.h"
#include "presentations/menu/crm/home/crm_home_page.h"
#include "presentations/menu/crm/home/crm_home_tab_bar.h"
#include "presentations/menu/crm/home/crm_import_leads_submit_widget.h"
#include "presentations/menu/crm/home/crm_lead_import_entry_points.h"
#include "presentations/menu/crm/home/crm_like_duplicate_list_view_widget.h"
#include "sample_backend_accounts.h"
#include "sample_backend_app_scope.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/confirmation_dialog_widget.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "xlsx_library_workbook.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QUrl>
#include <QtTest>

using TestSupport::await;

namespace {

// Filters live in one controller per section, found by the section's name. The page reads the same
// instance, so setting a filter here works like a user's choice in the page.
FiltersController &crmHomeTestFilters()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::crm));
}

// Null while the tab in view is not a customer list or its inner list is not made yet, so callers
// poll it. The pointer goes stale once a sort or filter changes, because the outer widget then
// makes a new inner list.
CrmCustomerListInnerList *crmShownList(CRMHomePage *page)
{
    auto *list = qobject_cast<CrmCustomerListListViewWidget *>(page->bodies()->currentWidget());
    return list ? list->inner() : nullptr;
}

// A workbook of leads as a user would make it: one row per lead under the template's columns.
QString crmLeadsWorkbook(const QString &path, QList<QStringList> rows)
{
    // rows is taken by value, so the heading goes in front without touching the caller's list. The
    // file is closed when QFile goes out of scope, before an import opens the path.
    rows.prepend({"company_name", "email", "country", "remark"});
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(xlsxLibraryWorkbook(rows));
    return path;
}

} // namespace

// The CRM home against the sample back-end: tabs and counts per account, the paged list (skip,
// removed rows, Retry), sorting and filters with Reset, the lead import end to end with the
// dialog closed during the upload, and the like duplicates taken in or removed after asking.
class TestCrmHomeSampleBackend final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order declared here, and aRefusedLoadRaisesOneNotice has to
    // stay the first test. initTestCase and cleanupTestCase run once for the program, init and
    // cleanup round each test and each row of a data table.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void aRefusedLoadRaisesOneNotice();
    void tabsFollowTheAccount_data();
    void tabsFollowTheAccount();
    void pagesOf200WithRemovedRowsAndRetry();
    void firstPageFailureOffersRetry();
    void sortFiltersAndReset();
    void importInTheBackground();
    void importDialogOffersCountriesWithFlags();
    void refusedAccountManagersShowNothing();
    void signedOutSendsNoCounts();
    void dropTakesLocalSpreadsheetsOnly();
    void likeDuplicateRemoveAsksFirst();
    void screenshots();

private:
    CRMHomePage *openPage();
    void shoot(QWidget *w, const QString &name);

    SampleBackendAppScope m_scope;
    SampleBackendProcess m_backend;
    // Pages are children of this window, so resetting it deletes them. The scope and the back-end
    // above last for the whole run instead.
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<NotificationRecorder> m_notes;
};

void TestCrmHomeSampleBackend::initTestCase()
{
    // Set before anything is started, because a process gets its environment at launch. The paging
    // test relies on the amount of data: it expects a total above 400, enough for a third page of
    // 200.
    qputenv("VTX_SAMPLE_CRM_SIZE", "450");
    QVERIFY(m_scope.start(20));
    QVERIFY(m_backend.start());
}

void TestCrmHomeSampleBackend::cleanupTestCase()
{
    // The controllers go first, while the scope they worked in is still up.
    ControllerRegistry::clear();
    m_scope.finish();
}

void TestCrmHomeSampleBackend::init()
{
    // Signing in for each test undoes what the one before left: tabsFollowTheAccount ends with
    // another account and signedOutSendsNoCounts ends signed out.
    QVERIFY(CrmScreenFixture::signIn("admin@demo.vantorix.test", "Admin#2025"));
    QVERIFY(AuthController::instance().isLoggedIn());
    m_window = std::make_unique<QWidget>();
    m_window->resize(1280, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_notes = std::make_unique<NotificationRecorder>();
}

void TestCrmHomeSampleBackend::cleanup()
{
    // The window goes before the controllers are reset, so no page is left to answer the cleared
    // filters with new requests.
    m_window.reset();
    m_notes.reset();
    // The result is kept and checked last. QVERIFY returns from the function on failure, so
    // checking it here would skip the resets below and carry filters, tab and upload into the next
    // test.
    const bool healed = CrmScreenFixture::control(QStringLiteral("heal"));
    if (auto *crm = ControllerRegistry::find<CRMController>()) {
        crm->resetFilters();
        crm->setMainTabIndex(0);
        // An upload left behind would make the next startImport refuse its file.
        crm->setLeadUpload(std::nullopt);
    }
    crmHomeTestFilters().clearFilters();
    QVERIFY(healed);
}

CRMHomePage *TestCrmHomeSampleBackend::openPage()
{
    auto *page = new CRMHomePage(m_window.get());
    page->resize(m_window->size());
    // A child added to a window already on screen stays hidden until it is shown. The window owns
    // the page, so callers need not delete it.
    page->show();
    return page;
}

void TestCrmHomeSampleBackend::shoot(QWidget *w, const QString &name)
{
    CrmScreenFixture::shoot(w, name);
}

// The back-end refuses every CRM call: opening the section, its label sync, the customer list and
// the like duplicates each meet the one refusal. The list shows it in place in the back-end's
// words, and the global handler raises one notice for it, not one per call. (First of the
// program: no earlier notice of the same refusal is still up.)
void TestCrmHomeSampleBackend::aRefusedLoadRaisesOneNotice()
{
    // Switched on before the page exists, because loading begins as the section opens and a later
    // switch could let the first calls through.
    QVERIFY(CrmScreenFixture::control(QStringLiteral("fail")));
    // The whole section is opened and not the home page alone, so that the section's own opening
    // calls are among the refused ones.
    auto *crm = new CRMPage(m_window.get());
    crm->resize(m_window->size());
    crm->show();
    CRMHomePage *page = nullptr;
    // The condition assigns while it polls: the home page is made some time after show(), so each
    // try looks for it again. The list and the like duplicates below are found the same way.
    QTRY_VERIFY_WITH_TIMEOUT(page = crm->findChild<CRMHomePage *>(), 10000);
    CrmCustomerListInnerList *list = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((list = crmShownList(page)) && list->hasError(), 10000);
    // The like duplicates load after a short timer of their own, which the quiet wait cannot see.
    CrmLikeDuplicateListViewWidget *likes = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((likes = page->findChild<CrmLikeDuplicateListViewWidget *>()) && likes->hasError(), 10000);
    // A count of one means something only after late notices have had time to arrive.
    QVERIFY(TestSupport::waitUntilQuiet(m_window.get()));
    QStringList raised;
    // Notices are picked by their opening words, so an unrelated one does not disturb the count.
    for (const NotificationModel &n : m_notes->seen())
        if (n.body().value_or(QString()).startsWith(Tr::constantAppRanIntoError()))
            raised << n.body().value_or(QString());
    QCOMPARE(raised.size(), 1);
    QStringList shown;
    for (const QLabel *label : list->emptyPanel()->findChildren<QLabel *>())
        shown << label->text();
    QVERIFY2(shown.contains(QStringLiteral("The CRM is not available right now")),
             qPrintable(shown.join(QLatin1Char('|'))));
}

void TestCrmHomeSampleBackend::tabsFollowTheAccount_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<bool>("importButton");
    QTest::newRow("administrator") << "admin@demo.vantorix.test"
                                   << "Admin#2025" << QStringList{"All", "Reminder", "Locked", "Open", "Like Duplicate"}
                                   << true;
    QTest::newRow("account manager") << "am@demo.vantorix.test"
                                     << "AccountManager#2025"
                                     << QStringList{"All", "Reminder", "Locked", "Open", "Like Duplicate"} << true;
}

void TestCrmHomeSampleBackend::tabsFollowTheAccount()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QStringList, tabs);
    QFETCH(bool, importButton);
    // Replaces the administrator signed in by init. The byte arrays are temporaries that live
    // until this statement ends; pointers to them kept in variables would dangle.
    QVERIFY(CrmScreenFixture::signIn(email.toLatin1().constData(), password.toLatin1().constData()));
    CRMHomePage *page = openPage();
    QStringList values;
    for (const CRMTabEntity &tab : page->tabs())
        values.append(tab.value);
    QCOMPARE(values, tabs);
    QCOMPARE(page->importButton() != nullptr, importButton);
    // The counts arrive as chips; Ctrl+2 picks the second tab and the sub-tab goes back to All.
    QTRY_VERIFY_WITH_TIMEOUT(!page->tabBar()->countText(0).isEmpty(), 10000);
    // PO is chosen first so that the return to All is a real change; starting from All, the check
    // below would pass without any reset.
    CRMController::instance().setSubTab({"PO", "PO", false});
    page->setFocus();
    QTest::keyClick(page, Qt::Key_2, Qt::ControlModifier);
    QTRY_COMPARE(page->bodies()->currentIndex(), 1);
    QCOMPARE(CRMController::instance().mainTabIndex(), 1);
    QCOMPARE(CRMController::instance().subTab().value, QStringLiteral("All"));
    // Ctrl+9 beyond the tabs does nothing.
    QTest::keyClick(page, Qt::Key_9, Qt::ControlModifier);
    QCOMPARE(page->bodies()->currentIndex(), 1);
}

void TestCrmHomeSampleBackend::pagesOf200WithRemovedRowsAndRetry()
{
    CRMHomePage *page = openPage();
    CrmCustomerListInnerList *list = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((list = crmShownList(page)) && !list->leads().isEmpty(), 10000);
    QCOMPARE(list->leads().size(), 200);
    // skip is the offset from which the next page is asked: 200 after a first page of 200.
    QCOMPARE(list->skip(), 200);
    QVERIFY(list->total() && *list->total() > 400);
    // Only the visible rows exist as widgets.
    QVERIFY(list->rows()->visibleTiles().size() < 30);
    // Three rows leave the list: the next page starts 3 earlier.
    for (int i = 0; i < 3; ++i)
        list->onLeadRemoved(list->leads().at(i));
    // Each removal works on the list as it then stands, so the indexes 0, 1 and 2 take out the
    // first, third and fifth of the original rows. 200 - 3 leaves 197.
    QCOMPARE(list->leads().size(), 197);
    const double totalBefore = *list->total();
    QScrollBar *bar = list->rows()->verticalScrollBar();
    // One spy serves this load and the one after Retry. It is connected before the scroll that
    // starts the load, and wait() returns for a new signal, so this page cannot satisfy the later
    // wait.
    QSignalSpy loaded(list, &CrmCustomerListInnerList::pageLoaded);
    bar->setValue(bar->maximum());
    QVERIFY(loaded.wait(10000));
    // Asked from 197, the page brings the list to 197 + 200 = 397 rows, and the next offset is 397
    // as well. Asking from 200 would pass over three leads once the removed ones have left the
    // back-end's list and the rest have moved up.
    QCOMPARE(list->leads().size(), 397);
    QCOMPARE(list->skip(), 397 + 0);
    QVERIFY(totalBefore > 0);
    // A failed next page keeps the rows with a Retry row; scrolling loads nothing meanwhile.
    QVERIFY(CrmScreenFixture::control(QStringLiteral("fail")));
    QSignalSpy failed(list, &CrmCustomerListInnerList::pageFailed);
    bar->setValue(bar->maximum());
    QVERIFY(failed.wait(10000));
    QCOMPARE(list->leads().size(), 397);
    QCOMPARE(list->rows()->trailer(), CrmCustomerRowsView::Trailer::retry);
    const int skipAtFailure = list->skip();
    // Setting a scroll bar to the value it already has sends no signal, so it goes one step back
    // and then to the end. That real scroll must not start a load while the Retry row is there.
    bar->setValue(bar->maximum() - 1);
    bar->setValue(bar->maximum());
    QVERIFY(TestSupport::waitUntilQuiet());
    QCOMPARE(list->skip(), skipAtFailure);
    QVERIFY(!list->isLoading());
    QVERIFY(CrmScreenFixture::control(QStringLiteral("heal")));
    // Scrolls to the end so that the Retry row is in view and can be clicked.
    bar->setValue(bar->maximum());
    QVERIFY(list->rows()->retryButton()->isVisible());
    QTest::mouseClick(list->rows()->retryButton(), Qt::LeftButton);
    QVERIFY(loaded.wait(10000));
    QVERIFY(list->leads().size() > 397);
    // The offset moves on by a full page from where it stood at the failure, so the failed request
    // used up nothing. The row count above is only required to grow, since a last page can be
    // shorter than 200.
    QCOMPARE(list->skip(), skipAtFailure + 200);
}

void TestCrmHomeSampleBackend::firstPageFailureOffersRetry()
{
    QVERIFY(CrmScreenFixture::control(QStringLiteral("fail")));
    CRMHomePage *page = openPage();
    CrmCustomerListInnerList *list = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((list = crmShownList(page)) && list->hasError(), 10000);
    QVERIFY(list->emptyPanel());
    // With no rows to keep, Retry sits in the panel that takes the list's place, not in a trailing
    // row as after a failed later page.
    QVERIFY(list->emptyRetryButton()->isVisible());
    QVERIFY(CrmScreenFixture::control(QStringLiteral("heal")));
    QTest::mouseClick(list->emptyRetryButton(), Qt::LeftButton);
    // Retry loads into the same inner list, so the pointer found above is still good here, unlike
    // after a sort or filter.
    QTRY_COMPARE_WITH_TIMEOUT(list->leads().size(), 200, 10000);
    QVERIFY(!list->emptyPanel());
}

void TestCrmHomeSampleBackend::sortFiltersAndReset()
{
    CRMHomePage *page = openPage();
    // The outer widget is kept for the whole test, while its inner list is fetched again where
    // needed, because a change of its inputs replaces it.
    CrmCustomerListListViewWidget *outer =
        qobject_cast<CrmCustomerListListViewWidget *>(page->bodies()->currentWidget());
    QVERIFY(outer);
    // A search text alone leaves Reset hidden.
    crmHomeTestFilters().setSearchText(QStringLiteral("a"));
    QTRY_COMPARE(outer->readInputs().searchText, std::optional<QString>("a"));
    QVERIFY(TestSupport::waitUntilQuiet());
    QVERIFY(!page->resetButton()->isVisible());
    // Tapping the company header three times: asc, desc, asc; each a new list.
    QStringList sorts;
    for (int i = 0; i < 3; ++i) {
        // QPointer turns null when the old list is deleted. With a plain pointer, a new list made
        // at the same address would look like the old one and the wait would fail.
        QPointer<CrmCustomerListInnerList> before = outer->inner();
        // The header belongs to the inner list, so the cell is looked up in the current one on
        // each round. Its object name is sort: followed by the column's sort key.
        QWidget *cell = before->header()->findChild<QWidget *>(QStringLiteral("sort:customer_name"));
        QVERIFY(cell);
        QTest::mouseClick(cell, Qt::LeftButton);
        QTRY_VERIFY(outer->inner() != before.data());
        sorts.append(outer->inner()->inputs().sort.value_or(QString()));
    }
    // The third tap goes back to ascending and not to unsorted, so tapping on does not clear the
    // sort; Reset does.
    QCOMPARE(sorts, (QStringList{"customer_name_asc", "customer_name_desc", "customer_name_asc"}));
    // Only the list in view loaded again: the hidden tabs' lists are not made until shown.
    for (int i = 0; i < page->bodies()->count(); ++i)
        if (auto *hidden = qobject_cast<CrmCustomerListListViewWidget *>(page->bodies()->widget(i));
            hidden && hidden != outer)
            QVERIFY2(!hidden->inner(), qPrintable(hidden->tabValue()));
    // The sort is what brings Reset up, as the search text alone did not.
    QTRY_VERIFY(page->resetButton()->isVisible());
    // Releasing customers shows the marker; Reset clears sort, search and filter.
    crmHomeTestFilters().setCrmFilters(CRMFiltersEntity{true});
    QTRY_VERIFY(outer->inner()->inputs().filters.showReleasingCustomers);
    QTest::mouseClick(page->resetButton()->button(), Qt::LeftButton);
    QTRY_VERIFY(!page->resetButton()->isVisible());
    QCOMPARE(crmHomeTestFilters().searchText().value_or(QString()), QString());
    QVERIFY(!crmHomeTestFilters().crmSort());
    QVERIFY(!crmHomeTestFilters().crmFilters().showReleasingCustomers);
    // The filters panel's Reset keeps a chosen sub-tab.
    CRMController::instance().setSubTab({"PO", "PO", false});
    crmHomeTestFilters().setCrmFilters(CRMFiltersEntity{true});
    CrmFiltersWidget panel([] {});
    QTest::mouseClick(panel.resetButton(), Qt::LeftButton);
    QVERIFY(!crmHomeTestFilters().crmFilters().showReleasingCustomers);
    QCOMPARE(CRMController::instance().subTab().value, QStringLiteral("PO"));
}

void TestCrmHomeSampleBackend::importInTheBackground()
{
    CRMHomePage *page = openPage();
    // A home without its Downloads folder: the folder is made for the result.
    const QString missing = QDir(m_scope.downloadsPath()).filePath(QStringLiteral("not-yet/Downloads"));
    FileOperations::setDownloadsDirectoryOverride(missing);
    // The override holds for the whole program. The guard also runs when a failed check returns
    // early, so later tests find the scope's folder again.
    auto restore = qScopeGuard([this] { FileOperations::setDownloadsDirectoryOverride(m_scope.downloadsPath()); });
    // The workbook lies outside the result folder, so it cannot be mistaken for the result counted
    // at the end. Its middle row has no company name and no proper email.
    const QString path = crmLeadsWorkbook(QDir(m_scope.downloadsPath()).filePath(QStringLiteral("../leads.xlsx")),
                                          {{"Northwind Imports", "buyer@northwind.test", "Kenya", "met at fair"},
                                           {"", "nobody", "Kenya", ""},
                                           {"Harbour Goods", "sales@harbour.test", "Kenya", ""}});
    QVERIFY(CrmLeadImport::startImport(page, path));
    BuildImportLeadsSubmitWidget *dialog = nullptr;
    QTRY_VERIFY((dialog = BuildImportLeadsSubmitWidget::current()) != nullptr);
    // A second file is refused while this one waits.
    QVERIFY(!CrmLeadImport::startImport(page, path));
    // Without a country nothing is sent and the file stays.
    dialog->submit();
    // The upload exists from startImport on, and isLoading tells whether it has been sent. That it
    // can still be read here shows that submit() without a country did not drop the file.
    QVERIFY(!CRMController::instance().leadUpload()->isLoading);
    CountryRemoteModel kenya;
    kenya.countryName = QStringLiteral("Kenya");
    kenya.iso2 = QStringLiteral("KE");
    dialog->setCountry(kenya);
    dialog->submit();
    QVERIFY(CRMController::instance().leadUpload()->isLoading);
    // A second press while it runs sends nothing more.
    dialog->submit();
    // Closed mid-upload: the import goes on and the home page shows it.
    dialog->reject();
    // Checked directly after reject(), with no wait between, so it is the closing itself that
    // leaves the upload in place.
    QVERIFY(CRMController::instance().leadUpload() && CRMController::instance().leadUpload()->show);
    // The upload being cleared marks the end of the import. The notice may follow a moment later,
    // so it gets a wait of its own.
    QTRY_VERIFY_WITH_TIMEOUT(!CRMController::instance().leadUpload(), 20000);
    QTRY_VERIFY(!m_notes->seen().isEmpty() && m_notes->seen().last().type() == NotificationType::success);
    const NotificationModel done = m_notes->seen().last();
    QVERIFY(done.richBody()->contains(Tr::constantValid()));
    QVERIFY(done.hasButtons());
    // The result workbook is in the Downloads folder, made for it, and the notification, shown in
    // full, names it.
    const QStringList saved = QDir(missing).entryList({QStringLiteral("*.xlsx")}, QDir::Files);
    // Three calls of submit() and one workbook: the call without a country and the one made during
    // the upload left no result.
    QCOMPARE(saved.size(), 1);
    QVERIFY(done.showFullMessage());
    QVERIFY(done.richBody()->contains(saved.first()));
}

// The import dialog's country field suggests the countries with their flags and shows the chosen
// one's flag in front; the file's card leads with the spreadsheet icon.
void TestCrmHomeSampleBackend::importDialogOffersCountriesWithFlags()
{
    CRMHomePage *page = openPage();
    const QString path = crmLeadsWorkbook(QDir(m_scope.downloadsPath()).filePath(QStringLiteral("../flags.xlsx")),
                                          {{"Northwind Imports", "buyer@northwind.test", "Kenya", ""}});
    QVERIFY(CrmLeadImport::startImport(page, path));
    BuildImportLeadsSubmitWidget *dialog = nullptr;
    QTRY_VERIFY((dialog = BuildImportLeadsSubmitWidget::current()) != nullptr);
    // Closes the dialog however the test ends, a failed check included, so that the next import is
    // not refused. current() is asked again because the dialog may be gone by then.
    const auto close = qScopeGuard([] {
        if (BuildImportLeadsSubmitWidget *open = BuildImportLeadsSubmitWidget::current())
            open->reject();
    });
    auto *icon = dialog->findChild<QLabel *>(QStringLiteral("crmImportFileIcon"));
    QVERIFY(icon);
    QVERIFY(!icon->pixmap().isNull());

    auto *country = dialog->findChild<VDSuggestionTextField *>(QStringLiteral("crmImportCountry"));
    QVERIFY(country);
    // No flag before a choice, so the one found at the end comes from choosing Kenya.
    QVERIFY(!country->field()->findChild<VDCountryFlagViewerWidget *>());
    country->field()->focusInput();
    QTest::keyClicks(country->field()->lineEdit(), QStringLiteral("Kenya"));
    // The list narrows to the country once the countries are in.
    const auto kenyaTile = [country]() -> VDDropDownTile * {
        for (VDDropDownTile *tile : country->tiles())
            if (tile->entity().title == QLatin1String("Kenya"))
                return tile;
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(country->isOpen() && kenyaTile(), 10000);
    VDDropDownTile *kenya = kenyaTile();
    QVERIFY(kenya->findChild<VDCountryFlagViewerWidget *>());
    QTest::mouseClick(kenya, Qt::LeftButton);
    QCOMPARE(country->field()->text(), QStringLiteral("Kenya"));
    // Choosing the tile puts the country's code into the controller's upload at once, before
    // submit(); typing the name is not what is checked here.
    QCOMPARE(CRMController::instance().leadUpload()->countryIso2, std::optional<QString>(QStringLiteral("KE")));
    QVERIFY(country->field()->findChild<VDCountryFlagViewerWidget *>());
}

// A refused load of the account managers shows nothing: the home page and the import dialog
// share one load, and no failure reaches the error handler.
void TestCrmHomeSampleBackend::refusedAccountManagersShowNothing()
{
    LoopbackHttpServer refusing;
    QVERIFY(refusing.listen());
    // The refusal is in the body of the answer: status 0 with a message.
    refusing.handle(QStringLiteral("/am"), [](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"0","message":"No account managers"})");
    });
    const QString key = QStringLiteral("GET_VTX_AM_USERS_API_URL");
    // The setting is shared by the whole program, so the address in use is kept for the guard to
    // put back.
    const QString address = Env::value(key);
    TestSupport::setEnvValue(key, refusing.url(QStringLiteral("/am")));
    int reported = 0;
    FailureReport::setHandler(
        [&reported](std::exception_ptr, const QString &, const QString &, const QString &) { ++reported; });
    // Declared after what it uses, the guard runs before those variables are destroyed: the
    // handler that counts into reported is removed while reported still exists, and key and
    // address can still be read.
    auto restore = qScopeGuard([&key, &address] {
        FailureReport::setHandler({});
        TestSupport::setEnvValue(key, address);
    });
    // Emptied first, because account managers loaded by an earlier test could make the load
    // unnecessary and leave nothing to refuse.
    SettingsController::instance().setVtxAmUsers({});
    CRMHomePage *page = openPage();
    const QString path = crmLeadsWorkbook(QDir(m_scope.downloadsPath()).filePath(QStringLiteral("../ams.xlsx")),
                                          {{"Northwind Imports", "buyer@northwind.test", "Kenya", ""}});
    QVERIFY(CrmLeadImport::startImport(page, path));
    QTRY_VERIFY(BuildImportLeadsSubmitWidget::current());
    QTRY_VERIFY_WITH_TIMEOUT(!CRMGlobalFunctions::isLoadingAccountManagers(), 10000);
    // Counted after the dialog is up and loading has ended, so both the page and the dialog have
    // had their chance to ask. Two separate loads would give 2.
    QCOMPARE(refusing.requestsTo(QStringLiteral("/am")), 1);
    QCOMPARE(reported, 0);
    QVERIFY(SettingsController::instance().vtxAmUsers().isEmpty());
    BuildImportLeadsSubmitWidget::current()->reject();
}

// Signed out, the CRM's tab bar asks for no counts: a request without a caller.
void TestCrmHomeSampleBackend::signedOutSendsNoCounts()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen());
    // The fallback answers whatever path is asked for, so one server receives both a possible call
    // for counts and the later call to /after.
    server.setFallback([](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1"})"); });
    const QString key = QStringLiteral("CRM_STATUS_COUNTS_API_URL");
    const QString address = Env::value(key);
    TestSupport::setEnvValue(key, server.url(QStringLiteral("/counts")));
    auto restore = qScopeGuard([&key, &address] { TestSupport::setEnvValue(key, address); });
    QVERIFY(CrmScreenFixture::signIn("", ""));
    QVERIFY(!AuthController::instance().isLoggedIn());
    CrmHomeTabBar bar({{QStringLiteral("All"), QStringLiteral("All")}}, {});
    // Gives the bar a second occasion to ask for counts, besides being made.
    CRMController::instance().toggleRefreshLists();
    // A call made after them arrives after any the bar made.
    HttpClient client;
    await(client.post(HttpRequest(server.url(QStringLiteral("/after")))));
    QTRY_COMPARE(server.requestsTo(QStringLiteral("/after")), 1);
    QCOMPARE(server.requestsTo(QStringLiteral("/counts")), 0);
}

void TestCrmHomeSampleBackend::dropTakesLocalSpreadsheetsOnly()
{
    CRMHomePage *page = openPage();
    auto *zone = page->findChild<CrmDragDropWidget *>();
    QVERIFY(zone);
    QTemporaryDir folder;
    QFile csv(folder.filePath(QStringLiteral("leads.csv")));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("company_name,email,country\nAcme,a@acme.test,Kenya\n");
    // Closed so that the text is on disk before the drop makes use of the file.
    csv.close();
    QFile macro(folder.filePath(QStringLiteral("leads.xlsm")));
    // An empty file will do, since its name alone rules it out.
    QVERIFY(macro.open(QIODevice::WriteOnly));
    macro.close();
    // A web address and a wrong type are refused.
    zone->dropUrls({QUrl(QStringLiteral("http://127.0.0.1/leads.csv"))});
    QTRY_VERIFY(m_notes->lastBody(NotificationType::error).startsWith(Tr::constantInvalidFileFormat()));
    QVERIFY(!CRMController::instance().leadUpload());
    zone->dropUrls({QUrl::fromLocalFile(macro.fileName())});
    // An accepted file is in the controller by the time dropUrls returns, as the drop of two files
    // below shows. Finding none directly after the call therefore means that the file was refused.
    QVERIFY(!CRMController::instance().leadUpload());
    // Two files: the first only.
    zone->dropUrls({QUrl::fromLocalFile(csv.fileName()), QUrl::fromLocalFile(macro.fileName())});
    QVERIFY(CRMController::instance().leadUpload());
    QCOMPARE(CRMController::instance().leadUpload()->fileName, QStringLiteral("leads.csv"));
    QTRY_VERIFY(BuildImportLeadsSubmitWidget::current());
    BuildImportLeadsSubmitWidget::current()->reject();
    // Nothing had been sent yet, so closing the dialog drops the upload; in importInTheBackground
    // the upload was running and went on.
    QVERIFY(!CRMController::instance().leadUpload());
}

void TestCrmHomeSampleBackend::likeDuplicateRemoveAsksFirst()
{
    auto *list = new CrmLikeDuplicateListViewWidget([](double) {}, m_window.get());
    list->resize(m_window->size());
    list->show();
    QTRY_VERIFY_WITH_TIMEOUT(!list->tiles().isEmpty(), 10000);
    const int before = int(list->leads().size());
    CrmLikeDuplicateCustomerTileWidget *tile = list->tiles().first();
    const QString company = tile->lead().companyName;
    QTest::mouseClick(tile->removeButton(), Qt::LeftButton);
    ConfirmationDialogWidget *confirm = nullptr;
    QTRY_VERIFY((confirm = m_window->findChild<ConfirmationDialogWidget *>()) != nullptr);
    QStringList texts;
    for (const QLabel *label : confirm->findChildren<QLabel *>())
        texts.append(label->text());
    // The dialog shows its text as HTML, so the name is looked for in escaped form: an ampersand
    // in it stands there as its entity, and the raw name would not be found.
    QVERIFY(texts.join(QLatin1Char('\n')).contains(company.toHtmlEscaped()));
    // Cancelling keeps the lead.
    for (QAbstractButton *b : confirm->findChildren<QAbstractButton *>())
        if (b->text() == Tr::buttonCancel())
            b->click();
    // A removal would take time to reach the back-end and the list, so the count is compared after
    // things have settled.
    QVERIFY(TestSupport::waitUntilQuiet());
    QCOMPARE(int(list->leads().size()), before);
    QTRY_VERIFY(!m_window->findChild<ConfirmationDialogWidget *>());
}

void TestCrmHomeSampleBackend::screenshots()
{
    // Takes pictures for a person to look at and compares nothing, so it is skipped unless a
    // folder is named.
    if (qEnvironmentVariable("VTX_CRM_SCREENSHOTS").isEmpty())
        QSKIP("Set VTX_CRM_SCREENSHOTS to a folder to look at the home page.");
    const QList<std::pair<const char *, const char *>> accounts{{"admin@demo.vantorix.test", "Admin#2025"},
                                                                {"am@demo.vantorix.test", "AccountManager#2025"}};
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        // Language and direction are set before the page is made, so the page is built with them
        // from the start.
        AppLocalizations::setCurrentLanguage(language);
        m_window->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        for (const auto &[email, password] : accounts) {
            QVERIFY(CrmScreenFixture::signIn(email, password));
            CRMHomePage *page = openPage();
            for (int t = 0; t < page->tabs().size(); ++t) {
                page->selectTab(t);
                // Two languages, two accounts and five tabs make 20 pictures. The administrator's
                // first tab in English is crm_home_en_admin_0, section() keeping the part of the
                // email before the @.
                shoot(m_window.get(), QStringLiteral("crm_home_%1_%2_%3")
                                          .arg(language, QString::fromLatin1(email).section('@', 0, 0))
                                          .arg(t));
            }
            // Deleted here and not left to cleanup, so that no page of the previous account
            // remains in the window when the next one signs in.
            delete page;
        }
    }
    // The language holds for the whole program, so it is put back to English.
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    m_window->setLayoutDirection(Qt::LeftToRight);
}

QTEST_MAIN(TestCrmHomeSampleBackend)
#include "test_crm_home_sample_backend.moc"
