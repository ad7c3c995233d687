/*
 * Drives the country, state and city selector inside a real window against a loopback country
 * list, and reads the results from the caller's text controllers, the selector's own choice and a
 * log of its callbacks. Each test builds a Harness, whose selector starts loading at once, and
 * waits for the fields before touching them. What the selector does after a lost focus or an
 * emptied field is deferred to the event loop, so the tests compare at once what holds at once and
 * wait for the rest. m_status has to be set before the load that should fail.
 */
#include "controllers/countries_load_controller.h"
#include "loopback_http_server.h"
#include "test_support.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/vd_country_state_city_selector_widget.h"
#include "widgets/base/textfields/vd_custom_textfield.h"
#include "widgets/shared/countries_load_source.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

using Level = VDCountryStateCitySelectorWidget::Level;

namespace {
// Joins the JSON by hand with nothing escaped, so the names must hold no quotes or backslashes.
// states is a ready comma-separated run of objects, and iso2 serves as country_id too. The first
// piece is wrapped in QByteArray because two bare C strings cannot be added.
QByteArray country(const char *name, const char *iso2, const char *code, const QByteArray &states)
{
    return QByteArray(R"({"country_name":")") + name + R"(","iso2":")" + iso2
           + R"(","continent_code":"EU","phonecode":")" + code
           + R"(","capital":"-","currency":"-","symbol":"-","country_id":")" + iso2 + R"(","state_list":[)" + states
           + "]}";
}
QByteArray state(const char *name, const QByteArray &cities)
{
    return QByteArray(R"({"state_name":")") + name + R"(","country_id":"1","cities_list":[)" + cities + "]}";
}
QByteArray city(const char *name)
{
    return QByteArray(R"({"city_name":")") + name + R"("})";
}

// The order matters: options are expected as listed here, not sorted. Renew has "new" inside its
// only word while New South Wales has it at a word start, which the filter test tells apart.
const QByteArray kList =
    "["
    + country("Germany", "DE", "+49",
              state("Berlin", city("Berlin")) + "," + state("Bavaria", city("Munich") + "," + city("Nuremberg")))
    + "," + country("France", "FR", "+33", state("Brittany", city("Rennes"))) + ","
    + country("Spain", "ES", "+34", state("Madrid", city("Madrid"))) + ","
    + country("Australia", "AU", "+61", state("New South Wales", city("Sydney")) + "," + state("Renew", "")) + "]";

// The selector in a window, with the three texts and a log of every callback.
struct Harness {
    // The selector is given pointers to these texts, and its callbacks write to log. Members are
    // destroyed in reverse order, so the window, and the selector with it, goes first; declared
    // after the window, they would be gone while the selector still lived.
    VDTextController countryText;
    VDTextController stateText;
    VDTextController cityText;
    QStringList log;
    QWidget window;
    VDCountryStateCitySelectorWidget *selector = nullptr;
    QPushButton *other = nullptr;

    explicit Harness(const QString &c = {}, const QString &s = {}, const QString &ci = {}, int windowHeight = 400)
        : countryText(c), stateText(s), cityText(ci)
    {
        VDCountryStateCitySelectorParams params;
        params.countryController = &countryText;
        params.stateController = &stateText;
        params.cityController = &cityText;
        params.showFlag = true;
        params.onCountryChanged = [this](const std::optional<CountryRemoteModel> &v) {
            log << QStringLiteral("country:") + (v ? v->countryName : QStringLiteral("-"));
        };
        params.onStateChanged = [this](const std::optional<StateRemoteModel> &v) {
            log << QStringLiteral("state:") + (v ? v->stateName : QStringLiteral("-"));
        };
        params.onCityChanged = [this](const std::optional<CityRemoteModel> &v) {
            log << QStringLiteral("city:") + (v ? v->cityName : QStringLiteral("-"));
        };
        auto *column = new QVBoxLayout(&window);
        other = new QPushButton(QStringLiteral("other"), &window);
        column->addWidget(other);
        // The stretch pushes the selector to the window's bottom edge, which is what leaves the
        // option list little room below it in the upward test.
        column->addStretch();
        selector = new VDCountryStateCitySelectorWidget(params, &window);
        column->addWidget(selector);
        window.resize(900, windowHeight);
        window.show();
        // Keyboard focus is only really given in the active window; without this the fields may
        // never get the focus the tests wait for.
        QApplication::setActiveWindow(&window);
    }

    // Runs the event loop for up to five seconds and returns false on timeout. The result is
    // returned and not checked here, because a failing QVERIFY would leave only this helper and
    // not the test.
    [[nodiscard]] bool waitForFields() const
    {
        return QTest::qWaitFor([this] { return selector->view() == VDCountryStateCitySelectorWidget::View::fields; });
    }
    void type(Level level, const QString &text)
    {
        selector->field(level)->focusInput();
        QTest::keyClicks(selector->field(level)->input(), text);
    }
    void leave() { other->setFocus(); }
};
} // namespace

class TestVDCountryStateCitySelectorWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void presetTextsAreMatched_data();
    void presetTextsAreMatched();
    void choosingCascadesAndAChangedCountryClearsBelow();
    void optionsFilterByWordStart_data();
    void optionsFilterByWordStart();
    void lowerLevelsWaitForTheLevelAbove();
    void leavingWithoutChoosing();
    void callerClearingTheCountryClearsBelow();
    void failedLoadShowsRetry();
    void listNearTheBottomOpensUpward();

private:
    LoopbackHttpServer m_server;
    int m_status = 200;
};

void TestVDCountryStateCitySelectorWidget::initTestCase()
{
    CountriesLoadSource::install();
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    m_server.handle("/api/countries", [this](const LoopbackRequest &) {
        return LoopbackResponse::json(m_status == 200 ? kList : QByteArray("{}"), m_status);
    });
}

// Runs after each data row too. With the controllers dropped the next Harness has to load again,
// which is why it is first seen in the loading view.
void TestVDCountryStateCitySelectorWidget::cleanup()
{
    ControllerRegistry::clear();
    m_status = 200;
}

// A level is looked up only when the one above it matched: an unknown country logs "country:-" and
// nothing for state or city. An empty country text counts as no text to match, so it logs nothing
// at all.
void TestVDCountryStateCitySelectorWidget::presetTextsAreMatched_data()
{
    QTest::addColumn<QString>("countryText");
    QTest::addColumn<QString>("stateText");
    QTest::addColumn<QString>("cityText");
    QTest::addColumn<QStringList>("expectedLog");
    QTest::newRow("any case, whole names") << "germany"
                                           << "BERLIN"
                                           << "berlin" << QStringList{"country:Germany", "state:Berlin", "city:Berlin"};
    QTest::newRow("trailing blank is no match") << "Germany "
                                                << "Berlin"
                                                << "" << QStringList{"country:-"};
    // Madrid is a city of Spain in the list, yet with the state unknown the city is never tried.
    QTest::newRow("unknown state stops below") << "Spain"
                                               << "Nowhere"
                                               << "Madrid" << QStringList{"country:Spain", "state:-"};
    QTest::newRow("empty country matches nothing") << ""
                                                   << "Berlin"
                                                   << "" << QStringList{};
}

void TestVDCountryStateCitySelectorWidget::presetTextsAreMatched()
{
    QFETCH(QString, countryText);
    QFETCH(QString, stateText);
    QFETCH(QString, cityText);
    QFETCH(QStringList, expectedLog);
    Harness h(countryText, stateText, cityText);
    QCOMPARE(h.selector->view(), VDCountryStateCitySelectorWidget::View::loading);
    QVERIFY(h.waitForFields());
    QCOMPARE(h.log, expectedLog);
    QCOMPARE(h.countryText.text(), countryText); // texts stay as given
    QCOMPARE(h.selector->field(Level::state)->isFieldEnabled(), h.selector->selectedCountry().has_value());
}

void TestVDCountryStateCitySelectorWidget::choosingCascadesAndAChangedCountryClearsBelow()
{
    Harness h;
    QVERIFY(h.waitForFields());
    h.selector->field(Level::country)->focusInput();
    QTRY_VERIFY(h.selector->isOptionsShown(Level::country));
    QCOMPARE(h.selector->optionNames(Level::country), (QStringList{"Germany", "France", "Spain", "Australia"}));

    h.selector->chooseOption(Level::country, QStringLiteral("Germany"));
    QCOMPARE(h.countryText.text(), QStringLiteral("Germany"));
    QVERIFY(h.selector->field(Level::state)->isFieldEnabled());
    // The focus may move on only after chooseOption has returned, so it is waited for; the text
    // and the enabled state field above are checked at once.
    QTRY_VERIFY(h.selector->field(Level::state)->inputHasFocus());
    QCOMPARE(h.selector->optionNames(Level::state), (QStringList{"Berlin", "Bavaria"}));
    h.selector->chooseOption(Level::state, QStringLiteral("Bavaria"));
    QTRY_VERIFY(h.selector->field(Level::city)->inputHasFocus());
    QCOMPARE(h.selector->optionNames(Level::city), (QStringList{"Munich", "Nuremberg"}));
    h.selector->chooseOption(Level::city, QStringLiteral("Munich"));
    QCOMPARE(h.selector->selectedCity()->cityName, QStringLiteral("Munich"));
    QCOMPARE(h.log.value(0), QStringLiteral("country:Germany"));
    QVERIFY(h.log.contains("state:Bavaria"));
    QVERIFY(h.log.contains("city:Munich"));

    // The same country again keeps what lies below.
    h.selector->field(Level::country)->focusInput();
    h.selector->chooseOption(Level::country, QStringLiteral("Germany"));
    QVERIFY(TestSupport::waitUntilQuiet(h.selector)); // past the restore of the fields that lost focus
    QCOMPARE(h.stateText.text(), QStringLiteral("Bavaria"));
    QCOMPARE(h.cityText.text(), QStringLiteral("Munich"));

    // Another country empties state and city and reports none for both.
    h.log.clear();
    h.selector->field(Level::country)->focusInput();
    h.selector->chooseOption(Level::country, QStringLiteral("Spain"));
    QCOMPARE(h.stateText.text(), QString());
    QCOMPARE(h.cityText.text(), QString());
    QVERIFY(!h.selector->selectedState());
    QVERIFY(!h.selector->selectedCity());
    // Only the first three entries are held, in the order country, state, city; later ones are
    // left open. mid() on a shorter log returns what there is, so the comparison fails instead of
    // reading past the end.
    QCOMPARE(h.log.mid(0, 3), (QStringList{"country:Spain", "state:-", "city:-"}));
    QCOMPARE(h.selector->optionNames(Level::state), QStringList{"Madrid"});
}

void TestVDCountryStateCitySelectorWidget::optionsFilterByWordStart_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("word start") << "new" << QStringList{"New South Wales"};
    // Both states contain "ew", in New and in Renew, but in neither does a word begin with it.
    // Matching ignores case, as "new" finds New.
    QTest::newRow("inside a word is no match") << "ew" << QStringList{};
    QTest::newRow("later word") << "wal" << QStringList{"New South Wales"};
    QTest::newRow("only blanks lists all") << "   " << QStringList{"New South Wales", "Renew"};
}

void TestVDCountryStateCitySelectorWidget::optionsFilterByWordStart()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    Harness h(QStringLiteral("Australia"));
    QVERIFY(h.waitForFields());
    h.type(Level::state, typed);
    QCOMPARE(h.selector->optionNames(Level::state), expected);
    QCOMPARE(h.selector->isOptionsShown(Level::state), !expected.isEmpty());
}

void TestVDCountryStateCitySelectorWidget::lowerLevelsWaitForTheLevelAbove()
{
    Harness h;
    QVERIFY(h.waitForFields());
    auto *stateField = h.selector->field(Level::state);
    auto *cityField = h.selector->field(Level::city);
    QVERIFY(!stateField->isFieldEnabled());
    QCOMPARE(stateField->currentTooltip(), QStringLiteral("Please Select Country"));
    QVERIFY(!cityField->isFieldEnabled());
    QCOMPARE(cityField->currentTooltip(), QStringLiteral("Please Select State"));
    QVERIFY(h.selector->optionNames(Level::state).isEmpty());

    h.selector->field(Level::country)->focusInput();
    h.selector->chooseOption(Level::country, QStringLiteral("France"));
    QVERIFY(stateField->isFieldEnabled());
    QCOMPARE(stateField->currentTooltip(), QString());
    // Brittany is the only state of France, yet it is not chosen by itself, so the city still
    // waits.
    QVERIFY(!cityField->isFieldEnabled());
}

void TestVDCountryStateCitySelectorWidget::leavingWithoutChoosing()
{
    // The cases run on one Harness and build on each other: the second starts from the field the
    // first left empty, and the third erases the France of the second.
    Harness h;
    QVERIFY(h.waitForFields());
    // Typed into an empty field and left: emptied again.
    h.type(Level::country, QStringLiteral("Fra"));
    h.leave();
    QTRY_COMPARE(h.countryText.text(), QString());
    QVERIFY(!h.selector->selectedCountry());

    // Typed over a chosen name without emptying it: the name comes back.
    h.selector->field(Level::country)->focusInput();
    h.selector->chooseOption(Level::country, QStringLiteral("France"));
    h.selector->field(Level::country)->focusInput();
    // The caret stands at the end after a choice, so one Backspace turns France into Franc, and
    // the caller's text follows the key at once. The choice itself stays, and the full name comes
    // back from it.
    QTest::keyClick(h.selector->field(Level::country)->input(), Qt::Key_Backspace);
    QCOMPARE(h.countryText.text(), QStringLiteral("Franc"));
    h.leave();
    QTRY_COMPARE(h.countryText.text(), QStringLiteral("France"));
    QCOMPARE(h.selector->selectedCountry()->countryName, QStringLiteral("France"));

    // Erased completely, then typed: the choice is gone and the typed text stays.
    h.selector->field(Level::country)->focusInput();
    h.countryText.clear();
    // Emptying drops the choice in a later turn of the event loop. Typing before that would be
    // another case, so the loss is awaited first.
    QTRY_VERIFY(!h.selector->selectedCountry());
    QTest::keyClicks(h.selector->field(Level::country)->input(), QStringLiteral("Ger"));
    h.leave();
    // The text is expected not to change, and a QTRY would pass at once, before a pending restore
    // could run; this wait lets the deferred work finish first.
    QVERIFY(TestSupport::waitUntilQuiet(h.selector));
    QCOMPARE(h.countryText.text(), QStringLiteral("Ger"));
    QVERIFY(!h.selector->selectedCountry());

    // A name chosen right after the field was emptied, before the emptying's deferred clear
    // ran, keeps its choice.
    h.countryText.clear();
    h.selector->chooseOption(Level::country, QStringLiteral("Spain"));
    QVERIFY(TestSupport::waitUntilQuiet(h.selector));
    QCOMPARE(h.countryText.text(), QStringLiteral("Spain"));
    QVERIFY(h.selector->selectedCountry());
    QCOMPARE(h.selector->selectedCountry()->countryName, QStringLiteral("Spain"));
}

void TestVDCountryStateCitySelectorWidget::callerClearingTheCountryClearsBelow()
{
    Harness h(QStringLiteral("Germany"), QStringLiteral("Bavaria"), QStringLiteral("Munich"));
    QVERIFY(h.waitForFields());
    QVERIFY(h.selector->selectedCity());
    h.log.clear();
    h.countryText.clear();
    // Only this first effect is awaited. The rest is read straight after it, so all three levels
    // have to be cleared and reported in the same step.
    QTRY_COMPARE(h.stateText.text(), QString());
    QCOMPARE(h.cityText.text(), QString());
    QVERIFY(!h.selector->selectedCountry() && !h.selector->selectedState() && !h.selector->selectedCity());
    QCOMPARE(h.log.mid(0, 3), (QStringList{"country:-", "state:-", "city:-"}));
}

void TestVDCountryStateCitySelectorWidget::failedLoadShowsRetry()
{
    // Set first, because building the Harness already starts the load.
    m_status = 500;
    Harness h;
    QTRY_COMPARE_WITH_TIMEOUT(h.selector->view(), VDCountryStateCitySelectorWidget::View::failed, 20000);
    auto *retry = h.selector->findChild<QAbstractButton *>(QStringLiteral("countriesRetry"));
    QVERIFY(retry && retry->isVisible());
    m_status = 200;
    retry->click();
    // click() runs the handler before it returns, so the view must be back to loading without a
    // turn of the event loop.
    QCOMPARE(h.selector->view(), VDCountryStateCitySelectorWidget::View::loading);
    QVERIFY(h.waitForFields());
}

void TestVDCountryStateCitySelectorWidget::listNearTheBottomOpensUpward()
{
    Harness h({}, {}, {}, 250);
    QVERIFY(h.waitForFields());
    h.selector->field(Level::country)->focusInput();
    QTRY_VERIFY(h.selector->isOptionsShown(Level::country));
    QVERIFY(h.selector->opensUpward(Level::country));
    const QRect panel = h.selector->optionsPanel()->geometry();
    const int fieldTop = h.selector->field(Level::country)->mapTo(&h.window, QPoint(0, 0)).y();
    // bottom() is top + height - 1, the panel's last row, so strictly less means that the panel
    // ends above the field without overlapping it.
    QVERIFY(panel.bottom() < fieldTop);
    QVERIFY(panel.height() <= 250);

    h.window.resize(900, 900);
    QTRY_COMPARE(h.window.height(), 900);
    h.leave();
    h.selector->field(Level::country)->focusInput();
    QVERIFY(h.selector->opensUpward(Level::country)); // never set back
}

QTEST_MAIN(TestVDCountryStateCitySelectorWidget)
#include "test_vd_country_state_city_selector_widget.moc"
