/*
 * Drives the quote tool's customer block through real key presses against a loopback server, and
 * checks its layout, ordering, filter and menu rules directly through static functions with tables
 * of rows. The set-up points the endpoints at canned handlers and signs in once for the whole run.
 * Widget tests show a fresh block, choose a customer by keyboard and then read the result from
 * both the widgets and the shared quote controller. Since that controller, the branch manager, the
 * failure flag and the language outlive a block, cleanup() resets them after each test.
 */
#include "controllers/app_recent_history_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/controller_registry.h"
#include "l10n/app_localizations.h"
#include "loopback_http_server.h"
#include "presentations/menu/quote_tool/widgets/customer_more_action_icon_widget.h"
#include "presentations/menu/quote_tool/widgets/customer_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/from_company_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/quote_tool_suggestion_list.h"
#include "presentations/menu/quote_tool/widgets/user_selector_widget.h"
#include "presentations/quotes/customer_details_and_selector_widget.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_textfield.h"

#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using Entry = RecentCustomerEntry;
// addColumn() and QFETCH pass values by meta type, so the two list types used as columns in
// suggestionOrder are declared here.
Q_DECLARE_METATYPE(QList<RecentCustomerEntry>)
Q_DECLARE_METATYPE(QList<CustomerRemoteModel>)

namespace {
// Without a name the id doubles as the company name. An empty id still counts as set; a test that
// needs a missing one has to reset it.
CustomerRemoteModel customerOf(const QString &id, const QString &type, const QString &name = {})
{
    CustomerRemoteModel c;
    c.id = id;
    c.type = type;
    c.companyName = name.isEmpty() ? id : name;
    return c;
}

// A record without an id turns into "?", so one that slipped through shows up in the comparison
// instead of being read as an empty optional.
QStringList idsOf(const QList<CustomerRemoteModel> &list)
{
    QStringList ids;
    for (const CustomerRemoteModel &c : list)
        ids.append(c.id.value_or(QStringLiteral("?")));
    return ids;
}

CustomerUserRemoteModel personOf(const QString &id, const QString &first, const QString &last,
                                 const QString &designation = {}, bool active = false)
{
    CustomerUserRemoteModel u;
    u.id = id;
    u.fname = first;
    u.lname = last;
    if (!designation.isEmpty())
        u.designation = designation;
    u.isActive = active;
    return u;
}

// Flattens a menu into strings that a table row can hold: "|" for a separator, "caption" for a
// custom widget, and the title for an action. An action without an onTap handler gets "(off)"
// added, so "Edit User" becomes "Edit User(off)".
QStringList menuTexts(const VDDropDownEntries &entries)
{
    QStringList out;
    for (const VDDropDownTileEntity &entry : entries) {
        switch (entry.kind()) {
        case VDDropDownTileEntity::Kind::Separator: out.append(QStringLiteral("|")); break;
        case VDDropDownTileEntity::Kind::CustomWidget: out.append(QStringLiteral("caption")); break;
        case VDDropDownTileEntity::Kind::Data:
            out.append(entry.data()->title.value_or(QString())
                       + (entry.data()->onTap ? QString() : QStringLiteral("(off)")));
            break;
        default: break;
        }
    }
    return out;
}

// The tests depend on the order and the names: row 0 is C-1 and row 2 is the reseller P-1. "Mu" is
// found in two of the names, "e" in all three.
const char *kCustomerList = R"([
 {"id":"C-1","type":"customer","text":"Mumbai Networks","email1":"a@m.test","country":"India","country_iso2":"IN","am_name":"Dana"},
 {"id":"C-2","type":"customer","text":"Mumbai Traders","email1":"b@m.test","country":"India","country_iso2":"IN"},
 {"id":"P-1","type":"reseller","text":"Desert Resellers","email1":"c@d.test","country":"United Arab Emirates",
  "contact_person":"Sam Lee","expiry_date":"2020-01-01","expired":"1","am_name":"Omar","isLocked":"1","cus_status":"PO"}])";
} // namespace

// The quote tool's customer block and its three selectors on real widgets against a loopback
// server: the toolbar's width rule, the suggestion order, the contact-person filter, the actions
// menu's groups, searching and choosing with the keys, the contact-person choice and the
// details overlay's Retry; screenshots of both layouts in English and Arabic.
class TestCustomerBlock final : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the tests, while cleanup() runs after each test function and after each row
    // of a table, also when the test failed.
    void initTestCase();
    void cleanup();

    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that one once
    // per row.
    void toolbarWidthRule_data();
    void toolbarWidthRule();
    void suggestionOrder_data();
    void suggestionOrder();
    void contactPersonFilter_data();
    void contactPersonFilter();
    void actionsMenuGroups_data();
    void actionsMenuGroups();

    void searchWaitsAndEnterChoosesWithContactFill();
    void escapeRestoresTheChosenName();
    void choosingAContactPersonSavesIt();
    void failedDetailsShowRetry();
    void senderCompanyChoiceMovesTheExworks();
    void senderListOutlivesADroppedLoad_data();
    void senderListOutlivesADroppedLoad();
    void pasteReplacesTheWholeText_data();
    void pasteReplacesTheWholeText();
    void screenshots();

private:
    // Gives null when the window does not get exposed in time, so callers check the result before
    // using it.
    std::unique_ptr<CustomerDetailsAndSelectorWidget> showBlock(bool narrow, int width);
    // Rows count from zero. A failed check inside returns from this helper only, so callers go on
    // to check what the choice led to.
    void chooseCustomer(CustomerDetailsAndSelectorWidget &block, int row);

    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    LoopbackHttpServer m_server;
    // Created at the end of the set-up, and destroyed before the server and the database because
    // it is declared after them.
    std::unique_ptr<SessionTestScope> m_session;
    // Read by the /details handler at each request, so a test can switch between failure and
    // success while its block is alive.
    bool m_detailsFail = false;
};

void TestCustomerBlock::initTestCase()
{
    // Set before any controller is created, so settings kept under the XDG config folder land in
    // the temporary home and not in the user's own.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    m_data.open();
    // Keeps the records whose name contains the search text, ignoring case. An empty search is
    // contained in every name and returns the full list, which is what chooseCustomer() waits for.
    m_server.handle(QStringLiteral("/customers"), [](const LoopbackRequest &request) {
        const QString search = request.fields.value(QStringLiteral("search"));
        QJsonArray all = QJsonDocument::fromJson(kCustomerList).array();
        QJsonArray kept;
        for (const QJsonValue &entry : all)
            if (entry.toObject().value("text").toString().contains(search, Qt::CaseInsensitive))
                kept.append(entry);
        return LoopbackResponse::json(QJsonDocument(kept).toJson());
    });
    m_server.handle(QStringLiteral("/details"), [this](const LoopbackRequest &request) {
        if (m_detailsFail)
            return LoopbackResponse::json(R"({"status":"0","message":"Not now"})");
        // The requested id is echoed back, but the company name and the two persons are the same
        // for every customer. Asha Rao comes with "default":"1", which makes her the active person
        // the tests expect.
        const QString id = request.fields.value(QStringLiteral("customer_id"));
        return LoopbackResponse::json(QByteArray(R"({"status":"1","customer_info":{"customer_id":")") + id.toUtf8() +
                                      R"(","company_name":"Mumbai Networks"},"cus_user_list":[
            {"id":"U-1","fname":"Ravi","lname":"Kumar","designation":"Buyer","default":"0"},
            {"id":"U-2","fname":"Asha","lname":"Rao","designation":"Sales Manager","default":"1"}]})");
    });
    // Sends the posted user back unchanged as the only element of the list, so the "users" field
    // has to be a JSON object by itself.
    m_server.handle(QStringLiteral("/save-user"), [](const LoopbackRequest &request) {
        const QByteArray user = request.fields.value(QStringLiteral("users")).toUtf8();
        return LoopbackResponse::json(R"({"status":"1","customer_user_data":[)" + user + "]}");
    });
    // The order matters: B-1 is the first row and B-3 the second, which the sender test reaches
    // with one Down.
    m_server.handle(QStringLiteral("/branches"), [](const LoopbackRequest &) {
        return LoopbackResponse::json(R"({"status":"1","branch_list":[
            {"branch_company_id":"B-1","company_name":"Vantorix Middle East","country":"United Arab Emirates","iso":"AE","branch":"uae","parent_company_id":"1"},
            {"branch_company_id":"B-3","company_name":"Vantorix India","country":"India","iso":"IN","branch":"india","parent_company_id":"1"}],
            "parent_company_list":[]})");
    });
    m_server.setFallback(
        [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1","current_currency":{}})"); });
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // These four follow useServerForAllEndpoints() so that the paths with their own handlers
    // replace the general setting. They also need the server listening, since url() builds on its
    // address.
    TestSupport::setEnvValue(QStringLiteral("QUOTE_TOOL_AM_PARTNERS_AND_CUSTOMERS_API_URL"),
                             m_server.url(QStringLiteral("/customers")));
    TestSupport::setEnvValue(QStringLiteral("CUSTOMER_DETAILS_API_URL"), m_server.url(QStringLiteral("/details")));
    TestSupport::setEnvValue(QStringLiteral("SAVE_CUSTOMER_USERS_API_URL"), m_server.url(QStringLiteral("/save-user")));
    TestSupport::setEnvValue(QStringLiteral("QUOTE_TOOL_FROM_COMPANY_API_URL"),
                             m_server.url(QStringLiteral("/branches")));
    // The block reads the access level: the sign-in controller is up before the test's session.
    (void)AuthController::instance();
    m_session = std::make_unique<SessionTestScope>(SessionTestScope::signedIn(QStringLiteral("admin")));
}

void TestCustomerBlock::cleanup()
{
    // Drops the chosen customer and its details; otherwise the next block would start with the
    // customer of the test before.
    QuoteToolController::deleteCurrent();
    // The manager keeps the branch list's future, so removing it makes the next block load the
    // branches again.
    ControllerRegistry::remove<QuoteToolManagerController>();
    // Reset here and not only in the test, because a failed check leaves the test before it can
    // clear the flag itself.
    m_detailsFail = false;
    m_server.clearRequests();
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

std::unique_ptr<CustomerDetailsAndSelectorWidget> TestCustomerBlock::showBlock(bool narrow, int width)
{
    auto block = std::make_unique<CustomerDetailsAndSelectorWidget>(narrow);
    // The flag picks the layout and not the smaller size: true is the band, shown here at widths
    // of 400 and 640, and false is the column, shown at 290.
    block->resize(width, narrow ? 340 : 420);
    block->show();
    // The tests type into the fields and rely on focus, so the window asks for activation before
    // the wait.
    block->activateWindow();
    if (!QTest::qWaitForWindowExposed(block.get()))
        return nullptr;
    return block;
}

void TestCustomerBlock::chooseCustomer(CustomerDetailsAndSelectorWidget &block, int row)
{
    CustomerSelectorWidget *selector = block.customerSelector();
    selector->field()->focusInput();
    QTRY_VERIFY(selector->list()->isOpen());
    // Waits for the full list, so that no key is pressed while the reply is still under way. The
    // helper therefore fits only a search that returns the three records.
    QTRY_COMPARE(selector->list()->rowCount(), 3);
    // The first row is highlighted from the start, so row 0 needs no Down at all and row 2 needs
    // two.
    for (int i = 0; i < row; ++i)
        QTest::keyClick(selector->field()->lineEdit(), Qt::Key_Down);
    QTest::keyClick(selector->field()->lineEdit(), Qt::Key_Return);
}

void TestCustomerBlock::toolbarWidthRule_data()
{
    QTest::addColumn<bool>("customer");
    QTest::addColumn<bool>("endCustomer");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("shown"); // add, edit, analysis, bulk, menu as 1/0

    // Each row's digits follow the order given above: "11101" shows add, edit, analysis and the
    // menu but hides bulk.
    QTest::newRow("no customer, narrow width") << false << false << false << 10 << "10010";
    // This row and the next put the analysis button's limit in the column between 100 and 120
    // without fixing the exact width.
    QTest::newRow("column, end customer, 120") << true << true << false << 120 << "11101";
    QTest::newRow("column, end customer, 100") << true << true << false << 100 << "11001";
    // The limit is exclusive: at 146 the bulk button is still hidden, and one pixel more brings it
    // in. The band has the same kind of limit at 180.
    QTest::newRow("column, 146 is not past 146") << true << true << false << 146 << "11101";
    QTest::newRow("column, 147") << true << true << false << 147 << "11111";
    QTest::newRow("band, exactly 180") << true << true << true << 180 << "11101";
    QTest::newRow("band, 181") << true << true << true << 181 << "11111";
    // At 90 the band is down to the menu alone, which is why the menu can offer Add Customer
    // itself.
    QTest::newRow("band, 90 hides add") << true << true << true << 90 << "00001";
    // At 500 the other four buttons are shown, so it is the customer's kind and not the width that
    // hides edit.
    QTest::newRow("partner never edits") << true << false << true << 500 << "10111";
}

void TestCustomerBlock::toolbarWidthRule()
{
    QFETCH(bool, customer);
    QFETCH(bool, endCustomer);
    QFETCH(bool, horizontal);
    QFETCH(int, width);
    QFETCH(QString, shown);
    const CustomerToolbarLayout l =
        CustomerDetailsAndSelectorWidget::toolbarLayout(customer, endCustomer, horizontal, width);
    // Each bool becomes one digit, in the order of the table's "shown" column. addCustomers is the
    // bulk button, apart from addCustomer in the first place.
    const QString got = QString::number(int(l.addCustomer)) + QString::number(int(l.editCustomer))
                        + QString::number(int(l.analysis)) + QString::number(int(l.addCustomers))
                        + QString::number(int(l.menu));
    QCOMPARE(got, shown);
}

void TestCustomerBlock::suggestionOrder_data()
{
    QTest::addColumn<QList<CustomerRemoteModel>>("reply");
    QTest::addColumn<QList<RecentCustomerEntry>>("recent");
    QTest::addColumn<QStringList>("ids");
    const auto x = customerOf("X", "customer"), a = customerOf("A", "customer"), y = customerOf("Y", "reseller"),
               b = customerOf("B", "customer");
    // The recent list is walked in reverse: with A, B as recent, B leads and A follows. X and Y,
    // which are not recent, keep the order of the reply behind them.
    QTest::newRow("recent first, least recent leading")
        << QList<CustomerRemoteModel>{x, a, y, b} << QList<Entry>{{"A", "customer"}, {"B", "customer"}}
        << QStringList{"B", "A", "X", "Y"};
    // A recent entry only moves a record that the reply holds; Z is not in it and adds no row.
    QTest::newRow("recent not in the reply")
        << QList<CustomerRemoteModel>{x, y} << QList<Entry>{{"Z", "customer"}} << QStringList{"X", "Y"};
    // A match needs both id and type. The recent Y is a customer and the reply's Y a reseller, so
    // Y stays in second place.
    QTest::newRow("same id, other type is another customer")
        << QList<CustomerRemoteModel>{x, y} << QList<Entry>{{"Y", "customer"}} << QStringList{"X", "Y"};
    // customerOf() sets an empty id, which is not the same as none; the reset makes the id truly
    // missing.
    CustomerRemoteModel noId = customerOf("", "customer");
    noId.id.reset();
    // Same id and type as x under another name, so the test can tell which of the two records was
    // kept.
    CustomerRemoteModel x2 = customerOf("X", "customer", "X again");
    QTest::newRow("no id dropped, duplicate once")
        << QList<CustomerRemoteModel>{x, noId, y, x2} << QList<Entry>{} << QStringList{"X", "Y"};
}

void TestCustomerBlock::suggestionOrder()
{
    QFETCH(QList<CustomerRemoteModel>, reply);
    QFETCH(QList<RecentCustomerEntry>, recent);
    QFETCH(QStringList, ids);
    const QList<CustomerRemoteModel> ordered = CustomerSelectorWidget::orderedSuggestions(reply, recent);
    QCOMPARE(idsOf(ordered), ids);
    // Ids alone cannot show which duplicate won, so this row also checks the name. Comparing with
    // a QLatin1String compares the characters, where two plain char pointers would compare
    // addresses.
    if (QTest::currentDataTag() == QLatin1String("no id dropped, duplicate once"))
        QCOMPARE(ordered.first().companyName, std::optional<QString>("X again")); // the last record at the first place
}

void TestCustomerBlock::contactPersonFilter_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QStringList>("ids");
    // Text that was not typed, such as the name already standing in the field, does not filter:
    // "zzz" matches nobody and still lists both persons.
    QTest::newRow("not typed: everyone") << "zzz" << false << QStringList{"U-1", "U-2"};
    QTest::newRow("start of a last name") << "smi" << true << QStringList{"U-1"};
    // "mith" is part of "Smith" but does not start a word, so the result is empty.
    QTest::newRow("inside a word is no match") << "mith" << true << QStringList{};
    QTest::newRow("start of the designation") << "sales" << true << QStringList{"U-2"};
    // The query has outer spaces, capitals and an accent that the stored "Jose" lacks, so it
    // matches only after trimming and folding.
    QTest::newRow("accents and case ignored") << "  JOSÉ " << true << QStringList{"U-2"};
}

void TestCustomerBlock::contactPersonFilter()
{
    QFETCH(QString, query);
    QFETCH(bool, typed);
    QFETCH(QStringList, ids);
    const QList<CustomerUserRemoteModel> users{personOf("U-1", "John", "Smith"),
                                               personOf("U-2", "Jose", "Pérez", "Sales Manager")};
    QStringList got;
    for (const CustomerUserRemoteModel &u : UserSelectorWidget::filteredUsers(users, query, typed))
        got.append(*u.id);
    QCOMPARE(got, ids);
}

void TestCustomerBlock::actionsMenuGroups_data()
{
    QTest::addColumn<bool>("isCustomer");
    QTest::addColumn<bool>("hiddenAdd");
    // The load state travels as an int, which needs no meta type for the enum, and is cast back at
    // the call.
    QTest::addColumn<int>("load");
    QTest::addColumn<int>("persons");
    QTest::addColumn<QStringList>("texts");
    const int none = int(CustomerDetailsLoadState::none), running = int(CustomerDetailsLoadState::running),
              done = int(CustomerDetailsLoadState::done);
    QTest::newRow("partner, wide toolbar: nothing") << false << false << none << 0 << QStringList{};
    QTest::newRow("no persons: users group only") << true << false << done << 0 << QStringList{"caption", "Add User"};
    // With persons loaded the menu holds two groups, and one "|" stands between them, with none at
    // the start or the end.
    QTest::newRow("groups 2 and 3 split once")
        << true << false << done << 2 << QStringList{"caption", "Add User", "|", "caption", "Edit User", "Delete User"};
    // While the details load, the edit and delete actions stay listed but without a handler. "Add
    // Customer" is followed directly by the caption, so the expected list holds no "|".
    QTest::newRow("loading: no group 2, group 3 off, no separator after group 1")
        << true << true << running << 1 << QStringList{"Add Customer", "caption", "Edit User(off)", "Delete User(off)"};
}

void TestCustomerBlock::actionsMenuGroups()
{
    QFETCH(bool, isCustomer);
    QFETCH(bool, hiddenAdd);
    QFETCH(int, load);
    QFETCH(int, persons);
    QFETCH(QStringList, texts);
    CustomerMoreActionParams params;
    params.customerId = QStringLiteral("C-1");
    params.isCustomer = isCustomer;
    params.showAddCustomer = hiddenAdd;
    // Set for every row, so that Add Customer never reads "(off)" for want of a handler;
    // showAddCustomer decides whether it appears.
    params.onAddCustomer = [] {};
    // A real function and not an empty one: an "(off)" in the result then comes from the load
    // state and not from a missing callback.
    const auto nothing = [] {};
    QCOMPARE(menuTexts(CustomerMoreActionIconWidget::entriesFor(params, CustomerDetailsLoadState(load), persons,
                                                                nothing, nothing, nothing)),
             texts);
}

void TestCustomerBlock::searchWaitsAndEnterChoosesWithContactFill()
{
    auto block = showBlock(false, 290);
    QVERIFY(block);
    CustomerSelectorWidget *selector = block->customerSelector();
    selector->field()->focusInput();
    QTRY_COMPARE(selector->list()->rowCount(), 3);
    // Opening the list may already have sent searches, so the checks below count from here and not
    // from zero.
    const int before = selector->searchesSent();
    // Two quick keys send one search, once the typing pauses.
    QTest::keyClicks(selector->field()->lineEdit(), QStringLiteral("Mu"));
    // Checked right after the keys, before the pause that releases the search has passed.
    QCOMPARE(selector->searchesSent(), before);
    QTRY_COMPARE(selector->searchesSent(), before + 1);
    QTRY_COMPARE(selector->list()->rowCount(), 2);
    // Read before a customer is chosen, because the request for the details would then be the last
    // one.
    QCOMPARE(m_server.lastRequest().fields.value(QStringLiteral("search")), QStringLiteral("Mu"));
    // Down past the end stays on the last row; Up goes back.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(selector->field()->lineEdit(), Qt::Key_Down);
    // Two rows are left, so four Downs from row 0 stop at index 1 and do not wrap round to the
    // top.
    QCOMPARE(selector->list()->highlightedIndex(), 1);
    QTest::keyClick(selector->field()->lineEdit(), Qt::Key_Up);
    QCOMPARE(selector->list()->highlightedIndex(), 0);
    QTest::keyClick(selector->field()->lineEdit(), Qt::Key_Return);
    QVERIFY(!selector->list()->isOpen());
    QuoteToolController &quote = QuoteToolController::instance();
    // Checked without waiting: Enter puts the customer into the controller at once, and only the
    // contact person depends on the server.
    QCOMPARE(quote.customer()->id, std::optional<QString>("C-1"));
    // The contact-person field gets the active person once the details are in.
    QTRY_COMPARE(block->userSelector()->field()->text(), QStringLiteral("Asha Rao"));
    QVERIFY(block->userArea()->isVisible());
    // The designation has to belong to the same person as the name, the one sent with
    // "default":"1".
    QCOMPARE(block->userSelector()->designationLine()->text(), QStringLiteral("Sales Manager"));
}

void TestCustomerBlock::escapeRestoresTheChosenName()
{
    auto block = showBlock(false, 290);
    QVERIFY(block);
    chooseCustomer(*block, 2);
    QTRY_COMPARE(QuoteToolController::instance().customer()->id, std::optional<QString>("P-1"));
    CustomerSelectorWidget *selector = block->customerSelector();
    QVERIFY(!block->userArea()->isVisible()); // a partner has no contact persons
    // P-1 is the record sent with "isLocked":"1" in the customer list.
    QVERIFY(block->findChild<QWidget *>(QStringLiteral("customerLockIcon")));
    selector->field()->focusInput();
    QTRY_VERIFY(selector->list()->isOpen());
    QTest::keyClicks(selector->field()->lineEdit(), QStringLiteral("xyz"));
    // Escape follows the typing directly. The field has to return to the name from the customer
    // list and not keep the typed text or go empty.
    QTest::keyClick(selector->field()->lineEdit(), Qt::Key_Escape);
    QTRY_COMPARE(selector->field()->text(), QStringLiteral("Desert Resellers"));
}

void TestCustomerBlock::choosingAContactPersonSavesIt()
{
    auto block = showBlock(true, 400);
    QVERIFY(block);
    chooseCustomer(*block, 0);
    // The details reach the controller first and the field is enabled after that; focusing it
    // earlier would find it disabled.
    QTRY_VERIFY(QuoteToolController::instance().customerDetails().has_value());
    UserSelectorWidget *users = block->userSelector();
    QTRY_VERIFY(users->field()->isFieldEnabled());
    users->field()->focusInput();
    QTRY_COMPARE(users->list()->rowCount(), 2);
    // Empties the request log so that the lookup below can only find a save caused by this choice.
    m_server.clearRequests();
    QTest::keyClick(users->field()->lineEdit(), Qt::Key_Return); // the first row: Ravi
    // Read straight after Enter: the active mark has moved from the second person to the first
    // without waiting for the save's reply.
    const auto details = QuoteToolController::instance().customerDetails();
    QVERIFY(details->cusUserList.at(0).isActive);
    QVERIFY(!details->cusUserList.at(1).isActive);
    QCOMPARE(users->field()->text(), QStringLiteral("Ravi Kumar"));
    // Looks through the whole log, since other requests may arrive around the save. It returns an
    // empty optional until the save is there, which lets the check below poll it.
    const auto saveRequest = [this] {
        for (const LoopbackRequest &request : m_server.requests())
            if (request.path == QLatin1String("/save-user"))
                return std::optional<LoopbackRequest>(request);
        return std::optional<LoopbackRequest>();
    };
    QTRY_VERIFY(saveRequest());
    const LoopbackRequest save = *saveRequest();
    QCOMPARE(save.fields.value(QStringLiteral("user_id")), QStringLiteral("U-1"));
    // Matches the compact JSON form, with no space after the colon.
    QVERIFY(save.fields.value(QStringLiteral("users")).contains(QStringLiteral(R"("id":"U-1")")));
    // The server had sent Ravi with "default":"0", so the "1" shows that the new active mark is
    // part of what is saved.
    QVERIFY(save.fields.value(QStringLiteral("users")).contains(QStringLiteral(R"("default":"1")")));
}

void TestCustomerBlock::failedDetailsShowRetry()
{
    // Set before the block exists, so that the first request for details already fails.
    m_detailsFail = true;
    auto block = showBlock(false, 290);
    QVERIFY(block);
    chooseCustomer(*block, 0);
    QTRY_VERIFY(block->findChild<QWidget *>(QStringLiteral("customerDetailsFailed")));
    QCOMPARE(block->userSelector()->field()->text(), QString()); // unchanged by the failure
    // Has to come before the click, because the handler reads the flag when the retried request
    // arrives.
    m_detailsFail = false;
    auto *retry = block->findChild<QAbstractButton *>(QStringLiteral("customerDetailsRetry"));
    QVERIFY(retry);
    retry->click();
    // Checked right after the click, while the reply is still under way: an overlay covers the
    // contact person until the details are in.
    QVERIFY(block->userOverlay());
    QTRY_COMPARE(block->userSelector()->field()->text(), QStringLiteral("Asha Rao"));
    // The overlay may go a little later than the name appears, so this waits too. If it stays, the
    // message gives its object name.
    QTRY_VERIFY2(!block->userOverlay(),
                 qPrintable(block->userOverlay() ? block->userOverlay()->objectName() : QString()));
}

void TestCustomerBlock::senderCompanyChoiceMovesTheExworks()
{
    auto block = showBlock(false, 290);
    QVERIFY(block);
    FromCompanySelectorWidget *sender = block->fromCompanySelector();
    sender->field()->focusInput();
    QTRY_COMPARE(sender->list()->rowCount(), 2);
    // The highlight starts on B-1, so a single Down reaches B-3.
    QTest::keyClick(sender->field()->lineEdit(), Qt::Key_Down);
    QTest::keyClick(sender->field()->lineEdit(), Qt::Key_Return);
    QuoteToolController &quote = QuoteToolController::instance();
    QCOMPARE(quote.fromCompany()->branchCompanyId, std::optional<QString>("B-3"));
    // The code equals the "branch" value of the chosen company's record, so choosing the company
    // also moves the exworks.
    QCOMPARE(quote.exwork().code, QStringLiteral("india"));
    QTRY_COMPARE(sender->field()->text(), QStringLiteral("Vantorix India"));
}

void TestCustomerBlock::senderListOutlivesADroppedLoad_data()
{
    QTest::addColumn<bool>("whileOpen");
    QTest::newRow("dropped before the list opens") << false;
    QTest::newRow("dropped while the list waits") << true;
}

// The manager's kept branch list is dropped (as the cache clearing after a sign-out does) while
// the selector lives: its list loads the branches anew instead of showing placeholders for good.
void TestCustomerBlock::senderListOutlivesADroppedLoad()
{
    QFETCH(bool, whileOpen);
    auto block = showBlock(false, 290);
    QVERIFY(block);
    FromCompanySelectorWidget *sender = block->fromCompanySelector();
    QuoteToolManagerController &manager = QuoteToolManagerController::instance();
    // Showing the block has already started the branch load, so there is a future to drop in both
    // cases.
    QVERIFY(manager.fromCompanyFuture());
    if (!whileOpen) {
        QTRY_VERIFY(manager.fromCompanyFuture()->isFinished());
        // The list is closed and the focus taken away, so that focusing the field below opens the
        // list again after the drop.
        sender->list()->close();
        sender->field()->lineEdit()->clearFocus();
        manager.clearFromCompanyFuture();
    }
    sender->field()->focusInput();
    QTRY_VERIFY(sender->list()->isOpen());
    if (whileOpen) {
        // This case needs the load still running when the list is open; had it finished, the drop
        // would not hit a waiting list.
        QVERIFY(!manager.fromCompanyFuture()->isFinished());
        manager.clearFromCompanyFuture();
    }
    // The two branches can only come from a new load, as the kept one was dropped in both cases.
    QTRY_COMPARE(sender->list()->rowCount(), 2);
}

void TestCustomerBlock::pasteReplacesTheWholeText_data()
{
    QTest::addColumn<bool>("sender");
    QTest::newRow("customer") << false;
    QTest::newRow("sender company") << true;
}

// A paste puts the clipboard's text in place of the whole field, wherever the caret stands; an
// empty clipboard leaves the field as it is.
void TestCustomerBlock::pasteReplacesTheWholeText()
{
    QFETCH(bool, sender);
    auto block = showBlock(false, 290);
    QVERIFY(block);
    textfields::VDTextField *field =
        sender ? block->fromCompanySelector()->field() : block->customerSelector()->field();
    field->focusInput();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("Mum"));
    // With the caret after the "M", an ordinary paste would give "MVantorix Indiaum"; the check
    // below expects the pasted text alone.
    field->lineEdit()->setCursorPosition(1);
    QApplication::clipboard()->setText(QStringLiteral("Vantorix India"));
    QTest::keySequence(field->lineEdit(), QKeySequence::Paste);
    QCOMPARE(field->text(), QStringLiteral("Vantorix India"));
    // The second paste runs with nothing on the clipboard, so replacing the text without a check
    // would leave the field empty.
    QApplication::clipboard()->clear();
    QTest::keySequence(field->lineEdit(), QKeySequence::Paste);
    QCOMPARE(field->text(), QStringLiteral("Vantorix India"));
}

void TestCustomerBlock::screenshots()
{
    // Without VTX_BUILD_DIR the pictures go below the system's temporary folder. mkpath() creates
    // missing parents and accepts a folder that exists.
    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        // Set before the block is built, so that its texts are made in this language. cleanup()
        // puts English back.
        AppLocalizations::setCurrentLanguage(language);
        for (const bool narrow : {false, true}) {
            auto block = showBlock(narrow, narrow ? 640 : 290);
            QVERIFY(block);
            chooseCustomer(*block, 0);
            // Waits for the contact person, so that the picture shows the loaded details and not a
            // loading state.
            QTRY_COMPARE(block->userSelector()->field()->text(), QStringLiteral("Asha Rao"));
            CustomerSelectorWidget *selector = block->customerSelector();
            selector->field()->focusInput();
            QTRY_VERIFY(selector->list()->isOpen());
            // The field holds the chosen name, so it is selected first and the typed "e" replaces
            // it. Added to the end, it would search for a name that no record has.
            selector->field()->lineEdit()->selectAll();
            QTest::keyClicks(selector->field()->lineEdit(), QStringLiteral("e"));
            QTRY_COMPARE(selector->list()->rowCount(), 3);
            // Gives names such as customer_block_band_ar.png, and the same with _list for the
            // suggestions.
            const QString name = QStringLiteral("/customer_block_%1_%2").arg(narrow ? "band" : "column", language);
            QVERIFY(block->grab().save(dir + name + QStringLiteral(".png")));
            QVERIFY(selector->list()->box()->grab().save(dir + name + QStringLiteral("_list.png")));
            // cleanup() runs only after the whole function, so the quote is dropped here to let
            // the next layout start without a customer.
            QuoteToolController::deleteCurrent();
        }
    }
}

QTEST_MAIN(TestCustomerBlock)
#include "test_customer_block.moc"
