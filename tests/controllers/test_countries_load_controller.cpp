/*
 * Checks how concurrent readers of the country list share a load, and what becomes of it after a
 * failure or a reload. A loopback server stands in for all endpoints and counts the requests,
 * which is how the cases tell a shared load from a repeated one. Its answer follows a status that
 * a case can change between two requests, and clearing the controllers after each case makes the
 * next one load afresh.
 */
#include "core/app_exception.h"
#include "controllers/countries_load_controller.h"
#include "loopback_http_server.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Exactly one country, so a count of 1 means that the reply was parsed.
const QByteArray kList = R"([{"country_name":"Germany","iso2":"DE","continent_code":"EU","phonecode":"+49",
    "capital":"Berlin","currency":"EUR","symbol":"E","country_id":"82","state_list":[]}])";

// QCoro tasks start when called, so the controller is asked at once and not only when the task is
// awaited. The controller is held by reference and must outlive the task.
QCoro::Task<int> readCount(CountriesLoadController &controller)
{
    const auto list = co_await controller.countries();
    co_return static_cast<int>(list.size());
}
} // namespace

class TestCountriesLoadController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void readersShareOneRequest();
    void failureIsForgottenAndRetried();
    void reloadReplacesThePendingLoad();

private:
    LoopbackHttpServer m_server;
    // Read by the handler at each request, so setting it affects the next reply without
    // registering the handler again.
    int m_status = 200;
};

void TestCountriesLoadController::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    m_server.handle("/api/countries", [this](const LoopbackRequest &) {
        return LoopbackResponse::json(m_status == 200 ? kList : QByteArray(), m_status);
    });
}

void TestCountriesLoadController::init()
{
    m_server.clearRequests();
    m_status = 200;
}

void TestCountriesLoadController::cleanup()
{
    ControllerRegistry::clear();
}

void TestCountriesLoadController::readersShareOneRequest()
{
    auto &controller = CountriesLoadController::instance();
    auto first = readCount(controller);
    // Started before the event loop has run, so this reader meets the load of the first one while
    // it is still pending.
    auto second = readCount(controller);
    QCOMPARE(controller.state(), CountriesLoadController::State::loading);
    QCOMPARE(TestSupport::await(std::move(first)), 1);
    QCOMPARE(TestSupport::await(std::move(second)), 1);
    QCOMPARE(TestSupport::await(readCount(controller)), 1);
    controller.ensureLoaded();
    // Three reads and an explicit ensureLoaded() add up to a single request.
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(controller.list().first().countryName, QStringLiteral("Germany"));
}

void TestCountriesLoadController::failureIsForgottenAndRetried()
{
    auto &controller = CountriesLoadController::instance();
    m_status = 204; // a reply that is not a success must not leave an empty list for the run
    const auto failure = TestSupport::as<AppHttpException>(TestSupport::failureOf(readCount(controller)));
    QVERIFY(failure.has_value());
    QCOMPARE(controller.state(), CountriesLoadController::State::failed);
    QVERIFY(controller.list().isEmpty());
    QVERIFY(!controller.lastError().isEmpty());

    m_status = 200;
    QCOMPARE(TestSupport::await(readCount(controller)), 1);
    // One request for the failed load and one for the retry: the failure wasn't kept as the answer
    // for later readers.
    QCOMPARE(m_server.requests().size(), 2);
    QCOMPARE(controller.state(), CountriesLoadController::State::loaded);
}

void TestCountriesLoadController::reloadReplacesThePendingLoad()
{
    auto &controller = CountriesLoadController::instance();
    QSignalSpy settled(&controller, &CountriesLoadController::settled);
    controller.ensureLoaded();
    controller.reload();
    // This reader comes after the reload and must be served by the new load, although the first
    // one was never completed for anybody.
    QCOMPARE(TestSupport::await(readCount(controller)), 1);
    QTRY_COMPARE(m_server.requests().size(), 2);
    QCOMPARE(settled.count(), 1); // the replaced load never reports
}

QTEST_MAIN(TestCountriesLoadController)
#include "test_countries_load_controller.moc"
