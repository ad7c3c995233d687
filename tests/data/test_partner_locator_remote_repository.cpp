/*
 * Runs PartnerLocatorRemoteRepository against an HTTP server on the loopback interface and checks
 * how it reads the partner list and how it fails. A test puts a body and a status into members
 * that the server's handler shares, then calls getPartners(), whose request makes the handler send
 * them back. Qt Test runs initTestCase() before the test functions, and the others need it: it
 * installs the handler and points the endpoint setting at the server. Replies that should be
 * readable go through read(), while the failure tests set the members themselves and take the
 * exception from failureOf().
 */
#include "data/repositories/remote/partner_locator/partner_locator_remote_repository.h"

#include "core/app_exception.h"
#include "data/models/remote/reply_reader.h"
#include "loopback_http_server.h"
#include "test_support.h"

#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

class TestPartnerLocatorRemoteRepository : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void readsTheReply();
    void logoAddress_data();
    void logoAddress();
    void countries();
    void countryIsTheFirstKeyAsSent_data();
    void countryIsTheFirstKeyAsSent();
    void dropsOnlyTheMalformedEntry_data();
    void dropsOnlyTheMalformedEntry();
    void refusesWrongShapes_data();
    void refusesWrongShapes();
    void failuresCarryTheStatus();

private:
    PartnerLocatorRemoteModel read(const QByteArray &json);
    LoopbackHttpServer m_server;
    // The handler reads this and m_status when a request arrives, so both must be set before
    // getPartners() is called.
    QByteArray m_reply;
    int m_status = 200;
};

void TestPartnerLocatorRemoteRepository::initTestCase()
{
    // The handler captures this and not a copy of the reply, so one registration serves the whole
    // run while the tests change the members.
    m_server.handle(QStringLiteral("/api/partners-list"), [this](const LoopbackRequest &request) {
        // The call needs no sign-in: no token and no body go with it.
        if (!request.header("authorization").isEmpty() || !request.fields.isEmpty())
            return LoopbackResponse::json(R"({"message":"signed-in request"})", 400);
        return LoopbackResponse::json(m_reply, m_status);
    });
    // Listening starts before the URL is taken, so the setting holds an address that already
    // accepts connections.
    m_server.listen();
    TestSupport::setEnvValue(QStringLiteral("PARTNERS_LIST_API_URL"),
                             m_server.url(QStringLiteral("/api/partners-list")));
    // The base ends in a slash, which the logo rows rely on: both "logos/a.png" and "/logos/a.png"
    // must join it with a single slash.
    TestSupport::setEnvValue(QStringLiteral("VTX_WEB_BASE_URL"), QStringLiteral("http://web.example/"));
}

PartnerLocatorRemoteModel TestPartnerLocatorRemoteRepository::read(const QByteArray &json)
{
    // The status is set back along with the body, because failuresCarryTheStatus() leaves 500 in
    // the member.
    m_reply = json;
    m_status = 200;
    return await(PartnerLocatorRemoteRepository().getPartners());
}

void TestPartnerLocatorRemoteRepository::readsTheReply()
{
    // A reply without "filters" is accepted and gives default filters. A "filters" object that
    // lacks lists is refused instead, see refusesWrongShapes_data().
    const PartnerLocatorRemoteModel empty = read(R"({"partners": []})");
    QVERIFY(empty.partners.isEmpty());
    QCOMPARE(empty.filters, PartnerLocatorFiltersRemoteModel());

    // The keys "comapny_name" and "category_intersted" are spelt this way in the replies, so a
    // corrected spelling here would no longer match the reader.
    const PartnerLocatorRemoteModel model = read(R"({"partners": [
        {"comapny_name": "Only Name"},
        {"comapny_name": " ACME ", "country": "India", "country_iso2": "IN", "partner_type": "Gold Partner",
         "technology": "Switches", "work_specialization": "Networking", "continent": "Asia", "industry": "Retail",
         "address": "1 Main St", "company_website": "acme.example", "mobile": "+91", "city": null}],
      "filters": {"work_specialization": ["Networking", ""], "category_intersted": ["Switches"],
                  "partnership": ["Gold Partner", "Gold Partner"], "regions": ["Asia"], "countries": []}})");
    QCOMPARE(model.partners.size(), 2);
    // The whole record is compared with one where just the name is set, so a field that took on a
    // value from an absent key would show.
    PartnerLocatorSinglePartnerRemoteModel onlyName;
    onlyName.companyName = QStringLiteral("Only Name");
    QCOMPARE(model.partners.at(0), onlyName);
    const PartnerLocatorSinglePartnerRemoteModel &acme = model.partners.at(1);
    // Names keep their outer blanks, unlike logo paths, which are trimmed.
    QCOMPARE(acme.companyName, QStringLiteral(" ACME "));
    QCOMPARE(acme.countryIso2, QStringLiteral("IN"));
    QCOMPARE(acme.companyWebsite, QStringLiteral("acme.example"));
    // Without a logo key the address stays unset. An empty logo text is a different case and gives
    // the bare base address.
    QVERIFY(!acme.logoUrl);
    // Lists are copied as sent: blanks and repeats stay.
    QCOMPARE(model.filters.workSpecializations, (QStringList{"Networking", ""}));
    QCOMPARE(model.filters.partnership, (QStringList{"Gold Partner", "Gold Partner"}));
}

void TestPartnerLocatorRemoteRepository::logoAddress_data()
{
    // The column holds a raw JSON value with its own quotes, because logoAddress() splices it into
    // the reply unchanged.
    QTest::addColumn<QByteArray>("logo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("relative with blanks") << QByteArray(R"(" logos/a.png ")") << "http://web.example/logos/a.png";
    QTest::newRow("leading slash") << QByteArray(R"("/logos/a.png")") << "http://web.example/logos/a.png";
    QTest::newRow("empty") << QByteArray(R"("")") << "http://web.example/";
    // Trimming leaves an empty path, so three blanks end up at the same address as the empty text.
    QTest::newRow("blank") << QByteArray(R"("   ")") << "http://web.example/";
}

void TestPartnerLocatorRemoteRepository::logoAddress()
{
    QFETCH(QByteArray, logo);
    QFETCH(QString, expected);
    const PartnerLocatorRemoteModel model = read(R"({"partners": [{"partner_locator_logo": )" + logo + "}]}");
    QCOMPARE(model.partners.at(0).logoUrl, expected);
}

void TestPartnerLocatorRemoteRepository::countries()
{
    // Six entries give two names. {} has no key, {"": "x"} has an empty name, and Atlantis and
    // Peru hold an empty list and an empty object, so those four are left out. Kenya stays because
    // its object has content.
    const PartnerLocatorRemoteModel model = read(R"({"partners": [], "filters": {"work_specialization": [],
        "category_intersted": [], "partnership": [], "regions": [],
        "countries": [{"India": "in"}, {}, {"": "x"}, {"Atlantis": []}, {"Kenya": {"code": "ke"}}, {"Peru": {}}]}})");
    QCOMPARE(model.filters.countries, (QStringList{"India", "Kenya"}));
}

void TestPartnerLocatorRemoteRepository::countryIsTheFirstKeyAsSent_data()
{
    // QJsonObject hands out its keys in sorted order, so it can't tell which key was sent first.
    // The rows therefore pair a first key with a later one that sorts before it, such as "Uganda"
    // and "Algeria".
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QStringList>("countries");
    QTest::newRow("name before its code")
        << QByteArray(R"({"Uganda": "ug", "Algeria": "dz"})") << QStringList{"Uganda"};
    QTest::newRow("a later key sorts first and is empty")
        << QByteArray(R"({"Zambia": "zm", "Aa": ""})") << QStringList{"Zambia"};
    // The first key alone decides. Its value is empty, so the entry yields no country, and "Aa"
    // doesn't step in for it.
    QTest::newRow("an empty first value, a full later one")
        << QByteArray(R"({"Zambia": "", "Aa": "x"})") << QStringList{};
    QTest::newRow("an escaped name") << QByteArray(R"({"Côte d'Ivoire": "ci", "b": {}})")
                                     << QStringList{QStringLiteral("Côte d'Ivoire")};
    // The closing brace inside the text "}" must not be taken for the end of the object, and "A"
    // would come first if the keys were sorted.
    QTest::newRow("blanks and nested values")
        << QByteArray(R"( { "Mali" : { "z": [1, {"a": "}"}] }, "A": "x" } )") << QStringList{"Mali"};
}

void TestPartnerLocatorRemoteRepository::countryIsTheFirstKeyAsSent()
{
    QFETCH(QByteArray, entry);
    QFETCH(QStringList, countries);
    // A "countries" key elsewhere in the reply does not stand for the filters' one.
    const PartnerLocatorRemoteModel model = read(R"({"countries": [{"Nowhere": "x"}], "partners": [],
        "filters": {"work_specialization": [], "category_intersted": [], "partnership": [], "regions": [],
                    "countries": [{"India": "in"}, )"
                                                 + entry + R"(]}})");
    // India stands before the tested entry, so the comparison also shows that an entry without a
    // usable name leaves its neighbour in place.
    QCOMPARE(model.filters.countries, QStringList{"India"} + countries);
}

void TestPartnerLocatorRemoteRepository::dropsOnlyTheMalformedEntry_data()
{
    // The first three columns are JSON fragments for the reply and the last three are the list
    // sizes expected after reading. With sound fragments these would be 3, 2 and 2; each row
    // spoils one fragment and lowers just that list's size by one.
    QTest::addColumn<QByteArray>("partner");
    QTest::addColumn<QByteArray>("country");
    QTest::addColumn<QByteArray>("option");
    QTest::addColumn<int>("partners");
    QTest::addColumn<int>("countries");
    QTest::addColumn<int>("options");
    const QByteArray partner = R"({"comapny_name": "Middle"})";
    const QByteArray country = R"({"Peru": "pe"})";
    const QByteArray option = R"("Asia")";
    QTest::newRow("a partner that is no object") << QByteArray(R"("x")") << country << option << 2 << 2 << 2;
    QTest::newRow("a number where a text is kept")
        << QByteArray(R"({"country": 5})") << country << option << 2 << 2 << 2;
    // A wrong type in "mobile" costs the partner its place, even though its name is readable.
    QTest::newRow("a number where a text is not kept")
        << QByteArray(R"({"comapny_name": "Middle", "mobile": 971})") << country << option << 2 << 2 << 2;
    QTest::newRow("a country value of no kind") << partner << QByteArray(R"({"Peru": 1})") << option << 3 << 1 << 2;
    QTest::newRow("a country entry that is no object") << partner << QByteArray(R"("Peru")") << option << 3 << 1 << 2;
    QTest::newRow("an option that is no text") << partner << country << QByteArray("7") << 3 << 2 << 1;
}

void TestPartnerLocatorRemoteRepository::dropsOnlyTheMalformedEntry()
{
    QFETCH(QByteArray, partner);
    QFETCH(QByteArray, country);
    QFETCH(QByteArray, option);
    QFETCH(int, partners);
    QFETCH(int, countries);
    QFETCH(int, options);
    // The tested partner sits between two good ones, so First and Last must both survive a bad
    // entry in the middle. The country and region fragments come second in their lists, after
    // India and Europe.
    const PartnerLocatorRemoteModel model =
        read(R"({"partners": [{"comapny_name": "First"}, )" + partner + R"(, {"comapny_name": "Last"}],
        "filters": {"work_specialization": [], "category_intersted": [], "partnership": [],
                    "regions": ["Europe", )"
             + option + R"(], "countries": [{"India": "in"}, )" + country + "]}}");
    QCOMPARE(model.partners.size(), partners);
    QCOMPARE(model.partners.first().companyName, QStringLiteral("First"));
    QCOMPARE(model.partners.last().companyName, QStringLiteral("Last"));
    QCOMPARE(model.filters.countries.size(), countries);
    QCOMPARE(model.filters.countries.first(), QStringLiteral("India"));
    QCOMPARE(model.filters.regions.size(), options);
    QCOMPARE(model.filters.regions.first(), QStringLiteral("Europe"));
}

void TestPartnerLocatorRemoteRepository::refusesWrongShapes_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("not json") << QByteArray("<html>");
    QTest::newRow("not an object") << QByteArray("[1, 2]");
    QTest::newRow("no partners") << QByteArray(R"({"filters": null})");
    QTest::newRow("partners not a list") << QByteArray(R"({"partners": {}})");
    // Once "filters" is an object its lists are required, so one holding just "regions" fails the
    // whole reply instead of reading the rest as empty.
    QTest::newRow("a filter list missing") << QByteArray(R"({"partners": [], "filters": {"regions": []}})");
    QTest::newRow("a filter list of another kind") << QByteArray(R"({"partners": [], "filters": {"work_specialization":
        "x", "category_intersted": [], "partnership": [], "regions": [], "countries": []}})");
    QTest::newRow("filters of another kind") << QByteArray(R"({"partners": [], "filters": []})");
}

void TestPartnerLocatorRemoteRepository::refusesWrongShapes()
{
    QFETCH(QByteArray, reply);
    // The members are set by hand because read() would let the exception out through await(). With
    // status 200, the failure has to come from the body.
    m_reply = reply;
    m_status = 200;
    const std::exception_ptr failure = failureOf(PartnerLocatorRemoteRepository().getPartners());
    QVERIFY(failure);
    QVERIFY(as<ReplyFormatError>(failure).has_value());
}

void TestPartnerLocatorRemoteRepository::failuresCarryTheStatus()
{
    m_reply = R"({"message": "down"})";
    m_status = 500;
    const auto refused = as<AppHttpException>(failureOf(PartnerLocatorRemoteRepository().getPartners()));
    QVERIFY(refused.has_value());
    QCOMPARE(refused->statusCode(), 500);

    // Nothing is expected to listen on an unused port, so this request gets no HTTP reply.
    TestSupport::setEnvValue(
        QStringLiteral("PARTNERS_LIST_API_URL"),
        QStringLiteral("http://127.0.0.1:%1/api/partners-list").arg(LoopbackHttpServer::unusedPort()));
    const std::exception_ptr offline = failureOf(PartnerLocatorRemoteRepository().getPartners());
    // The setting goes back before the checks. A failing QVERIFY returns from the function at once
    // and would otherwise leave the dead address in place.
    TestSupport::setEnvValue(QStringLiteral("PARTNERS_LIST_API_URL"),
                             m_server.url(QStringLiteral("/api/partners-list")));
    QVERIFY(offline);
    const auto http = as<AppHttpException>(offline);
    const auto socket = as<AppNoInternetConnectionException>(offline);
    // A refused connection may surface as either exception type, so both are accepted; the HTTP
    // one must then carry 404.
    QVERIFY(http || socket);
    if (http)
        QCOMPARE(http->statusCode(), 404);
}

// The class with Q_OBJECT is declared in a .cpp file, so the moc output has to be included below
// for its slots to be found.
QTEST_MAIN(TestPartnerLocatorRemoteRepository)
#include "test_partner_locator_remote_repository.moc"
