/*
 * Drives the partner application page through clicks, key presses and pastes, and compares the
 * widgets with the answers held by PartnerFormController, the notifications recorded and the
 * result of sending to a backend process. The controller is the shared state: a test either sets
 * answers there and looks at the page, or works the page and looks at the answers. Every test
 * function and data row gets a fresh page, and the controller has to leave the registry when that
 * page is destroyed, so no answer carries over. The database, the backend process and the
 * temporary folders are shared by the whole run.
 */
#include "presentations/auth/partner_form/auth_partner_form_page.h"
#include "widgets/shared/countries_load_source.h"

#include "core/controller_registry.h"
#include "controllers/auth_controller.h"
#include "controllers/countries_load_controller.h"
#include "controllers/partner_form_controller.h"
#include "data/models/general/notification_model.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "presentations/auth/auth_page.h"
#include "presentations/auth/partner_form/company_details_form_page.h"
#include "presentations/auth/partner_form/contact_details_form_page.h"
#include "presentations/auth/partner_form/partner_certificates_widget.h"
#include "presentations/auth/partner_form/partner_form_drop_down_selector.h"
#include "presentations/auth/partner_form/partner_form_glow_frame.h"
#include "presentations/auth/partner_form/partner_form_multi_options_selector_widget.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "presentations/auth/partner_form/partner_form_tick_box.h"
#include "presentations/auth/partner_form/partner_page_body.h"
#include "presentations/auth/partner_form/partnership_level_form_page.h"
#include "presentations/navigation/vd_navigator.h"
#include "sample_backend_process.h"
#include "notification_recorder.h"
#include "test_support.h"
#include "temporary_database.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_country_state_city_selector_widget.h"
#include "widgets/base/textfields/vd_custom_textfield.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using R = PartnerFormReqEnum;
// QTest stores the values of a data column by metatype, so the enum is declared as one for the
// "named" column. The macro has to stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(PartnerFormReqEnum)

namespace {

// 120 characters, clear of the 100 that the message check asks for, so a completed application
// passes that check unless a mutation replaces the text.
const QString kWhy = QString(120, QLatin1Char('w'));

// Changes one answer of a complete application.
using Mutation = std::function<void(PartnerFormController &)>;

// The keys are the same strings that the data rows carry in their "mutation" column. A new case
// needs an entry in both places: QHash::value() returns an empty std::function for an unknown key,
// and calling that throws std::bad_function_call. The table is built on the first call and lives
// until the program ends, so the returned reference stays valid.
const QHash<QString, Mutation> &mutations()
{
    // Each entry spoils one point of an application that fillComplete() has filled. Where an entry
    // is meant to show that something is accepted, it also spoils a later answer, so that the
    // checks still stop at a known control and nothing is sent.
    static const QHash<QString, Mutation> table{
        {"everything empty", [](PartnerFormController &f) { f.setPartnerType(std::nullopt); }},
        {"any without reseller statement", [](PartnerFormController &f) { f.setResellerTermAccepted(0, false); }},
        {"distributor statement missing", [](PartnerFormController &f) { f.setDistributorTermAccepted(1, false); }},
        {"reseller needs no distributor statements",
         [](PartnerFormController &f) {
             // For a reseller the three distributor statements may stay unticked. The blank
             // company name is the next thing to fail, and seeing it named proves that the checks
             // went past the statements.
             f.setPartnerType(QStringLiteral("Reseller"));
             f.setDistributorTermAccepted(0, false);
             f.setDistributorTermAccepted(1, false);
             f.setDistributorTermAccepted(2, false);
             f.setCompanyName(QStringLiteral("  "));
         }},
        {"why blank", [](PartnerFormController &f) { f.setMessage(QStringLiteral("   ")); }},
        {"why 99 characters",
         [](PartnerFormController &f) { f.setMessage(QStringLiteral("  ") + QString(99, 'w') + "  "); }},
        {"company name blank", [](PartnerFormController &f) { f.setCompanyName(QStringLiteral(" ")); }},
        {"website not an address",
         [](PartnerFormController &f) { f.setCompanyWebsite(QStringLiteral("https://exa mple")); }},
        {"no country", [](PartnerFormController &f) { f.setCountry(std::nullopt); }},
        {"no registration certificate",
         [](PartnerFormController &f) { f.setCompanyCertificateFiles(QList<CompanyFileData>()); }},
        {"logo over 5 MB",
         [](PartnerFormController &f) {
             // The size is handed over as a number, so the case needs no real file at that path.
             // 5'500'000 bytes are over the limit, and the expected message shows them as 6 MB.
             f.setCompanyLogoFiles(
                 QList<CompanyFileData>{CompanyFileData::fromPicked("big.png", "/nowhere/big.png", 5'500'000)});
         }},
        {"no brand", [](PartnerFormController &f) { f.setNetworkingBrands({}); }},
        {"no brand but none ticked",
         [](PartnerFormController &f) {
             // An empty brand list passes once the "no brand" answer is ticked. The emptied
             // product families then give the checks a later place to stop; without that the
             // application would be complete and would be sent.
             f.setNetworkingBrands({});
             f.setPartnerNoAnyBrand(true);
             f.setCategoryInterested({});
         }},
        {"no company type", [](PartnerFormController &f) { f.setCompanyIs({}); }},
        {"other without reason", [](PartnerFormController &f) { f.setCompanyIs({QStringLiteral("Other")}); }},
        {"other among types without reason",
         [](PartnerFormController &f) {
             // "Other" asks for a reason even when it stands beside another type. The selector
             // does not leave this combination behind, so it is set directly on the controller.
             f.setCompanyIs({QStringLiteral("Reseller"), QStringLiteral("Other")});
         }},
        {"reason of spaces for other",
         [](PartnerFormController &f) {
             // A reason made of spaces gets past the reason check, unlike the message and the
             // brief, where spaces do not count. The missing annual revenue is therefore the
             // finding this case expects.
             f.setCompanyIs({QStringLiteral("Other")});
             f.setSpecializationOther(QStringLiteral("  "));
             f.setAnnualRevenue(std::nullopt);
         }},
        {"no product family", [](PartnerFormController &f) { f.setCategoryInterested({}); }},
        {"brief of spaces", [](PartnerFormController &f) { f.setAbout(QStringLiteral("     ")); }},
        {"top selling brands blank", [](PartnerFormController &f) { f.setTopSellingBrands({}); }},
        {"no annual sales", [](PartnerFormController &f) { f.setAnnualSales(std::nullopt); }},
        {"contact name blank", [](PartnerFormController &f) { f.setContactName(QStringLiteral("  ")); }},
        {"whatsapp blank", [](PartnerFormController &f) { f.setWhatsapp({}); }},
        {"terms unticked", [](PartnerFormController &f) { f.setTermsAccepted(false); }},
    };
    return table;
}

} // namespace

// The partner application page against the sample back-end: its checks in page order, its
// sections' controls, and the application it sends.
class TestAuthPartnerFormPage final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest finds these four by name: the first and last run once around the whole run, init() and
    // cleanup() around every test function and every data row.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // The _data suffix ties this slot to the test of the same name, which then runs once for each
    // row added here.
    void checksNameTheFirstUnmetControl_data();
    void checksNameTheFirstUnmetControl();
    void appliesThroughTheSampleBackend();
    void partnerTypeShowsItsStatements();
    void multiOptionSelectorRules();
    void documentsPanel();
    void contactNumbers();
    void secondaryEmailsShowChips();
    void chosenEntriesWrapAsChips();
    void websiteKeepsOnlyTheAddress();
    void placePickersStoreTheChosenPlace();

private:
    void fillComplete(PartnerFormController &form);
    [[nodiscard]] QString writeFile(const QString &name, qint64 size);

    // Some tests destroy this page themselves, to fill the answers before a page exists or to let
    // a navigator own the only page. They put a new one here before they end.
    std::unique_ptr<AuthPartnerFormPage> m_page;
    // Emptied in init(), so the counts of seen notifications that the tests compare belong to the
    // current test or row alone.
    NotificationRecorder m_notes;
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    // Holds the files that tests pick. The folder is deleted with the test object, so a path from
    // writeFile() stays usable through the whole run.
    QTemporaryDir m_files;
    SampleBackendProcess m_backend;
};

void TestAuthPartnerFormPage::initTestCase()
{
    CountriesLoadSource::install();
    // Sends the configuration folder to a temporary place, so settings written during the run do
    // not mix with those of the user. It is set before the backend starts, the database opens and
    // the first page is built.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    // A failure here returns at once, and QTest then skips all test functions, because
    // initTestCase() did not pass.
    QVERIFY(m_backend.start());
    m_data.open();
}

// The page is given a fixed size and shown, since the tests click on its controls and ask whether
// parts of it are visible.
void TestAuthPartnerFormPage::init()
{
    m_notes.clear();
    m_page = std::make_unique<AuthPartnerFormPage>();
    m_page->resize(1200, 800);
    m_page->show();
}

void TestAuthPartnerFormPage::cleanup()
{
    m_page.reset();
    // Checked after the page is gone. A controller still registered at this point would hand its
    // answers, and any finding still set, to the next test.
    QVERIFY(!ControllerRegistry::isRegistered<PartnerFormController>(QString::fromLatin1(PartnerFormController::tag)));
}

void TestAuthPartnerFormPage::cleanupTestCase()
{
    // The registry is emptied first, so no controller is still registered when the database
    // closes.
    ControllerRegistry::clear();
    m_data.close();
}

// Creates a file of exactly the given size without building its content in memory. At most 64
// bytes are written and resize() extends the rest: for 5'000'001 bytes, 64 are written and the
// file then grows to full length. A name used twice overwrites the earlier file, and a file that
// cannot be opened gives an empty path.
QString TestAuthPartnerFormPage::writeFile(const QString &name, qint64 size)
{
    QFile file(m_files.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QByteArray(int(qMin<qint64>(size, 64)), 'x'));
    file.resize(size);
    return file.fileName();
}

// Gives every answer the checks insist on, so that a single mutation decides which control is
// named. The website, logo, state, city, mobile and landline are left out, and the application is
// still accepted without them.
void TestAuthPartnerFormPage::fillComplete(PartnerFormController &form)
{
    // "Any" requires the distributor statements as well as the reseller one, so a mutation can
    // break either group from the same starting point.
    form.setPartnerType(QStringLiteral("Any"));
    form.setDistributorTermAccepted(0, true);
    form.setDistributorTermAccepted(1, true);
    form.setDistributorTermAccepted(2, true);
    form.setResellerTermAccepted(0, true);
    form.setMessage(kWhy);
    form.setCompanyName(QStringLiteral("Demo Trading LLC"));
    CountryRemoteModel country;
    country.countryName = QStringLiteral("Germany");
    country.phonecode = QStringLiteral("+49");
    country.iso2 = QStringLiteral("DE");
    // Setting the country also fills the dial codes of the WhatsApp, mobile and landline numbers.
    // The WhatsApp code set further down has the same value, so the order of the two does not
    // change the result.
    form.setCountry(country);
    // A real file of 2048 bytes, with the same size stated in the model, because the sending test
    // uses these answers too.
    form.setCompanyCertificateFiles(QList<CompanyFileData>{CompanyFileData::fromPicked(
        QStringLiteral("licence.pdf"), writeFile(QStringLiteral("licence.pdf"), 2048), 2048)});
    form.setNetworkingBrands({QStringLiteral("Cisco")});
    form.setCompanyIs({QStringLiteral("Reseller")});
    form.setCategoryInterested({QStringLiteral("Routing")});
    // Exactly 100 characters, the smallest brief that the "at least 100 characters" check lets
    // through.
    form.setAbout(QString(100, QLatin1Char('a')));
    form.setCompanyBusiness(QStringLiteral("Switches"));
    form.setCompanyMainServices(QStringLiteral("Installation"));
    form.setCoreExpertise(QStringLiteral("Campus networks"));
    form.setTopSellingBrands(QStringLiteral("HPE"));
    form.setTotalEmployees(QStringLiteral("25+ Employees"));
    form.setTotalSalesperson(QStringLiteral("5+ Salesperson"));
    form.setAnnualRevenue(QStringLiteral("$1M+"));
    form.setAnnualSales(QStringLiteral("$100K+"));
    form.setContactName(QStringLiteral("Pat Partner"));
    form.setPrimaryEmail(QStringLiteral("pat@demo.example.com"));
    form.setWhatsappPhoneCode(QStringLiteral("+49"));
    form.setWhatsapp(QStringLiteral("15123456789"));
    form.setTermsAccepted(true);
}

// Each row carries the key of its mutation, the control that has to be named and the full text of
// the notification. Rows follow the page from top to bottom, the order in which the checks run, so
// a row also shows that everything above its control was accepted.
void TestAuthPartnerFormPage::checksNameTheFirstUnmetControl_data()
{
    QTest::addColumn<QString>("mutation");
    QTest::addColumn<PartnerFormReqEnum>("named");
    QTest::addColumn<QString>("message");
    // Shared by the findings that have no wording of their own. The tests compare whole texts, so
    // a change of wording on the page has to be made here as well.
    const QString general = QStringLiteral("Kindly Provide the \u2731 Required Information");
    const QString atLeast = QStringLiteral("Please enter at least 100 characters");
    QTest::newRow("everything empty") << "everything empty" << R::selectTypePartnershipLevel << general;
    QTest::newRow("any without reseller statement")
        << "any without reseller statement" << R::resellerTermsPartnershipLevel << "Kindly Accept the Reseller Terms";
    QTest::newRow("distributor statement missing")
        << "distributor statement missing" << R::distributorTermsPartnershipLevel
        << "Kindly Accept the Distributor Terms";
    QTest::newRow("reseller needs no distributor statements")
        << "reseller needs no distributor statements" << R::companyNameCompanyDetails << general;
    QTest::newRow("why blank") << "why blank" << R::whyChannelPartnerPartnershipLevel
                               << "Please tell why do you want to join us";
    // The mutation puts two spaces on each side of 99 letters, 103 characters in all. The row
    // expects a refusal, so the surrounding spaces must not count towards the 100.
    QTest::newRow("why 99 characters") << "why 99 characters" << R::whyChannelPartnerPartnershipLevel << atLeast;
    QTest::newRow("company name blank") << "company name blank" << R::companyNameCompanyDetails << general;
    QTest::newRow("website not an address")
        << "website not an address" << R::invalidWebsiteUrlCompanyDetails << "Please provide the a valid Website Link";
    QTest::newRow("no country") << "no country" << R::countryCompanyDetails << general;
    QTest::newRow("no registration certificate") << "no registration certificate" << R::companyRegistrationCerts
                                                 << "Please provide the Company Registration Certificate";
    QTest::newRow("logo over 5 MB") << "logo over 5 MB" << R::companyLogoCerts
                                    << "File size excceded\nName: big.png\nSize: 6 MB";
    QTest::newRow("no brand") << "no brand" << R::selectPartnersCompanyDetails << general;
    QTest::newRow("no brand but none ticked")
        << "no brand but none ticked" << R::selectProductsCompanyDetails << general;
    QTest::newRow("no company type") << "no company type" << R::selectTypeCompanyDetails << general;
    QTest::newRow("other without reason")
        << "other without reason" << R::selectTypeOtherReasonCompanyDetails << "Please specify reason for other";
    QTest::newRow("other among types without reason")
        << "other among types without reason" << R::selectTypeOtherReasonCompanyDetails
        << "Please specify reason for other";
    QTest::newRow("reason of spaces for other")
        << "reason of spaces for other" << R::annualRevenueCompanyDetails << general;
    QTest::newRow("no product family") << "no product family" << R::selectProductsCompanyDetails << general;
    QTest::newRow("brief of spaces") << "brief of spaces" << R::companyBreifCompanyDetails << atLeast;
    QTest::newRow("top selling brands blank")
        << "top selling brands blank" << R::topSellingProductCompanyDetails << general;
    QTest::newRow("no annual sales") << "no annual sales" << R::annualSalesCompanyDetails << general;
    QTest::newRow("contact name blank") << "contact name blank" << R::nameContactDetails << general;
    QTest::newRow("whatsapp blank") << "whatsapp blank" << R::whatsAppContactDetails << general;
    QTest::newRow("terms unticked") << "terms unticked" << R::acceptTermsContactDetails << general;
}

void TestAuthPartnerFormPage::checksNameTheFirstUnmetControl()
{
    QFETCH(QString, mutation);
    QFETCH(PartnerFormReqEnum, named);
    QFETCH(QString, message);
    // The sections start from the answers the application already holds.
    m_page.reset();
    // Fetched only after the old page is destroyed. The controller goes with its page, so a
    // reference taken earlier would dangle, while this call yields a new controller with no
    // answers in it.
    auto &form = PartnerFormController::instance();
    // The empty case skips the filling; its mutation only makes sure that no partner type is set.
    if (mutation != QLatin1String("everything empty"))
        fillComplete(form);
    mutations().value(mutation)(form);
    // Built after the answers are in place, so its sections show them from the start, and the
    // press on the apply button works on the same controller that was just filled.
    m_page = std::make_unique<AuthPartnerFormPage>();
    m_page->resize(1200, 800);
    m_page->show();
    PartnerPageBody *body = m_page->body();
    QTest::mouseClick(body->applyButton(), Qt::LeftButton);
    QCOMPARE(form.formError(), std::optional<PartnerFormReqEnum>(named));
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), message);
    // The count matters as much as the text: a second unmet answer must not raise its own
    // notification.
    QCOMPARE(m_notes.seen().size(), 1); // one notification, nothing sent
    QVERIFY(!body->isApplying());

    // The named control glows, and a press inside it ends the glow.
    PartnerFormGlowFrame *glowing = nullptr;
    // Frames inside hidden groups are passed over, because a glow that cannot be seen would not
    // lead the user to the control. If several frames qualified, the last one found would be used.
    for (auto *frame : body->findChildren<PartnerFormGlowFrame *>())
        if (frame->isGlowing() && frame->isVisibleTo(body))
            glowing = frame;
    if (mutation == QLatin1String("other among types without reason"))
        return; // the reason field shows only while "Other" is the one type, as the selector leaves it
    QVERIFY(glowing);
    // Pressed close to the frame's top left corner. The press has to clear the finding in the
    // controller as well as the glow on the page.
    QTest::mouseClick(glowing, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(!form.formError());
    QVERIFY(!glowing->isGlowing());
}

void TestAuthPartnerFormPage::appliesThroughTheSampleBackend()
{
    // The fixture's page goes first, so the page opened through the navigator is the only one tied
    // to the controller and takes it along when it closes.
    m_page.reset();
    AuthPage section;
    section.resize(1200, 800);
    section.show();
    AuthRoutes::openPartnerApplication();
    VDNavigator *navigator = AuthRoutes::loginNavigator().navigator();
    // Ends the running page transition at once, so that currentPage() is already the application
    // page. The cast below gives null for any other page.
    navigator->finishTransitions();
    auto *page = qobject_cast<AuthPartnerFormPage *>(navigator->currentPage());
    QVERIFY(page);
    QCOMPARE(AuthController::instance().loginPage(), LoginPageEnum::partner);
    auto &form = PartnerFormController::instance();
    // Here the answers are set while the page is already showing, unlike in the check test, where
    // they come before the page.
    fillComplete(form);
    // Adds a file to the third documents section through the page itself, so the application
    // carries a second real file besides the licence.
    page->body()->companyDetails()->documents()->addPickedFiles(2, {writeFile(QStringLiteral("profile.jpg"), 4096)});

    QTest::mouseClick(page->body()->applyButton(), Qt::LeftButton);
    // Tested straight after the click, with no event loop in between: the page and AuthController
    // must both be marked busy before the click returns, or a quick second press could send the
    // application twice.
    QVERIFY(page->body()->isApplying());
    QVERIFY(AuthController::instance().busy());
    QTest::mouseClick(page->body()->applyButton(), Qt::LeftButton); // a second press starts nothing
    // The answer comes from another process, so the test waits up to 20 seconds while events keep
    // running.
    QTRY_COMPARE_WITH_TIMEOUT(m_notes.lastBody(NotificationType::success),
                              QStringLiteral("Thank you, your application was received"), 20000);
    QTRY_COMPARE(AuthController::instance().loginPage(), LoginPageEnum::home);
    // One notification after two presses shows that the second press had no effect.
    QCOMPARE(m_notes.seen().size(), 1);
    QVERIFY(!AuthController::instance().busy());
    navigator->finishTransitions();
    // Polled, since the page may be destroyed only when events are processed after the transition
    // has ended.
    QTRY_VERIFY(
        !ControllerRegistry::isRegistered<PartnerFormController>(QString::fromLatin1(PartnerFormController::tag)));
    QCOMPARE(navigator->routeNames(), (QStringList{"/login-screen-sb", "/login-screen-sb"}));
    m_page = std::make_unique<AuthPartnerFormPage>(); // cleanup() checks the fresh page's controller goes too
}

void TestAuthPartnerFormPage::partnerTypeShowsItsStatements()
{
    PartnershipLevelFormPage *level = m_page->body()->partnershipLevel();
    // With no type chosen, neither group of statements is shown.
    QVERIFY(!level->distributorGroupShown() && !level->resellerGroupShown());
    QCOMPARE(level->typeSelector()->title(), QStringLiteral("Select Type"));
    level->typeSelector()->choose(QStringLiteral("Distributor"));
    // Ticks the box by mouse, so the next line proves that a click on the page reaches the answers
    // in the controller.
    QTest::mouseClick(level->distributorBox(0), Qt::LeftButton);
    QVERIFY(PartnerFormController::instance().distributorTermsAccepted()[0]);
    // Hides the distributor group while its first box is ticked. Going on to "Any" brings the
    // group back, which shows whether the tick was kept.
    level->typeSelector()->choose(QStringLiteral("Reseller"));
    QVERIFY(!level->distributorGroupShown() && level->resellerGroupShown());
    level->typeSelector()->choose(QStringLiteral("Any"));
    QVERIFY(level->distributorGroupShown() && level->resellerGroupShown());
    QVERIFY(level->distributorBox(0)->isChecked()); // ticks survive a change of type
    QCOMPARE(PartnerFormController::instance().partnerType(), std::optional<QString>(QStringLiteral("Any")));
}

void TestAuthPartnerFormPage::multiOptionSelectorRules()
{
    // The selector keeps its choice here, through the getter and setter passed to it, so the test
    // sees every change at once. "reports" counts the calls of the separate change callback.
    QStringList chosen;
    int reports = 0;
    PartnerFormMultiOptionsSelectorWidget::Config config;
    config.label = QStringLiteral("Select Type");
    config.options = {QStringLiteral("Distributor"), QStringLiteral("Reseller"), QStringLiteral("Other")};
    // Matched to the options by position. The texts differ from the values on purpose, which lets
    // the test tell what is stored from what is shown and searched.
    config.displayOptions = {QStringLiteral("Verteiler"), QStringLiteral("Wiederverkäufer"), QStringLiteral("Andere")};
    // Makes "Other" exclusive: it cannot stand beside another choice.
    config.otherCombinable = false;
    QWidget window;
    window.resize(600, 700);
    auto *outside = new QWidget(&window);
    // Covers x from 400 to 599 and y from 0 to 99 of the same window, as a place to press outside
    // the selector.
    outside->setGeometry(400, 0, 200, 100);
    // Declared after the window, so it is destroyed first and leaves its parent in time. In the
    // opposite order the window would delete an object that lives on the stack.
    PartnerFormMultiOptionsSelectorWidget selector(
        config, {[&chosen] { return chosen; }, [&chosen](const QStringList &v) { chosen = v; }},
        [&reports](const QStringList &) { ++reports; }, &window);
    selector.move(20, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Open, the button holds the search field and the panel lies below it; Escape closes it,
    // and the search survives closing.
    QTest::mouseClick(&selector, Qt::LeftButton);
    QVERIFY(selector.isOpen());
    QCOMPARE(selector.searchField()->parentWidget(), &selector);
    QVERIFY(selector.searchField()->isVisible());
    QTRY_VERIFY(selector.panel()->isVisible());
    // QRect::bottom() is the last row inside the button, so 1 is added to reach the row below it
    // and 10 for the gap. A button at y 20 with a height of 50 has its bottom at 69, and the panel
    // would start at 80.
    QCOMPARE(selector.panel()->geometry().top(), selector.geometry().bottom() + 1 + 10);
    QTest::keyClicks(selector.searchField(), QStringLiteral("zzz"));
    QVERIFY(selector.listedOptions().isEmpty());
    QVERIFY(!selector.panel()->isVisible()); // nothing listed: no panel, still open
    QVERIFY(selector.isOpen());
    QTest::keyClick(selector.searchField(), Qt::Key_Escape);
    QVERIFY(!selector.isOpen());
    QVERIFY(!selector.searchField()->isVisible());
    QTest::mouseClick(&selector, Qt::LeftButton);
    QCOMPARE(selector.searchField()->text(), QStringLiteral("zzz"));
    selector.searchField()->clear();
    // clear() and setText() do not emit textEdited, which Qt keeps for edits by the user, so the
    // signal is sent by hand to make the list follow the text.
    emit selector.searchField()->textEdited(QString());
    QCOMPARE(selector.listedOptions().size(), 3);
    QTest::mouseClick(outside, Qt::LeftButton); // a press outside the card closes it
    QVERIFY(!selector.isOpen());
    selector.showSuggestions();
    QTest::mouseClick(selector.searchField(), Qt::LeftButton); // the search field is outside the card too
    QVERIFY(!selector.isOpen());

    selector.showSuggestions();
    QVERIFY(selector.isOpen());
    selector.tapOption(QStringLiteral("Distributor"));
    selector.tapOption(QStringLiteral("Reseller"));
    QCOMPARE(chosen, (QStringList{"Distributor", "Reseller"})); // option values, not the shown texts
    selector.tapOption(QStringLiteral("Other"));
    QCOMPARE(chosen, QStringList{"Other"});
    QTRY_VERIFY(!selector.isOpen()); // an exclusive choice closes the selector
    selector.showSuggestions();
    // While "Other" is chosen, a tap on another option leaves the choice as it is. "Other" has to
    // be tapped off first, as the lines further down do.
    selector.tapOption(QStringLiteral("Distributor"));
    QCOMPARE(chosen, QStringList{"Other"});
    // Four taps so far: Distributor, Reseller, Other and Distributor again. The last one left the
    // choice unchanged and is still counted.
    QCOMPARE(reports, 4);
    selector.tapOption(QStringLiteral("Other"));
    selector.tapOption(QStringLiteral("Distributor"));
    QCOMPARE(chosen, QStringList{"Distributor"});

    // Select All takes every option value but the exclusive ones, whatever the search lists.
    selector.searchField()->setText(QStringLiteral("wied"));
    emit selector.searchField()->textEdited(QStringLiteral("wied"));
    QCOMPARE(selector.listedOptions(), QStringList{"Reseller"});
    selector.selectAll();
    QCOMPARE(chosen, (QStringList{"Distributor", "Reseller"}));
    selector.clearAll();
    QVERIFY(chosen.isEmpty());
    QVERIFY(selector.isOpen());
    // Closed before the selector is disabled; otherwise the final check could not tell a refused
    // opening from a selector that was open already.
    selector.hideSuggestions();

    // Disabled, the selector never opens.
    selector.setSelectorEnabled(false);
    QTest::mouseClick(&selector, Qt::LeftButton);
    QVERIFY(!selector.isOpen());
}

void TestAuthPartnerFormPage::documentsPanel()
{
    auto &form = PartnerFormController::instance();
    PartnerCertificatesWidget *panel = m_page->body()->companyDetails()->documents();
    PartnerCertificatesSection *certificates = panel->section(0);
    // An empty section offers nothing to clear and has no table at all, so table() is null here
    // and again after everything is removed.
    QVERIFY(!certificates->clearAllButton()->isVisibleTo(panel));
    QVERIFY(!certificates->table());

    // Nothing given: the section check names the first section, which glows.
    form.setFormError(R::companyRegistrationCerts);
    QVERIFY(certificates->isGlowing());
    // Two small files and one just above five million bytes. The large one is kept in the list and
    // flagged, not refused, though its size text reads a plain 5 MB.
    panel->addPickedFiles(0, {writeFile(QStringLiteral("a.pdf"), 999), writeFile(QStringLiteral("b.pdf"), 1000),
                              writeFile(QStringLiteral("c.pdf"), 5'000'001)});
    QVERIFY(!certificates->isGlowing()); // a file was added, though the finding is still set
    QCOMPARE(form.companyCertificateFiles().size(), 3);
    QCOMPARE(form.companyCertificateFiles()[2].sizeText, QStringLiteral("5 MB"));
    QVERIFY(form.companyCertificateFiles()[2].isSizeExceeded);
    QVERIFY(certificates->isWarningGlowing(2)); // the marks of oversized files glow instead
    QVERIFY(!certificates->isWarningGlowing(0));
    QVERIFY(certificates->clearAllButton()->isVisibleTo(panel));

    certificates->toggleExpanded();
    QVERIFY(!certificates->isExpanded());
    QTRY_VERIFY(!certificates->table()->isVisibleTo(panel)); // once the collapse has run
    certificates->toggleExpanded();
    // The container's height is capped while it expands. The cap has to be lifted at the end, or
    // rows added later could be cut off.
    QTRY_COMPARE(certificates->table()->parentWidget()->maximumHeight(), QWIDGETSIZE_MAX);
    QVERIFY(certificates->table()->isVisibleTo(panel));
    // Collapsed once more, so that the removal that follows has something to open.
    certificates->toggleExpanded();
    QTRY_VERIFY(!certificates->table()->isVisibleTo(panel));
    // Takes out b.pdf, the middle file. c.pdf moves from index 2 to index 1, and the row numbers
    // close up: a "2." is left and no "3.".
    certificates->removeAt(1);
    QTRY_VERIFY(certificates->isExpanded()); // a change shows the section expanded
    QCOMPARE(form.companyCertificateFiles().size(), 2);
    QCOMPARE(form.companyCertificateFiles()[1].name, QStringLiteral("c.pdf"));
    const auto numbers = certificates->table()->findChildren<QLabel *>();
    QVERIFY(std::any_of(numbers.cbegin(), numbers.cend(), [](QLabel *l) { return l->text() == QLatin1String("2."); }));
    QVERIFY(std::none_of(numbers.cbegin(), numbers.cend(), [](QLabel *l) { return l->text() == QLatin1String("3."); }));

    certificates->clearAll();
    QTRY_VERIFY(form.companyCertificateFiles().isEmpty());
    QVERIFY(!certificates->table());
    // The finding set at the start still stands and only the added files had silenced its glow.
    // With the section empty again, the glow returns.
    QVERIFY(certificates->isGlowing());
}

void TestAuthPartnerFormPage::contactNumbers()
{
    auto &form = PartnerFormController::instance();
    ContactDetailsFormPage *contact = m_page->body()->contactDetails();

    // A country gives all three dial codes; clearing it empties them.
    CountryRemoteModel country;
    country.countryName = QStringLiteral("Germany");
    country.phonecode = QStringLiteral("+49");
    form.setCountry(country);
    QCOMPARE(form.whatsappPhoneCode(), std::optional<QString>(QStringLiteral("+49")));
    QCOMPARE(form.mobilePhoneCode(), std::optional<QString>(QStringLiteral("+49")));
    QCOMPARE(form.companyTelPhoneCode(), std::optional<QString>(QStringLiteral("+49")));
    // Emptying the codes also prepares the paste below: the landline's +49 found there can only
    // have come from the pasted text.
    form.setCountry(std::nullopt);
    QCOMPARE(form.companyTelPhoneCode(), std::nullopt);

    // The mobile number is taken for WhatsApp; WhatsApp edits leave the mobile alone.
    contact->mobileField()->field()->focusInput();
    // The space and the letter are dropped as they are typed, so "15 1a2" arrives as 1512.
    QTest::keyClicks(contact->mobileField()->field()->input(), QStringLiteral("15 1a2"));
    QCOMPARE(form.mobile(), QStringLiteral("1512"));
    QCOMPARE(form.whatsapp(), QStringLiteral("1512"));
    QCOMPARE(contact->whatsappField()->field()->text(), QStringLiteral("1512"));
    contact->whatsappField()->field()->focusInput();
    QTest::keyClicks(contact->whatsappField()->field()->input(), QStringLiteral("9"));
    QCOMPARE(form.whatsapp(), QStringLiteral("15129"));
    QCOMPARE(form.mobile(), QStringLiteral("1512"));

    // A pasted number reaches the application like a typed one, with its dial code.
    CountriesLoadController::instance().ensureLoaded();
    QTRY_COMPARE_WITH_TIMEOUT(CountriesLoadController::instance().state(), CountriesLoadController::State::loaded,
                              20000);
    QApplication::clipboard()->setText(QStringLiteral("+49 30 1234 567"));
    contact->landlineField()->field()->focusInput();
    QTest::keyClick(contact->landlineField()->field()->input(), Qt::Key_V, Qt::ControlModifier);
    // "+49 30 1234 567" is split into the dial code +49 and the number 301234567, with the inner
    // spaces removed. phoneValue() joins the two again with one space.
    QTRY_COMPARE(form.companyTel(), std::optional<QString>(QStringLiteral("301234567")));
    QCOMPARE(form.companyTelPhoneCode(), std::optional<QString>(QStringLiteral("+49")));
    QCOMPARE(PartnerFormController::phoneValue(form.companyTelPhoneCode(), form.companyTel()),
             QStringLiteral("+49 301234567"));
}

void TestAuthPartnerFormPage::secondaryEmailsShowChips()
{
    auto &form = PartnerFormController::instance();
    custom::VDTextField *field = m_page->body()->contactDetails()->secondaryEmailsField();
    QVERIFY(field->textEdit());
    // By position: the address fills 0 to 10, two spaces follow, "bad" fills 13 to 15, and the
    // last address starts at 17. Positions 0, 13 and 18 below each fall inside one of the three
    // words.
    const QString typed = QStringLiteral("a@demo.test  bad x@y.org");
    QTest::keyClicks(field->textEdit(), typed);
    QCOMPARE(form.secondaryEmails(), typed); // the plain text as typed

    // The finished address is a chip, the finished bad word is underlined wavy, the last word
    // (still being typed) is plain.
    const QTextBlock block = field->textEdit()->document()->firstBlock();
    // These formats lie on the layout, over the text, and are no part of the document, which is
    // how chips can be drawn while the stored text stays as typed.
    const QList<QTextLayout::FormatRange> formats = block.layout()->formats();
    // A range covers its start but not start + length. Where no range applies, the default format
    // comes back, with no background and no underline, which is what plain text should show.
    auto formatAt = [&formats](int position) {
        for (const auto &range : formats) {
            if (position >= range.start && position < range.start + range.length)
                return range.format;
        }
        return QTextCharFormat();
    };
    QVERIFY(formatAt(0).background().style() != Qt::NoBrush);
    QCOMPARE(formatAt(13).underlineStyle(), QTextCharFormat::WaveUnderline);
    QCOMPARE(formatAt(18).background().style(), Qt::NoBrush);
    QCOMPARE(formatAt(18).underlineStyle(), QTextCharFormat::NoUnderline);
}

void TestAuthPartnerFormPage::chosenEntriesWrapAsChips()
{
    // Narrow enough that the ten chips cannot share one line, which the wrapping checks below
    // depend on.
    m_page->resize(700, 800);
    CompanyDetailsFormPage *company = m_page->body()->companyDetails();
    company->brandSelector()->showSuggestions();
    company->brandSelector()->selectAll();
    company->brandSelector()->hideSuggestions();
    QWidget *holder = company->brandChips();
    // Counts only chips that are visible within the holder, so a hidden chip that still exists
    // does not spoil the numbers.
    const auto shownChips = [holder] {
        QList<QWidget *> shown;
        for (QWidget *chip : holder->findChildren<QWidget *>(QStringLiteral("chip")))
            if (chip->isVisibleTo(holder))
                shown << chip;
        return shown;
    };
    QTRY_COMPARE(shownChips().size(), 10);
    const QList<QWidget *> chips = shownChips();
    QWidget *line = chips.first()->parentWidget();
    // From the start edge, in order, onto further lines, all of them inside the holder.
    QTRY_VERIFY(chips.last()->y() > chips.first()->y());
    QCOMPARE(chips.first()->x(), 0);
    QVERIFY(chips[1]->x() > chips[0]->x());
    QVERIFY(line->height() >= chips.last()->geometry().bottom());

    // Under a right-to-left language the lines start at the right edge.
    m_page->setLayoutDirection(Qt::RightToLeft);
    QTRY_COMPARE(chips.first()->geometry().right(), line->width() - 1);
    QVERIFY(chips[1]->x() < chips[0]->x());

    // A chip's remove drops that brand from the answers, and the chips follow.
    auto &form = PartnerFormController::instance();
    QCOMPARE(form.networkingBrands().size(), 10);
    // The name is copied before the click, because index 1 belongs to another brand afterwards.
    // Chips and brands share one order, so chips[1] is the chip of this brand.
    const QString removed = form.networkingBrands().at(1);
    QTest::mouseClick(chips[1]->findChild<QWidget *>(QStringLiteral("removeChip")), Qt::LeftButton);
    QTRY_COMPARE(shownChips().size(), 9);
    QCOMPARE(form.networkingBrands().size(), 9);
    QVERIFY(!form.networkingBrands().contains(removed));
}

void TestAuthPartnerFormPage::websiteKeepsOnlyTheAddress()
{
    auto &form = PartnerFormController::instance();
    custom::VDTextField *website = m_page->body()->companyDetails()->websiteField();
    website->lineEdit()->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("https://demo.example.com/about"));
    QTest::keyClick(website->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(website->text(), QStringLiteral("demo.example.com/about"));
    QCOMPARE(form.companyWebsite(), QStringLiteral("https://demo.example.com/about"));
    website->lineEdit()->selectAll();
    QTest::keyClick(website->lineEdit(), Qt::Key_Delete);
    QCOMPARE(form.companyWebsite(), QString()); // an emptied field sends no website
}

// The place is picked with the kit's country, state and city selector, and each choice is
// the stored model of the list.
void TestAuthPartnerFormPage::placePickersStoreTheChosenPlace()
{
    using Level = VDCountryStateCitySelectorWidget::Level;
    auto &form = PartnerFormController::instance();
    VDCountryStateCitySelectorWidget *place = m_page->body()->companyDetails()->placeSelector();
    QVERIFY(place);
    // The selector shows its fields only once its list has arrived, and before that there is
    // nothing to choose from.
    QTRY_COMPARE_WITH_TIMEOUT(place->view(), VDCountryStateCitySelectorWidget::View::fields, 20000);
    place->chooseOption(Level::country, QStringLiteral("Germany"));
    QCOMPARE(form.country()->countryName, QStringLiteral("Germany"));
    // The answer holds the whole country with its states, not just a name, and the choice of a
    // state builds on that.
    QVERIFY(!form.country()->stateList.isEmpty());
    place->chooseOption(Level::state, QStringLiteral("Bavaria"));
    QCOMPARE(form.state()->stateName, QStringLiteral("Bavaria"));
    // Takes the first city offered, whatever it is called, so the test does not depend on the
    // order or the content of the city list.
    place->chooseOption(Level::city, place->optionNames(Level::city).first());
    QVERIFY(form.city().has_value());
    // Another country clears the state and the city below it.
    place->chooseOption(Level::country, QStringLiteral("France"));
    QCOMPARE(form.country()->countryName, QStringLiteral("France"));
    QCOMPARE(form.state(), std::nullopt);
    QCOMPARE(form.city(), std::nullopt);
}

// Provides main() with an application object for widgets. The .moc file is included below because
// a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestAuthPartnerFormPage)
#include "test_auth_partner_form_page.moc"
