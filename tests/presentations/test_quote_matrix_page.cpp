/*
 * Drives the quote matrix page and its helpers against a loopback server with canned answers,
 * checking tabs, menu rights, search, sorting, the customer panel and where texts are painted.
 * initTestCase prepares the database, server, endpoints and an administrator's session once, and
 * the tests below rely on it. Qt Test runs the slots in their declared order, and a slot with a
 * _data partner runs once for each row that partner adds. The controllers are shared instances, so
 * a chip, language or presentation mode set by one test carries into the next unless it is put
 * back. Pages load asynchronously, which is why the tests poll with the QTRY macros before they
 * read rows.
 */
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "functions/quote_matrix/quote_matrix_quote_search.h"
#include "loopback_http_server.h"
#include "matrix_page_fixture.h"
#include "presentations/menu/quote_matrix/quote_matrix_other_data_page.h"
#include "presentations/menu/quote_matrix/quote_matrix_page.h"
#include "widgets/shared/quote/quote_matrix_quote_actions.h"
#include "presentations/menu/quote_matrix/quote_matrix_quotes_list_model.h"
#include "presentations/menu/quote_matrix/quote_matrix_quote_row_delegate.h"
#include "presentations/menu/quote_matrix/quote_matrix_quotes_page.h"
#include "presentations/menu/quote_matrix/quote_order_matrix_row_painting.h"
#include "constants/app_text_style.h"
#include "constants/app_type_scale.h"
#include "l10n/app_localizations.h"
#include "painted_text_recorder.h"
#include "table_text_check.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "presentations/root/root_shell_style.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"

#include <QListView>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QToolTip>
#include <QtTest>

using Entry = QuoteMatrixQuoteActions::Entry;

namespace {

// Builds the one quote the search test queries. Its fields differ from one another on purpose of
// telling which one matched: "stone" can only come from the maker, "Zara K" from the customer's
// manager and "1500" from the amount. Changing a value here changes which rows of
// searchMatches_data hold.
QuoteMatrixQuoteRemoteModel searchableQuote()
{
    const QJsonObject quote{{"quote_id", "1"},          {"quote_no", "VTX-2025-17"},
                            {"country", "Oman"},        {"discount_title", "Special Discount"},
                            {"total_price", "1500.50"}, {"email1", "buyer@acme.test"},
                            {"created_by", "U-1"}};
    const QJsonObject customer{{"name", "Acme Trading"},
                               {"am", QJsonObject{{"name", "Zara Khan"}, {"mobile", "+971 50"}}}};
    return QuoteMatrixQuoteRemoteModel::fromMap(quote, QJsonObject{{"name", "Bob Stone"}}, customer, {});
}

// Builds the server's answer for the "all" tab: 30 quotes made by cycling short lists with the
// index. Several tests depend on these cycles, such as 30 quotes in all, 6 of them Won and India
// at every third quote, so a change to the count or the lists has to be carried through to them.
QByteArray pageQuotes()
{
    QJsonArray entries;
    // Five statuses over 30 quotes give six of each. Won falls on the indexes 1, 6, 11, 16, 21 and
    // 26, which is the count of 6 the chip test waits for.
    const QStringList statuses{"Open", "Won", "Lost", "Review", "Expired"};
    // Two names are long and one is short, so a country column can meet both a name it has to cut
    // and one it shows whole.
    const QStringList countries{"The Democratic Republic of the Congo", "India", "Saint Vincent and the Grenadines"};
    for (int i = 0; i < 30; ++i) {
        // Dates run backwards one day per quote, from 2025-05-01 for index 0 to 2025-04-02 for
        // index 29, so the list is sent newest first.
        const QString day = QDate(2025, 5, 1).addDays(-i).toString(Qt::ISODate);
        // Index 1 carries a very long customer name to force a cut in the company column. The
        // quantity is sent with blanks around it, and the currency alternates between AED for even
        // and USD for odd indexes, so both ways of writing a total are painted.
        entries.append(QJsonObject{
            {"quote_detail", QJsonObject{{"quote_id", QString::number(i)},
                                         {"quote_no", "VTX-" + QString::number(1000 + i)},
                                         {"quote_date", day + " 10:00:00"},
                                         {"status", statuses[i % 5]},
                                         {"country", countries[i % 3]},
                                         {"currency", i % 2 ? "USD" : "AED"},
                                         {"total_price", QString::number(1234.5 + i, 'f', 2)},
                                         {"total_quantity", " 1200 "},
                                         {"created_by", "7"}}},
            {"customer",
             QJsonObject{{"id", "C-" + QString::number(i)},
                         {"name", i == 1 ? QStringLiteral("Customer 1 International Trading and Distribution Company "
                                                          "for Industrial Networking Equipment LLC")
                                         : "Customer " + QString::number(i)},
                         {"type", i % 3 ? "customer" : "reseller"}}},
            {"am", QJsonObject{{"name", "Bea"}}}});
    }
    return QJsonDocument(QJsonObject{{"status", "1"}, {"quote_list", entries}}).toJson(QJsonDocument::Compact);
}

} // namespace

// The quote matrix page offscreen against a loopback server: its keys, the reload of the shown
// tab, the rows' menu entries by rights, the search of the Quotes tab and the aggregate sort.
class TestQuoteMatrixPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot by its name before the first test, and a failed check in it keeps
    // the tests from running.
    void initTestCase();
    void menuEntriesByRights_data();
    void menuEntriesByRights();
    void searchMatches_data();
    void searchMatches();
    void rowTexts();
    void keysChooseTabsAndReloadTheShownOne();
    void aggregateSortAndNumbers();
    void quoteRowOpensItsCustomersPanel();
    void rowTextsStayInTheirCells_data();
    void rowTextsStayInTheirCells();
    void rowToolTipGivesWhatIsCut_data();
    void rowToolTipGivesWhatIsCut();
    void aggregateTextsStayInTheirCells_data();
    void aggregateTextsStayInTheirCells();
    void headerLineOutlastsTheFirstRowsRepaint_data();
    void headerLineOutlastsTheFirstRowsRepaint();
    void screenshots_data();
    void screenshots();

private:
    // Members are destroyed in reverse order: the session goes first, then the server, then the
    // database directory, so the directory outlasts the two that were set up after it.
    TemporaryDatabase m_dir;
    LoopbackHttpServer m_server;
    // Optional because the session may only begin once initTestCase has opened the database and
    // pointed the endpoints at the server; a plain member would be built together with the test
    // object.
    std::optional<SessionTestScope> m_session;
};

// Sets up what the tests share, in an order that matters: the database is opened first, the
// answers are registered before the server listens, and the session starts only after the
// endpoints lead to that server.
void TestQuoteMatrixPage::initTestCase()
{
    m_dir.open();
    const QByteArray quotes = pageQuotes();
    // The bytes are captured by value because the handler is called long after this function's
    // local variable is gone.
    m_server.handle(QStringLiteral("/api/quote-matrix-tab"), [quotes](const LoopbackRequest &r) {
        // The request's tab field picks the answer. "all" gets the 30 quotes; another name gets
        // three aggregate rows under a key built from it, so "company" is answered with
        // "company_quote_list" and the one handler serves the Products, Company and Country tabs.
        const QString tab = r.fields.value("tab");
        if (tab == QLatin1String("all"))
            return LoopbackResponse::json(quotes);
        // The rows are neither in name order nor in price order, so a sort visibly moves them. The
        // third has a name with two leading blanks, a very long company and country, and no
        // total_price; the sort test and the cell test build on these oddities.
        return LoopbackResponse::json(
            QJsonDocument(
                QJsonObject{{tab + "_quote_list",
                             QJsonArray{QJsonObject{{"product_code", "beta"},
                                                    {"company_name", "Zed"},
                                                    {"country", "Oman"},
                                                    {"am_name", "Bea"},
                                                    {"freq_cnt", "3"},
                                                    {"total_qty", "12"},
                                                    {"total_price", "99.5"}},
                                        QJsonObject{{"product_code", "alpha"},
                                                    {"company_name", "Acme"},
                                                    {"country", "India"},
                                                    {"am_name", "Al"},
                                                    {"freq_cnt", "9"},
                                                    {"total_qty", "5"},
                                                    {"total_price", "1200.75"}},
                                        QJsonObject{{"product_code", "  gamma"},
                                                    {"company_name",
                                                     "Mid-Atlantic Industrial Networking, Security and Surveillance "
                                                     "Solutions Holding Company of the Gulf Cooperation Council"},
                                                    {"country", "Saint Vincent and the Grenadines"},
                                                    {"am_name", "Cy"},
                                                    {"freq_cnt", "1"},
                                                    {"total_qty", "40"}}}}})
                .toJson(QJsonDocument::Compact));
    });
    // Requests to other paths get a successful answer with an empty user list, so a side request
    // made by a page does not fail a test.
    m_server.setFallback(
        [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1","user_list":[]})"); });
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // The signed-in id "admin" differs from the "7" that the canned quotes carry as created_by, so
    // the user owns none of them.
    m_session.emplace(SessionTestScope::signedIn(QStringLiteral("admin")));
    AppAccessLevelEntity access;
    access.isAdmin = access.quoteTool = access.quoteMatrix = true;
    MatrixPageFixture::signIn(QStringLiteral("admin"), access);
    // Set on the shared controller, so the zero gap holds for the tests that follow as well.
    QuoteMatrixController::instance().resultGap = std::chrono::milliseconds(0);
}

// The expected counts stand for three sets of entries: 2 is the downloads alone, 3 adds what the
// quote tool right gives on another user's quote, and 5 is the full set, given to an administrator
// or to the owner who also has the quote tool.
void TestQuoteMatrixPage::menuEntriesByRights_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("quoteTool");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("createdBy");
    QTest::addColumn<int>("count");
    QTest::newRow("administrator, anyone's quote") << true << false << ""
                                                   << "9" << 5;
    QTest::newRow("quote tool, someone else's") << false << true << "U-1"
                                                << "9" << 3;
    QTest::newRow("quote tool, own quote") << false << true << "U-1"
                                           << "U-1" << 5;
    // Owning the quote is not enough: without the quote tool right only the two downloads remain.
    QTest::newRow("no quote tool, own quote") << false << false << "U-1"
                                              << "U-1" << 2;
    // Guards the comparison of ids: when neither side has one, the two absent values must not
    // count as equal, or a user without an id would get the owner's five entries for a quote
    // without a maker.
    QTest::newRow("two missing ids are no owner") << false << true << ""
                                                  << "" << 3;
}

// Passes the rights straight to entriesFor, with no page or session involved. Beyond the count, it
// checks that the downloads come first and that deletion appears only in the full set of five.
void TestQuoteMatrixPage::menuEntriesByRights()
{
    QFETCH(bool, admin);
    QFETCH(bool, quoteTool);
    QFETCH(QString, userId);
    QFETCH(QString, createdBy);
    QFETCH(int, count);
    AppAccessLevelEntity access;
    access.isAdmin = admin;
    access.quoteTool = quoteTool;
    QuoteMatrixQuoteRemoteModel quote;
    // An empty string in the data row means the id is absent, so the field is left unset here and
    // the user's id becomes nullopt below, instead of both being passed as empty text.
    if (!createdBy.isEmpty())
        quote.createdBy = createdBy;
    const auto entries =
        QuoteMatrixQuoteActions::entriesFor(access, userId.isEmpty() ? std::nullopt : std::optional(userId), quote);
    QCOMPARE(entries.size(), count);
    QCOMPARE(entries.mid(0, 2), (QList<Entry>{Entry::downloadExcel, Entry::downloadPdf}));
    QCOMPARE(entries.contains(Entry::deleteQuote), count == 5);
}

// Each row pairs a query with the answer expected for searchableQuote. Together they fix the
// rules: names of customer and maker match at the start of a word in any case, the customer's
// manager matches only in the exact case, and blanks around the query are dropped.
void TestQuoteMatrixPage::searchMatches_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("found");
    QTest::newRow("customer by word start, any case") << "trad" << true;
    // "rading" occurs in "Trading" but does not start a word, so a plain substring search would
    // wrongly find it.
    QTest::newRow("customer inside a word") << "rading" << false;
    // The quote's title is "Special Discount", which the search leaves out; otherwise this word
    // would match quotes that merely carry the default title.
    QTest::newRow("default discount title") << "special" << false;
    QTest::newRow("customer's manager letter for letter") << "Zara K" << true;
    QTest::newRow("customer's manager in lower case") << "zara" << false;
    QTest::newRow("maker by word start") << "stone" << true;
    QTest::newRow("quote number") << "vtx-2025" << true;
    QTest::newRow("amount") << "1500" << true;
    // The comma is not stripped from the query: "15,00" does not turn into "1500", which would
    // match as the row above shows.
    QTest::newRow("amount with a comma") << "15,00" << false;
    QTest::newRow("blanks around") << "  oman " << true;
}

void TestQuoteMatrixPage::searchMatches()
{
    QFETCH(QString, query);
    QFETCH(bool, found);
    QCOMPARE(QuoteMatrixQuoteSearch::matches(searchableQuote(), query), found);
    // The same answer after another query, a number one or not, was matched in between.
    for (const QString &between : {QStringLiteral("1500"), QStringLiteral("zzz")}) {
        (void)QuoteMatrixQuoteSearch::matches(searchableQuote(), between);
        QCOMPARE(QuoteMatrixQuoteSearch::matches(searchableQuote(), query), found);
    }
}

// Fixes how amounts are written: thousands are grouped and a trailing zero is dropped, so
// "1234.50" becomes "1,234.5". USD puts a dollar sign in front, AED puts none, and an unknown code
// falls back to the dollar sign.
void TestQuoteMatrixPage::rowTexts()
{
    QuoteMatrixQuoteRemoteModel quote;
    quote.totalPrice = QStringLiteral("1234.50");
    quote.currency = QStringLiteral("USD");
    QCOMPARE(QuoteMatrixQuoteSearch::totalText(quote), QStringLiteral("$1,234.5"));
    quote.currency = QStringLiteral("AED");
    QCOMPARE(QuoteMatrixQuoteSearch::totalText(quote), QStringLiteral("1,234.5"));
    quote.currency = QStringLiteral("XYZ");
    QVERIFY(QuoteMatrixQuoteSearch::totalText(quote).startsWith(QLatin1Char('$')));
    // Blanks around a quantity are removed before it is read as a number; text that is no number
    // gives an en dash instead of an error or a zero.
    QCOMPARE(QuoteMatrixQuoteSearch::quantityText(QStringLiteral(" 1200 ")), QStringLiteral("1,200"));
    QCOMPARE(QuoteMatrixQuoteSearch::quantityText(QStringLiteral("many")), QStringLiteral("\u2013"));
}

// Walks one page through its keys, then through a chip, a search and a reset. The steps build on
// each other: the search count of 1 holds only while the Won chip is on, and the last reset is
// what brings back the full list.
void TestQuoteMatrixPage::keysChooseTabsAndReloadTheShownOne()
{
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    QuoteMatrixPage page;
    page.resize(1300, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Keys bound as window shortcuts fire only in the active window, so the page has to be active
    // before the first key is sent.
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.setFocus();
    QTRY_VERIFY(!page.quotesPage()->isLoading());
    QCOMPARE(page.quotesPage()->model()->quoteCount(), 30);
    QVERIFY(matrix.allQuotes());

    // Keys count from one and tab indexes from zero, so Ctrl+3 selects index 2, the Company tab.
    // The stacked bodies are compared too, since the index and the body shown must move together.
    QTest::keyClick(&page, Qt::Key_3, Qt::ControlModifier);
    QCOMPARE(page.tabIndex(), 2);
    QCOMPARE(page.tabBodies()->currentIndex(), 2);
    QTRY_VERIFY(matrix.otherTabData(QStringLiteral("company")));
    // The reload is sent while the Company tab is shown, so it must drop that tab's data only.
    QTest::keyClick(&page, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(matrix.allQuotes()); // the Quotes tab's list stays cached
    // No tab answers to Ctrl+6, so the key has to leave the index at 2 rather than clamp it or
    // wrap around.
    QTest::keyClick(&page, Qt::Key_6, Qt::ControlModifier);
    QCOMPARE(page.tabIndex(), 2);

    // A chip narrows: grouped by the default view into one flat list of Won quotes.
    QTest::keyClick(&page, Qt::Key_1, Qt::ControlModifier);
    QVERIFY(!page.resetButton()->isVisible());
    // The chip alone does not redraw the list: the filtered result of the former choice is cleared
    // and the refresh flag is flipped, after which the page works out its rows anew.
    matrix.setSelectedSubTab(QuoteMatrixSubTabEntity{"Won", QStringLiteral("Won")});
    matrix.setFilteredQuotesData(std::nullopt);
    matrix.invertRefresh();
    QTRY_COMPARE(page.quotesPage()->model()->quoteCount(), 6);
    QTRY_VERIFY(page.resetButton()->isVisible());

    // Searching narrows the rows; clearing brings them back at once.
    FiltersController &filters = FiltersController::instance(SideBarSections::name(SideBarEnum::quoteMatrix));
    // Among the Won quotes 1, 6, 11, 16, 21 and 26 only "Customer 16" matches. The long-named
    // "Customer 1 International" does not, because the query goes on with a 6 where that name has
    // a blank.
    filters.setSearchText(QStringLiteral("customer 16"));
    QTRY_COMPARE(page.quotesPage()->model()->quoteCount(), 1);
    filters.setSearchText(std::nullopt);
    QTRY_COMPARE(page.quotesPage()->model()->quoteCount(), 6);
    // Puts the shared controller back to the unfiltered list; the later tests wait for 30 quotes
    // and would time out with the Won chip still set.
    matrix.resetFilters();
    matrix.invertRefresh();
    QTRY_COMPARE(page.quotesPage()->model()->quoteCount(), 30);
}

// Follows a click on a row into the shared analysis controller and back: the click sets the
// customer, which opens the panel. It then closes the panel in two ways, by Escape and by a page
// reload.
void TestQuoteMatrixPage::quoteRowOpensItsCustomersPanel()
{
    QuotesAnalysisController &quotes = QuotesAnalysisController::instance();
    QuoteMatrixPage page;
    page.resize(1300, 800);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.setFocus();
    QTRY_VERIFY(!page.quotesPage()->isLoading());
    QListView *list = page.quotesPage()->listView();
    // The rectangle is taken before the panel opens and is used again for the second click, which
    // works because the same row is still in that place once the panel has gone.
    const QRect row = list->visualRect(page.quotesPage()->model()->index(2, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 40, row.center().y()));
    QCOMPARE(quotes.customerAnalysisParams()->customerId, page.quotesPage()->model()->row(2).record->customer->id);
    // India belongs to the quotes whose index leaves 1 when divided by 3, so this also proves that
    // the click landed on such a quote and that its country was passed on with the customer's id.
    QCOMPARE(quotes.customerAnalysisParams()->country, std::optional<QString>("India"));
    QCOMPARE(RootController::instance().customerAnalysisType(), CustomerAnalysisTypeEnum::quote);
    QVERIFY(page.panels()->panel(CustomerAnalysisPanelsHost::quotesPanel));
    // Escape takes the panel out, then clears the customer.
    QTest::keyClick(&page, Qt::Key_Escape);
    // The panel and the customer do not go in the same instant as the key press, so both are
    // polled, the panel first.
    QTRY_VERIFY(!page.panels()->panel(CustomerAnalysisPanelsHost::quotesPanel));
    QTRY_VERIFY(!quotes.customerAnalysisParams());
    // A reload closes an open panel through its customer.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 40, row.center().y()));
    QVERIFY(page.panels()->panel(CustomerAnalysisPanelsHost::quotesPanel));
    page.handlePageReload();
    // The analysis has to be gone as soon as the reload returns, hence a plain check; the panel
    // follows later and is polled.
    QVERIFY(!quotes.customerQuotesAnalysis());
    QTRY_VERIFY(!page.panels()->panel(CustomerAnalysisPanelsHost::quotesPanel));
}

// Shows an aggregate page by itself, without the tabs around it, and sorts the three canned
// product rows. The number in front of a name is its place in the server's answer and moves with
// the row, which tells a sort from a renumbering.
void TestQuoteMatrixPage::aggregateSortAndNumbers()
{
    QuoteMatrixOtherDataPage page(QStringLiteral("product"));
    page.resize(900, 500);
    page.show();
    QTRY_VERIFY(!page.isLoading() && !page.shownRows().isEmpty());
    QCOMPARE(page.shownRows(), QStringList({"1. beta", "2. alpha", "3.   gamma"}));
    page.tapSort(QuoteMatrixOtherDataPage::SortColumn::name);
    // The two blanks before "gamma" stay in the shown text but must not affect the order: compared
    // character by character, a blank would put it ahead of "alpha".
    QTRY_COMPARE(page.shownRows(), QStringList({"2. alpha", "1. beta", "3.   gamma"}));
    page.tapSort(QuoteMatrixOtherDataPage::SortColumn::price);
    QTRY_COMPARE(page.shownRows().first(), QStringLiteral("3.   gamma")); // a missing amount sorts as 0
    // A second tap on the same column reverses the order. It also proves that amounts are compared
    // as numbers: 1200.75 comes before 99.5 here, while as text "99.5" would be the greater.
    page.tapSort(QuoteMatrixOtherDataPage::SortColumn::price);
    QTRY_COMPARE(page.shownRows().first(), QStringLiteral("2. alpha"));
    QCOMPARE(QuoteMatrixOtherDataPage::numericKey(QStringLiteral("n/a")), 0.0);
}

// Two languages times four window sizes give eight runs. Both windows 1280 wide get the narrow
// layout, while those 1600 and 1920 wide get the wide one.
void TestQuoteMatrixPage::rowTextsStayInTheirCells_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("window");
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")})
        for (const QSize size : {QSize(1280, 720), QSize(1280, 1000), QSize(1600, 1000), QSize(1920, 1080)})
            QTest::addRow("%s %dx%d", qPrintable(language), size.width(), size.height()) << language << size;
}

// Every caption and value of the Quotes tab is painted inside its own column; a country's name
// that its column cuts short ends in an ellipsis and is the cell's tooltip, and in the narrow
// layout the flag alone stands in the column with the name as its tooltip.
void TestQuoteMatrixPage::rowTextsStayInTheirCells()
{
    QFETCH(QString, language);
    QFETCH(QSize, window);
    AppLocalizations::setCurrentLanguage(language);
    QWidget host;
    host.setLayoutDirection(AppLocalizations::textDirectionFor(language));
    host.resize(window);
    auto *page = new QuoteMatrixPage(&host);
    // The section beside the sidebar, above the bottom bar.
    const RootShellStyle &shell = RootShellStyle::defaults();
    // The page gets the room it has inside the application window, so its columns have realistic
    // widths. In Arabic the sidebar is on the right, which puts the page at 0; otherwise it starts
    // after the sidebar.
    const int sidebar = shell.sideBarButtonWidth + 2 * shell.sideBarMargin;
    page->setGeometry(language == QLatin1String("ar") ? 0 : sidebar, 0, window.width() - sidebar,
                      window.height() - shell.barHeight);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTRY_VERIFY(!page->quotesPage()->isLoading());
    QTRY_COMPARE(page->quotesPage()->model()->quoteCount(), 30);
    QCoreApplication::processEvents();
    host.grab().save(
        QDir::tempPath()
        + QStringLiteral("/quote_matrix_rows_%1_%2x%3.png").arg(language).arg(window.width()).arg(window.height()));
    QListView *list = page->quotesPage()->listView();
    auto *delegate = qobject_cast<QuoteMatrixQuoteRowDelegate *>(list->itemDelegate());
    QVERIFY(delegate);
    // The expected layout follows from the width of the whole window, not of the page, which is
    // narrower by the sidebar.
    const bool wide = window.width() >= 1300;
    QCOMPARE(delegate->layout().wide, wide);
    const auto *model = page->quotesPage()->model();
    const QChar ellipsis(0x2026);
    int checked = 0;
    // One country name the column cuts short and one it shows whole, with where they are.
    std::optional<std::pair<QPoint, QString>> cut;
    std::optional<QPoint> whole;
    // A caption its column cuts short, with what it shows of it.
    std::optional<std::pair<QPoint, QString>> cutCaption;
    // Takes the painted texts one at a time and finds the row and column from the text's centre. A
    // text that spills over one edge is therefore still assigned to the column it belongs to and
    // then reported as outside it.
    for (const PaintedTextRecorder::Run &run : PaintedTextRecorder::record(list->viewport(), false)) {
        const QModelIndex index = list->indexAt(run.rect.center().toPoint());
        QVERIFY2(index.isValid(), qPrintable(run.text));
        const QRectF row(list->visualRect(index));
        const QuoteMatrixQuoteRowDelegate::Columns cells =
            QuoteMatrixQuoteRowDelegate::columns(row, delegate->layout());
        const auto cell = std::find_if(cells.begin(), cells.end(), [&](const QRectF &c) {
            return c.left() <= run.rect.center().x() && run.rect.center().x() <= c.right();
        });
        const QString where =
            QStringLiteral("\"%1\" at %2 %3 wide").arg(run.text).arg(run.rect.left()).arg(run.rect.width());
        QVERIFY2(cell != cells.end(), qPrintable(where));
        QVERIFY2(!run.outside(QRectF(cell->left(), row.top(), cell->width(), row.height())), qPrintable(where));
        ++checked;
        // What is kept is the visible part without its ellipsis, because the tooltip gives the
        // whole caption and must contain that part.
        if (model->kindOf(index.row()) == ListPageRows::Kind::header && run.text.contains(ellipsis))
            cutCaption = {run.rect.center().toPoint(), QString(run.text).remove(ellipsis).trimmed()};
        const bool inCountry = int(cell - cells.begin()) == QuoteMatrixQuoteRowDelegate::country;
        if (!inCountry || model->kindOf(index.row()) != ListPageRows::Kind::record)
            continue;
        QVERIFY2(wide, qPrintable(where + QStringLiteral(": the narrow column shows the flag alone")));
        if (run.text.contains(ellipsis))
            cut = {run.rect.center().toPoint(), *model->row(index.row()).record->country};
        else
            whole = run.rect.center().toPoint();
    }
    // Sends a help event to the viewport as a resting pointer would, and leaves the result in
    // QToolTip. Hiding a tooltip takes effect with a delay, so the old one is waited out first;
    // otherwise it could pass for the answer at the new point.
    const auto tipAt = [&](const QPoint &at) {
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &help);
    };
    if (wide) {
        // A name cut short is the tooltip; a whole one needs none.
        QVERIFY(cut || whole);
        if (cut) {
            tipAt(cut->first);
            QVERIFY(QToolTip::isVisible() && QToolTip::text().contains(cut->second));
        }
        if (whole) {
            tipAt(*whole);
            QVERIFY2(!QToolTip::isVisible(), "a whole name needs no tooltip");
        }
    }
    if (cutCaption) {
        tipAt(cutCaption->first);
        QVERIFY2(QToolTip::isVisible() && QToolTip::text().contains(cutCaption->second),
                 qPrintable(cutCaption->second));
    }
    // Guards against an empty pass: had the recorder caught few or no texts, the loop above would
    // have found nothing to complain about.
    QVERIFY(checked > 20);
    // Every text of the rows in view, the company and manager names too: inside its column, or
    // cut short with its whole text as the tooltip there.
    const TableTextCheck::Result all = TableTextCheck::check(
        list,
        [&](const QPoint &at) -> std::optional<QRect> {
            const QModelIndex index = list->indexAt(at);
            if (!index.isValid())
                return QRect();
            const QRectF row(list->visualRect(index));
            for (const QRectF &c : QuoteMatrixQuoteRowDelegate::columns(row, delegate->layout()))
                if (c.left() <= at.x() && at.x() <= c.right())
                    return QRectF(c.left(), row.top(), c.width(), row.height()).toAlignedRect();
            return QRect();
        },
        QStringLiteral("quote row"));
    QVERIFY2(all.faults.isEmpty(), qPrintable(all.faults.join(QLatin1Char('\n'))));
    if (!wide) {
        // The name is the flag's tooltip.
        const int first = model->rowCount() > 1 && model->kindOf(0) != ListPageRows::Kind::record ? 1 : 0;
        const QRectF row(list->visualRect(model->index(first, 0)));
        const QPoint flag =
            QuoteMatrixQuoteRowDelegate::columns(row, delegate->layout())[QuoteMatrixQuoteRowDelegate::country]
                .center()
                .toPoint();
        tipAt(flag);
        QVERIFY(QToolTip::isVisible());
        QVERIFY(QToolTip::text().contains(*model->row(first).record->country));
    }
    QToolTip::hideText();
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

// A tip that is empty means no tooltip is expected. The long name is tried in the company and the
// manager column, and the country row expects "Oman" although it is short, because the narrow
// layout shows no name at all.
void TestQuoteMatrixPage::rowToolTipGivesWhatIsCut_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("manager");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("tip");
    const QString longName = QStringLiteral("International Trading and Distribution Company for Networking LLC");
    QTest::newRow("a whole company name") << "Acme"
                                          << "Bea" << int(QuoteOrderMatrixRowPainting::company) << "";
    QTest::newRow("a company name cut short")
        << longName << "Bea" << int(QuoteOrderMatrixRowPainting::company) << longName;
    QTest::newRow("a manager's name cut short")
        << "Acme" << longName << int(QuoteOrderMatrixRowPainting::manager) << longName;
    QTest::newRow("a whole manager's name") << "Acme"
                                            << "Bea" << int(QuoteOrderMatrixRowPainting::manager) << "";
    QTest::newRow("the country's name over the narrow flag")
        << "Acme"
        << "Bea" << int(QuoteOrderMatrixRowPainting::country) << "Oman";
}

// Each matrix row's tooltip gives the whole text of the cell under the pointer where the cell cuts
// it short, the badge's room counted for a partner's name.
void TestQuoteMatrixPage::rowToolTipGivesWhatIsCut()
{
    QFETCH(QString, company);
    QFETCH(QString, manager);
    QFETCH(int, column);
    QFETCH(QString, tip);
    const AppTextStyle style{Qt::black, 400, AppTypeScale::body};
    const QuoteOrderMatrixRowPainting::Columns columns =
        QuoteOrderMatrixRowPainting::columns(QRectF(0, 0, 1000, 48), {6, 3, true}, false, false, false);
    const QList<QRectF> cells = QuoteOrderMatrixRowPainting::cellList(columns);
    QuoteOrderMatrixRowPainting::RowTexts texts{company, false, 16, manager, QStringLiteral("Oman")};
    QCOMPARE(QuoteOrderMatrixRowPainting::rowToolTip(cells, texts, style, false, false, cells[column].center()), tip);
    // A partner's badge takes room: a name that just fits the cell alone is cut beside it.
    const QFontMetricsF metrics(style.font());
    // Builds the longest run of W that still fits the company cell, measured in the same style
    // that is handed to rowToolTip. Less than one W of room is left over, so the room a partner's
    // badge takes is enough to cut the name.
    QString fits = QStringLiteral("W");
    while (metrics.horizontalAdvance(fits + QLatin1Char('W')) <= cells[QuoteOrderMatrixRowPainting::company].width())
        fits += QLatin1Char('W');
    const QPointF inCompany = cells[QuoteOrderMatrixRowPainting::company].center();
    QVERIFY(
        QuoteOrderMatrixRowPainting::rowToolTip(cells, {fits, false, 16, manager, {}}, style, false, false, inCompany)
            .isEmpty());
    QCOMPARE(
        QuoteOrderMatrixRowPainting::rowToolTip(cells, {fits, true, 16, manager, {}}, style, false, false, inCompany),
        fits);
}

// Two languages, four window sizes and the tabs 1 to 3 give 24 runs. Tab 0 is left out because it
// is the Quotes tab, which has rows of another kind.
void TestQuoteMatrixPage::aggregateTextsStayInTheirCells_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("tab");
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")})
        for (const QSize size : {QSize(1280, 720), QSize(1280, 1000), QSize(1600, 1000), QSize(1920, 1080)})
            for (const int tab : {1, 2, 3})
                QTest::addRow("%s %dx%d tab %d", qPrintable(language), size.width(), size.height(), tab)
                    << language << size << tab;
}

// The Products, Company and Country tabs with names longer than their column: every text of a
// row is painted inside its own column, under that column's label, from the language's start
// edge; a name its column cuts short ends in an ellipsis and is the row's tooltip there.
void TestQuoteMatrixPage::aggregateTextsStayInTheirCells()
{
    QFETCH(QString, language);
    QFETCH(QSize, window);
    QFETCH(int, tab);
    AppLocalizations::setCurrentLanguage(language);
    QWidget host;
    host.setLayoutDirection(AppLocalizations::textDirectionFor(language));
    host.resize(window);
    auto *page = new QuoteMatrixPage(&host);
    const RootShellStyle &shell = RootShellStyle::defaults();
    const int sidebar = shell.sideBarButtonWidth + 2 * shell.sideBarMargin;
    page->setGeometry(language == QLatin1String("ar") ? 0 : sidebar, 0, window.width() - sidebar,
                      window.height() - shell.barHeight);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    page->setTab(tab);
    QuoteMatrixOtherDataPage *aggregate = nullptr;
    // The tab's body may be a holder with the aggregate page inside or that page itself. findChild
    // looks only at descendants, so the body is tested separately, and polling covers a page that
    // is not there yet.
    QTRY_VERIFY((aggregate = qobject_cast<QuoteMatrixOtherDataPage *>(
                     page->tabBodies()->currentWidget()->findChild<QuoteMatrixOtherDataPage *>()))
                || (aggregate = qobject_cast<QuoteMatrixOtherDataPage *>(page->tabBodies()->currentWidget())));
    QTRY_VERIFY(!aggregate->isLoading() && aggregate->shownRows().size() == 3);
    QCoreApplication::processEvents();
    host.grab().save(QDir::tempPath()
                     + QStringLiteral("/quote_matrix_tab%1_%2_%3x%4.png")
                           .arg(tab)
                           .arg(language)
                           .arg(window.width())
                           .arg(window.height()));
    QListView *list = aggregate->listView();
    const bool rtl = language == QLatin1String("ar");
    // Only the Products tab has the quantity column. The flag goes into columns(), so leaving it
    // wrong would shift the expected cells against the painted ones.
    const bool quantity = tab == 1;
    const auto cellsOf = [&](const QPoint &at) {
        const QModelIndex index = list->indexAt(at);
        return index.isValid() ? QuoteMatrixOtherDataPage::columns(QRectF(list->visualRect(index)), quantity, rtl)
                               : QList<QRectF>{};
    };
    const TableTextCheck::Result result = TableTextCheck::check(
        list,
        [&](const QPoint &at) -> std::optional<QRect> {
            for (const QRectF &cell : cellsOf(at))
                if (cell.left() <= at.x() && at.x() <= cell.right())
                    return cell.toAlignedRect();
            return QRect();
        },
        QStringLiteral("row"));
    QVERIFY2(result.faults.isEmpty(), qPrintable(result.faults.join(QLatin1Char('\n'))));
    // Three rows with five texts each make 15 with the quantity column, and four texts each make
    // 12 without it, so a row that paints too little is noticed even when what it paints is in
    // place.
    QVERIFY(result.checked >= (quantity ? 15 : 12));
    // Each column label stands at the start of its column: "#", then the sortable ones.
    const QList<QRectF> cells =
        QuoteMatrixOtherDataPage::columns(QRectF(list->visualRect(list->model()->index(0, 0))), quantity, rtl);
    // The labels are gathered in the order of the columns: the "#" label first, then the buttons
    // in the order findChildren returns them. The comparison by index below relies on that order.
    QList<QWidget *> labels;
    for (auto *label : aggregate->findChildren<QLabel *>())
        if (label->text() == QLatin1String("#"))
            labels.append(label);
    for (auto *button : aggregate->findChildren<VDTertiaryTextButton *>())
        labels.append(button);
    QCOMPARE(labels.size(), cells.size());
    for (int c = 0; c < cells.size(); ++c) {
        // A label and the rows have different parents, so its position goes through global
        // coordinates into those of the viewport before the two are compared.
        const QRect label(list->viewport()->mapFromGlobal(labels[c]->mapToGlobal(QPoint(0, 0))), labels[c]->size());
        // The start edge is the right one in Arabic. QRect::right() is one less than the true edge
        // while QRectF::right() is the edge itself, so a flush label gives a gap of 1 there, for
        // example 800 - 799; the tolerance of 2 covers this and rounding.
        const int startGap = rtl ? int(cells[c].right()) - label.right() : label.left() - int(cells[c].left());
        QVERIFY2(std::abs(startGap) <= 2 && label.width() <= cells[c].width() + 1,
                 qPrintable(QStringLiteral("label %1 at %2..%3, its column %4..%5")
                                .arg(c)
                                .arg(label.left())
                                .arg(label.right())
                                .arg(cells[c].left())
                                .arg(cells[c].right())));
    }
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

void TestQuoteMatrixPage::headerLineOutlastsTheFirstRowsRepaint_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("window");
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")})
        for (const QSize size : {QSize(1280, 720), QSize(1920, 1080)})
            QTest::addRow("%s %dx%d", qPrintable(language), size.width(), size.height()) << language << size;
}

// The pointer on the first row repaints that row alone: the line under the header above it, and
// the line under the row, stay as they were drawn.
void TestQuoteMatrixPage::headerLineOutlastsTheFirstRowsRepaint()
{
    QFETCH(QString, language);
    QFETCH(QSize, window);
    AppLocalizations::setCurrentLanguage(language);
    // Restores English however the test ends; a failed check returns early, and the guard still
    // runs then.
    const auto english = qScopeGuard([] { AppLocalizations::setCurrentLanguage(QStringLiteral("en")); });
    QWidget host;
    host.setLayoutDirection(AppLocalizations::textDirectionFor(language));
    host.resize(window);
    auto *page = new QuoteMatrixPage(&host);
    page->setGeometry(host.rect());
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTRY_VERIFY(!page->quotesPage()->isLoading());
    QTRY_COMPARE(page->quotesPage()->model()->quoteCount(), 30);
    QCoreApplication::processEvents();
    QListView *list = page->quotesPage()->listView();
    const auto *rows = page->quotesPage()->model();
    // Finds the first quote and requires something above it, since the test is about the line
    // between a header row and the quote below it.
    int first = 0;
    while (first < rows->rowCount() && rows->kindOf(first) != ListPageRows::Kind::record)
        ++first;
    QVERIFY(first > 0 && first < rows->rowCount());
    const QRect header = list->visualRect(rows->index(first - 1, 0));
    const QRect row = list->visualRect(rows->index(first, 0));
    // QRect::bottom() is the last row of pixels inside, so adding one must give the top of the
    // next row: the two touch and share the edge under test.
    QCOMPARE(header.bottom() + 1, row.top());
    // What the window shows: the backing store, as the partial repaints left it.
    const auto shown = [&host] { return host.screen()->grabWindow(host.winId()).toImage(); };
    // The pixels of the lines about the first row's top and bottom edges that are not the page.
    const auto lines = [&](const QImage &image) {
        const QColor page = styles().colors().backgroundColor;
        int n = 0;
        for (const int edge : {row.top(), row.bottom() + 1})
            for (int y = edge - 2; y <= edge + 1; ++y)
                for (int x = row.left(); x <= row.right(); ++x) {
                    const QPoint at = list->viewport()->mapTo(&host, QPoint(x, y));
                    const QColor c = image.pixelColor(at);
                    n += qAbs(c.lightness() - page.lightness()) > 3 ? 1 : 0;
                }
        return n;
    };
    const QImage before = shown();
    const int drawn = lines(before);
    // More than one full row's width of pixels has to stand out before the hover; otherwise the
    // comparison at the end could pass with hardly any line drawn.
    QVERIFY(drawn > row.width());
    QTest::mouseMove(list->viewport(), row.center());
    QCoreApplication::processEvents();
    // Repaints exactly this row's rectangle at once, so the case is exercised whether or not the
    // pointer's move already caused a repaint.
    list->viewport()->repaint(row);
    const QImage after = shown();
    const QString name = QStringLiteral("/quote_matrix_hovered_first_row_%1_%2x%3.png")
                             .arg(language)
                             .arg(window.width())
                             .arg(window.height());
    after.copy(QRect(list->viewport()->mapTo(&host, header.topLeft()), QSize(window.width(), 3 * row.height())))
        .save(QDir::tempPath() + name);
    // The count may grow, since a hovered row can be painted in another shade than the page, but
    // it must not fall, which would mean that line pixels were lost.
    QVERIFY2(lines(after) >= drawn, qPrintable(QStringLiteral("%1 line pixels of %2").arg(lines(after)).arg(drawn)));
}

// The widths 1299 and 1300 lie on either side of the switch between the narrow and the wide
// layout, and Arabic is added for the mirrored wide one.
void TestQuoteMatrixPage::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    QTest::newRow("en 1299") << "en" << 1299;
    QTest::newRow("en 1300") << "en" << 1300;
    QTest::newRow("ar 1300") << "ar" << 1300;
}

// Saves pictures of the Quotes tab, the Products tab and the presentation view, and is skipped
// when no folder is set. Apart from the waits it checks only that each picture could be saved;
// what they show is for a person to judge.
void TestQuoteMatrixPage::screenshots()
{
    QFETCH(QString, language);
    QFETCH(int, width);
    if (MatrixPageFixture::ScreenshotWindow::folder().isEmpty())
        QSKIP("VTX_SCREENSHOT_DIR names no folder");
    MatrixPageFixture::ScreenshotWindow window(language, width, 800);
    auto *page = new QuoteMatrixPage;
    window.show(page);
    QTRY_VERIFY(!page->quotesPage()->isLoading());
    page->quotesPage()->showActionsFor(3);
    const QString prefix = QStringLiteral("quote_matrix");
    QVERIFY(window.save(prefix, QStringLiteral("quotes")));
    page->setTab(1);
    auto *products = page->findChild<QuoteMatrixOtherDataPage *>();
    QVERIFY(products);
    QTRY_VERIFY(!products->isLoading());
    QVERIFY(window.save(prefix, QStringLiteral("products")));
    // Presentation mode lives in the shared settings controller. The tab's holder answers by
    // moving to its second page, which is polled before the picture is taken, and the mode is
    // switched off again at the end.
    SettingsController::instance().bindablePresentationMode().setValue(true);
    const auto *holder = qobject_cast<QStackedWidget *>(page->tabBodies()->currentWidget());
    QVERIFY(holder);
    QTRY_COMPARE(holder->currentIndex(), 1);
    QVERIFY(window.save(prefix, QStringLiteral("presentation")));
    SettingsController::instance().bindablePresentationMode().setValue(false);
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestQuoteMatrixPage)
#include "test_quote_matrix_page.moc"
