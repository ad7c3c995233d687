/*
 * Drives the shared QuoteMatrixController against a loopback HTTP server and checks what it
 * requests, what it returns and what it stores. Canned replies sit in a map keyed by request path,
 * and the server's fallback looks them up, so a test puts its replies in place before it awaits a
 * load and afterwards counts requests or reads their fields. The controller, the settings and the
 * reply map live on from test to test; init() therefore signs the controller out, empties the
 * account managers and clears the recorded requests and failures. The aggregate test puts its own
 * handler on the tab path and has to restore the map lookup.
 */
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "data/models/remote/params/quote_matrix_params_models.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

// One quote-list entry; an empty date leaves the key out.
QJsonObject listedQuote(const QString &id, const QString &date, const QString &createdAt = {},
                        const QString &status = {}, const QString &createdBy = QStringLiteral("7"))
{
    // The default creator "7" is the manager id that the grouping tests filter by, and also the
    // one manager in the reply that init() sets.
    QJsonObject quote{{"quote_id", id}, {"quote_no", "VTX-" + id}, {"created_by", createdBy}};
    if (!date.isEmpty())
        quote.insert("quote_date", date);
    // An empty creation date or status leaves its key out too, so a test can tell an absent value
    // from a present one.
    if (!createdAt.isEmpty())
        quote.insert("created_at", createdAt);
    if (!status.isEmpty())
        quote.insert("status", status);
    return QJsonObject{{"quote_detail", quote}};
}

// An empty array still makes a good reply: status "1" and a list with no quotes.
QByteArray quoteListReply(const QJsonArray &entries)
{
    return QJsonDocument(QJsonObject{{"status", "1"}, {"quote_list", entries}}).toJson(QJsonDocument::Compact);
}

// The ids keep the order of the list, so one comparison checks both which quotes are there and how
// they are sorted.
QStringList quoteIds(const QuoteMatrixQuoteList &quotes)
{
    QStringList ids;
    for (const auto &q : quotes)
        ids.append(q->quoteId);
    return ids;
}

LoginProfileLocalModel adminProfile()
{
    // The general part has to be created with emplace() before its role can be assigned.
    LoginProfileLocalModel profile;
    profile.general.emplace();
    profile.general->role = QStringLiteral("admin");
    return profile;
}

// Each call makes a selection of its own, held by shared pointer because the filters keep it that
// way. The place in the braces decides the kind: the tests here put a list of dates second and a
// list of ranges fourth, and the reset test puts a single date first.
std::shared_ptr<QuoteOrderMatrixDateSelection> selectionOf(const QuoteOrderMatrixDateSelection::Values &values)
{
    auto selection = std::make_shared<QuoteOrderMatrixDateSelection>();
    selection->setValues(values);
    return selection;
}

} // namespace

// The quote matrix's controller over a loopback server: the shared, sorted quote list and the
// account managers it brings, the grouping on loaded quotes, the date-selected and aggregate
// loads, the status chips and colours, the reset and the sign-out.
class TestQuoteMatrixController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void allQuotesNewestFirstAndOneSharedLoad();
    void accountManagersMergedInNameOrder();
    void groupingNarrowsTheLoadedQuotes();
    void dateSelectionFetchesOneSpan();
    void aggregatesPerSpanAndAFailedSpanFailsTheTab();
    void failuresReachTheHandlerUnlessTheyAreAppExceptions();
    void statusColoursAndChips_data();
    void statusColoursAndChips();
    void resetInvertsRefreshOnlyWithoutNarrowing_data();
    void resetInvertsRefreshOnlyWithoutNarrowing();
    void signOutClearsEverythingAtOnce();

private:
    // A later call for the same path replaces the earlier reply. Replies stay in the map across
    // tests; init() renews only the one for the account managers, so a test that loads a tab sets
    // the tab's reply itself.
    void replyOn(const QString &path, QByteArray body, int status = 200)
    {
        m_replies[path] = LoopbackResponse::json(std::move(body), status);
    }

    TemporaryDatabase m_dir;
    LoopbackHttpServer m_server;
    QHash<QString, LoopbackResponse> m_replies;
    QList<std::exception_ptr> m_reported;
    // Empty until initTestCase() has opened the database, started the server and pointed the
    // endpoints at it; the sign-in then lasts for all tests.
    std::optional<SessionTestScope> m_session;
    const QString kTab = QStringLiteral("/api/quote-matrix-tab");
    const QString kAms = QStringLiteral("/api/get-vtx-and-change-ams");
};

void TestQuoteMatrixController::initTestCase()
{
    m_dir.open();
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // The map is read at the time of each request, so replyOn() works after the server has
    // started. A path with no entry gets a default-constructed response.
    m_server.setFallback([this](const LoopbackRequest &r) { return m_replies.value(r.path); });
    FailureReport::setHandler(
        [this](std::exception_ptr e, const QString &, const QString &, const QString &) { m_reported.append(e); });
    m_session.emplace(SessionTestScope::signedIn(QStringLiteral("admin")));
    QuoteMatrixController::instance().resultGap = std::chrono::milliseconds(0);
}

// Qt Test runs this before every test function and before each data row, so the rows of a
// data-driven test do not see each other's state either.
void TestQuoteMatrixController::init()
{
    m_server.clearRequests();
    m_reported.clear();
    QuoteMatrixController::instance().logout();
    // The account managers are kept by SettingsController and not by the matrix, so they are
    // emptied in a step of their own.
    SettingsController::instance().setVtxAndChangeAms({});
    // The test of the managers ends with a refusing reply on this path. Left in place, it would
    // fail every later getAllQuotes() that asks for the managers.
    replyOn(kAms, R"({"user_list":[{"id":"7","name":"Bea"}]})");
}

void TestQuoteMatrixController::allQuotesNewestFirstAndOneSharedLoad()
{
    // "3" has no quote date but a creation date; "4" has neither and sorts as made now.
    replyOn(kTab, quoteListReply({listedQuote("1", "2025-01-05 10:00:00"), listedQuote("2", "2025-03-01"),
                                  listedQuote("3", "", "2025-02-01T00:00:00Z"), listedQuote("4", ""),
                                  listedQuote("5", "2099-01-01")}));
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    const LoginProfileLocalModel profile = adminProfile();
    // This is a function that starts the load, not a load already running. It holds its own copy
    // of the profile, and the matrix it refers to is the shared instance.
    const QuoteMatrixController::QuoteListResult::Body load = [&matrix, profile] {
        return matrix.getAllQuotes(profile);
    };
    matrix.setAllQuotes(QuoteMatrixController::QuoteListResult::start(load));
    // Both copies of the stored result are taken before either is awaited. They have to share one
    // load, which the single request and the identical record pointers below confirm.
    const auto first = *matrix.allQuotes();
    const auto second = *matrix.allQuotes();
    const QuoteMatrixQuoteList a = await(first.wait());
    const QuoteMatrixQuoteList b = await(second.wait());
    // Newest first: 2099, then "4" as of now, 1 March, 1 February (the creation date of "3") and 5
    // January. The place of "4" relies on a clock that stands between March 2025 and 2099.
    QCOMPARE(quoteIds(a), QStringList({"5", "4", "2", "3", "1"}));
    QCOMPARE(a.first().get(), b.first().get()); // the same records, shared
    QCOMPARE(m_server.requestsTo(kTab), 1);
    // The list is the last request, so a load of the account managers has to go out before it and
    // not after.
    QCOMPARE(m_server.requests().last().path, kTab);
    QCOMPARE(m_server.requests().last().fields.value("tab"), QStringLiteral("all"));
}

void TestQuoteMatrixController::accountManagersMergedInNameOrder()
{
    // The managers are read back from the settings, since getAllQuotes() returns only the quotes
    // and merges the managers there as a side effect.
    SettingsController &settings = SettingsController::instance();
    // Filled by the order matrix before: its ids stay, the list's ids join, in ordinal name order.
    settings.setVtxAndChangeAms({{"9", "Carl"}});
    replyOn(kAms, R"({"user_list":[{"id":"2","name":"bob"},{"id":"1","name":"Zoe"},{"id":"3","name":"Amy"}]})");
    replyOn(kTab, quoteListReply({}));
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    await(matrix.getAllQuotes(adminProfile()));
    // Ordinal order compares character codes, and capitals come before small letters: Amy, Carl,
    // Zoe, then bob. An order that ignores case would put bob second. Id "9" is not in the reply
    // and is still there after the merge.
    QCOMPARE(settings.vtxAndChangeAms(), (IdNameList{{"3", "Amy"}, {"9", "Carl"}, {"1", "Zoe"}, {"2", "bob"}}));
    // Once per sign-in.
    await(matrix.getAllQuotes(adminProfile()));
    // Two list loads, one request for the managers.
    QCOMPARE(m_server.requestsTo(kAms), 1);

    // A failed load of the managers fails the list with that load's error.
    matrix.logout();
    // The logout above ends the "once per sign-in", so the next call asks for the managers again
    // and meets the refusal set below.
    settings.setVtxAndChangeAms({});
    replyOn(kAms, R"({"status":"0","message":"No managers"})");
    // The tab path still has its good, empty reply, so the error can only come from the managers'
    // load. Its message has to arrive unchanged.
    const auto refused = as<AppUnknownException>(failureOf(matrix.getAllQuotes(adminProfile())));
    QVERIFY(refused);
    QCOMPARE(refused->message(), QStringLiteral("No managers"));
}

void TestQuoteMatrixController::groupingNarrowsTheLoadedQuotes()
{
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    // Each quote tests one rule: "2" has the status in small letters, "3" belongs to manager "8",
    // and "1" and "4" pass but lie in different weeks.
    replyOn(kTab, quoteListReply({listedQuote("1", "2025-05-05 09:00:00", {}, "Won", "7"),
                                  listedQuote("2", "2025-05-06 09:00:00", {}, "won", "7"),
                                  listedQuote("3", "2025-05-13 09:00:00", {}, "Won", "8"),
                                  listedQuote("4", "2025-05-14 09:00:00", {}, "Won", "7")}));
    const QuoteMatrixQuoteList all = await(matrix.getAllQuotes(adminProfile()));
    // The grouping works on the list stored here, so the loaded quotes are handed back to the
    // controller first.
    matrix.setAllQuotes(QuoteMatrixController::QuoteListResult::ready(all));

    const QuoteOrderMatrixFiltersParamsEntity weeks =
        QuoteOrderMatrixFiltersParamsEntity().copyWith(QuoteOrderViewPickerEnum::weeks, std::nullopt, QStringList{"7"});
    const QuoteMatrixSubTabEntity won{QStringLiteral("Won"), QStringLiteral("Won")};
    const auto grouped = await(matrix.getInternallyFilteredQuotes(weeks, won));
    // Manager "7" drops quote "3" and the exact status "Won" drops quote "2". What is left falls
    // into the weeks of 14 May and 5 May, with the newer week first.
    QCOMPARE(grouped.size(), 2);
    QCOMPARE(quoteIds(grouped[0].records), QStringList({"4"}));
    QCOMPARE(quoteIds(grouped[1].records), QStringList({"1"}));
    QCOMPARE(grouped[0].records[0].get(), all[0].get()); // the very records of allQuotes

    // The All chip under the default view: one bucket with every quote.
    const auto everything = await(matrix.getInternallyFilteredQuotes({}, QuoteMatrixSubTabEntity{"All", std::nullopt}));
    // A chip without a value filters by no status, so "won" in small letters counts here, and so
    // does the quote of manager "8".
    QCOMPARE(everything.size(), 1);
    QCOMPARE(everything[0].records.size(), 4);
}

void TestQuoteMatrixController::dateSelectionFetchesOneSpan()
{
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    replyOn(kTab, quoteListReply({listedQuote("1", "2025-05-07 10:00:00"), listedQuote("2", "2025-05-10 14:00:00"),
                                  listedQuote("3", "")}));
    // The two ranges overlap and the later one is listed first, so neither the request nor the
    // order of the buckets can simply follow the picker.
    QuoteOrderMatrixFiltersParamsEntity filters;
    filters.datePickerController =
        selectionOf({{},
                     {},
                     {},
                     QList<QuoteOrderMatrixDateRange>{{QDate(2025, 5, 5), QDate(2025, 5, 10)},
                                                      {QDate(2025, 5, 1), QDate(2025, 5, 6)}}});
    const auto grouped = await(matrix.getFilteredQuotesData(filters, adminProfile()));
    // One request covers both ranges, from the earliest start (1 May) to the latest end (10 May).
    // The split into buckets happens after the reply.
    QCOMPARE(m_server.requestsTo(kTab), 1);
    QCOMPARE(m_server.requests().last().fields.value("startDate"), QStringLiteral("2025-05-01"));
    QCOMPARE(m_server.requests().last().fields.value("endDate"), QStringLiteral("2025-05-10"));
    // The buckets come with 1 to 6 May first, although the picker has it second. Quote "3" has no
    // date and lands in neither. The second bucket lists 7 May before 10 May, not newest first as
    // getAllQuotes() does.
    QCOMPARE(grouped.size(), 2);
    QVERIFY(grouped[0].records.isEmpty());                           // 1 to 6 May
    QCOMPARE(quoteIds(grouped[1].records), QStringList({"1", "2"})); // 10 May 14:00 stays in a span ending 10 May

    // Grouping on top of the loaded spans keeps the same day rule and drops the empty span.
    matrix.setFilteredQuotesData(QuoteMatrixController::QuoteGroupedResult::ready(grouped));
    // init() has signed out, so no full quote list is stored, and the records can only come from
    // the spans set above. Both quotes were created by "7" and pass the filter.
    const auto narrowed = await(matrix.getInternallyFilteredQuotes(
        filters.copyWith(std::nullopt, std::nullopt, QStringList{"7"}), std::nullopt));
    QCOMPARE(narrowed.size(), 1);
    QCOMPARE(quoteIds(narrowed[0].records), QStringList({"1", "2"}));

    // An empty list of dates asks nothing and gives nothing.
    filters.datePickerController = selectionOf({{}, QList<QDate>{}, {}, {}});
    // An empty list still counts as a selection and gives an empty result. Having no selection at
    // all is a failure, which failuresReachTheHandlerUnlessTheyAreAppExceptions() covers.
    QVERIFY(await(matrix.getFilteredQuotesData(filters, adminProfile())).isEmpty());
    QCOMPARE(m_server.requestsTo(kTab), 1);
}

void TestQuoteMatrixController::aggregatesPerSpanAndAFailedSpanFailsTheTab()
{
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    // The reply carries the requested start date as the manager's name, so each bucket shows which
    // request filled it. Only 9 May is answered with a 500.
    m_server.handle(kTab, [](const LoopbackRequest &r) {
        const QString day = r.fields.value("startDate");
        if (day == QLatin1String("2025-05-09"))
            return LoopbackResponse::json(R"({"message":"down"})", 500);
        return LoopbackResponse::json(
            QJsonDocument(QJsonObject{{"am_quote_list", QJsonArray{QJsonObject{{"am_name", day}}}}})
                .toJson(QJsonDocument::Compact));
    });
    QuoteOrderMatrixFiltersParamsEntity filters;
    filters.datePickerController = selectionOf({{}, QList<QDate>{QDate(2025, 5, 5), QDate(2025, 5, 2)}, {}, {}});
    const auto grouped = await(matrix.getFilteredOtherTabData(QStringLiteral("am"), filters, adminProfile()));
    // Here each date gets its own request and its own bucket, and 5 May stays ahead of 2 May as
    // picked. The quote tab orders its spans instead.
    QCOMPARE(grouped.size(), 2);
    QCOMPARE(grouped[0].records.at(0).amName, std::optional<QString>("2025-05-05")); // the picker's order
    QCOMPARE(grouped[1].records.at(0).amName, std::optional<QString>("2025-05-02"));

    filters.datePickerController =
        selectionOf({{}, QList<QDate>{QDate(2025, 5, 5), QDate(2025, 5, 9), QDate(2025, 5, 2)}, {}, {}});
    // The failing date stands between two that would answer; the call still gives an error and no
    // partial result.
    QVERIFY(as<AppUnknownException>(
        failureOf(matrix.getFilteredOtherTabData(QStringLiteral("am"), filters, adminProfile()))));
    // A handler set for a path comes before the fallback, so replyOn() would have no effect on the
    // tab path while the handler above stays. This one reads the map again, for the step below and
    // for later tests.
    m_server.handle(kTab, [this](const LoopbackRequest &r) { return m_replies.value(r.path); });

    replyOn(kTab, R"({"am_quote_list":[{"am_name":"Ann","freq_cnt":"4"}]})");
    const auto rows = await(matrix.getOtherTabData(QStringLiteral("am"), adminProfile()));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(m_server.requests().last().fields.value("tab"), QStringLiteral("am"));
}

void TestQuoteMatrixController::failuresReachTheHandlerUnlessTheyAreAppExceptions()
{
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    replyOn(kTab, R"({"status":"0","message":"No access"})");
    // A refusal with a message becomes an AppUnknownException. It reaches the caller but is not
    // reported.
    QVERIFY(as<AppUnknownException>(failureOf(matrix.getOtherTabData(QStringLiteral("product"), adminProfile()))));
    QVERIFY(m_reported.isEmpty());

    // This entry has neither the quote_id nor the created_by that listedQuote() always writes.
    // Reading it fails with an exception that is not one of the app's own, and that kind is
    // reported.
    replyOn(kTab, R"({"quote_list":[{"quote_detail":{"quote_no":"1"}}]})");
    const std::exception_ptr unreadable = failureOf(matrix.getAllQuotes(adminProfile()));
    QVERIFY(unreadable && !isAppException(unreadable));
    // The report may arrive after the awaited call has failed, so the check keeps the event loop
    // running until it does. The counts in this test add up: none, then one, then two.
    QTRY_COMPARE(m_reported.size(), 1);

    // No selection at all is reported too; the wrappers report nothing.
    QVERIFY(failureOf(matrix.getFilteredQuotesData({}, adminProfile())));
    QTRY_COMPARE(m_reported.size(), 2);
    replyOn(QStringLiteral("/api/quote-matrix-delete-quote"), R"({"status":"2"})");
    QVERIFY(failureOf(matrix.deleteQuote({QStringLiteral("Q-1")})));
    // Status "2" makes the deletion fail for the caller, yet the count stays at two.
    QCOMPARE(m_reported.size(), 2);
}

void TestQuoteMatrixController::statusColoursAndChips_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("colour"); // "" for none
    QTest::newRow("Won") << "Won"
                         << "#4caf50";
    QTest::newRow("Expired") << "Expired"
                             << "#757575";
    // The lookup takes the status exactly as written: other case or a leading blank finds no
    // colour.
    QTest::newRow("open in lower case") << "open"
                                        << "";
    QTest::newRow("Won after a blank") << " Won"
                                       << "";
}

void TestQuoteMatrixController::statusColoursAndChips()
{
    QFETCH(QString, status);
    QFETCH(QString, colour);
    const std::optional<QColor> found = QuoteMatrixController::getQuoteStatusColor(status);
    // QColor::name() writes #rrggbb in small letters, so the expected colours are written that
    // way.
    QCOMPARE(found ? found->name() : QString(), colour);
    QVERIFY(!QuoteMatrixController::getQuoteStatusColor(std::nullopt));
    const auto chips = QuoteMatrixController::getSubTabList();
    QCOMPARE(chips.size(), 6);
    // The first chip has no value, which the grouping takes as "every status".
    QCOMPARE(chips.first().value, std::nullopt);
    QCOMPARE(chips.at(4).value, std::optional<QString>("Won"));
}

void TestQuoteMatrixController::resetInvertsRefreshOnlyWithoutNarrowing_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<bool>("withManager");
    QTest::addColumn<bool>("inverts");
    // The flag is expected to flip only when neither a view nor a manager narrows the list; a date
    // selection alone does not count as narrowing.
    QTest::newRow("only a date selection") << int(QuoteOrderViewPickerEnum::default_) << false << true;
    QTest::newRow("weeks") << int(QuoteOrderViewPickerEnum::weeks) << false << false;
    QTest::newRow("a manager") << int(QuoteOrderViewPickerEnum::default_) << true << false;
}

void TestQuoteMatrixController::resetInvertsRefreshOnlyWithoutNarrowing()
{
    QFETCH(int, view);
    QFETCH(bool, withManager);
    QFETCH(bool, inverts);
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    // After the logout in init() the filters hold no date selection, so one has to be created
    // before the picker is used below.
    matrix.ensureDateSelection();
    const auto picker = matrix.filters().datePickerController;
    picker->setValues({QDate(2025, 5, 1), {}, {}, {}});
    // The copied filters share the same picker object, so the date set above stays selected.
    matrix.setFilters(matrix.filters().copyWith(QuoteOrderViewPickerEnum(view), std::nullopt,
                                                withManager ? QStringList{"7"} : QStringList{}));
    matrix.setSelectedSubTab(QuoteMatrixSubTabEntity{"Won", QStringLiteral("Won")});
    const bool before = matrix.refresh();
    matrix.resetFilters();
    // refresh is a toggle and its value alone means nothing; only a change from the value read
    // before the reset counts.
    QCOMPARE(matrix.refresh() != before, inverts);
    // The reset empties the picker in place and does not swap it, so whoever holds the pointer
    // sees the empty selection.
    QCOMPARE(matrix.filters().datePickerController, picker);
    QVERIFY(!picker->hasSelection());
    QVERIFY(!matrix.selectedSubTab());
}

void TestQuoteMatrixController::signOutClearsEverythingAtOnce()
{
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    matrix.ensureDateSelection();
    matrix.setSelectedSubTab(QuoteMatrixSubTabEntity{"Won", QStringLiteral("Won")});
    matrix.setAllQuotes(QuoteMatrixController::QuoteListResult::ready({}));
    matrix.setFilteredQuotesData(QuoteMatrixController::QuoteGroupedResult::ready({}));
    matrix.setOtherTabData(QStringLiteral("country"), QuoteMatrixController::OtherRowsResult::ready({}));
    matrix.setFilteredOtherTabData(QStringLiteral("am"), QuoteMatrixController::OtherGroupedResult::ready({}));
    // Read after all the setters, so the comparison at the end measures the logout alone.
    const bool before = matrix.refresh();
    matrix.logout();
    // Nothing is awaited between the logout and these checks: the state has to be gone when
    // logout() returns.
    QVERIFY(!matrix.allQuotes() && !matrix.filteredQuotesData());
    QVERIFY(!matrix.otherTabData(QStringLiteral("country")) && !matrix.filteredOtherTabData(QStringLiteral("am")));
    QVERIFY(!matrix.selectedSubTab());
    // Unlike resetFilters(), which keeps the picker and empties it, the logout drops the picker
    // altogether.
    QVERIFY(!matrix.filters().datePickerController);
    QCOMPARE(matrix.refresh(), !before);
}

QTEST_GUILESS_MAIN(TestQuoteMatrixController)
#include "test_quote_matrix_controller.moc"
