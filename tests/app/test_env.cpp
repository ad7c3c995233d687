/*
 * Checks the environment file's keys and values, the reading of environment text, and the two ways
 * a web address is built from outside input. The key tests load the shipped file and count or
 * inspect what it names, while the later tests load short texts of their own. Loaded values are
 * shared by the whole process, so a test that depends on them loads its text before reading. The
 * address tests are tables of input and expected result, with refusals among them.
 */
#include "core/env.h"
#include "core/web_address.h"

#include <QtTest>

// The shipped environment file names every endpoint of the back-end and the agreed values.
class TestEnv : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void endpointKeysByFeature_data();
    void endpointKeysByFeature();
    void everyEndpointKeyHasAnAddress();
    void valueKeys();
    void missingKeys();
    void valuesAreReadOnce();
    void webAddressesStayOnTheBaseHost_data();
    void webAddressesStayOnTheBaseHost();
    void serverLocationsStayOnConfiguredHosts_data();
    void serverLocationsStayOnConfiguredHosts();
};

namespace {
// Loads the shipped file itself, so callers need no preparation.
QStringList endpointKeys()
{
    Env::load();
    QStringList keys;
    for (const QString &k : Env::keys()) {
        // The menu key holds an address too but lacks the common suffix, so it has to be named.
        if (k.endsWith(QLatin1String("_API_URL")) || k == QLatin1String("PRODUCTS_CATEGORY_MENU"))
            keys << k;
    }
    return keys;
}

// Counts keys, not matches: the inner loop stops at the first fitting prefix, so a key that fits
// two prefixes still adds one.
int countWithPrefixes(const QStringList &keys, const QStringList &prefixes)
{
    int n = 0;
    for (const QString &k : keys) {
        for (const QString &p : prefixes) {
            if (k.startsWith(p)) {
                ++n;
                break;
            }
        }
    }
    return n;
}
} // namespace

void TestEnv::endpointKeysByFeature_data()
{
    QTest::addColumn<QStringList>("prefixes");
    QTest::addColumn<int>("expected");
    // An empty prefix fits every key, so this row checks the total. The groups below add up to 70,
    // so the other 29 keys are covered by this row alone; a new endpoint key changes this number
    // and perhaps that of its group.
    QTest::newRow("all") << QStringList{QString()} << 99;
    QTest::newRow("price lists") << QStringList{"DOWNLOAD_", "UPLOAD_", "PRICE_LIST_", "PARTNER_PANEL_"} << 11;
    QTest::newRow("quote tool")
        << QStringList{"GET_QUOTE_", "GET_DOWNLOAD_QUOTE_", "CURRENCY_",         "QUOTE_TOOL_",
                       "SAVE_",      "CUSTOMER_BULK_",      "CUSTOMER_DETAILS_", "DELETE_CUSTOMER_"}
        << 14;
    QTest::newRow("quote matrix") << QStringList{"QUOTE_MATRIX_"} << 4;
    // Prefixes are compared letter by letter from the start of the key, so both spellings are
    // listed, and keys beginning with MY_ORDER_MATRIX_ fall to the next row instead.
    QTest::newRow("order matrix") << QStringList{"ORDER_MATRIX_", "ORDER_MATIX_"} << 13;
    QTest::newRow("my order matrix") << QStringList{"MY_ORDER_MATRIX_"} << 2;
    QTest::newRow("crm") << QStringList{"CRM_"} << 17;
    // eight of the profile pages and the session refresh
    QTest::newRow("profile") << QStringList{"PROFILE_"} << 9;
}

void TestEnv::endpointKeysByFeature()
{
    QFETCH(QStringList, prefixes);
    QFETCH(int, expected);
    QCOMPARE(countWithPrefixes(endpointKeys(), prefixes), expected);
}

void TestEnv::everyEndpointKeyHasAnAddress()
{
    const QStringList named{"REPORT_ERROR_LOG_API_URL",
                            "COUNTRIES_API_URL",
                            "APP_GET_NOTIFICATIONS_API_URL",
                            "CHECK_FOR_UPDATE_API_URL",
                            "LOGIN_API_URL",
                            "PROFILE_SESSION_UPDATE_API_URL",
                            "PRODUCTS_CATEGORY_MENU",
                            "VTX_SERVER_SUBSCRIPTION_API_URL",
                            "GALLERY_API_URL",
                            "PARTNERS_LIST_API_URL",
                            "CUSTOMER_QUOTES_ANALYSIS_API_URL",
                            "CUSTOMER_ORDERS_ANALYSIS_API_URL",
                            "GET_USER_ACCESS_LEVEL_API_URL"};
    const QStringList keys = endpointKeys();
    for (const QString &k : named)
        QVERIFY2(keys.contains(k), qPrintable(k));
    // The prefix test accepts both http and https; an empty or relative value has no scheme and
    // fails with its key as the message.
    for (const QString &k : keys)
        QVERIFY2(QUrl(Env::value(k)).scheme().startsWith(QLatin1String("http")), qPrintable(k));
}

void TestEnv::valueKeys()
{
    Env::load();
    // A missing key makes require() throw, and the check around it catches one that is present
    // without a value.
    for (const char *k : {"FORCE_LOGOUT_VTX_FLAG_ID", "PRODUCTS_LIST_BODY_PARAM__PARTNER_ID",
                          "PRODUCTS_LIST_BODY_PARAM__ROLE", "GALLERY_BODY_PARAM__IMG_FOR"})
        QVERIFY2(!Env::require(QString::fromLatin1(k)).isEmpty(), k);
}

void TestEnv::missingKeys()
{
    // The text mixes a plain pair, a comment line, and a pair with blanks around the equals sign
    // and quotes around the value; neither the blanks nor the quotes may end up in the result.
    Env::loadFromText("A=1\n# comment\nB = \"two words\"\n");
    QCOMPARE(Env::value("A"), QStringLiteral("1"));
    QCOMPARE(Env::value("B"), QStringLiteral("two words"));
    // The two readers differ on a missing key: value() gives an empty string, require() throws.
    QCOMPARE(Env::value("MISSING"), QString());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, (void)Env::require("MISSING"));
}

void TestEnv::valuesAreReadOnce()
{
    Env::loadFromText("A=first\n");
    QCOMPARE(Env::value("A"), QStringLiteral("first"));
    QCOMPARE(Env::value("A"), QStringLiteral("first"));
}

void TestEnv::webAddressesStayOnTheBaseHost_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("joined");
    QTest::addColumn<QString>("host");
    const QString files = QStringLiteral("http://127.0.0.1:8080/files");
    const QString bare = QStringLiteral("http://127.0.0.1:8080");
    QTest::newRow("leading slash") << files << "/media/a.png"
                                   << "http://127.0.0.1:8080/files/media/a.png"
                                   << "127.0.0.1";
    QTest::newRow("no slash") << files << "media/a.png"
                              << "http://127.0.0.1:8080/files/media/a.png"
                              << "127.0.0.1";
    // Three slashes meet here, one from the base and two from the path, and exactly one remains.
    QTest::newRow("both slashes") << files + "/"
                                  << "//media/a.png"
                                  << "http://127.0.0.1:8080/files/media/a.png"
                                  << "127.0.0.1";
    QTest::newRow("user part") << bare << "@other.test/x"
                               << "http://127.0.0.1:8080/@other.test/x"
                               << "127.0.0.1";
    // Plain concatenation would give the host maker.test.other.test, which belongs to another
    // domain.
    QTest::newRow("host suffix") << "http://maker.test"
                                 << ".other.test/x"
                                 << "http://maker.test/.other.test/x"
                                 << "maker.test";
    // A complete address is not followed but becomes part of the path below the base.
    QTest::newRow("absolute address") << bare << "http://other.test/x"
                                      << "http://127.0.0.1:8080/http://other.test/x"
                                      << "127.0.0.1";
}

void TestEnv::webAddressesStayOnTheBaseHost()
{
    QFETCH(QString, base);
    QFETCH(QString, relative);
    QFETCH(QString, joined);
    QFETCH(QString, host);
    QCOMPARE(WebAddress::join(base, relative), joined);
    // The host is parsed from the result as well, since what matters is where a request would go,
    // not only how the text looks.
    QCOMPARE(QUrl(WebAddress::join(base, relative)).host(), host);
}

void TestEnv::serverLocationsStayOnConfiguredHosts_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("fetched"); // empty: refused
    QTest::newRow("relative") << "software/tool.zip"
                              << "https://files.maker.test/files/software/tool.zip";
    // Unlike ordinary URL resolution, a leading slash does not drop the base's own path: /files
    // stays in front.
    QTest::newRow("rooted") << "/software/tool.zip"
                            << "https://files.maker.test/files/software/tool.zip";
    QTest::newRow("web server") << "https://files.maker.test/x/tool.zip"
                                << "https://files.maker.test/x/tool.zip";
    // Plain http is accepted for this host because the login address is configured with it.
    QTest::newRow("back-end host") << "http://127.0.0.1:18765/files/tool.zip"
                                   << "http://127.0.0.1:18765/files/tool.zip";
    // Host names match regardless of case, and the result carries the lower-case form.
    QTest::newRow("host in capitals") << "https://FILES.maker.test/tool.zip"
                                      << "https://files.maker.test/tool.zip";
    // A known host is not enough: the web server is configured with https, so the same host over
    // http is refused.
    QTest::newRow("http on the https web server") << "http://files.maker.test/x/tool.zip"
                                                  << "";
    QTest::newRow("http in capitals on the https web server") << "HTTP://Files.Maker.Test/x/tool.zip"
                                                              << "";
    QTest::newRow("another host") << "https://evil.test/tool.zip"
                                  << "";
    // Everything before the @ is user information, so the real host is evil.test; a mere prefix
    // comparison would let this through.
    QTest::newRow("user part") << "https://files.maker.test@evil.test/tool.zip"
                               << "";
    QTest::newRow("local file") << "file:///etc/passwd"
                                << "";
    QTest::newRow("resource") << "qrc:/assets/.env"
                              << "";
    // The drive letter reads as a URL scheme, so this must not be taken for a relative path.
    QTest::newRow("drive path") << "C:/Windows/tool.exe"
                                << "";
    QTest::newRow("other scheme") << "ftp://files.maker.test/tool.zip"
                                  << "";
    // Blanks alone count as no location; they must not resolve to the base address itself.
    QTest::newRow("empty") << "  "
                           << "";
}

void TestEnv::serverLocationsStayOnConfiguredHosts()
{
    QFETCH(QString, location);
    QFETCH(QString, fetched);
    // The rows depend on these values: the first is the base for relative locations, and the first
    // two supply the hosts and schemes that the accepted rows use.
    Env::loadFromText(
        "VTX_WEB_BASE_URL=https://files.maker.test/files\nLOGIN_API_URL=http://127.0.0.1:18765/api/login\n"
        "VTX_SHARE_CHAT_URL=https://chat.other.test/share\n");
    const std::optional<QString> address = WebAddress::serverLocation(location);
    // A refusal comes back as no value and is turned into an empty string here, to match the empty
    // cells of the table.
    QCOMPARE(address.value_or(QString()), fetched);
}

QTEST_GUILESS_MAIN(TestEnv)
#include "test_env.moc"
