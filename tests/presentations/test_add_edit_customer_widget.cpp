/*
 * Runs the customer form, its country picker and its contacts table against a loopback HTTP server
 * whose replies are steered by members of the test class. Pure rules are checked through static
 * functions, and the rest by filling a shown dialog, awaiting submit() and reading the requests
 * the server recorded. The server, database and signed-in session are set up once for the whole
 * class. Because they are shared, cleanup() puts the steering members, the request log, the
 * controllers and the language back after each test.
 */
#include "controllers/auth_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "core/controller_registry.h"
#include "core/detached_task.h"
#include "functions/text_conversions.h"
#include "l10n/app_localizations.h"
#include "loopback_http_server.h"
#include "notification_recorder.h"
#include "presentations/menu/quote_tool/widgets/add_edit_customer_user_widget.h"
#include "presentations/menu/quote_tool/widgets/add_edit_customer_widget.h"
#include "presentations/menu/quote_tool/widgets/country_state_city_selector_widget.h"
#include "presentations/menu/quote_tool/widgets/customer_form_details.h"
#include "presentations/menu/quote_tool/widgets/customer_users_widget.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"
#include "widgets/shared/countries_load_source.h"
#include "widgets/shared/customer_validation_card.h"
#include "widgets/shared/hover_tooltip.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using OptText = std::optional<QString>;
// Needed for optional texts to travel through QVariant, which the Qt Test macros build on.
Q_DECLARE_METATYPE(OptText)

namespace {
// India comes first and has one state with one city, so the click test can take the first row at
// each level. Kenya has no states.
const QByteArray kCountries = R"([
 {"country_name":"India","iso2":"IN","continent_code":"AS","phonecode":"+91","capital":"-","currency":"INR","symbol":"-","country_id":"IN",
  "state_list":[{"state_name":"Maharashtra","country_id":"IN","cities_list":[{"city_name":"Mumbai"}]}]},
 {"country_name":"United Arab Emirates","iso2":"AE","continent_code":"AS","phonecode":"+971","capital":"-","currency":"AED","symbol":"-","country_id":"AE",
  "state_list":[{"state_name":"Dubai","country_id":"AE","cities_list":[{"city_name":"Dubai"}]}]},
 {"country_name":"Kenya","iso2":"KE","continent_code":"AF","phonecode":"+254","capital":"-","currency":"KES","symbol":"-","country_id":"KE","state_list":[]}])";

CustomerUserRemoteModel person(const char *id, const char *tmpId, const char *first, bool active = false)
{
    CustomerUserRemoteModel u;
    if (id)
        u.id = QString::fromLatin1(id);
    if (tmpId)
        u.tmpId = QString::fromLatin1(tmpId);
    u.fname = QString::fromLatin1(first);
    u.email = QString::fromLatin1(first).toLower() + QStringLiteral("@acme.test");
    u.isActive = active;
    return u;
}

// Names each person by id, then by temporary id, then "?", so a list's content and order can be
// compared in one go.
QStringList idsOf(const QList<CustomerUserRemoteModel> &users)
{
    QStringList out;
    for (const CustomerUserRemoteModel &u : users)
        out.append(u.id.value_or(u.tmpId.value_or(QStringLiteral("?"))));
    return out;
}

// The picker in a window with a second control to move the focus to.
struct PickerHarness {
    // The controllers and the report list are declared before the window because members are
    // destroyed in reverse order: the window takes the picker down first, while the objects it
    // points to still exist.
    VDTextController country;
    VDTextController state;
    VDTextController city;
    QStringList reports;
    QWidget window;
    // Owned by the window through its parent, so it is not deleted here.
    CountryStateCitySelectorWidget *picker = nullptr;

    // The texts are in the controllers before the picker is built, so it starts from an already
    // chosen place.
    PickerHarness(const QString &c, const QString &s, const QString &ci) : country(c), state(s), city(ci)
    {
        CountryStateCitySelectorWidget::Params params;
        params.countryController = &country;
        params.stateController = &state;
        params.cityController = &city;
        // Records each report in order, with "-" for no country. The lambda holds this, so the
        // harness has to stay where it was created.
        params.onCountryChanged = [this](const std::optional<CountryRemoteModel> &v) {
            reports << (v ? v->countryName : QStringLiteral("-"));
        };
        auto *column = new QVBoxLayout(&window);
        column->addWidget(new QPushButton(QStringLiteral("other"), &window));
        picker = new CountryStateCitySelectorWidget(params, &window);
        column->addWidget(picker);
        window.resize(900, 200);
        window.show();
    }
};
} // namespace

// The customer form against a loopback server: its rules as tables, the picker's acceptance
// rules, the contacts table's switch and deletion, and the submit from checks to saving, with
// the mends (a form of its own, no duplicate on retry, the signed-in user on contact saves).
class TestAddEditCustomerWidget final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void websiteRule_data();
    void websiteRule();
    void prefillRules();
    void requestFields();
    void contactDiff();
    void pickerAcceptance_data();
    void pickerAcceptance();
    void pickerRowsChooseOnClick();
    void switchAndFailedDeletion();

    void addModeDefaultsAndChecks();
    void submitSavesForTheCallerOnly();
    void addUserGoesThroughTheContactDialog();
    void failedContactSaveRetriesWithoutDuplicates();
    void refusedEmailPointsAtTheField();
    void editModePrefillsFromItsOwnLoad();
    void existingAccountCard_data();
    void existingAccountCard();
    void screenshots();

private:
    std::unique_ptr<AddEditCustomerWidget> showDialog(AddEditCustomerWidget::Params params);
    void fillValidForm(AddEditCustomerWidget &dialog);
    QList<LoopbackRequest> requestsTo(const QString &path) const;

    // Holds the configuration folder, so settings read or written through XDG_CONFIG_HOME stay out
    // of the user's own.
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    LoopbackHttpServer m_server;
    std::unique_ptr<SessionTestScope> m_session;
    // Read when the request arrives, not when the handler is registered, so a test can change it
    // at any time before it submits.
    QString m_saveCustomerReply;
    // Counts contact saves since the last cleanup(), refused ones included. Its value before the
    // increment is the index that m_failUserSaveAt is compared with.
    int m_userSaves = 0;
    // Zero-based index of the contact save to refuse. The counter starts at 0, so -1 matches none.
    int m_failUserSaveAt = -1;
    bool m_deleteFails = false;
    QByteArray m_emailCheckReply = R"({"status":"1"})";
};

void TestAddEditCustomerWidget::initTestCase()
{
    // Set before the database is opened and the session made, so that whatever looks up the
    // configuration folder from here on finds this one.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    m_data.open();
    CountriesLoadSource::install();
    m_server.handle(QStringLiteral("/api/countries"),
                    [](const LoopbackRequest &) { return LoopbackResponse::json(kCountries); });
    m_server.handle(QStringLiteral("/api/save-customer"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_saveCustomerReply.toUtf8()); });
    // Answers like a server that stores the contact: the sent object comes back, with an id added
    // if it had none. The first save in a test is index 0 and gets "S-0", while a contact sent
    // with "U-2" keeps that id.
    m_server.handle(QStringLiteral("/api/save-customer-users"), [this](const LoopbackRequest &request) {
        const int at = m_userSaves++;
        if (at == m_failUserSaveAt)
            return LoopbackResponse::json(R"({"status":"0","message":"Not saved"})");
        // The field holds a single JSON object, not an array, so each request saves one contact.
        QJsonObject user = QJsonDocument::fromJson(request.fields.value(QStringLiteral("users")).toUtf8()).object();
        if (!user.contains(QStringLiteral("id")))
            user.insert(QStringLiteral("id"), QStringLiteral("S-%1").arg(at));
        return LoopbackResponse::json(R"({"status":"1","customer_user_data":[)"
                                      + QJsonDocument(user).toJson(QJsonDocument::Compact) + "]}");
    });
    m_server.handle(QStringLiteral("/api/delete-customer-user"), [this](const LoopbackRequest &) {
        return LoopbackResponse::json(m_deleteFails ? R"({"status":"0","message":"Cannot delete"})"
                                                    : R"({"status":"1","message":"ok"})");
    });
    // Echoes the requested customer_id but gives the same details for whichever id is asked for.
    // That is why the account opened as C-7 is also called "Mumbai Networks".
    m_server.handle(QStringLiteral("/api/customer-details"), [](const LoopbackRequest &request) {
        const QString id = request.fields.value(QStringLiteral("customer_id"));
        return LoopbackResponse::json(
            QByteArray(R"({"status":"1","customer_info":{"customer_id":")") + id.toUtf8() +
            R"(","company_name":"Mumbai Networks","email":"desk@mumbai.test","email2":"a@m.test;b@m.test",
              "website":"https://www.mumbai.test","country":"United Arab Emirates","state":"Dubai","city":"Dubai","currency":"AED","trn":"TRN-9",
              "billing_address":"Street 1","shipping_address":"Street 1"},
            "cus_user_list":[{"id":"U-1","fname":"Ravi","lname":"Kumar","email":"ravi@m.test","default":"1"}]})");
    });
    m_server.handle(QStringLiteral("/api/email-check"),
                    [this](const LoopbackRequest &) { return LoopbackResponse::json(m_emailCheckReply); });
    m_server.handle(QStringLiteral("/api/quote-tool-am-partners-and-customers"),
                    [](const LoopbackRequest &) { return LoopbackResponse::json("[]"); });
    // Requests to paths without a handler get a plain success, so side calls of the form do not
    // fail a test.
    m_server.setFallback([](const LoopbackRequest &) { return LoopbackResponse::json(R"({"status":"1"})"); });
    // The server has to listen before its addresses are handed out below. A result of 0 means that
    // it could not start.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // These two settings are named one by one, after the general redirect, so that they lead to
    // exactly the paths handled above.
    TestSupport::setEnvValue(QStringLiteral("CUSTOMER_DETAILS_API_URL"),
                             m_server.url(QStringLiteral("/api/customer-details")));
    TestSupport::setEnvValue(QStringLiteral("QUOTE_TOOL_CUSTOMER_PRIMARY_EMAIL_VALIDATION_API_URL"),
                             m_server.url(QStringLiteral("/api/email-check")));
    (void)AuthController::instance();
    m_session = std::make_unique<SessionTestScope>(SessionTestScope::signedIn(QStringLiteral("partner")));
    // The same default reply is restored in cleanup(), so a change to one has to be made in the
    // other, or the first test would run on different data from the rest.
    m_saveCustomerReply = QStringLiteral(
        R"({"status":"1","customer_data":[{"id":"C-9","type":"customer","text":"ACME TRADING","email1":"desk@acme.test"}]})");
}

// Runs after each test, also after a failed one, so a refusal or reply set by one test cannot
// reach the next. A leftover m_failUserSaveAt of 1, for example, would refuse the second contact
// of a later test.
void TestAddEditCustomerWidget::cleanup()
{
    QuoteToolController::deleteCurrent();
    ControllerRegistry::remove<QuoteToolManagerController>();
    m_server.clearRequests();
    m_userSaves = 0;
    m_failUserSaveAt = -1;
    m_deleteFails = false;
    m_emailCheckReply = R"({"status":"1"})";
    m_saveCustomerReply = QStringLiteral(
        R"({"status":"1","customer_data":[{"id":"C-9","type":"customer","text":"ACME TRADING","email1":"desk@acme.test"}]})");
    // screenshots() ends in Arabic, and the expected messages in the other tests are English.
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
}

// Returns copies in the order the server recorded them, so the result stays usable after
// clearRequests().
QList<LoopbackRequest> TestAddEditCustomerWidget::requestsTo(const QString &path) const
{
    QList<LoopbackRequest> out;
    for (const LoopbackRequest &r : m_server.requests())
        if (r.path == path)
            out.append(r);
    return out;
}

// Gives back a dialog whose form is ready to be filled, or null if the window was not exposed or
// the form not shown in time. Callers check for null before they go on, and the dialog is
// destroyed when their pointer goes out of scope.
std::unique_ptr<AddEditCustomerWidget> TestAddEditCustomerWidget::showDialog(AddEditCustomerWidget::Params params)
{
    auto dialog = std::make_unique<AddEditCustomerWidget>(std::move(params));
    dialog->resize(1000, 760);
    dialog->show();
    // Exposure alone is not enough: in edit mode the fields are filled from a load, and a test
    // reading them earlier would find them empty.
    if (!QTest::qWaitForWindowExposed(dialog.get()) || !QTest::qWaitFor([&] { return dialog->isFormShown(); }))
        return nullptr;
    return dialog;
}

// Fills just what the form demands of the customer itself. Contacts are left out on purpose, so
// submit() still stops at the missing person until a test adds one.
void TestAddEditCustomerWidget::fillValidForm(AddEditCustomerWidget &dialog)
{
    dialog.companyNameField()->setText(QStringLiteral("ACME TRADING"));
    dialog.primaryEmailField()->setText(QStringLiteral("desk@acme.test"));
    dialog.pickers()->countryField()->field()->setText(QStringLiteral("india"));
    // Called directly, so acceptance does not depend on real keyboard focus. It turns "india" into
    // the accepted country, which also brings the currency and the address text.
    dialog.pickers()->countryFocusLost();
}

void TestAddEditCustomerWidget::websiteRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty sends nothing") << ""
                                         << "" << true;
    QTest::newRow("a scheme alone sends nothing") << " https:// "
                                                  << "" << true;
    QTest::newRow("any scheme alone sends nothing") << "HTTP://"
                                                    << "" << true;
    QTest::newRow("plain host gets https") << "www.acme.test"
                                           << "https://www.acme.test" << true;
    QTest::newRow("http keeps its scheme") << "http://x.com"
                                           << "http://x.com" << true;
    QTest::newRow("ftp with a host") << "ftp://files.acme.test/pub"
                                     << "ftp://files.acme.test/pub" << true;
    QTest::newRow("words are no address") << "not a site"
                                          << "https://not a site" << false;
}

void TestAddEditCustomerWidget::websiteRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(bool, valid);
    QCOMPARE(AddEditCustomerWidget::websiteToSend(typed), sent);
    QCOMPARE(AddEditCustomerWidget::isWebsiteValid(typed), valid);
}

void TestAddEditCustomerWidget::prefillRules()
{
    // Only web schemes with a host pass as they stand.
    QVERIFY(!TextConversions::isValidWebsite(QStringLiteral("mailto:desk@acme.test")));
    QVERIFY(!TextConversions::isValidWebsite(QStringLiteral("file:///etc/hosts")));
    // The scheme is matched whatever its case, and a port and a path do no harm.
    QVERIFY(TextConversions::isValidWebsite(QStringLiteral("HTTPS://acme.test:8080/a")));
    // A stored code is turned into its list label, here "UAE - AED". No stored currency falls back
    // to dollars, but an unlisted one such as KES gives an empty text, so a customer's currency is
    // not silently replaced.
    QCOMPARE(AddEditCustomerWidget::prefillCurrency(OptText("AED")), QStringLiteral("UAE - AED"));
    QCOMPARE(AddEditCustomerWidget::prefillCurrency(OptText()), QStringLiteral("USD - $"));
    QCOMPARE(AddEditCustomerWidget::prefillCurrency(OptText("KES")), QString());
    // Semicolons become spaces and each address is followed by one, the last included, so the
    // expected text ends in a space.
    QCOMPARE(AddEditCustomerWidget::prefillSecondaryEmails(OptText(" a@x.test;b@x.test")),
             QStringLiteral("a@x.test b@x.test "));
    QVERIFY(AddEditCustomerWidget::showsTrn(QStringLiteral("UAE - AED")));
    QVERIFY(!AddEditCustomerWidget::showsTrn(QStringLiteral("INR - ₹")));
    CountryRemoteModel india;
    india.currency = QStringLiteral("INR");
    QCOMPARE(AddEditCustomerWidget::currencyForCountry(india), QStringLiteral("INR - ₹"));
    // Unlike the prefill above, choosing a country whose currency is not listed does fall back to
    // dollars.
    india.currency = QStringLiteral("KES");
    QCOMPARE(AddEditCustomerWidget::currencyForCountry(india), QStringLiteral("USD - $"));
    QCOMPARE(AddEditCustomerWidget::companyNameTakenText({QStringLiteral("India"), QStringLiteral("Kenya")}),
             QStringLiteral("Company name already exists in \"India\", \"Kenya\"."));
    // With no countries to name, the sentence drops its "in" part and the full stop.
    QCOMPARE(AddEditCustomerWidget::companyNameTakenText({}), QStringLiteral("Company name already exists"));
}

// Builds a request from plain texts, without a dialog or a server, first for a form with hardly
// any address data and then for one with separate addresses.
void TestAddEditCustomerWidget::requestFields()
{
    AddEditCustomerWidget::FormTexts form;
    form.partnerId = QStringLiteral("P-1");
    form.companyName = QStringLiteral("  ACME ");
    form.primaryEmail = QStringLiteral(" desk@acme.test ");
    // Split at the spaces, this yields three words. "nonsense" is dropped for not being an
    // address, and the double space adds no empty entry.
    form.secondaryEmails = QStringLiteral("a@acme.test  nonsense b@acme.test ");
    form.country = QStringLiteral(" India ");
    // The part after the dash is sent: "AED" here, and "$" for "USD - $" further down.
    form.currency = QStringLiteral("UAE - AED");
    const QuoteToolSaveCustomerParamsModel params = AddEditCustomerWidget::buildRequest(form);
    // The form was given no customer id, so the request describes a new customer.
    QVERIFY(!params.customerId);
    QCOMPARE(params.cname, QStringLiteral("ACME"));
    QCOMPARE(params.email2, QStringList({"a@acme.test", "b@acme.test"}));
    QCOMPARE(params.website, QString());
    QCOMPARE(params.baddress, QStringLiteral("India")); // both addresses empty: the country
    QCOMPARE(params.saddress, QStringLiteral("India"));
    QCOMPARE(params.ship, QStringLiteral("0"));
    QCOMPARE(params.currency, QStringLiteral("AED"));
    form.billingAddress = QStringLiteral(" Street 1 ");
    // With separate addresses the empty shipping address stays empty. It is filled neither from
    // the billing address nor from the country, and ship changes from "0" to "1".
    form.differentAddresses = true;
    form.currency = QStringLiteral("USD - $");
    const QuoteToolSaveCustomerParamsModel second = AddEditCustomerWidget::buildRequest(form);
    QCOMPARE(second.baddress, QStringLiteral("Street 1"));
    QCOMPARE(second.saddress, QString());
    QCOMPARE(second.ship, QStringLiteral("1"));
    QCOMPARE(second.currency, QStringLiteral("$"));
}

// In edit mode a contact goes out if it differs from the loaded list or is not in it. Here U-1 is
// unchanged and skipped, U-2 has a new designation, 7 has no id yet, and U-5 has an id the base
// list does not know.
void TestAddEditCustomerWidget::contactDiff()
{
    const QList<CustomerUserRemoteModel> base{person("U-1", nullptr, "Ravi", true), person("U-2", nullptr, "Asha")};
    // A separate list by value, so the edits below leave base as it was loaded.
    QList<CustomerUserRemoteModel> working = base;
    QVERIFY(AddEditCustomerWidget::usersToSend(working, base, true).isEmpty());
    working[1].designation = QStringLiteral("Buyer");
    working.append(person(nullptr, "7", "New"));
    working.append(person("U-5", nullptr, "Unknown"));
    QCOMPARE(idsOf(AddEditCustomerWidget::usersToSend(working, base, true)), QStringList({"U-2", "7", "U-5"}));
    QCOMPARE(AddEditCustomerWidget::usersToSend(working, base, false).size(), 4); // adding sends all
}

// The rows start from India, Maharashtra and Mumbai. A report is expected only when the accepted
// country really changes, so other spellings of India and refused texts give none. Emptying the
// field clears the state at once, and it stays cleared although India comes back.
void TestAddEditCustomerWidget::pickerAcceptance_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("reports");
    QTest::newRow("lower case accepted, below emptied") << "united arab emirates"
                                                        << "United Arab Emirates"
                                                        << "" << QStringList{"United Arab Emirates"};
    QTest::newRow("misspelt goes back") << "Indai"
                                        << "India"
                                        << "Maharashtra" << QStringList{};
    QTest::newRow("same country other case keeps state") << "INDIA"
                                                         << "India"
                                                         << "Maharashtra" << QStringList{};
    QTest::newRow("emptied, then the accepted one back") << ""
                                                         << "India"
                                                         << "" << QStringList{};
}

void TestAddEditCustomerWidget::pickerAcceptance()
{
    QFETCH(QString, typed);
    QFETCH(QString, country);
    QFETCH(QString, state);
    QFETCH(QStringList, reports);
    PickerHarness h(QStringLiteral("India"), QStringLiteral("Maharashtra"), QStringLiteral("Mumbai"));
    // The countries come from the loopback server, so the picker is not ready right after it is
    // built.
    QTRY_VERIFY(h.picker->hasStarted());
    // Shows that the starting text was recognised as a country, which the expectations in the rows
    // depend on.
    QVERIFY(h.picker->stateField()->field()->isFieldEnabled());
    // Drops what was reported while starting, so only the effect of the typed text is compared.
    h.reports.clear();
    h.country.setText(typed);
    h.picker->countryFocusLost();
    QCOMPARE(h.country.text(), country);
    QCOMPARE(h.state.text(), state);
    QCOMPARE(h.reports, reports);
}

// Country, state and city are each chosen with a click on their row, and each choice opens the
// next field's list.
void TestAddEditCustomerWidget::pickerRowsChooseOnClick()
{
    PickerHarness h({}, {}, {});
    // Keyboard focus goes to the active window only, and the first list opens on focus.
    QApplication::setActiveWindow(&h.window);
    QTRY_VERIFY(h.picker->hasStarted());
    const QList<QPair<VDSuggestionTextField *, QString>> levels{{h.picker->countryField(), QStringLiteral("India")},
                                                                {h.picker->stateField(), QStringLiteral("Maharashtra")},
                                                                {h.picker->cityField(), QStringLiteral("Mumbai")}};
    // The only list opened by the test itself. If a choice did not open the next one, the loop
    // would wait in vain at isOpen().
    h.picker->countryField()->field()->focusInput();
    for (const auto &[field, name] : levels) {
        QTRY_VERIFY(field->isOpen());
        QTRY_VERIFY(!field->tiles().isEmpty());
        // Fetched after the wait for tiles, because rows do not exist until the list is filled.
        // The first row is the wanted one at each level of the country data.
        VDDropDownTile *row = field->tiles().first();
        QCOMPARE(row->labelText(), name);
        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_COMPARE(field->field()->text(), name);
    }
    QCOMPARE(h.country.text(), QStringLiteral("India"));
    QCOMPARE(h.state.text(), QStringLiteral("Maharashtra"));
    QCOMPARE(h.city.text(), QStringLiteral("Mumbai"));
    // Looks for the entry rather than comparing the whole list, since the picker may report more
    // than this one choice.
    QVERIFY(h.reports.contains(QStringLiteral("India")));
}

// Works on the contacts table without the form around it. The details object is created before the
// table and so outlives it, as the table is given only a pointer.
void TestAddEditCustomerWidget::switchAndFailedDeletion()
{
    CustomerFormDetails details;
    CustomerDetailsRemoteModel record;
    record.customerId = QStringLiteral("C-1");
    record.cusUserList = {person("U-1", nullptr, "Ravi", true), person(nullptr, "7", "Asha"),
                          person("U-3", nullptr, "John")};
    details.setDetails(record);
    CustomerUsersWidget::Params params;
    params.details = &details;
    CustomerUsersWidget table(params);

    // withActive() returns the changed list and leaves storing it to the caller. Activating the
    // second person switches the first one off, so at most one is active.
    details.setUsers(CustomerUsersWidget::withActive(details.users(), details.users().at(1), true));
    QVERIFY(!details.users().at(0).isActive && details.users().at(1).isActive);
    // Switching the active person off does not pick another, so a list without an active person is
    // possible. The form checks for that when it is submitted.
    details.setUsers(CustomerUsersWidget::withActive(details.users(), details.users().at(1), false));
    QVERIFY(std::none_of(details.users().cbegin(), details.users().cend(), [](const auto &u) { return u.isActive; }));

    table.setSearch(QStringLiteral("joh"));
    QCOMPARE(idsOf(table.shownUsers()), QStringList({"U-3"}));
    // Cleared again so that the table shows the whole list for the deletions below.
    table.setSearch(QString());

    // A refused deletion puts the person back at its row; an unsaved person goes without a call.
    m_deleteFails = true;
    NotificationRecorder notifications;
    TestSupport::await(table.deletePerson(details.users().at(0)));
    QCOMPARE(idsOf(details.users()), QStringList({"U-1", "7", "U-3"}));
    QTRY_COMPARE(notifications.lastBody(NotificationType::error), QStringLiteral("Cannot delete"));
    // Forgets the refused call for U-1, so the check at the end sees only what the second deletion
    // sent.
    m_server.clearRequests();
    // This person has a temporary id only. m_deleteFails is still set, so had the server been
    // asked, the person would have been put back.
    TestSupport::await(table.deletePerson(details.users().at(1)));
    QCOMPARE(idsOf(details.users()), QStringList({"U-1", "U-3"}));
    QVERIFY(requestsTo(QStringLiteral("/api/delete-customer-user")).isEmpty());
}

// Walks through the checks of submit() by mending one fault at a time: company name, website, no
// contact, no active contact. Each step expects the signal for the next open fault, which also
// fixes the order in which they are reported.
void TestAddEditCustomerWidget::addModeDefaultsAndChecks()
{
    NotificationRecorder notifications;
    auto dialog = showDialog({});
    QVERIFY(dialog);
    QCOMPARE(dialog->currencyField()->field()->text(), QStringLiteral("USD - $"));
    QVERIFY(!dialog->isTrnShown());
    QVERIFY(dialog->isCompanyNameAllCaps());
    // Typed key by key through the input, since it is the capitals setting for typed text that is
    // checked here.
    QTest::keyClicks(dialog->companyNameField()->input(), QStringLiteral("acme"));
    QCOMPARE(dialog->companyNameField()->text(), QStringLiteral("ACME"));

    // An empty name and a bad e-mail: only the name is pointed at.
    dialog->companyNameField()->setText(QString());
    dialog->primaryEmailField()->setText(QStringLiteral("nope"));
    TestSupport::await(dialog->submit());
    QCOMPARE(dialog->signalForReq(), std::optional(CustomerFormRequirePropertyEnum::companyName));
    QTRY_COMPARE(notifications.lastBody(NotificationType::error),
                 QStringLiteral("Please provide a valid company name"));
    // A refused submit has to leave the saving state, or the form could not be sent again.
    QVERIFY(!dialog->isSaving());

    fillValidForm(*dialog);
    QCOMPARE(dialog->currencyField()->field()->text(), QStringLiteral("INR - ₹")); // the country's currency
    QCOMPARE(dialog->billingField()->text(), QStringLiteral("INDIA"));
    // A scheme that is not a web one is refused. The text is removed again below, because an empty
    // website is valid.
    dialog->websiteField()->setText(QStringLiteral("mailto:x"));
    TestSupport::await(dialog->submit());
    QCOMPARE(dialog->signalForReq(), std::optional(CustomerFormRequirePropertyEnum::validWebsiteUrl));
    dialog->websiteField()->setText(QString());
    TestSupport::await(dialog->submit());
    QCOMPARE(dialog->signalForReq(), std::optional(CustomerFormRequirePropertyEnum::addUser));
    // With two people and none active the form cannot tell which one is meant, so it refuses. A
    // single inactive person is made active instead, as submitSavesForTheCallerOnly() shows.
    dialog->details()->setUsers({person(nullptr, "1", "Ravi"), person(nullptr, "2", "Asha")});
    TestSupport::await(dialog->submit());
    QCOMPARE(dialog->signalForReq(), std::optional(CustomerFormRequirePropertyEnum::activeUser));
    // Covers the whole test: not one of the refused submits reached the server.
    QVERIFY(requestsTo(QStringLiteral("/api/save-customer")).isEmpty());
}

void TestAddEditCustomerWidget::submitSavesForTheCallerOnly()
{
    QuoteToolController &quote = QuoteToolController::instance();
    // Declared before the dialog, as is the name controller, because the dialog's callback and
    // parameters refer to them and must not outlive them.
    std::optional<CustomerRemoteModel> done;
    VDTextController name;
    AddEditCustomerWidget::Params params;
    params.customerNameController = &name;
    params.onDone = [&done](const CustomerRemoteModel &saved) { done = saved; };
    auto dialog = showDialog(params);
    QVERIFY(dialog);
    fillValidForm(*dialog);
    dialog->details()->setUsers({person(nullptr, "1", "Ravi")});
    // Connected before the submit, since a spy does not see signals sent earlier.
    QSignalSpy finished(dialog.get(), &AddEditCustomerWidget::finished);
    TestSupport::await(dialog->submit());
    QCOMPARE(finished.count(), 1);
    // The id can only come from the server's reply, so the callback receives the saved record and
    // not just what was typed.
    QVERIFY(done && done->id == OptText("C-9"));
    QCOMPARE(name.text(), QStringLiteral("ACME TRADING"));
    QVERIFY(!quote.customer()); // not opened by the quote's block: the quote keeps its customer

    const QList<LoopbackRequest> customer = requestsTo(QStringLiteral("/api/save-customer"));
    QCOMPARE(customer.size(), 1);
    // The field is absent, not empty, for a new customer.
    QVERIFY(!customer.first().fields.contains(QStringLiteral("customer_id")));
    QCOMPARE(customer.first().fields.value(QStringLiteral("website")), QString());
    QCOMPARE(customer.first().fields.value(QStringLiteral("countrycode")), QStringLiteral("+91"));
    const QList<LoopbackRequest> users = requestsTo(QStringLiteral("/api/save-customer-users"));
    QCOMPARE(users.size(), 1);
    // C-9 was unknown until the customer had been saved, so the contact request has to follow the
    // customer request and take its id from the reply.
    QCOMPARE(users.first().fields.value(QStringLiteral("customer_id")), QStringLiteral("C-9"));
    // The id of the signed-in user, not that of a contact, although the contacts in other tests
    // also use "U-1".
    QCOMPARE(users.first().fields.value(QStringLiteral("user_id")), QStringLiteral("U-1"));
    // The only person, not active, is made active.
    QVERIFY(users.first().fields.value(QStringLiteral("users")).contains(QStringLiteral("\"default\":\"1\"")));
}

// "Add User" opens the contact person dialog; its save puts the person at the top of the form's
// list, as the active one.
void TestAddEditCustomerWidget::addUserGoesThroughTheContactDialog()
{
    auto dialog = showDialog({});
    QVERIFY(dialog);
    fillValidForm(*dialog);
    dialog->details()->setUsers({person(nullptr, "1", "Ravi", true)});
    QTest::mouseClick(dialog->usersTable()->addButton(), Qt::LeftButton);
    AddEditCustomerUserWidget *contact = nullptr;
    // The search is repeated inside the wait, because the contact dialog appears some time after
    // the click. It must also be visible before it can be clicked.
    QTRY_VERIFY((contact = dialog->window()->findChild<AddEditCustomerUserWidget *>()) && contact->isVisible());
    contact->nameField()->setText(QStringLiteral("Kiran Patil"));
    contact->emailField()->setText(QStringLiteral("kiran@acme.test"));
    // The save button is found by its object name, so renaming that object breaks this step.
    QTest::mouseClick(contact->findChild<QWidget *>(QStringLiteral("userDialogSave")), Qt::LeftButton);
    QTRY_COMPARE(dialog->details()->users().size(), 2);
    QCOMPARE(dialog->details()->users().first().fname, OptText("Kiran"));
    QVERIFY(dialog->details()->users().first().isActive);
    // Ravi was active before. The new person takes that over, which keeps one active contact in
    // the list.
    QVERIFY(!dialog->details()->users().last().isActive);
    QCOMPARE(dialog->usersTable()->shownUsers().size(), 2);
}

// The customer and the first contact are saved, then the second contact is refused. A second
// submit has to pick up from there without creating the customer or the first contact again.
void TestAddEditCustomerWidget::failedContactSaveRetriesWithoutDuplicates()
{
    NotificationRecorder notifications;
    auto dialog = showDialog({});
    QVERIFY(dialog);
    fillValidForm(*dialog);
    dialog->details()->setUsers({person(nullptr, "1", "Ravi", true), person(nullptr, "2", "Asha")});
    // Ravi is save 0 and succeeds, Asha is save 1 and is refused.
    m_failUserSaveAt = 1;
    QSignalSpy finished(dialog.get(), &AddEditCustomerWidget::finished);
    TestSupport::await(dialog->submit());
    // The form stays open after a partial save, so the user can try again.
    QCOMPARE(finished.count(), 0);
    QTRY_COMPARE(notifications.lastBody(NotificationType::error), QStringLiteral("Not saved"));
    QCOMPARE(dialog->customerId(), OptText("C-9")); // goes on in edit mode

    m_server.clearRequests();
    // m_userSaves is not reset here and carries on at 2, so the refusal is switched off by an
    // index that never occurs.
    m_failUserSaveAt = -1;
    TestSupport::await(dialog->submit());
    QCOMPARE(finished.count(), 1);
    const QList<LoopbackRequest> customer = requestsTo(QStringLiteral("/api/save-customer"));
    QCOMPARE(customer.size(), 1);
    // The retry sends the id gained from the first attempt, which makes it an update and not a
    // second customer.
    QCOMPARE(customer.first().fields.value(QStringLiteral("customer_id")), QStringLiteral("C-9"));
    const QList<LoopbackRequest> users = requestsTo(QStringLiteral("/api/save-customer-users"));
    QCOMPARE(users.size(), 1); // only the person that failed
    QVERIFY(users.first().fields.value(QStringLiteral("users")).contains(QStringLiteral("Asha")));
}

// The server's own wording is recognised and shown as the form's text, and the signal points at
// the primary e-mail. As nothing was saved, the form keeps no customer id and sends no contacts.
void TestAddEditCustomerWidget::refusedEmailPointsAtTheField()
{
    NotificationRecorder notifications;
    m_saveCustomerReply = QStringLiteral(R"({"status":"0","message":"Email is already exist"})");
    auto dialog = showDialog({});
    QVERIFY(dialog);
    fillValidForm(*dialog);
    dialog->details()->setUsers({person(nullptr, "1", "Ravi", true)});
    TestSupport::await(dialog->submit());
    QCOMPARE(dialog->signalForReq(), std::optional(CustomerFormRequirePropertyEnum::primaryEmail));
    QTRY_COMPARE(notifications.lastBody(NotificationType::error), QStringLiteral("Email already exists"));
    QVERIFY(!dialog->isSaving() && !dialog->customerId());
    QVERIFY(requestsTo(QStringLiteral("/api/save-customer-users")).isEmpty());
}

void TestAddEditCustomerWidget::editModePrefillsFromItsOwnLoad()
{
    // Created first so that there is a current quote whose record could be changed by mistake.
    QuoteToolController &quote = QuoteToolController::instance();
    AddEditCustomerWidget::Params params;
    params.customerId = QStringLiteral("C-1");
    auto dialog = showDialog(params);
    QVERIFY(dialog);
    QCOMPARE(dialog->companyNameField()->text(), QStringLiteral("Mumbai Networks"));
    QVERIFY(!dialog->isCompanyNameAllCaps()); // mixed case starts with capitals off
    QCOMPARE(dialog->currencyField()->field()->text(), QStringLiteral("UAE - AED"));
    QVERIFY(dialog->isTrnShown());
    QCOMPARE(dialog->trnField()->text(), QStringLiteral("TRN-9"));
    QCOMPARE(dialog->websiteField()->text(), QStringLiteral("www.mumbai.test"));
    QCOMPARE(dialog->secondaryEmailsField()->text(), QStringLiteral("a@m.test b@m.test "));
    QCOMPARE(idsOf(dialog->details()->users()), QStringList({"U-1"}));
    QVERIFY(!quote.customerDetails()); // the quote's record is not touched
    // Loading the form can leave a background check running. Waiting for its end keeps it from
    // overlapping with the submit below.
    QTRY_VERIFY(!dialog->hasRunningCheck());

    // Nothing changed: only the customer goes out.
    TestSupport::await(dialog->submit());
    QCOMPARE(requestsTo(QStringLiteral("/api/save-customer")).size(), 1);
    QVERIFY(requestsTo(QStringLiteral("/api/save-customer-users")).isEmpty());
}

// An account without a manager may be edited by the signed-in user, while one managed by U-77, who
// is somebody else, may not.
void TestAddEditCustomerWidget::existingAccountCard_data()
{
    QTest::addColumn<QString>("manager");
    QTest::addColumn<bool>("editable");
    QTest::newRow("no account manager: editable") << QString() << true;
    QTest::newRow("another user's account") << QStringLiteral("U-77") << false;
}

// A taken e-mail shows the existing account's card on its mark; the card's edit button, where
// the user may edit that account, closes this form and opens the account in edit mode.
void TestAddEditCustomerWidget::existingAccountCard()
{
    QFETCH(QString, manager);
    QFETCH(bool, editable);
    // The piece brings its own trailing comma, so the reply stays valid JSON both with a manager
    // and with an empty piece.
    const QString am =
        manager.isEmpty() ? QString() : QStringLiteral(R"("am":"%1","am_name":"Sara Lee",)").arg(manager);
    m_emailCheckReply = QStringLiteral(R"({"status":"0","message":"Email is already exist","data":[
        {"customer_id":"C-7",%1"company_name":"Gulf Office","email":"po@gulf.test","whatsapp":"+971 501234567","country":"United Arab Emirates"}]})")
                            .arg(am)
                            .toUtf8();
    QWidget host;
    host.resize(1100, 800);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // Started without awaiting it, because the test has to go on working with the form while it is
    // open.
    launchDetached(AddEditCustomerWidget::open(&host, {}), QStringLiteral("test"), QStringLiteral("form"));
    AddEditCustomerWidget *form = nullptr;
    QTRY_VERIFY((form = host.findChild<AddEditCustomerWidget *>()) && form->isFormShown());
    // Turns null when the form is deleted. The plain pointer would dangle after the edit button
    // has closed the form.
    QPointer<AddEditCustomerWidget> first(form);

    form->primaryEmailField()->setText(QStringLiteral("po@gulf.test"));
    // Started by hand, so the test need not rely on whatever starts the check during normal
    // typing.
    form->startPrimaryEmailCheck();
    // The mark may not exist until the answer is in, so its presence is tested before its property
    // is read.
    QTRY_VERIFY(form->primaryEmailIndicator() && form->primaryEmailIndicator()->property("taken").toBool());
    auto *hover = form->primaryEmailIndicator()->findChild<HoverTooltip *>();
    QVERIFY(hover);
    // Opens the popup without a real mouse hover and its delay.
    hover->showNow();
    auto *card = qobject_cast<CustomerValidationCard *>(hover->popup());
    QVERIFY(card);
    QCOMPARE(card->messageLabel()->text(), QStringLiteral("Email already exists"));
    QCOMPARE(card->editButton() != nullptr, editable);
    // Nothing can be clicked without the button. The form that is still open goes away together
    // with its host.
    if (!editable)
        return;
    QTest::mouseClick(card->editButton(), Qt::LeftButton);
    // The old form has to be gone before the next search, or findChild() could return it instead
    // of the newly opened one.
    QTRY_VERIFY(!first);
    AddEditCustomerWidget *account = nullptr;
    QTRY_VERIFY((account = host.findChild<AddEditCustomerWidget *>()) && account->isFormShown());
    QCOMPARE(account->customerId(), std::optional<QString>(QStringLiteral("C-7")));
    QCOMPARE(account->companyNameField()->text(), QStringLiteral("Mumbai Networks")); // its own load
    account->close();
    // Waits until the closed form has left the host, so the test does not end in the middle of the
    // closing.
    QTRY_VERIFY(!host.findChild<AddEditCustomerWidget *>());
}

// Saves one picture per language, into a folder under VTX_BUILD_DIR or, if that is not set, under
// the temporary folder. Only the saving is checked, not how the pictures look.
void TestAddEditCustomerWidget::screenshots()
{
    const QString dir = qEnvironmentVariable("VTX_BUILD_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("ar")}) {
        // Set before the dialog is built, so its texts are created in this language.
        AppLocalizations::setCurrentLanguage(language);
        AddEditCustomerWidget::Params params;
        params.customerId = QStringLiteral("C-1");
        auto dialog = showDialog(params);
        QVERIFY(dialog);
        // The direction is set on the dialog itself, so the Arabic picture is mirrored whatever
        // the application's direction is.
        dialog->setLayoutDirection(language == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
        dialog->details()->setUsers({person("U-1", nullptr, "Ravi", true), person(nullptr, "2", "Asha")});
        // Keeps a check that is still running out of the picture, which would otherwise vary from
        // run to run.
        QTRY_VERIFY(!dialog->hasRunningCheck());
        QVERIFY(dialog->grab().save(dir + QStringLiteral("/customer_dialog_%1.png").arg(language)));
    }
}

QTEST_MAIN(TestAddEditCustomerWidget)
#include "test_add_edit_customer_widget.moc"
