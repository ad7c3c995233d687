#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/controller_registry.h"
#include "loopback_http_server.h"
#include "presentations/menu/crm/labels/crm_labels_manager_widget.h"
#include "session_test_scope.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using TestSupport::await;

namespace {

const QString kCrmPersonalPath = QStringLiteral("/api/crm-get-personal-data");

QByteArray crmLoopbackReply(const QString &member, const QJsonValue &value)
{
    return QJsonDocument(QJsonObject{{"status", "1"}, {"message", "Success"}, {member, value}}).toJson();
}

// A label as the back-end sends it, with the given red channel.
QJsonObject crmLoopbackLabel(const QString &id, const QString &name, double red)
{
    return {{"label_id", id},     {"am_id", "AM-1"},     {"label_name", name},
            {"label_red", red},   {"label_green", 0.25}, {"label_blue", 1.0},
            {"label_alpha", 1.0}, {"is_global", "0"},    {"created_at", "2024-05-01"}};
}

} // namespace

// CRM screens against a loopback back-end: the label manager's colours as they go back.
class TestCrmScreensLoopback final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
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
    // The stored record holds labels: the manager shows them without asking the server.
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
