/*
 * Checks the quote tool repository by running its calls against an HTTP server inside the test
 * process. Each test signs in through a session scope, sets a canned reply, waits for the call and
 * then compares both the parsed result and the form the server received. Refusals are caught as
 * exceptions and told apart by type, code and message. The server and its current reply are
 * shared, so init() restores a plain success before each test or data row, and a test that needs
 * more than one reply replaces it between calls.
 */
#include "core/app_exception.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "data/models/remote/params/quote_tool_params_models.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/quote_tool/quote_tool_remote_repository.h"
#include "data/repositories/remote/signed_in_request.h"
#include "form_data.h"
#include "loopback_http_server.h"
#include "session_test_scope.h"
#include "test_support.h"

#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

// Every text field of a request's form in the order sent, repeated names included.
QList<QPair<QString, QString>> formFields(const LoopbackRequest &request)
{
    QList<QPair<QString, QString>> fields;
    // File parts are left out, since only text is compared by these tests.
    for (const FormDataField &field : parseMultipartForm(request.header("content-type"), request.body))
        if (field.fileName.isEmpty())
            fields.append({field.name, QString::fromUtf8(field.data)});
    return fields;
}

// Repeated names stay repeated, so a list of two items shows up as two equal entries.
QStringList names(const LoopbackRequest &request)
{
    QStringList out;
    for (const auto &field : formFields(request))
        out.append(field.first);
    return out;
}

// The login fields are expected after a call's own fields, so tests append this list to the names
// they expect. Its order matters in those comparisons.
const QStringList kRoleFields{"loggedin_pid", "loggedin_uid", "loggedin_role"};

} // namespace

// The quote tool's and the customer forms' calls against a loopback server: what each sends,
// how "status" and the refusals the forms tell apart are read, and replies of a wrong shape.
class TestQuoteToolRemoteRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The slots run in the order declared here. Those ending in _data only fill the table for the
    // test of the same name and are not run as tests themselves.
    void initTestCase();
    void init();
    void listFieldsGoOnePerItem();
    void customerSearchSendsSearchOnlyWhenGiven();
    void statusIsReadAsAWholeText_data();
    void statusIsReadAsAWholeText();
    void refusalsTheFormsTellApart_data();
    void refusalsTheFormsTellApart();
    void checksFindExistingAccounts();
    void ratesKeepTheReplysKeyOrder();
    void bulkRowsReadEveryShape();
    void customerDetailsAndContactPersons();
    void quoteSaveSendsPostDataAndReadsTheDocument();
    void badShapesFailWithoutCrashing_data();
    void badShapesFailWithoutCrashing();

private:
    // The body is captured by value because the lambda outlives this call and is used for each
    // request until another reply is set.
    void answer(const QByteArray &body)
    {
        m_server.setFallback([body](const LoopbackRequest &) { return LoopbackResponse::json(body); });
    }
    // The server is the first member, so it still exists while the repository is being destroyed.
    LoopbackHttpServer m_server;
    QuoteToolRemoteRepository m_repository;
};

void TestQuoteToolRemoteRepository::initTestCase()
{
    // The endpoints can only be redirected once the server has its port; a failed listen() stops
    // here.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
}

// Clears the recorded requests and replaces the last test's reply, so that neither can leak into
// the next test or data row.
void TestQuoteToolRemoteRepository::init()
{
    m_server.clearRequests();
    answer(R"({"status":"1","message":"Success"})");
}

// A list is sent as one form field per item, with "[]" after its name, and an empty list sends no
// field. The null branch_list in the reply is read as an empty list, not as a wrong shape.
void TestQuoteToolRemoteRepository::listFieldsGoOnePerItem()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("user"), QStringLiteral("tok-9")));
    answer(R"({"status":"1","branch_list":null})");

    const QuoteToolFromCompanyParamsModel two{"P-1", "U-1", "G", {"Dubai", "Sharjah"}};
    const QuoteToolFromCompaniesResult result = await(m_repository.getFromCompanies(two));
    QVERIFY(result.branchesList.isEmpty());
    const LoopbackRequest sent = m_server.lastRequest();
    QCOMPARE(sent.header("authorization"), QByteArray("token tok-9"));
    const QList<QPair<QString, QString>> fields = formFields(sent);
    // Also secures the fixed positions 3 and 4 used below: they hold the two locations only if the
    // three single fields come first.
    QCOMPARE(names(sent),
             QStringList({"partner_id", "user_id", "group", "branch_location[]", "branch_location[]"}) + kRoleFields);
    QCOMPARE(fields.at(3).second, QStringLiteral("Dubai"));
    QCOMPARE(fields.at(4).second, QStringLiteral("Sharjah"));

    const QuoteToolFromCompanyParamsModel none{"P-1", "U-1", "G", {}};
    await(m_repository.getFromCompanies(none));
    // Searches the joined names for the bare word, so the field would be found with or without its
    // brackets.
    QVERIFY(!names(m_server.lastRequest()).join(',').contains("branch_location"));

    // A role field replaces an own field of the same name, a list keeps its place.
    RequestFields own = two.toMap();
    // The session's role is "user", so "mine" must not survive the merge.
    own.set(QStringLiteral("loggedin_role"), QStringLiteral("mine"));
    // The list is stored here under its plain name; the brackets appear only in the form that is
    // sent.
    QCOMPARE(SignedInRequest::fields(own).values(QStringLiteral("branch_location")), QStringList({"Dubai", "Sharjah"}));
    QCOMPARE(SignedInRequest::fields(own).value(QStringLiteral("loggedin_role")), QStringLiteral("user"));
}

// Covers three kinds of search text: an empty one sends no field, one of blanks sends an empty
// field, and " acme " is sent trimmed as "acme".
void TestQuoteToolRemoteRepository::customerSearchSendsSearchOnlyWhenGiven()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner")));
    // This reply is a bare list with no status around it, and it must be read as a success.
    answer(
        R"([{"id":"C-1","type":"customer","text":"Acme","email1":"a@acme.test","currency":"INR","country_iso2":"IN"}])");

    OrderMatrixGetPartnersAndCustomersParamsModel params{"P-1", "U-1", "partner", "", "G", {}};
    const QList<CustomerRemoteModel> found = await(m_repository.getAMPartnersAndCustomer(params));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].currency, std::optional<QString>("INR"));
    QCOMPARE(found[0].countryIso2, std::optional<QString>("IN"));
    // A partner's request names no user id; no search text sends no search field.
    QCOMPARE(names(m_server.lastRequest()), QStringList({"partner_id", "role", "account_type", "group"}) + kRoleFields);

    params.search = QStringLiteral("   ");
    await(m_repository.getAMPartnersAndCustomer(params));
    QCOMPARE(m_server.lastRequest().fields.value("search"), QString());
    // Needed beside the check above, because value() gives an empty text for a missing field as
    // well.
    QVERIFY(m_server.lastRequest().fields.contains("search"));

    // Only the role in the parameters changes while the session stays that of a partner, so it is
    // the parameter that decides whether user_id is sent.
    params.role = QStringLiteral("user");
    params.search = QStringLiteral(" acme ");
    await(m_repository.getAMPartnersAndCustomer(params));
    QCOMPARE(names(m_server.lastRequest()).mid(0, 2), QStringList({"partner_id", "user_id"}));
    QCOMPARE(m_server.lastRequest().fields.value("search"), QStringLiteral("acme"));
}

// Success is "1" as text or as number. A "0" is a refusal that passes on the server's message; for
// another or a missing status, the general text replaces the message in the reply.
void TestQuoteToolRemoteRepository::statusIsReadAsAWholeText_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("failure"); // empty: success
    QTest::newRow("1") << QByteArray(R"({"status":"1","message":"Deleted"})") << QString();
    QTest::newRow("number 1") << QByteArray(R"({"status":1,"message":"Deleted"})") << QString();
    QTest::newRow("0 is refused with its message")
        << QByteArray(R"({"status":"0","message":"Not yours"})") << QStringLiteral("Not yours");
    // A check for a leading "1" would take this for a success, and one for a contained "0" would
    // take it for a refusal and show "?".
    QTest::newRow("10 is neither") << QByteArray(R"({"status":"10","message":"?"})")
                                   << QStringLiteral("Something went wrong");
    QTest::newRow("no status") << QByteArray(R"({"message":"?"})") << QStringLiteral("Something went wrong");
}

void TestQuoteToolRemoteRepository::statusIsReadAsAWholeText()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, failure);
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner")));
    answer(reply);
    const std::exception_ptr error = failureOf(m_repository.deleteCustomerUser(QStringLiteral("U-7")));
    QCOMPARE(m_server.lastRequest().fields.value("cust_user_id"), QStringLiteral("U-7"));
    // A successful row has no exception to inspect, so it must leave before the cast below.
    if (failure.isEmpty()) {
        QVERIFY(!error);
        return;
    }
    const auto refused = as<AppUnknownException>(error);
    QVERIFY(refused);
    QCOMPARE(refused->message(), failure);
    // This code is set on the client side: the reply set by answer() asks for no HTTP error.
    QCOMPARE(refused->statusCode(), 404);
}

// A name already taken gives code -1 and an e-mail already taken gives -2, both with an empty
// message, so a form can react to the code. Other refusals keep 404 and the server's message. The
// bulk call words the name conflict differently, which is why it has rows of its own.
void TestQuoteToolRemoteRepository::refusalsTheFormsTellApart_data()
{
    QTest::addColumn<bool>("bulk");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("company name taken") << false
                                        << QByteArray(R"({"status":"0","message":"Company Name already exist"})")
                                        << qint64(-1) << QString();
    // The two blanks after "is" belong to the text being matched; tidying them would change what
    // this row tests.
    QTest::newRow("e-mail taken") << false << QByteArray(R"({"status":"0","message":"Email is  already exist"})")
                                  << qint64(-2) << QString();
    QTest::newRow("another refusal") << false << QByteArray(R"({"status":"0","message":"Country missing"})")
                                     << qint64(404) << QStringLiteral("Country missing");
    QTest::newRow("bulk: company name taken")
        << true << QByteArray(R"({"status":"0","message":"companyname exists"})") << qint64(-1) << QString();
    QTest::newRow("bulk: another refusal") << true << QByteArray(R"({"status":"0","message":"Too many rows"})")
                                           << qint64(404) << QStringLiteral("Too many rows");
}

void TestQuoteToolRemoteRepository::refusalsTheFormsTellApart()
{
    QFETCH(bool, bulk);
    QFETCH(QByteArray, reply);
    QFETCH(qint64, code);
    QFETCH(QString, message);
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner")));
    answer(reply);
    std::exception_ptr error;
    if (bulk) {
        // Default parameters are enough, since this branch looks only at how the refusal is read.
        error = failureOf(m_repository.saveMultiCustomers(QuoteToolMultiCustomersParamsModel{}));
    } else {
        QuoteToolSaveCustomerParamsModel params;
        params.cname = QStringLiteral("Acme");
        params.email2 = {QStringLiteral("b@acme.test")};
        error = failureOf(m_repository.updateCustomer(params));
        // Checks the first five names only. partner_id, email and website are sent although the
        // test does not fill them, and the one entry of email2 goes out with brackets.
        QCOMPARE(names(m_server.lastRequest()).mid(0, 5),
                 QStringList({"partner_id", "cname", "email", "email2[]", "website"}));
    }
    const auto refused = as<AppUnknownException>(error);
    QVERIFY(refused);
    QCOMPARE(refused->statusCode(), code);
    QCOMPARE(refused->message(), message);
}

// For these two checks, a status of "0" with an "already exist" message is a result and not a
// failure. Any other refusal is still thrown, as the last case shows.
void TestQuoteToolRemoteRepository::checksFindExistingAccounts()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner")));
    answer(R"({"status":"0","message":"Customer Name already exist","countries":["India","China"]})");
    const QuoteToolCompanyNameCheckResult name =
        await(m_repository.checkCustomerCompanyNameValidation({"Acme", "India", std::nullopt}));
    QVERIFY(name.exists);
    QCOMPARE(name.countries, QStringList({"India", "China"}));
    QCOMPARE(names(m_server.lastRequest()), QStringList({"company_name", "cus_country"}) + kRoleFields);

    // The contact person is built from name and lname and trimmed, so " Ravi " with an empty lname
    // gives "Ravi". The country code ends up in the account's value field.
    answer(R"({"status":"0","message":"Email is already exist","data":[{"customer_id":"C-9","company_name":"Acme",
               "name":" Ravi ","lname":"","country_code":"+91","am":"100"}]})");
    const QuoteToolPrimaryEmailCheckResult email =
        await(m_repository.checkCustomerPrimaryEmailValidation({"a@acme.test", QStringLiteral("C-1")}));
    QVERIFY(email.emailExists);
    QVERIFY(email.existAccount);
    QCOMPARE(email.existAccount->id, std::optional<QString>("C-9"));
    QCOMPARE(email.existAccount->contactPerson, std::optional<QString>("Ravi"));
    QCOMPARE(email.existAccount->value, std::optional<QString>("+91"));
    QCOMPARE(m_server.lastRequest().fields.value("customer_id"), QStringLiteral("C-1"));

    // An empty data list still means that the e-mail exists, so callers must not expect an account
    // whenever emailExists is true.
    answer(R"({"status":"0","message":"Email is already exist","data":[]})");
    const QuoteToolPrimaryEmailCheckResult noAccount =
        await(m_repository.checkCustomerPrimaryEmailValidation({"a@acme.test", std::nullopt}));
    QVERIFY(noAccount.emailExists);
    QVERIFY(!noAccount.existAccount);

    // Another refusal of a check is the server's message.
    answer(R"({"status":"0","message":"Not allowed"})");
    const auto refused = as<AppUnknownException>(
        failureOf(m_repository.checkCustomerPrimaryEmailValidation({"a@acme.test", std::nullopt})));
    QVERIFY(refused);
    QCOMPARE(refused->message(), QStringLiteral("Not allowed"));
}

// Several keys can fall on the same currency, so their order in the reply decides the rate.
// QJsonObject sorts its keys, which makes it unfit to supply that order.
void TestQuoteToolRemoteRepository::ratesKeepTheReplysKeyOrder()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner")));
    // USD gives usd = 1 and eur then overwrites it with 0.92, read from a text. With AED that
    // leaves two entries from three keys.
    answer(R"({"status":"1","local_currency_column":"INR","current_currency":{"USD":1,"eur":"0.92","AED":3.6725}})");
    const QuoteToolCurrencyRemoteModel rates = await(m_repository.getCountryCurrencyRate({"india"}));
    QCOMPARE(m_server.lastRequest().fields.value("country"), QStringLiteral("india"));
    QCOMPARE(rates.localCurrencyColumn, std::optional<QString>("INR"));
    // Every key that is none of aed, rmb, inr is usd: the later one wins.
    QCOMPARE(rates.currencies.value(VDCurrencyEnum::usd), 0.92);
    QCOMPARE(rates.currencies.value(VDCurrencyEnum::aed), 3.6725);
    QCOMPARE(rates.currencies.size(), 2);

    // The order is that of the object read, not of a same-named object nested before it.
    answer(R"({"status":"1","meta":{"current_currency":{"USD":1,"eur":2}},"current_currency":{"eur":"0.92","USD":1}})");
    // Here eur comes first and USD last, so usd ends at 1. The order of the nested object, or a
    // sorted one with USD before eur, would end at 0.92.
    QCOMPARE(await(m_repository.getCountryCurrencyRate({"india"})).currencies.value(VDCurrencyEnum::usd), 1.0);

    // A null table gives no rates and is not an error.
    answer(R"({"status":"1","current_currency":null})");
    QVERIFY(await(m_repository.getCountryCurrencyRate({"nowhere"})).currencies.isEmpty());
}

// Checks that a gap in a row does not cost the row: a missing country becomes an empty text and a
// missing exist_account stays unset.
void TestQuoteToolRemoteRepository::bulkRowsReadEveryShape()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner")));
    answer(R"({"status":"1","customer_data":[
        {"company_name":"A","email":"a@a.test","err_code":"2","exist_account":[{"customer_id":"C-1","name":"Ann","lname":"Lee"},"oops"]},
        {"company_name":"B","email":"b@b.test"}]})");
    QuoteToolMultiCustomersValidationParamsModel params;
    params.customerList = {{"A", "a@a.test", "India", std::nullopt, std::nullopt}};
    const auto rows = await(m_repository.checkMultiCustomersValidation(params));
    // The whole list travels as compact JSON text in one field. The two empty optionals leave out
    // their keys, and the keys keep this fixed order, which is not alphabetical.
    QCOMPARE(m_server.lastRequest().fields.value("customer_list"),
             QStringLiteral(R"([{"company_name":"A","email":"a@a.test","country":"India"}])"));
    QCOMPARE(rows.size(), 2);
    // The text "oops" is no account but keeps its place as an empty entry, so positions still
    // match those in the reply.
    QCOMPARE(rows[0].existAccount->size(), 2);
    QCOMPARE(rows[0].existAccount->at(0)->contactPerson, std::optional<QString>("Ann Lee"));
    QVERIFY(!rows[0].existAccount->at(1));
    QCOMPARE(rows[1].country, QString());
    QVERIFY(!rows[1].existAccount);

    QuoteToolSingleCustomerRemoteModel row;
    row.companyName = QStringLiteral("Acme");
    // Of a choice such as "INR - ₹", only the part after the dash is kept.
    row.currency = QuoteToolSingleCustomerRemoteModel::currencyOfChoice(QStringLiteral("INR - ₹"));
    QCOMPARE(row.currency, QStringLiteral("₹"));
    // Only the start is compared: company name first, then the unset e-mails, written as an empty
    // text and an empty list instead of being left out.
    QVERIFY(
        row.toJson().startsWith(QStringLiteral(R"({"company_name":"Acme","primary_email":"","secondary_email":[],)")));
}

// A contact person is active when "default" is 1 as a number, while the text "true" does not
// count. The first person's id is taken from cust_user_id.
void TestQuoteToolRemoteRepository::customerDetailsAndContactPersons()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner")));
    answer(R"({"status":"1","customer_info":{"customer_id":"C-1","country":"India","added_date":"2025-01-15T10:00:00"},
               "cus_user_list":[{"cust_user_id":"U-1","fname":"Ravi","default":1},{"id":"U-2","default":"true"}]})");
    const CustomerDetailsRemoteModel details = await(m_repository.getCustomerDetails(QStringLiteral("C-1")));
    QCOMPARE(details.customerId, std::optional<QString>("C-1"));
    QCOMPARE(details.cusUserList.size(), 2);
    QCOMPARE(details.cusUserList[0].id, std::optional<QString>("U-1"));
    QVERIFY(details.cusUserList[0].isActive);
    QVERIFY(!details.cusUserList[1].isActive);

    // Without "1" the details are no record: a plain failure, not one of the family.
    answer(R"({"status":"2"})");
    const std::exception_ptr error = failureOf(m_repository.getCustomerDetails(QStringLiteral("C-1")));
    QVERIFY(error);
    // Callers that catch only the app's own exceptions will not catch this one.
    QVERIFY(!isAppException(error));

    // The person has no id yet, so the JSON sent has no id key; the other unset texts are sent
    // empty, and isActive becomes "default":"1". The id U-5 then comes from the single entry of
    // the reply's list.
    CustomerUserRemoteModel person;
    person.fname = QStringLiteral("Ravi");
    person.isActive = true;
    answer(R"({"status":"1","customer_user_data":[{"id":"U-5","fname":"Ravi","default":"1"}]})");
    const CustomerUserRemoteModel saved = await(m_repository.saveCustomerUser({"C-1", "U-1", person}));
    QCOMPARE(saved.id, std::optional<QString>("U-5"));
    QCOMPARE(m_server.lastRequest().fields.value("users"),
             QStringLiteral(
                 R"({"fname":"Ravi","lname":"","email":"","whatsapp":"","mobile":"","designation":"","default":"1"})"));
}

// The JSON given by the caller must arrive in post_data unchanged, character for character.
void TestQuoteToolRemoteRepository::quoteSaveSendsPostDataAndReadsTheDocument()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner")));
    answer(
        R"({"status":"1","quote_no":"Q-7","file_name":"Quote_Q-7.pdf","file":"data:application/pdf;base64,JVBERg=="})");
    const QuoteResponseRemoteModel reply = await(m_repository.getQuoteProduct({QStringLiteral(R"({"a":"1"})")}));
    QCOMPARE(reply.quoteNo, QStringLiteral("Q-7"));
    QCOMPARE(names(m_server.lastRequest()), QStringList({"post_data"}) + kRoleFields);
    QCOMPARE(m_server.lastRequest().fields.value("post_data"), QStringLiteral(R"({"a":"1"})"));

    // No new reply is set, so the download is answered with the same document as the save, and
    // only the names of the fields sent are checked.
    await(m_repository.getQuoteDownloadFile({"Q-7", "excel"}));
    QCOMPARE(names(m_server.lastRequest()), QStringList({"quote_id", "export_type"}) + kRoleFields);
}

// The last two rows have status "1", so a successful status alone must not let a reply with a
// missing or mistyped part through.
void TestQuoteToolRemoteRepository::badShapesFailWithoutCrashing_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("not JSON") << QByteArray("<html>");
    QTest::newRow("file is no text") << QByteArray(R"({"status":"1","quote_no":"Q-1","file_name":"a.pdf","file":7})");
    QTest::newRow("no file name") << QByteArray(R"({"status":"1","quote_no":"Q-1","file":"x"})");
}

void TestQuoteToolRemoteRepository::badShapesFailWithoutCrashing()
{
    QFETCH(QByteArray, reply);
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("partner")));
    answer(reply);
    const std::exception_ptr error = failureOf(m_repository.getQuoteProduct({QStringLiteral("{}")}));
    // A refusal is reported as AppUnknownException elsewhere; an unreadable reply must arrive as
    // this other type, so that the two can be told apart.
    QVERIFY(as<ReplyFormatError>(error));
}

// The tests need an event loop for the network but no window, so the main() generated here starts
// without a GUI. The include below brings in the code for the Q_OBJECT class of this .cpp file.
QTEST_GUILESS_MAIN(TestQuoteToolRemoteRepository)
#include "test_quote_tool_remote_repository.moc"
