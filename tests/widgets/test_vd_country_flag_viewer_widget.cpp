/*
 * Checks what the flag viewer shows for a country given by code or by name: a flag, the grey block
 * or, while the list loads, neither yet. A code is settled at construction, without the list; a
 * blank code leaves it to the name, which waits for the country list from a loopback server. The
 * handler set up once in initTestCase answers by m_status, so a test picks success or failure by
 * assigning it before the load. cleanup drops the controllers after each row, so every lookup by
 * name begins with a load again.
 */
#include "controllers/countries_load_controller.h"
#include "loopback_http_server.h"
#include "test_support.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "widgets/shared/countries_load_source.h"

#include <QtTest>

namespace {
// Both countries can be found by name, but A1 holds a digit and is no flag code, so Atlantis ends
// at the grey block although it is in the list.
const QByteArray kList = R"([
 {"country_name":"United Arab Emirates","iso2":"AE","continent_code":"AS","phonecode":"+971","capital":"Abu Dhabi",
  "currency":"AED","symbol":"D","country_id":"229","state_list":[]},
 {"country_name":"Atlantis","iso2":"A1","continent_code":"EU","phonecode":"+999","capital":"Poseidonis",
  "currency":"ATL","symbol":"A","country_id":"900","state_list":[]}])";
}

class TestVDCountryFlagViewerWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void codeLookup_data();
    void codeLookup();
    void nameLookup_data();
    void nameLookup();
    void failedListShowsTheBlockAndIsAskedAgain();

private:
    LoopbackHttpServer m_server;
    int m_status = 200;
};

void TestVDCountryFlagViewerWidget::initTestCase()
{
    CountriesLoadSource::install();
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    m_server.handle("/api/countries", [this](const LoopbackRequest &) {
        return LoopbackResponse::json(m_status == 200 ? kList : QByteArray(), m_status);
    });
}

void TestVDCountryFlagViewerWidget::cleanup()
{
    ControllerRegistry::clear();
    m_server.clearRequests();
    m_status = 200;
}

void TestVDCountryFlagViewerWidget::codeLookup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expectedPath"); // empty: the grey block
    QTest::newRow("lower case") << "ae"
                                << ":/assets/flags/ae.png";
    QTest::newRow("upper case is lower-cased") << "DE"
                                               << ":/assets/flags/de.png";
    // A code is not trimmed as a name is: with its blank this one is three characters long and
    // gets no flag.
    QTest::newRow("surrounding blank") << " ae"
                                       << "";
    QTest::newRow("three letters") << "deu"
                                   << "";
    QTest::newRow("digit") << "a1"
                           << "";
    QTest::newRow("path characters") << ".."
                                     << "";
    // Two characters, though four bytes in UTF-8: it is the Latin-letter rule that turns it down,
    // not the length.
    QTest::newRow("non-latin letters") << "ää"
                                       << "";
    QTest::newRow("no such flag") << "qq"
                                  << "";
}

void TestVDCountryFlagViewerWidget::codeLookup()
{
    QFETCH(QString, code);
    QFETCH(QString, expectedPath);
    int taps = 0;
    VDCountryFlagViewerWidget viewer({.countryIso2 = code, .onTap = [&taps] { ++taps; }});
    QCOMPARE(viewer.size(), QSize(28, 18));
    QCOMPARE(viewer.shown(), expectedPath.isEmpty() ? VDCountryFlagViewerWidget::Shown::fallback
                                                    : VDCountryFlagViewerWidget::Shown::flag);
    QCOMPARE(viewer.shownPath(), expectedPath);
    viewer.show();
    QTest::mouseClick(&viewer, Qt::LeftButton);
    QCOMPARE(taps, 0); // never on a flag given by code
}

void TestVDCountryFlagViewerWidget::nameLookup_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedPath");
    QTest::newRow("name with blanks around") << ""
                                             << "  United Arab Emirates "
                                             << ":/assets/flags/ae.png";
    QTest::newRow("blank code looks the name up") << " "
                                                  << "United Arab Emirates"
                                                  << ":/assets/flags/ae.png";
    QTest::newRow("case matters") << ""
                                  << "united arab emirates"
                                  << "";
    QTest::newRow("country whose code is no flag code") << ""
                                                        << "Atlantis"
                                                        << "";
    QTest::newRow("neither code nor name") << ""
                                           << ""
                                           << "";
}

void TestVDCountryFlagViewerWidget::nameLookup()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, expectedPath);
    int taps = 0;
    VDCountryFlagViewerWidget viewer({.countryIso2 = code, .country = name, .onTap = [&taps] { ++taps; }});
    // Expected in every row, even with neither code nor name: the answer comes only once the event
    // loop runs.
    QCOMPARE(viewer.shown(), VDCountryFlagViewerWidget::Shown::loading);
    QTRY_VERIFY(viewer.shown() != VDCountryFlagViewerWidget::Shown::loading);
    QCOMPARE(viewer.shownPath(), expectedPath);
    viewer.show();
    QTest::mouseClick(&viewer, Qt::LeftButton);
    // A tap counts on a flag found by name and not on the grey block, unlike codeLookup, where
    // even a shown flag takes none.
    QCOMPARE(taps, expectedPath.isEmpty() ? 0 : 1);
}

void TestVDCountryFlagViewerWidget::failedListShowsTheBlockAndIsAskedAgain()
{
    m_status = 500;
    VDCountryFlagViewerWidget viewer({.country = QStringLiteral("United Arab Emirates"), .onTap = {}});
    // Waits on the shared controller, with 20 seconds in place of the macro's default five.
    QTRY_COMPARE_WITH_TIMEOUT(CountriesLoadController::instance().state(), CountriesLoadController::State::failed,
                              20000);
    QCOMPARE(viewer.shown(), VDCountryFlagViewerWidget::Shown::fallback);
    m_status = 200;
    viewer.refresh();
    QTRY_COMPARE(viewer.shown(), VDCountryFlagViewerWidget::Shown::flag);
    // One request that failed and one from refresh(): the failed load was not repeated by itself.
    // The count starts at zero here because cleanup clears the requests of the tests before.
    QCOMPARE(m_server.requests().size(), 2);
}

QTEST_MAIN(TestVDCountryFlagViewerWidget)
#include "test_vd_country_flag_viewer_widget.moc"
