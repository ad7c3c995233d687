/*
 * Checks how the list of countries, with their states and cities, is requested and read. Each test
 * prepares the loopback server's answer, runs the repository through a small coroutine and looks
 * at either the records or the exception. A wrong HTTP status and a failed connection must give an
 * AppHttpException, while a body of the wrong shape must give a ReplyFormatError. The endpoint
 * address comes from the shared environment settings, so a test that changes it has to put it
 * back.
 */
#include "core/app_exception.h"
#include "core/env.h"
#include "data/repositories/remote/countries_states_cities_remote_repository.h"
#include "data/models/remote/reply_reader.h"
#include "loopback_http_server.h"
#include "test_support.h"

#include <QFile>
#include <QtTest>

using TestSupport::as;
using TestSupport::failureOf;

namespace {

// Gives empty bytes if the file can't be opened, which the caller checks before using them.
// VTX_SOURCE_DIR must point at the source tree when the test runs.
QByteArray sampleReply()
{
    QFile file(qEnvironmentVariable("VTX_SOURCE_DIR") + "/tools/sample_backend/fixtures/COUNTRIES_API_URL.json");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// malformedBodies_data edits this text by exact match, so a change to the spelling or spacing of
// phonecode or cities_list would leave its replacements without effect and those rows with a valid
// body. The member named extra is one the model must drop.
const QByteArray kOneCountry = R"([{"country_name":"Narnia","iso2":"NA","continent_code":"EU","phonecode":"+99",
    "capital":"Cair","currency":"NRN","symbol":"N","country_id":"1","extra":true,
    "state_list":[{"state_name":"Lantern Waste","country_id":"1","cities_list":[]}]}])";

} // namespace

class TestCountriesStatesCitiesRemoteRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void fullListKeepsReplyOrderAndSendsNothing();
    void emptyArrayIsAnEmptyList();
    void recordsRoundTripAndCompareByValue();
    void refusedReplies_data();
    void refusedReplies();
    void connectionRefusedIs404();
    void malformedBodies_data();
    void malformedBodies();

private:
    // Being a coroutine, it keeps the repository alive in its frame until the reply has arrived.
    // In a plain function that returned the task, the local repository would be gone before the
    // task finished.
    QCoro::Task<QList<CountryRemoteModel>> fetch()
    {
        CountriesStatesCitiesRemoteRepository repository;
        co_return co_await repository.getCountriesStatesCities();
    }
    // The handler outlives this call and so holds the response by value. Call this before fetch().
    void answer(LoopbackResponse response)
    {
        m_server.handle("/api/countries", [response](const LoopbackRequest &) { return response; });
    }
    LoopbackHttpServer m_server;
};

void TestCountriesStatesCitiesRemoteRepository::initTestCase()
{
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    // answer() serves this path alone, so an endpoint with another ending would never meet the
    // prepared replies.
    QVERIFY(Env::value("COUNTRIES_API_URL").endsWith("/api/countries"));
}

void TestCountriesStatesCitiesRemoteRepository::init()
{
    // Keeps the requests of earlier tests out of the count that
    // fullListKeepsReplyOrderAndSendsNothing makes.
    m_server.clearRequests();
}

void TestCountriesStatesCitiesRemoteRepository::fullListKeepsReplyOrderAndSendsNothing()
{
    const QByteArray body = sampleReply();
    QVERIFY(!body.isEmpty());
    answer(LoopbackResponse::json(body));
    const auto countries = TestSupport::await(fetch());
    QVERIFY(countries.size() >= 10);
    // The first country is followed down to the first city of its first state, which ties the
    // order to the reply at all three levels.
    QCOMPARE(countries.first().countryName, QStringLiteral("Germany"));
    QCOMPARE(countries.first().iso2, QStringLiteral("DE"));
    QCOMPARE(countries.first().phonecode, QStringLiteral("+49"));
    QCOMPARE(countries.first().stateList.size(), 16);
    QCOMPARE(countries.first().stateList.first().stateName, QStringLiteral("Baden-Württemberg"));
    QCOMPARE(countries.first().stateList.first().citiesList.first().cityName, QStringLiteral("Stuttgart"));

    QCOMPARE(m_server.requests().size(), 1);
    const LoopbackRequest request = m_server.lastRequest();
    QCOMPARE(request.method.toUpper(), QByteArray("POST"));
    QVERIFY(request.fields.isEmpty());
    QVERIFY(request.header("Authorization").isEmpty());
    QVERIFY(!request.fields.contains("loggedin_role"));
}

void TestCountriesStatesCitiesRemoteRepository::emptyArrayIsAnEmptyList()
{
    answer(LoopbackResponse::json("[]"));
    QVERIFY(TestSupport::await(fetch()).isEmpty());
}

void TestCountriesStatesCitiesRemoteRepository::recordsRoundTripAndCompareByValue()
{
    answer(LoopbackResponse::json(kOneCountry));
    const auto countries = TestSupport::await(fetch());
    QCOMPARE(countries.size(), 1);
    const CountryRemoteModel &narnia = countries.first();
    QCOMPARE(narnia.stateList.size(), 1);
    QVERIFY(narnia.stateList.first().citiesList.isEmpty()); // a state without cities stays
    // toMap and fromMap must mirror each other: a member written under one name and read under
    // another would make the two records differ.
    QCOMPARE(CountryRemoteModel::fromMap(narnia.toMap()), narnia);
    QVERIFY(!narnia.toMap().contains("extra"));
    // Only the second argument, iso2, is given. Its change from NA to NR must be enough to make
    // the records unequal.
    QVERIFY(narnia.copyWith(std::nullopt, QStringLiteral("NR")) != narnia);
    QCOMPARE(narnia.copyWith(std::nullopt, QStringLiteral("NR")).iso2, QStringLiteral("NR"));
}

void TestCountriesStatesCitiesRemoteRepository::refusedReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The 201 row carries the same body that emptyArrayIsAnEmptyList accepts, so its failure can
    // come from the status alone.
    QTest::newRow("204 without list") << 204 << QByteArray();
    QTest::newRow("201 with a list is still no success") << 201 << QByteArray("[]");
    QTest::newRow("404 with a message") << 404 << QByteArray(R"({"message":"Countries gone"})");
    QTest::newRow("500") << 500 << QByteArray(R"({"message":"boom"})");
}

void TestCountriesStatesCitiesRemoteRepository::refusedReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    answer(LoopbackResponse::json(body, status));
    const auto failure = as<AppHttpException>(failureOf(fetch()));
    QVERIFY(failure.has_value());
    // The exception carries the status as the server sent it, even 201 or 204.
    QCOMPARE(failure->statusCode(), status);
    QVERIFY(!failure->message().isEmpty());
    QVERIFY(!failure->message().contains("Countries gone")); // the body's message is never read
    QVERIFY(!failure->message().contains("boom"));
}

void TestCountriesStatesCitiesRemoteRepository::connectionRefusedIs404()
{
    const QString saved = Env::value("COUNTRIES_API_URL");
    // Nothing listens on this port, so the connection fails before there is any HTTP status.
    Env::loadFromText("COUNTRIES_API_URL=http://127.0.0.1:" + QByteArray::number(LoopbackHttpServer::unusedPort())
                      + "/api/countries\n");
    const auto failure = as<AppHttpException>(failureOf(fetch()));
    // Comes before the checks because a failing QVERIFY returns at once and would leave later
    // tests with the dead address.
    TestSupport::useServerForAllEndpoints(m_server);
    QVERIFY(failure.has_value());
    // No server answered, so this 404 is supplied on the client side.
    QCOMPARE(failure->statusCode(), 404);
}

void TestCountriesStatesCitiesRemoteRepository::malformedBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    // The first two bodies differ from the valid one in a single place, so nothing else in them
    // can cause the failure.
    QByteArray numberCode = kOneCountry;
    numberCode.replace(R"("phonecode":"+99")", R"("phonecode":99)");
    QByteArray noCities = kOneCountry;
    noCities.replace(R"(,"cities_list":[])", "");
    QTest::newRow("phonecode is a number") << numberCode;
    QTest::newRow("state without cities_list") << noCities;
    QTest::newRow("object instead of list") << QByteArray(R"({"status":"1","data":[]})");
    QTest::newRow("entry is not an object") << QByteArray(R"(["Germany"])");
    QTest::newRow("not json") << QByteArray("<html>");
}

void TestCountriesStatesCitiesRemoteRepository::malformedBodies()
{
    QFETCH(QByteArray, body);
    answer(LoopbackResponse::json(body));
    // Reading is strict: one bad member or entry fails the whole list instead of being converted
    // or skipped.
    QVERIFY(as<ReplyFormatError>(failureOf(fetch())).has_value());
}

QTEST_MAIN(TestCountriesStatesCitiesRemoteRepository)
#include "test_countries_states_cities_remote_repository.moc"
