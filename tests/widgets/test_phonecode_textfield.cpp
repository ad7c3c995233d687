/*
 * Drives the phone field with its country list in real windows, while a local HTTP server answers
 * the request for countries. Harness builds a window with one field and offers pasting and opening
 * the list; the tests then follow the code, the number and the list's placement, focus and keys.
 * The server's answer depends on m_status, which a test sets before the countries are requested.
 * Between tests the controllers are cleared, so the countries load anew.
 */
#include "controllers/countries_load_controller.h"
#include "l10n/app_localizations.h"
#include "loopback_http_server.h"
#include "test_support.h"
#include "widgets/base/phonecode_countries_suggestions_widget.h"
#include "widgets/base/phonecode_textfield.h"
#include "widgets/base/shared/vd_text_controller.h"
#include "widgets/base/shell_logo_widget.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/shared/countries_load_source.h"

#include "widgets/base/vd_drop_down/vd_drop_down_tile.h"

#include <QClipboard>
#include <QDir>
#include <QScopeGuard>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Makes one country as JSON, with iso2 serving as country_id too. The values are pasted in without
// escaping, so they must not contain quotes or backslashes.
QByteArray country(const char *name, const char *iso2, const char *code)
{
    return QByteArray(R"({"country_name":")") + name + R"(","iso2":")" + iso2
           + R"(","continent_code":"NA","phonecode":")" + code
           + R"(","capital":"-","currency":"-","symbol":"-","country_id":")" + iso2 + R"(","state_list":[]})";
}

// The order counts: tests click row 3 for Germany and row 4 for France, and expect the United
// States, standing before Canada, for the shared code +1. Adding or removing an entry also changes
// the six rows that listKeysStayInsideTheList expects.
const QByteArray kList = "[" + country("United States", "US", "+1") + "," + country("Canada", "CA", "+1") + ","
                         + country("Trinidad and Tobago", "TT", "+1868") + "," + country("Germany", "DE", "+49") + ","
                         + country("France", "FR", "+33") + "," + country("United Arab Emirates", "AE", "+971") + "]";

CountryRemoteModel germany()
{
    CountryRemoteModel c;
    c.countryName = QStringLiteral("Germany");
    c.iso2 = QStringLiteral("DE");
    c.phonecode = QStringLiteral("+49");
    return c;
}

struct Harness {
    QWidget window;
    QProperty<QString> code;
    VDTextController number;
    QStringList changes; // what onChanged reported
    PhonecodeTextfield *field = nullptr;

    // Without a controller the first number goes in as initialText, and the number member stays
    // unconnected to the field. The fallback is the field's own country, which Escape in the list
    // goes back to.
    Harness(const QString &initialCode, const QString &initialNumber, bool withController = true, bool enabled = true,
            std::optional<CountryRemoteModel> fallback = std::nullopt, int windowHeight = 600)
        : code(initialCode), number(initialNumber)
    {
        PhonecodeTextfieldParams params;
        params.phoneCode = &code;
        if (withController)
            params.controller = &number;
        else
            params.initialText = initialNumber;
        params.enabled = enabled;
        params.country = fallback;
        params.flagSpacing = 14;
        params.onChanged = [this](const QString &text) { changes << text; };
        auto *column = new QVBoxLayout(&window);
        column->addWidget(new QPushButton(QStringLiteral("other"), &window));
        // The stretch pushes the field to the bottom of the window, which leaves the list room
        // above it and hardly any below.
        column->addStretch();
        field = new PhonecodeTextfield(params, &window);
        column->addWidget(field);
        window.resize(500, windowHeight);
        window.show();
        // Keyboard focus goes to a widget in the active window, and the tests check focus and send
        // keys.
        QApplication::setActiveWindow(&window);
    }

    // Goes through the clipboard and Ctrl+V, so the field's own paste handling runs instead of a
    // direct call. The input is focused first to receive the key.
    void paste(const QString &text)
    {
        QApplication::clipboard()->setText(text);
        field->field()->focusInput();
        QTest::keyClick(field->field()->input(), Qt::Key_V, Qt::ControlModifier);
    }
    // Waits up to ten seconds for the countries to arrive and gives the list back even if they did
    // not, leaving it to the caller's checks to fail. The pointer is good while the list is open:
    // after Escape or a choice suggestions() is null, so tests call this again.
    [[nodiscard]] PhonecodeCountriesSuggestionsWidget *openList()
    {
        field->showCountriesSuggestions();
        (void)QTest::qWaitFor(
            [this] { return field->suggestions()->view() == PhonecodeCountriesSuggestionsWidget::View::list; }, 10000);
        QApplication::processEvents(); // the rows laid out where a click lands
        return field->suggestions();
    }
};
} // namespace

class TestPhonecodeTextfield : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void pasteSplitsCodeAndNumber_data();
    void pasteSplitsCodeAndNumber();
    void secondPasteDuringASplitIsIgnored();
    void leadingPartFollowsTheCode();
    void listKeysStayInsideTheList();
    void escapeAndRowClickSetTheCode();
    void listNearTheBottomOpensAbove();
    void failedListOffersRetry();
    void listOpensWithinTheWindow_data();
    void listOpensWithinTheWindow();
    void focusScrollsTheFieldIntoView_data();
    void focusScrollsTheFieldIntoView();

private:
    // The request handler reads m_status when a request comes in, so changing it affects the next
    // request and not an answer already given.
    LoopbackHttpServer m_server;
    int m_status = 200;
};

void TestPhonecodeTextfield::initTestCase()
{
    CountriesLoadSource::install();
    // The server has to be listening before the endpoints are pointed at it, since its port is
    // known from then on.
    QVERIFY(m_server.listen() != 0);
    TestSupport::useServerForAllEndpoints(m_server);
    m_server.handle("/api/countries", [this](const LoopbackRequest &) {
        return LoopbackResponse::json(m_status == 200 ? kList : QByteArray("{}"), m_status);
    });
}

// Runs after each data row as well as after each test. secondPasteDuringASplitIsIgnored depends on
// the clearing, as it expects the countries to be still loading once its field exists.
void TestPhonecodeTextfield::cleanup()
{
    ControllerRegistry::clear();
    m_status = 200;
}

void TestPhonecodeTextfield::pasteSplitsCodeAndNumber_data()
{
    QTest::addColumn<QString>("codeBefore");
    QTest::addColumn<bool>("withController");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("expectedCode");
    QTest::addColumn<QString>("expectedNumber");
    QTest::newRow("plus code and spaced number") << "" << true << "+971 50 123 4567"
                                                 << "+971"
                                                 << "501234567";
    QTest::newRow("longest code wins") << "" << true << "+1 868 555 1234"
                                       << "+1868"
                                       << "5551234";
    QTest::newRow("00 prefix") << "" << true << "0049 151 2345678"
                               << "+49"
                               << "1512345678";
    // The pasted digits take the place of the old number 777 while the chosen code stays, because
    // nothing in the text marks a country code.
    QTest::newRow("chosen code, no plus: number replaced") << "+49" << true << "0151 234 5678"
                                                           << "+49"
                                                           << "01512345678";
    QTest::newRow("no code, no prefix: left whole") << "" << true << "12345"
                                                    << ""
                                                    << "12345";
    QTest::newRow("plus replaces a chosen code") << "+33" << true << "+49 30 1234567"
                                                 << "+49"
                                                 << "301234567";
    // With no controller to write to, the number from the paste is dropped and the field keeps
    // 777.
    QTest::newRow("no controller takes only the code") << "" << false << "+49 30 1234567"
                                                       << "+49"
                                                       << "777";
}

void TestPhonecodeTextfield::pasteSplitsCodeAndNumber()
{
    QFETCH(QString, codeBefore);
    QFETCH(bool, withController);
    QFETCH(QString, pasted);
    QFETCH(QString, expectedCode);
    QFETCH(QString, expectedNumber);
    Harness h(codeBefore, QStringLiteral("777"), withController);
    h.paste(pasted);
    // The paste may arrive before the countries do, in which case the split waits for them. The
    // number is therefore read after loading has ended and the code has settled.
    QTRY_VERIFY(!h.field->isLoading());
    QTRY_COMPARE(h.code.value(), expectedCode);
    QCOMPARE(h.field->field()->text(), expectedNumber);
    if (withController) {
        QCOMPARE(h.number.text(), expectedNumber);
        // The caller hears of the pasted number, as of a typed one.
        QCOMPARE(h.changes, QStringList{expectedNumber});
    } else {
        QVERIFY(h.changes.isEmpty());
    }
}

void TestPhonecodeTextfield::secondPasteDuringASplitIsIgnored()
{
    Harness h(QString{}, QString{});
    // The test makes sense just while the countries are loading: with a loaded list the first
    // paste would be split at once and the second would be a new paste.
    QCOMPARE(CountriesLoadController::instance().state(), CountriesLoadController::State::loading);
    h.paste(QStringLiteral("+49 30 1234567"));
    QVERIFY(h.field->isLoading());
    h.paste(QStringLiteral("+33 1 23456789"));
    QTRY_VERIFY(!h.field->isLoading());
    // Had the second paste been taken, the code would be +33 and the number 123456789.
    QCOMPARE(h.code.value(), QStringLiteral("+49"));
    QCOMPARE(h.number.text(), QStringLiteral("301234567"));
}

void TestPhonecodeTextfield::leadingPartFollowsTheCode()
{
    {
        // This harness has a block of its own, so its window is gone before the second one opens.
        Harness h(QStringLiteral("+1"), QString(), true, false);
        QVERIFY(!h.field->showsLeadingPart()); // disabled and empty: no flag, no code
        h.number.setText(QStringLiteral("5551234"));
        QVERIFY(h.field->showsLeadingPart());
    }
    Harness h(QStringLiteral("+1"), QString());
    QTRY_COMPARE(CountriesLoadController::instance().state(), CountriesLoadController::State::loaded);
    QCOMPARE(h.field->shownCountry()->countryName, QStringLiteral("United States")); // first of a shared code
    QCOMPARE(h.field->flagArea()->toolTip(), QStringLiteral("United States"));
    auto *code = h.field->findChild<QLabel *>(QStringLiteral("phonecodeCode"));
    QVERIFY(code);
    QCOMPARE(code->text(), QStringLiteral("+1"));
    // Setting the property is enough: the shown country and the tooltip follow at once, so the
    // checks below do not wait.
    h.code = QStringLiteral("+49");
    QCOMPARE(h.field->shownCountry()->countryName, QStringLiteral("Germany"));
    QCOMPARE(h.field->flagArea()->toolTip(), QStringLiteral("Germany"));
}

void TestPhonecodeTextfield::listKeysStayInsideTheList()
{
    Harness h(QString{}, QString{});
    auto *list = h.openList();
    QCOMPARE(list->filtered().size(), 6);
    QCOMPARE(list->focusedIndex(), 0);
    // The keys below are sent to the search input, which gets its focus some time after the list
    // opens.
    QTRY_VERIFY(list->searchField()->inputHasFocus());
    auto *search = list->searchField()->input();
    QTest::keyClick(search, Qt::Key_Up);
    QCOMPARE(list->focusedIndex(), 0);
    // Eight presses from row 0 would reach 8, but there are six rows, so the focus stops at 5.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(search, Qt::Key_Down);
    QCOMPARE(list->focusedIndex(), 5);
    QVERIFY(list->row(5)->isHighlighted());

    QTest::keyClicks(search, QStringLiteral("germ"));
    QCOMPARE(list->filtered().size(), 1);
    QCOMPARE(list->focusedIndex(), 0);
    // The search now reads "germzzz" and matches nothing. The focused index is then empty instead
    // of 0, and Down and Enter must cope with having no row.
    QTest::keyClicks(search, QStringLiteral("zzz"));
    QVERIFY(list->filtered().isEmpty());
    QCOMPARE(list->focusedIndex(), std::nullopt);
    QTest::keyClick(search, Qt::Key_Down);
    QTest::keyClick(search, Qt::Key_Return);
    QVERIFY(h.field->suggestions()); // nothing to choose: still open
    QTest::keyClick(search, Qt::Key_Escape);
    QVERIFY(!h.field->suggestions());
    QCOMPARE(h.code.value(), QString()); // no country of its own: the code stays

    // A code is found by its beginning with its "+".
    list = h.openList();
    QTest::keyClicks(list->searchField()->input(), QStringLiteral("+97"));
    QCOMPARE(list->filtered().size(), 1);
    QCOMPARE(list->filtered().first().phonecode, QStringLiteral("+971"));
    QTest::keyClick(list->searchField()->input(), Qt::Key_Escape);

    // Searching by code, choosing with Enter.
    list = h.openList();
    // Digits without a plus find a code as well: "33" leaves France, which Enter then chooses.
    QTest::keyClicks(list->searchField()->input(), QStringLiteral("33"));
    QTest::keyClick(list->searchField()->input(), Qt::Key_Return);
    QVERIFY(!h.field->suggestions());
    QCOMPARE(h.code.value(), QStringLiteral("+33"));
}

void TestPhonecodeTextfield::escapeAndRowClickSetTheCode()
{
    Harness h(QStringLiteral("+33"), QString(), true, true, germany());
    auto *list = h.openList();
    QTest::keyClick(list->searchField()->input(), Qt::Key_Escape);
    QCOMPARE(h.code.value(), QStringLiteral("+49")); // the field's country, over the earlier choice

    list = h.openList();
    // Germany's code is set already, so this click must leave it as it is. The click on row 4
    // afterwards shows that a row does change the code.
    QTest::mouseClick(list->row(3), Qt::LeftButton);
    QCOMPARE(h.code.value(), QStringLiteral("+49"));
    list = h.openList();
    QTest::mouseClick(list->row(4), Qt::LeftButton);
    QCOMPARE(h.code.value(), QStringLiteral("+33"));
    QVERIFY(!h.field->suggestions());
    // After a choice the typing goes on in the number input; the focus moves there later, so the
    // check waits.
    QTRY_VERIFY(h.field->field()->inputHasFocus());
}

void TestPhonecodeTextfield::listNearTheBottomOpensAbove()
{
    Harness low(QString{}, QString{}, true, true, std::nullopt, 300);
    auto *list = low.openList();
    QVERIFY(list->opensAbove());
    // Both sides are in window coordinates: the field's top is mapped to the window and compared
    // with the list's own geometry.
    QVERIFY(list->geometry().bottom() < low.field->mapTo(&low.window, QPoint(0, 0)).y());
    QCOMPARE(list->width(), std::max(low.field->field()->width(), 300));
    QVERIFY(list->height() <= 300);
}

void TestPhonecodeTextfield::failedListOffersRetry()
{
    // Set before the field is made, because making it already starts the loading.
    m_status = 500;
    Harness h(QString{}, QString{});
    h.field->showCountriesSuggestions();
    // The failure gets 20 seconds, more than the macro's usual five, before the test gives up on
    // it.
    QTRY_COMPARE_WITH_TIMEOUT(h.field->suggestions()->view(), PhonecodeCountriesSuggestionsWidget::View::failed, 20000);
    QVERIFY(!h.field->shownCountry());
    // The server has to answer well again before retry sends its request.
    m_status = 200;
    h.field->suggestions()->retry();
    QTRY_COMPARE(h.field->suggestions()->view(), PhonecodeCountriesSuggestionsWidget::View::list);
}

void TestPhonecodeTextfield::listOpensWithinTheWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<int>("fieldTop");
    QTest::addColumn<bool>("above");
    // The language is part of the row name, which keeps the names unique. At 720 high, a field at
    // 560 leaves 560 above it and less than 160 below, so the list goes above; at 330 there is
    // less than 390 below, still more than above.
    for (const char *language : {"en", "ar"}) {
        // The failure with Retry beside a narrow field, its message wrapped to the list's width.
        QTest::addRow("%s, failed, room below", language)
            << QString::fromLatin1(language) << true << 720 << 100 << false;
        QTest::addRow("%s, failed, room above", language)
            << QString::fromLatin1(language) << true << 720 << 560 << true;
        QTest::addRow("%s, failed, a little more room below", language)
            << QString::fromLatin1(language) << true << 720 << 330 << false;
    }
    // A short window with too little room at either side: the list takes the roomier side,
    // shortened.
    QTest::newRow("list, short window, more room below") << QStringLiteral("en") << false << 360 << 60 << false;
    // Above the field are 220 pixels, and below it 140 less the field's own height.
    QTest::newRow("list, short window, more room above") << QStringLiteral("en") << false << 360 << 220 << true;
}

// The list opens within the window, beside its field and never over it: below the field, above
// it where there is no room below, or shortened to the roomier side; the failure's Retry stands
// whole inside it.
void TestPhonecodeTextfield::listOpensWithinTheWindow()
{
    QFETCH(QString, language);
    QFETCH(bool, failed);
    QFETCH(int, windowHeight);
    QFETCH(int, fieldTop);
    QFETCH(bool, above);
    AppLocalizations::setCurrentLanguage(language);
    // The language is global, and a failing check returns early, so a guard puts English back on
    // each way out.
    const auto english = qScopeGuard([] { AppLocalizations::setCurrentLanguage(QStringLiteral("en")); });
    m_status = failed ? 500 : 200;
    QWidget window;
    window.setLayoutDirection(AppLocalizations::textDirectionFor(language));
    QProperty<QString> code;
    PhonecodeTextfieldParams params;
    params.phoneCode = &code;
    auto *field = new PhonecodeTextfield(params, &window);
    // No layout manages the field, so it stays at the position the row asks for.
    field->setGeometry(40, fieldTop, 300, field->sizeHint().height());
    window.resize(1280, windowHeight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    field->showCountriesSuggestions();
    const auto shown =
        failed ? PhonecodeCountriesSuggestionsWidget::View::failed : PhonecodeCountriesSuggestionsWidget::View::list;
    QTRY_VERIFY_WITH_TIMEOUT(field->suggestions() && field->suggestions()->view() == shown, 20000);
    QCoreApplication::processEvents();
    PhonecodeCountriesSuggestionsWidget *list = field->suggestions();
    // The picture is there for a person to look at and no check reads it. The row "en, failed,
    // room below" is saved as phonecode_list_en_failed_room_below.png.
    window.grab().save(QDir::tempPath()
                       + QStringLiteral("/phonecode_list_%1.png")
                             .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(',')));
    const QRect box = list->geometry();
    // The box is that of the inner text field, the part the list must not cover, mapped to the
    // window so that it can be compared with the list's geometry.
    const QRect fieldBox(field->field()->mapTo(&window, QPoint()), field->field()->size());
    const QString where = QStringLiteral("list %1..%2, field %3..%4 in %5")
                              .arg(box.top())
                              .arg(box.bottom())
                              .arg(fieldBox.top())
                              .arg(fieldBox.bottom())
                              .arg(window.height());
    QVERIFY2(window.rect().contains(box), qPrintable(where));
    QVERIFY2(!box.intersects(fieldBox), qPrintable(where));
    QCOMPARE(list->opensAbove(), above);
    // The flag alone could disagree with where the list stands, so the positions are compared too.
    QCOMPARE(box.top() < fieldBox.top(), above);
    // With countries shown, the first row takes the place of the Retry button: it too has to be
    // visible and whole, even in a shortened list.
    QWidget *whole = failed ? list->findChild<QWidget *>(QStringLiteral("phonecodeRetry")) : list->row(0);
    QVERIFY(whole && whole->isVisible());
    const QRect wholeBox(whole->mapTo(list, QPoint()), whole->size());
    QVERIFY2(list->rect().contains(wholeBox), qPrintable(QStringLiteral("%1 at %2..%3 in a list %4 high")
                                                             .arg(whole->objectName())
                                                             .arg(wholeBox.top())
                                                             .arg(wholeBox.bottom())
                                                             .arg(list->height())));
    if (!failed)
        return;
    // The failure's message gets the height its lines take, under the logo and not over it.
    auto *message = list->findChild<QLabel *>(QStringLiteral("message"));
    auto *logo = list->findChild<ShellLogoWidget *>();
    QVERIFY(message && logo);
    const QRect messageBox(message->mapTo(list, QPoint()), message->size());
    const QRect logoBox(logo->mapTo(list, QPoint()), logo->size());
    // A wrapped label needs more height the narrower it is. heightForWidth gives the height for
    // its present width, and a smaller label would cut off lines.
    QVERIFY2(message->height() >= message->heightForWidth(message->width()),
             qPrintable(QStringLiteral("%1 px for lines %2 px high")
                            .arg(message->height())
                            .arg(message->heightForWidth(message->width()))));
    QVERIFY(!messageBox.intersects(logoBox));
    QVERIFY(list->rect().contains(messageBox));
}

void TestPhonecodeTextfield::focusScrollsTheFieldIntoView_data()
{
    QTest::addColumn<qreal>("alignment");
    QTest::newRow("default share") << 0.3;
    QTest::newRow("turned off") << -1.0;
}

void TestPhonecodeTextfield::focusScrollsTheFieldIntoView()
{
    QFETCH(qreal, alignment);
    QScrollArea scroll;
    auto *content = new QWidget;
    // Far taller than the 300 pixel scroll area, so a field at 1000 starts out of sight.
    content->setFixedSize(400, 2000);
    QProperty<QString> code;
    PhonecodeTextfieldParams params;
    params.phoneCode = &code;
    params.scrollAlignment = alignment;
    auto *field = new PhonecodeTextfield(params, content);
    field->setGeometry(0, 1000, 400, 48);
    scroll.setWidget(content);
    scroll.resize(420, 300);
    scroll.show();
    QApplication::setActiveWindow(&scroll);
    field->field()->focusInput();
    // The height left in the viewport beside the field, which the alignment divides. With 250 to
    // spare and 0.3, the bar goes to 1000 - 75 = 925, and the field's top stands 75 pixels below
    // the viewport's.
    const int room = scroll.viewport()->height() - field->height();
    if (alignment == -1) {
        // The bar is at 0 from the start, so a retrying check would pass at once. Waiting until
        // things are quiet gives an unwanted scroll time to show.
        QVERIFY(TestSupport::waitUntilQuiet(&scroll)); // nothing may scroll
        QCOMPARE(scroll.verticalScrollBar()->value(), 0);
    } else {
        // The scroll may follow the focus with a delay, so this check retries until the bar
        // reaches its place.
        QTRY_COMPARE(scroll.verticalScrollBar()->value(), qRound(1000 - alignment * room));
    }
}

QTEST_MAIN(TestPhonecodeTextfield)
#include "test_phonecode_textfield.moc"
