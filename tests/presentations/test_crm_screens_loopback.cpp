#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/controller_registry.h"
#include "form_data.h"
#include "loopback_http_server.h"
#include "presentations/menu/crm/crm_page.h"
#include "presentations/menu/crm/crm_routes.h"
#include "presentations/menu/crm/details/crm_customer_details_page.h"
#include "presentations/menu/crm/details/crm_customer_details_widget.h"
#include "presentations/menu/crm/labels/crm_labels_manager_widget.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QtTest>

using TestSupport::await;

namespace {

const QString kCrmDetailsPath = QStringLiteral("/api/crm-customer-detail");
const QString kCrmFollowupsPath = QStringLiteral("/api/crm-customer-followup");
const QString kCrmPersonalPath = QStringLiteral("/api/crm-get-personal-data");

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

// The first page of a customer's follow-ups: ten of thirty, newest first.
QByteArray crmLoopbackFollowups()
{
    QJsonArray page;
    for (int i = 0; i < 10; ++i)
        page.append(QJsonObject{{"am_id", "AM-1"},
                                {"am_name", "Lena"},
                                {"remark", QStringLiteral("Called %1").arg(i)},
                                {"followup_date", QStringLiteral("2026-01-%1 10:00:00").arg(20 - i)}});
    return crmLoopbackReply(
        QStringLiteral("response"),
        QJsonObject{{"total", "30"}, {"followup_am_list", QJsonObject{{"AM-1", "Lena"}}}, {"followup", page}});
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
    TestSupport::useServerForAllEndpoints(m_server);
    m_data.open();
}

void TestCrmScreensLoopback::init()
{
    m_server.clearRequests();
    m_server.handle(kCrmDetailsPath,
                    [](const LoopbackRequest &) { return LoopbackResponse::json(crmLoopbackDetails()); });
    m_server.handle(kCrmFollowupsPath,
                    [](const LoopbackRequest &) { return LoopbackResponse::json(crmLoopbackFollowups()); });
    m_server.handle(kCrmPersonalPath, [](const LoopbackRequest &) {
        return LoopbackResponse::json(crmLoopbackReply(
            QStringLiteral("data"), QJsonObject{{"labels", QJsonArray{crmLoopbackLabel("7", "Hot", 0.5)}}}));
    });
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
    access.isAdmin = true;
    access.crmView = true;
    access.crmEdit = true;
    AuthController::instance().bindableAccessLevel().setValue(access);
    QWidget window;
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
    QTRY_VERIFY(CrmRoutes::crmNavigator().navigator());
    m_server.clearRequests();
    QVERIFY(CrmRoutes::openCustomerDetails(lead, {}));
    auto *card = window.findChild<CRMCustomerDetailsWidget *>();
    QVERIFY(card);
    QTRY_COMPARE_WITH_TIMEOUT(card->view(), CRMCustomerDetailsWidget::View::loaded, 10000);
    QTRY_COMPARE(m_server.requestsTo(kCrmFollowupsPath), 1);
    // Whatever the page still had to do after its first frames has been done once it is quiet.
    QVERIFY(TestSupport::waitUntilQuiet(&m_server));
    QCOMPARE(m_server.requestsTo(kCrmDetailsPath), 1);
    QCOMPARE(m_server.requestsTo(kCrmFollowupsPath), 1);
}

void TestCrmScreensLoopback::storedLabelColoursGoBackAsStored()
{
    const SessionTestScope scope(SessionTestScope::signedIn(QStringLiteral("admin")));
    const std::optional<LoginLocalModel> login = AuthController::instance().loginModel();
    const std::optional<LoginProfileLocalModel> profile = login ? login->profile : std::nullopt;
    // Channels that a 16-bit QColor cannot hold exactly.
    QJsonObject stored = crmLoopbackLabel(QStringLiteral("7"), QStringLiteral("Hot"), 0.5);
    stored.insert(QStringLiteral("label_green"), 0.3);
    await(CRMController::instance().syncRemoteDataInLocalDb({CrmLabelRemoteModel::fromMap(stored)}, profile));
    QString sent;
    m_server.handle(QStringLiteral("/api/crm-manage-labels"), [&sent, stored](const LoopbackRequest &request) {
        sent = request.fields.value(QStringLiteral("labels"));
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
    manager.select(0);
    manager.setTitle(QStringLiteral("Hot leads"));
    manager.update();
    QTRY_VERIFY_WITH_TIMEOUT(!sent.isEmpty(), 10000);
    QVERIFY2(sent.contains(QStringLiteral(R"("label_red":0.5,"label_blue":1.0,"label_green":0.3,"label_alpha":1.0)")),
             qPrintable(sent));
}

QTEST_MAIN(TestCrmScreensLoopback)
#include "test_crm_screens_loopback.moc"
