/*
 * Checks the rules behind a customer's details, the follow-ups list and the lock limit table.
 * Where a slot has a partner ending in _data, Qt Test runs it once for each row the partner adds.
 * The follow-ups checks take a CrmFollowupsListState through paging, replies and merges and read
 * back its days and total. The lock table checks load one small response, change cells through the
 * setters and compare the rows or the JSON text that comes out.
 */
#include "functions/crm/crm_customer_detail_rules.h"
#include "functions/crm/crm_followups_list_state.h"
#include "functions/crm/crm_lock_limit_table.h"

#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"

#include <QtTest>

using namespace CrmCustomerDetailRules;

namespace {

// An empty customer id leaves the field unset, which merge treats differently from another
// customer's id. The time must follow the pattern below, or the date comes out invalid.
CrmFollowupRemoteModel crmRulesFollowup(const QString &at, const QString &remark, const QString &customerId = {})
{
    CrmFollowupRemoteModel f;
    f.followupDate = QDateTime::fromString(at, QStringLiteral("yyyy-MM-dd HH:mm"));
    f.remark = remark;
    if (!customerId.isEmpty())
        f.customerId = customerId;
    return f;
}

// Flattens the days in their order, so one comparison covers both the order of the days and the
// order within each day. A missing remark becomes an empty text and still takes its place in the
// list.
QStringList crmRulesRemarks(const CrmFollowupsListState &state)
{
    QStringList remarks;
    for (const CrmFollowupsListState::Day &day : state.days())
        for (const CrmFollowupRemoteModel &f : day.followups)
            remarks.append(f.remark.value_or(QString()));
    return remarks;
}

} // namespace

// How the customer details read a record (missing texts, addresses, website, who may act, the
// expiry, the arrangement) and how the follow-ups list pages, merges and heads its days.
class TestCrmCustomerDetailRules final : public QObject {
    Q_OBJECT
private slots:
    void secondaryEmailsRule_data();
    void secondaryEmailsRule();
    void websiteRule_data();
    void websiteRule();
    void canActRule_data();
    void canActRule();
    void expiryDaysCountTowardsZero_data();
    void expiryDaysCountTowardsZero();
    void arrangementFollowsTheWindow_data();
    void arrangementFollowsTheWindow();
    void headingsAndOrdinals_data();
    void headingsAndOrdinals();
    void pagingRepeatsAFailedPage();
    void mergeKeepsTheLoadedCount();
    void mergeIgnoresOtherCustomers();
    void ownSide_data();
    void ownSide();
    void globalRowPassesChangesOn();
    void clearedCountFallsBackToTheLoadedOne();
    void setdataParamCarriesEveryRow();
    void countWarning_data();
    void countWarning();
};

// Semicolons and commas both separate addresses, and spaces around each address are dropped.
void TestCrmCustomerDetailRules::secondaryEmailsRule_data()
{
    QTest::addColumn<std::optional<QString>>("email2");
    QTest::addColumn<QStringList>("addresses");
    QTest::newRow("semicolon then comma")
        << std::optional<QString>(" a@x.test; b@x.test , c@x.test ") << QStringList{"a@x.test", "b@x.test", "c@x.test"};
    QTest::newRow("missing") << std::optional<QString>() << QStringList{};
    // Spaces alone count as no text, so the result is an empty list and not a list with one empty
    // address.
    QTest::newRow("empty") << std::optional<QString>(QStringLiteral("  ")) << QStringList{};
    // The word "null", once trimmed, is read as a missing value.
    QTest::newRow("null") << std::optional<QString>(QStringLiteral(" null ")) << QStringList{};
    QTest::newRow("trailing comma") << std::optional<QString>(QStringLiteral("a@x.test,"))
                                    << QStringList{"a@x.test", ""};
}

void TestCrmCustomerDetailRules::secondaryEmailsRule()
{
    QFETCH(std::optional<QString>, email2);
    QFETCH(QStringList, addresses);
    QCOMPARE(secondaryEmails(email2), addresses);
}

// Two answers for each text: whether it is shown at all, and what it opens. An empty last column
// on a shown row means that the text appears but websiteUrl gives no address for it.
void TestCrmCustomerDetailRules::websiteRule_data()
{
    QTest::addColumn<QString>("website");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("opens");
    // A scheme with nothing behind it counts as no website, so not even the text is shown.
    QTest::newRow("scheme alone") << "https://" << false << "";
    QTest::newRow("full address") << "https://www.demo.test" << true << "https://www.demo.test";
    QTest::newRow("bare host gets https") << "www.demo.test/about" << true << "https://www.demo.test/about";
    QTest::newRow("plain http") << "http://demo.test" << true << "http://demo.test";
    QTest::newRow("a file is never opened") << "file:///etc/passwd" << true << "";
    QTest::newRow("a path is never opened") << "/usr/bin/env" << true << "";
    QTest::newRow("another scheme") << "javascript:alert(1)" << true << "";
    QTest::newRow("spaces") << "not a site" << true << "";
}

void TestCrmCustomerDetailRules::websiteRule()
{
    QFETCH(QString, website);
    QFETCH(bool, shown);
    QFETCH(QString, opens);
    const std::optional<QString> text = shownWebsite(website);
    QCOMPARE(text.has_value(), shown);
    // There is no text to go on with here, and reading an empty optional is undefined.
    if (!shown)
        return;
    QCOMPARE(*text, website);
    const std::optional<QUrl> url = websiteUrl(*text);
    // No URL is compared as an empty string, so one column covers both outcomes.
    QCOMPARE(url ? url->toString() : QString(), opens);
}

// The asking user is "12" in each row. An administrator or an unlocked record passes at once;
// otherwise the locker decides, and the account manager counts when there is no locker.
void TestCrmCustomerDetailRules::canActRule_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<std::optional<QString>>("lockedBy");
    QTest::addColumn<std::optional<QString>>("amId");
    QTest::addColumn<bool>("mayAct");
    const std::optional<QString> none;
    QTest::newRow("unlocked, anyone") << false << false << none << none << true;
    // The user is the account manager here, but the record is locked by "7", and the locker takes
    // precedence.
    QTest::newRow("locked by someone else")
        << false << true << std::optional<QString>("7") << std::optional<QString>("12") << false;
    // The reverse case: the user holds the lock, so another account manager does not matter.
    QTest::newRow("locked by the user") << false << true << std::optional<QString>("12") << std::optional<QString>("7")
                                        << true;
    // The text "null" stands for no locker, so the question falls to the account manager, who is
    // the user.
    QTest::newRow("no locker, the user's customer")
        << false << true << std::optional<QString>("null") << std::optional<QString>("12") << true;
    // With neither a locker nor a manager to match, a locked record stays closed to the user.
    QTest::newRow("no locker, no manager") << false << true << none << none << false;
    QTest::newRow("administrator") << true << true << std::optional<QString>("7") << none << true;
}

void TestCrmCustomerDetailRules::canActRule()
{
    QFETCH(bool, admin);
    QFETCH(bool, locked);
    QFETCH(std::optional<QString>, lockedBy);
    QFETCH(std::optional<QString>, amId);
    QFETCH(bool, mayAct);
    QCOMPARE(CrmCustomerDetailRules::canAct(admin, locked, QStringLiteral("12"), lockedBy, amId), mayAct);
}

// Days are full spans of 24 hours with the remainder cut off towards zero: 30 hours give 1, and
// -25 give -1. Rounding down would turn -20 hours into -1 and -25 hours into -2.
void TestCrmCustomerDetailRules::expiryDaysCountTowardsZero_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<qint64>("days");
    QTest::newRow("30 hours ahead") << 30 << qint64(1);
    // 20 hours before noon is 16:00 on the day before, so counting calendar dates would give -1
    // here instead of 0.
    QTest::newRow("20 hours past") << -20 << qint64(0);
    QTest::newRow("12 hours past") << -12 << qint64(0);
    QTest::newRow("25 hours past") << -25 << qint64(-1);
    QTest::newRow("49 hours ahead") << 49 << qint64(2);
}

void TestCrmCustomerDetailRules::expiryDaysCountTowardsZero()
{
    QFETCH(int, hours);
    QFETCH(qint64, days);
    // A fixed noon, so the result does not depend on when the test runs.
    const QDateTime now(QDate(2025, 3, 5), QTime(12, 0));
    QCOMPARE(expiryDays(now.addSecs(qint64(hours) * 3600), now), days);
}

// The rows sit on and beside the widths where the layout changes. The arrangement is carried as an
// int, so expected and actual values compare as plain numbers.
void TestCrmCustomerDetailRules::arrangementFollowsTheWindow_data()
{
    QTest::addColumn<bool>("followups");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<int>("userColumns");
    // Beside the follow-ups the wide form starts at exactly 1300: 1299 is still stacked, and both
    // widths have two user columns.
    QTest::newRow("1299 beside follow-ups") << true << 1299 << int(DetailsArrangement::stackedBesideFollowups) << 2;
    QTest::newRow("1300 beside follow-ups") << true << 1300 << int(DetailsArrangement::wideBesideFollowups) << 2;
    // 899 and 900 give the same result, one column, so nothing changes between them.
    QTest::newRow("899 stacks the users") << true << 899 << int(DetailsArrangement::stackedBesideFollowups) << 1;
    QTest::newRow("900 one-column grid") << true << 900 << int(DetailsArrangement::stackedBesideFollowups) << 1;
    QTest::newRow("1300 alone") << false << 1300 << int(DetailsArrangement::wideAlone) << 2;
    // Without follow-ups, 1100 is still narrow and has one column, while 1300 above is wide and
    // has two.
    QTest::newRow("1100 alone") << false << 1100 << int(DetailsArrangement::narrowAlone) << 1;
}

void TestCrmCustomerDetailRules::arrangementFollowsTheWindow()
{
    QFETCH(bool, followups);
    QFETCH(int, width);
    QFETCH(int, arrangement);
    QFETCH(int, userColumns);
    QCOMPARE(int(arrangementFor(followups, width)), arrangement);
    // The qualified name is needed because the fetched variable of the same name hides the
    // function.
    QCOMPARE(CrmCustomerDetailRules::userColumns(followups, width), userColumns);
    // The table width depends on the follow-ups and not on the window: 520 beside them, 620 alone.
    QCOMPARE(userTableWidth(followups), followups ? 520 : 620);
}

// The heading depends on the year of the day compared with today's. The same year gives the
// weekday and no year; an earlier one gives the year and no weekday.
void TestCrmCustomerDetailRules::headingsAndOrdinals_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("heading");
    QTest::newRow("this year") << "en" << QDate(2025, 3, 3) << "Monday, March 3rd";
    QTest::newRow("earlier year") << "en" << QDate(2023, 12, 31) << "December 31st, 2023";
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3. The rows for 21, 22 and 23 show
    // that the last digit decides again after that.
    QTest::newRow("11th") << "en" << QDate(2025, 3, 11) << "Tuesday, March 11th";
    QTest::newRow("12th") << "en" << QDate(2025, 3, 12) << "Wednesday, March 12th";
    QTest::newRow("13th") << "en" << QDate(2025, 3, 13) << "Thursday, March 13th";
    QTest::newRow("21st") << "en" << QDate(2025, 3, 21) << "Friday, March 21st";
    QTest::newRow("22nd") << "en" << QDate(2025, 3, 22) << "Saturday, March 22nd";
    QTest::newRow("23rd") << "en" << QDate(2025, 3, 23) << "Sunday, March 23rd";
    // Another language names the day in its own words and adds no English ending.
    const QLocale arabic(QStringLiteral("ar"));
    // The expected text is built with QLocale itself, so the row checks the pattern and not the
    // wording of Qt's language data.
    QTest::newRow("ar this year") << "ar" << QDate(2025, 11, 28)
                                  << arabic.toString(QDate(2025, 11, 28), QStringLiteral("dddd, MMMM d"));
    QTest::newRow("ar earlier year") << "ar" << QDate(2023, 12, 31)
                                     << arabic.toString(QDate(2023, 12, 31), QStringLiteral("MMMM d")) + ", "
                                            + arabic.toString(QDate(2023, 12, 31), QStringLiteral("yyyy"));
    // The order of month and day stays the same in German, and the 3 gets no ending.
    QTest::newRow("de 3rd") << "de" << QDate(2025, 3, 3) << "Montag, März 3";
}

void TestCrmCustomerDetailRules::headingsAndOrdinals()
{
    QFETCH(QString, locale);
    QFETCH(QDate, day);
    QFETCH(QString, heading);
    // Today is passed in as June 1st, 2025, which makes 2025 "this year" for each row whatever the
    // real date is.
    QCOMPARE(CrmFollowupsListState::dayHeading(day, QDate(2025, 6, 1), QLocale(locale)), heading);
}

// The argument tells whether the previous page failed. The calls give 1 and 2, then 2 again after
// the failure, then 3, so a failed page is asked for once more and not skipped.
void TestCrmCustomerDetailRules::pagingRepeatsAFailedPage()
{
    CrmFollowupsListState state;
    QCOMPARE(state.takeNextPage(false), 1);
    QCOMPARE(state.takeNextPage(false), 2);
    QCOMPARE(state.takeNextPage(true), 2);
    QCOMPARE(state.takeNextPage(false), 3);
    // A reset starts again from page 1.
    state.reset();
    QCOMPARE(state.takeNextPage(false), 1);
}

void TestCrmCustomerDetailRules::mergeKeepsTheLoadedCount()
{
    CrmFollowupsListState state;
    // Newest first: two on March 5th, one on March 1st; the server holds five.
    state.appendReply({crmRulesFollowup("2025-03-05 15:00", "b"), crmRulesFollowup("2025-03-05 09:00", "a"),
                       crmRulesFollowup("2025-03-01 10:00", "old")},
                      5);
    // Three follow-ups make two days, because the two from March 5th share one heading.
    QCOMPARE(state.days().size(), 2);
    QCOMPARE(state.loadedCount(), 3);
    // Three of five are loaded. This decides whether the merge below drops the oldest entry.
    QVERIFY(!state.allLoaded());
    // Not all loaded: the oldest gives way (its day goes with it), the total rises by one.
    QVERIFY(
        state.merge(crmRulesFollowup("2025-03-06 08:00", "new"), QStringLiteral("L-1"), QStringLiteral("customer")));
    // The list holds three entries before and after: "new" comes in at the top and "old" leaves at
    // the bottom.
    QCOMPARE(crmRulesRemarks(state), (QStringList{"new", "b", "a"}));
    // Still two days: March 6th was added and March 1st vanished with its single entry.
    QCOMPARE(state.days().size(), 2);
    QCOMPARE(state.days().first().day, QDate(2025, 3, 6));
    QCOMPARE(state.total(), std::optional<double>(6));
    // All loaded: nothing gives way.
    CrmFollowupsListState full;
    full.appendReply({crmRulesFollowup("2025-03-05 09:00", "a")}, 1);
    QVERIFY(full.allLoaded());
    // A follow-up on a day already in the list joins that day, and the later time stands first:
    // 10:00 above 09:00.
    QVERIFY(full.merge(crmRulesFollowup("2025-03-05 10:00", "same day"), QStringLiteral("L-1"), QString()));
    QCOMPARE(crmRulesRemarks(full), (QStringList{"same day", "a"}));
    // Both the list and the total grow from 1 to 2, since there is nothing further on the server
    // to make room for.
    QCOMPARE(full.total(), std::optional<double>(2));
}

void TestCrmCustomerDetailRules::mergeIgnoresOtherCustomers()
{
    CrmFollowupsListState state;
    state.appendReply({crmRulesFollowup("2025-03-05 09:00", "a")}, 1);
    // The follow-up carries the id "L-2" while the list belongs to "L-1", so merge returns false
    // and changes neither the entries nor the total. The follow-ups merged in the check above
    // carried no customer id and were accepted.
    QVERIFY(!state.merge(crmRulesFollowup("2025-03-05 10:00", "elsewhere", QStringLiteral("L-2")),
                         QStringLiteral("L-1"), QString()));
    QCOMPARE(crmRulesRemarks(state), QStringList{"a"});
    QCOMPARE(state.total(), std::optional<double>(1));
}

// For a normal user the two ids are compared. For an administrator the account manager's name
// decides instead.
void TestCrmCustomerDetailRules::ownSide_data()
{
    QTest::addColumn<bool>("admin");
    QTest::addColumn<std::optional<QString>>("ownId");
    QTest::addColumn<std::optional<QString>>("amId");
    QTest::addColumn<std::optional<QString>>("amName");
    QTest::addColumn<bool>("own");
    const std::optional<QString> none;
    QTest::newRow("own id") << false << std::optional<QString>("12") << std::optional<QString>("12") << none << true;
    QTest::newRow("someone else") << false << std::optional<QString>("12") << std::optional<QString>("7") << none
                                  << false;
    // The administrator has no own id here, and the name contains "business", which is enough.
    QTest::newRow("administrator, business")
        << true << none << std::optional<QString>("1") << std::optional<QString>("Vantorix business desk") << true;
    // The match is case-sensitive, so a capital "B" does not count.
    QTest::newRow("administrator, Business") << true << none << none << std::optional<QString>("Business") << false;
    QTest::newRow("administrator, no name") << true << none << none << none << false;
}

void TestCrmCustomerDetailRules::ownSide()
{
    QFETCH(bool, admin);
    QFETCH(std::optional<QString>, ownId);
    QFETCH(std::optional<QString>, amId);
    QFETCH(std::optional<QString>, amName);
    QFETCH(bool, own);
    CrmFollowupRemoteModel f;
    f.amId = amId;
    f.amName = amName;
    QCOMPARE(CrmFollowupsListState::isOwn(f, admin, ownId), own);
}

namespace {

// Builds a table with the global row at index 0 and two account managers, "12" and "13", at 1 and
// 2. Fields left unset here are part of the checks: the second manager has no limits and no
// current count, and nobody has quoted figures.
CrmLockLimitTable crmRulesLockTable()
{
    CrmLockLimitResponseModel response;
    response.global.name = QStringLiteral("Global");
    response.global.poCount = QStringLiteral("4");
    response.global.poLockLimit = QStringLiteral("1m");
    CrmSingleCountAndLockLimitModel a;
    a.name = QStringLiteral("Daniel");
    a.poCount = QStringLiteral("3");
    a.currPoCount = QStringLiteral("2");
    a.prospectRelockLimit = QStringLiteral("2m");
    CrmSingleCountAndLockLimitModel b;
    b.name = QStringLiteral("Lena");
    b.poCount = QStringLiteral("8");
    response.ams = {{QStringLiteral("12"), a}, {QStringLiteral("13"), b}};
    return CrmLockLimitTable::fromResponse(response);
}

} // namespace

void TestCrmCustomerDetailRules::globalRowPassesChangesOn()
{
    CrmLockLimitTable table = crmRulesLockTable();
    QCOMPARE(table.rows().size(), 3);
    // The arrays in a row are indexed by status: 0 for PO, 1 for quoted, 2 for prospect. The
    // loaded "1m" is held in upper case.
    QCOMPARE(table.rows().at(0).lockLimit[0], std::optional<QString>("1M"));
    QCOMPARE(table.rows().at(1).index, 1);
    // The global row has no current count of its own.
    QCOMPARE(table.rows().at(0).currentCount[0], std::nullopt);
    // A period goes to every account manager; "None" clears them all.
    table.setLockLimit(0, CrmLockStatus::po, QStringLiteral("2M"));
    // The first manager had no PO limit before, so the value can only have come from the global
    // row.
    QCOMPARE(table.rows().at(1).lockLimit[0], std::optional<QString>("2M"));
    QCOMPARE(table.rows().at(2).lockLimit[0], std::optional<QString>("2M"));
    table.setRelockLimit(0, CrmLockStatus::prospect, std::nullopt);
    // This manager was loaded with "2m" for prospects, so the cleared value shows that the empty
    // choice was passed on too.
    QCOMPARE(table.rows().at(1).relockLimit[2], std::nullopt);
    // A count goes to the rows at most as high: 3 and 8 with 5 give 5 and 8, then 10 gives 10 and 10.
    table.setLockCount(0, CrmLockStatus::po, QStringLiteral("5"));
    // 3 is at most 5 and is raised to it; the 8 in the next row is higher and stays.
    QCOMPARE(table.rows().at(1).lockCount[0], QStringLiteral("5"));
    QCOMPARE(table.rows().at(2).lockCount[0], QStringLiteral("8"));
    // The comma is dropped, so "1,0" is read as 10. The rows now hold 5 and 8, both at most 10, so
    // both follow.
    table.setLockCount(0, CrmLockStatus::po, QStringLiteral("1,0"));
    QCOMPARE(table.rows().at(1).lockCount[0], QStringLiteral("10"));
    QCOMPARE(table.rows().at(2).lockCount[0], QStringLiteral("10"));
    // A change on an account manager's row stays there.
    table.setLockLimit(2, CrmLockStatus::quoted, QStringLiteral("6M"));
    // Neither the other manager nor the global row takes over a change made on row 2.
    QCOMPARE(table.rows().at(1).lockLimit[1], std::nullopt);
    QCOMPARE(table.rows().at(0).lockLimit[1], std::nullopt);
}

// A blank text brings back the loaded 8, not the 6 typed just before and not 0.
void TestCrmCustomerDetailRules::clearedCountFallsBackToTheLoadedOne()
{
    CrmLockLimitTable table = crmRulesLockTable();
    table.setLockCount(2, CrmLockStatus::po, QStringLiteral("6"));
    table.setLockCount(2, CrmLockStatus::po, QStringLiteral("  "));
    QCOMPARE(table.rows().at(2).lockCount[0], QStringLiteral("8"));
}

// The comparison is on the text itself, so it fixes the order of the keys too. A QJsonObject would
// sort them and put "12" before "global".
void TestCrmCustomerDetailRules::setdataParamCarriesEveryRow()
{
    CrmLockLimitTable table = crmRulesLockTable();
    table.setRelockLimit(1, CrmLockStatus::prospect, QStringLiteral("4M"));
    // "PO", "Quoted", "Prospect"; in each the global row first, then the account managers in
    // table order; in each row "lock_limit", "relock_limit", "lock_count".
    const QString idle = QStringLiteral(R"({"lock_limit":null,"relock_limit":null,"lock_count":"0"})");
    // Periods go out in lower case again: the "4M" set above appears as "4m". Where "%1" stands
    // several times, one arg call fills each of them.
    const QString expected =
        QStringLiteral(R"({"PO":{"global":{"lock_limit":"1m","relock_limit":null,"lock_count":"4"},)")
        + QStringLiteral(R"("12":{"lock_limit":null,"relock_limit":null,"lock_count":"3"},)")
        + QStringLiteral(R"("13":{"lock_limit":null,"relock_limit":null,"lock_count":"8"}},)")
        + QStringLiteral(R"("Quoted":{"global":%1,"12":%1,"13":%1},)").arg(idle)
        + QStringLiteral(R"("Prospect":{"global":%1,)").arg(idle)
        + QStringLiteral(R"("12":{"lock_limit":null,"relock_limit":"4m","lock_count":"0"},"13":%1}})").arg(idle);
    QCOMPARE(table.setdataParam(), expected);
    // Still JSON the back-end can read.
    QJsonParseError error;
    // Matching the expected text does not prove that it is valid JSON, so it is parsed as well.
    // The parse error is what counts; the document itself is not used.
    QJsonDocument::fromJson(table.setdataParam().toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
}

// The warning appears when the current count is strictly above the typed one: 7 against 5 warns, 5
// against 5 does not.
void TestCrmCustomerDetailRules::countWarning_data()
{
    QTest::addColumn<std::optional<QString>>("current");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("warns");
    QTest::newRow("more held than allowed") << std::optional<QString>("7") << "5" << true;
    QTest::newRow("as many as allowed") << std::optional<QString>("5") << "5" << false;
    // A blank field sets no limit to compare with, so it does not warn and is not read as 0.
    QTest::newRow("empty field") << std::optional<QString>("7") << " " << false;
    QTest::newRow("no current count") << std::optional<QString>() << "1" << false;
    // Grouping commas are ignored: "1,000" is read as 1000, and 1200 is above it.
    QTest::newRow("grouped digits") << std::optional<QString>("1200") << "1,000" << true;
}

void TestCrmCustomerDetailRules::countWarning()
{
    QFETCH(std::optional<QString>, current);
    QFETCH(QString, typed);
    QFETCH(bool, warns);
    QCOMPARE(CrmLockLimitTable::countExceeded(current, typed), warns);
}

// Starts a core application without a GUI, so a check added here cannot create widgets.
QTEST_GUILESS_MAIN(TestCrmCustomerDetailRules)
#include "test_crm_customer_detail_rules.moc"
