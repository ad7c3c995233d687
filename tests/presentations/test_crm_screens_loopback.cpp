/*
 * Runs the CRM page and the label manager against an HTTP server inside the test process, which
 * answers with fixed JSON and records each request. Before each test init() forgets the recorded
 * requests and sets the usual replies; a test may add a handler of its own. One test counts the
 * requests that opening a lead and scrolling its follow-ups make, the other reads the text of the
 * labels sent on a save. Counts are compared only once the window and server are quiet, since a
 * surplus request could come late.
 */
#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/controller_registry.h"
#include "form_data.h"
#include "loopback_http_server.h"
#include "presentations/menu/crm/crm_page.h"
#include "presentations/menu/crm/crm_routes.h"
#include "presentations/menu/crm/details/crm_customer_details_page.h"
#include "presentations/menu/crm/details/crm_customer_details_widget.h"
#include "presentations/menu/crm/details/crm_customer_followups_list_view_widget.h"
#include "presentations/menu/crm/labels/crm_labels_manager_widget.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using TestSupport::await;

namespace {

const QString kCrmDetailsPath = QStringLiteral("/api/crm-customer-detail");
const QString kCrmFollowupsPath = QStringLiteral("/api/crm-customer-followup");
const QString kCrmPersonalPath = QStringLiteral("/api/crm-get-personal-data");

// The envelope all the replies share; only the name of the member that carries the content
// differs, "response" for most and "data" for the personal data.
QByteArray crmLoopbackReply(const QString &member, const QJsonValue &value)
{
    return QJsonDocument(QJsonObject{{"status", "1"}, {"message", "Success"}, {member, value}}).toJson();
}

QByteArray crmLoopbackDetails()
{
    const QJsonObject customer{{"id", "L-1"},      {"type", "lead"},  {"text", "Acme"},
                               {"country", "UAE"}, {"expired", "0"},  {"unsubscribe", "0"},
                               {"status", "1"},    {"isLocked", "0"}, {"email", "a@b.test"}};
    return crmLoopbackReply(
        QStringLiteral("response"),
        QJsonObject{{"customer", customer}, {"am", QJsonObject{}}, {"cus_user_list", QJsonArray{}}});
}

// One page of a customer's thirty follow-ups, ten a page, newest first: a day each, the newest on
// 20 January 2026.
QByteArray crmLoopbackFollowups(int page)
{
    QJsonArray followups;
    for (int i = 0; i < 10; ++i) {
        // The offset runs on across pages: page 1 starts at 20 January, entry 3 of page 2 is 13
        // days back, on 7 January, and the last of page 3 is 29 days back, on 22 December 2025.
        const QDate day = QDate(2026, 1, 20).addDays(-((page - 1) * 10 + i));
        followups.append(QJsonObject{{"am_id", "AM-1"},
                                     {"am_name", "Lena"},
                                     {"remark", QStringLiteral("Called on page %1, %2").arg(page).arg(i)},
                                     {"followup_date", day.toString(u"yyyy-MM-dd") + QStringLiteral(" 10:00:00")}});
    }
    return crmLoopbackReply(
        QStringLiteral("response"),
        QJsonObject{{"total", "30"}, {"followup_am_list", QJsonObject{{"AM-1", "Lena"}}}, {"followup", followups}});
}

// The pages the follow-up requests so far asked for, in order.
QStringList crmFollowupPagesAsked(const LoopbackHttpServer &server)
{
    QStringList pages;
    for (const LoopbackRequest &request : server.requests())
        if (request.path == kCrmFollowupsPath)
            pages << request.fields.value(QStringLiteral("page"));
    return pages;
}

// A label as the back-end sends it, with the given red channel.
QJsonObject crmLoopbackLabel(const QString &id, const QString &name, double red)
{
    return {{"label_id", id},     {"am_id", "AM-1"},     {"label_name", name},
            {"label_red", red},   {"label_green", 0.25}, {"label_blue", 1.0},
            {"label_alpha", 1.0}, {"is_global", "0"},    {"created_at", "2024-05-01"}};
}

} // namespace

// CRM screens against a loopback back-end: the requests opening a lead makes,
// and the label manager's colours as they go back.
class TestCrmScreensLoopback final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void openingALeadAsksOnceEach();
    void storedLabelColoursGoBackAsStored();

private:
    TemporaryDatabase m_data;
    LoopbackHttpServer m_server;
};

void TestCrmScreensLoopback::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    // Comes after listen(), since the endpoints can only be pointed at a server that already has
    // its port.
    TestSupport::useServerForAllEndpoints(m_server);
    m_data.open();
}

void TestCrmScreensLoopback::init()
{
    m_server.clearRequests();
    m_server.handle(kCrmDetailsPath,
                    [](const LoopbackRequest &) { return LoopbackResponse::json(crmLoopbackDetails()); });
    m_server.handle(kCrmFollowupsPath, [](const LoopbackRequest &request) {
        // A missing or unreadable page number converts to 0 and is answered as page 1.
        return LoopbackResponse::json(
            crmLoopbackFollowups(std::max(1, request.fields.value(QStringLiteral("page")).toInt())));
    });
    m_server.handle(kCrmPersonalPath, [](const LoopbackRequest &) {
        return LoopbackResponse::json(crmLoopbackReply(
            QStringLiteral("data"), QJsonObject{{"labels", QJsonArray{crmLoopbackLabel("7", "Hot", 0.5)}}}));
    });
    // Whatever else the screens ask for gets an empty success, so that no unrelated request fails
    // during a test.
    m_server.setFallback([](const LoopbackRequest &) {
        return LoopbackResponse::json(crmLoopbackReply(QStringLiteral("response"), QJsonObject{}));
    });
}

void TestCrmScreensLoopback::cleanup()
{
    ControllerRegistry::clear();
}

void TestCrmScreensLoopback::openingALeadAsksOnceEach()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    AppAccessLevelEntity access;
    // The rights are set by hand, as no sign-in reply brings them here.
    access.isAdmin = true;
    access.crmView = true;
    access.crmEdit = true;
    AuthController::instance().bindableAccessLevel().setValue(access);
    QWidget window;
    // Kept low, so that ten follow-ups overflow the list; the scroll checks below need more than
    // 100 pixels to scroll.
    window.resize(1100, 560);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CRMPage(&window));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CrmCustomerDetailPageArgumentsEntity lead;
    lead.customerId = QStringLiteral("L-1");
    lead.customerName = QStringLiteral("Acme");
    lead.customerType = QStringLiteral("lead");
    lead.fromTab = QStringLiteral("All");
    // The lead can be opened only once the page has set up its navigator, which may take a few
    // turns of the event loop.
    QTRY_VERIFY(CrmRoutes::crmNavigator().navigator());
    // Forgets what the CRM page asked for while it was starting, so the counts below begin with
    // the opening of the lead.
    m_server.clearRequests();
    QVERIFY(CrmRoutes::openCustomerDetails(lead, {}));
    auto *card = window.findChild<CRMCustomerDetailsWidget *>();
    QVERIFY(card);
    QTRY_COMPARE_WITH_TIMEOUT(card->view(), CRMCustomerDetailsWidget::View::loaded, 10000);
    auto *followups = window.findChild<CRMCustomerFollowupsListViewWidget *>();
    QVERIFY(followups);
    QTRY_COMPARE_WITH_TIMEOUT(followups->state().loadedCount(), 10, 10000);
    // The first page fills more than the list shows: the list jumps to its end, the newest, far
    // from the top where the next page is asked for.
    QTRY_VERIFY(followups->scrollArea());
    QScrollBar *bar = followups->scrollArea()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 100 && bar->value() == bar->maximum());
    // Whatever the page still had to do after its first frames has been done once it is quiet.
    QVERIFY(TestSupport::waitUntilQuiet(&window, &m_server));
    QCOMPARE(m_server.requestsTo(kCrmDetailsPath), 1);
    QCOMPARE(crmFollowupPagesAsked(m_server), QStringList{QStringLiteral("1")});
    // Scrolled to its top, the list asks for the next page once.
    bar->setValue(0);
    QTRY_COMPARE(followups->state().loadedCount(), 20);
    // Page 2 is in, yet the quiet is waited for again: a list that went on to ask for page 3, or
    // for page 2 twice, would show it only now.
    QVERIFY(TestSupport::waitUntilQuiet(&window, &m_server));
    QCOMPARE(crmFollowupPagesAsked(m_server), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(m_server.requestsTo(kCrmDetailsPath), 1);
}

void TestCrmScreensLoopback::storedLabelColoursGoBackAsStored()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    const std::optional<LoginLocalModel> login = AuthController::instance().loginModel();
    const std::optional<LoginProfileLocalModel> profile = login ? login->profile : std::nullopt;
    // Channels that a 16-bit QColor cannot hold exactly.
    QJsonObject stored = crmLoopbackLabel(QStringLiteral("7"), QStringLiteral("Hot"), 0.5);
    // 0.3 of 65535 is 19660.5, which falls between two steps; the nearest reads back as about
    // 0.300008. The 0.5 given for red falls between two steps as well, at 32767.5.
    stored.insert(QStringLiteral("label_green"), 0.3);
    // Waited for to its end, since the manager made below must find the labels already stored.
    await(CRMController::instance().syncRemoteDataInLocalDb({CrmLabelRemoteModel::fromMap(stored)}, profile));
    QString sent;
    m_server.handle(QStringLiteral("/api/crm-manage-labels"), [&sent, stored](const LoopbackRequest &request) {
        sent = request.fields.value(QStringLiteral("labels"));
        // Answers with the label as it was stored, not as it was sent; the test looks only at the
        // request.
        return LoopbackResponse::json(crmLoopbackReply(QStringLiteral("response"), QJsonArray{stored}));
    });
    m_server.clearRequests();

    CrmLabelsManagerWidget manager(true, {});
    manager.resize(1200, 800);
    manager.show();
    QTRY_COMPARE_WITH_TIMEOUT(manager.labelsState(), CrmLabelsManagerWidget::LabelsState::shown, 10000);
    // The stored record holds labels: the manager shows them without asking the
    // server.
    QCOMPARE(m_server.requestsTo(kCrmPersonalPath), 0);
    QCOMPARE(manager.labels().size(), 1);
    // Only the title changes, which gives the manager something to send while the colours should
    // pass through untouched.
    manager.select(0);
    manager.setTitle(QStringLiteral("Hot leads"));
    manager.update();
    // The handler fills this in when the request arrives, which needs the event loop to run.
    QTRY_VERIFY_WITH_TIMEOUT(!sent.isEmpty(), 10000);
    // Compared as text, so the order of the members and the form of the numbers count too: 1.0
    // must not become 1, nor 0.3 a longer fraction.
    QVERIFY2(sent.contains(QStringLiteral(R"("label_red":0.5,"label_blue":1.0,"label_green":0.3,"label_alpha":1.0)")),
             qPrintable(sent));
}

QTEST_MAIN(TestCrmScreensLoopback)
#include "test_crm_screens_loopback.moc"
