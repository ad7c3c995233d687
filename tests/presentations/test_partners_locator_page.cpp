/*
 * Runs the partner locator page in a real window against a loopback HTTP server that answers with
 * a fixed partner list or an error. The controller is a singleton that outlives a page, so its
 * filters are reset and its list reloaded before each test. The tests steer the page through the
 * controller, key strokes and button clicks, and wait with the QTRY macros because replies and
 * repaints arrive through the event loop. A handler shared by the tests reads the status to send
 * at request time, which lets a test break and heal the server while a page is open.
 */
#include "presentations/partners_locator/partners_locator_home_page.h"

#include "controllers/partner_locator/partner_locator_controller.h"
#include "core/env.h"
#include "loopback_http_server.h"
#include "presentations/partners_locator/partner_locator_filters_widget.h"
#include "presentations/partners_locator/partner_locator_search_field_widget.h"
#include "presentations/partners_locator/partner_locator_tile_widget.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "test_support.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/widget_glow.h"
#include "widgets/custom/vd_multi_selection_drop_down_widget.h"
#include "widgets/shared/masonry_grid_view.h"

#include "constants/app_styles.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QListWidget>
#include <QtTest>

namespace {

// The row counts in the tests follow from these three partners: 3 unfiltered, 1 for "cafe" and 1
// for Kenya. The accent in "Café Net" is what the search test leaves out when typing. The company
// names are read through these keys, so keep their spelling.
const QByteArray kPartnersReply = R"({"partners": [
  {"comapny_name": "Café Net", "country": "Brazil", "country_iso2": "BR", "continent": "South America",
   "partner_type": "Gold Partner", "company_website": "cafe.example", "partner_locator_logo": "logos/1.png"},
  {"comapny_name": "Nordlicht Netzwerke", "country": "Germany", "continent": "Europe", "partner_type": "Distributor"},
  {"comapny_name": "Savanna Links", "country": "Kenya", "continent": "Africa", "partner_type": "Gold Partner"}],
  "filters": {"work_specialization": [], "category_intersted": [], "partnership": ["Gold Partner", "Distributor"],
              "regions": ["Africa", "Europe"], "countries": [{"Brazil": "br"}, {"Kenya": "ke"}]}})";

// Pixels of the error colour's hue in a widget's neighbourhood on the window.
int reddishPixelsAround(QWidget *window, QWidget *widget, int room)
{
    // The widget's origin is mapped into window coordinates and the area grown by room on each
    // side. The window is grabbed instead of the widget so that a glow painted outside the
    // widget's own rectangle is counted too.
    const QRect area = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).adjusted(-room, -room, room, room);
    const QImage shot = window->grab(area).toImage();
    const QColor error = styles().colors().errorColor;
    int count = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            // Qt gives a grey pixel the hue -1, which lies close to a red near 0. The saturation
            // limit keeps such greys and faint tints out before the hue is compared.
            const QColor c = shot.pixelColor(x, y);
            count += c.saturation() > 60 && qAbs(c.hue() - error.hue()) < 12 ? 1 : 0;
        }
    return count;
}

} // namespace

// Qt Test runs the private slots in the order they are declared here, with init() before each test
// function and each data row.
class TestPartnersLocatorPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void columns_data();
    void columns();
    void copyText();
    void websiteAddress_data();
    void websiteAddress();
    void showsThePartnersAndFiltersThem();
    void filtersPanelWritesTheControllerAndResets();
    void failedLoadOffersRetry();
    void filterButtonGlowsWhileFiltering();
    void filtersPanelKeepsTheSuggestionsAway();
    void rightToLeftStartsAtTheRight();
    // Last: it moves the endpoints to the sample back-end.
    void sampleBackendFailureShowsItsTextAndRetry();

private:
    LoopbackHttpServer m_server;
    // Status of the next reply. The handler reads it when a request arrives, so a change takes
    // effect without registering the handler again.
    int m_status = 200;
    // Counts requests over the whole run and is not set back between tests, so compare it with a
    // value taken earlier instead of an absolute number.
    int m_requests = 0;
};

void TestPartnersLocatorPage::initTestCase()
{
    m_server.handle(QStringLiteral("/api/partners-list"), [this](const LoopbackRequest &) {
        ++m_requests;
        // A status other than 200 goes out with a small error body in place of the partner list.
        return LoopbackResponse::json(m_status == 200 ? kPartnersReply : QByteArray(R"({"message":"down"})"), m_status);
    });
    m_server.listen();
    // Both values are set before init() first touches the controller, so its first load already
    // goes to the loopback server.
    TestSupport::setEnvValue(QStringLiteral("PARTNERS_LIST_API_URL"),
                             m_server.url(QStringLiteral("/api/partners-list")));
    TestSupport::setEnvValue(QStringLiteral("VTX_WEB_BASE_URL"), m_server.url(QStringLiteral("/files/")));
}

void TestPartnersLocatorPage::init()
{
    // Must come before reload(): failedLoadOffersRetry() can end early with 500 still set, and the
    // reload would then fetch an error for the next test.
    m_status = 200;
    PartnerLocatorController &controller = PartnerLocatorController::instance();
    controller.resetFilters();
    // The reply is not awaited here. A test that needs the partners waits until its page shows the
    // grid.
    controller.reload();
}

void TestPartnersLocatorPage::columns_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("1279") << 1279 << 3;
    // The third column starts exactly at 1260: 1260 gives 3 columns and 1259 gives 2. The other
    // page tests rely on this with windows 1300 and 1000 wide.
    QTest::newRow("1260") << 1260 << 3;
    QTest::newRow("1259") << 1259 << 2;
    QTest::newRow("narrow") << 300 << 1;
}

void TestPartnersLocatorPage::columns()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    QCOMPARE(PartnersLocatorHomePage::columnsFor(width), columns);
}

void TestPartnersLocatorPage::copyText()
{
    // The name is trimmed and set between double asterisks, the country follows on its own line,
    // and a titled section follows after a blank line.
    PartnerLocatorSinglePartnerRemoteModel partner;
    partner.companyName = QStringLiteral(" ACME ");
    partner.country = QStringLiteral("India");
    partner.address = QStringLiteral("1 Main St");
    // A value of spaces counts as empty, so no industry section appears in the expected text.
    partner.industry = QStringLiteral("  ");
    QCOMPARE(PartnerLocatorTileWidget::copyText(partner), QStringLiteral("**ACME**\nIndia\n\n**Address**\n1 Main St"));
    // The specialization is set after the address yet is expected above it: the order of the
    // sections is fixed and does not follow the order of assignment.
    partner.workSpecialization = QStringLiteral("Wireless");
    QCOMPARE(PartnerLocatorTileWidget::copyText(partner),
             QStringLiteral("**ACME**\nIndia\n\n**Specialization**\nWireless\n\n**Address**\n1 Main St"));
}

void TestPartnersLocatorPage::websiteAddress_data()
{
    QTest::addColumn<QString>("website");
    // An empty text here stands for "no address to open".
    QTest::addColumn<QString>("opened");
    QTest::newRow("https") << "https://acme.example/a"
                           << "https://acme.example/a";
    QTest::newRow("http") << "http://acme.example"
                          << "http://acme.example";
    QTest::newRow("bare host gets https") << " acme.example/about "
                                          << "https://acme.example/about";
    QTest::newRow("file address refused") << "file:///etc/passwd"
                                          << "";
    QTest::newRow("script refused") << "javascript:alert(1)"
                                    << "";
    QTest::newRow("path refused") << "/usr/bin/tool"
                                  << "";
    QTest::newRow("blank") << "   "
                           << "";
}

void TestPartnersLocatorPage::websiteAddress()
{
    QFETCH(QString, website);
    QFETCH(QString, opened);
    const std::optional<QUrl> url = PartnerLocatorTileWidget::websiteAddress(website);
    // A missing address becomes a null QString, which compares equal to the empty text of the
    // refused rows.
    QCOMPARE(url ? url->toString() : QString(), opened);
}

void TestPartnersLocatorPage::showsThePartnersAndFiltersThem()
{
    QWidget window;
    window.resize(1300, 800);
    // The window owns the page but has no layout, so the page is given the window's size by hand.
    // At 1300 wide it gets three columns.
    auto *page = new PartnersLocatorHomePage(&window);
    page->resize(window.size());
    window.show();
    QTRY_COMPARE(page->shows(), PartnersLocatorHomePage::Shows::grid);
    QCOMPARE(page->grid()->count(), 3);
    QCOMPARE(page->grid()->options().columns, 3);
    // Typed without its accent: published after the pause, the grid narrows to it.
    QLineEdit *line = page->searchField()->field()->lineEdit();
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral(" cafe"));
    // Checked without waiting: right after the keys the controller must still hold no search text,
    // which shows that typing is published with a delay.
    QCOMPARE(PartnerLocatorController::instance().searchText(), QString());
    // The leading space is dropped on publishing: " cafe" in the field becomes "cafe" in the
    // controller.
    QTRY_COMPARE(PartnerLocatorController::instance().searchText(), QStringLiteral("cafe"));
    // The field keeps what was typed; only a text set elsewhere replaces it.
    QCOMPARE(line->text(), QStringLiteral(" cafe"));
    QTRY_COMPARE(page->shows(), PartnersLocatorHomePage::Shows::grid);
    QTRY_COMPARE(page->grid()->count(), 1);
    // A suggestion is the company name, published at once.
    QListWidget *suggestions = page->searchField()->suggestionList();
    QVERIFY(suggestions && suggestions->isVisible());
    QCOMPARE(suggestions->count(), 1);
    // Return takes the single suggestion although no arrow key selected it, and both the
    // controller and the field then hold the full name with its accent.
    QTest::keyClick(line, Qt::Key_Return);
    QCOMPARE(PartnerLocatorController::instance().searchText(), QStringLiteral("Café Net"));
    QCOMPARE(line->text(), QStringLiteral("Café Net"));
    // Nothing found.
    PartnerLocatorController::instance().setSearchText(QStringLiteral("zzz"));
    QTRY_COMPARE(page->shows(), PartnersLocatorHomePage::Shows::noMatch);
    // Shows that the partners really came through the loopback server.
    QCOMPARE(m_requests > 0, true);
}

void TestPartnersLocatorPage::filtersPanelWritesTheControllerAndResets()
{
    QWidget window;
    window.resize(1300, 800);
    auto *page = new PartnersLocatorHomePage(&window);
    page->resize(window.size());
    window.show();
    QTRY_COMPARE(page->shows(), PartnersLocatorHomePage::Shows::grid);
    page->openFilters();
    PartnerLocatorFiltersWidget *panel = page->filtersPanel();
    QVERIFY(panel);
    // The reply names five filter lists, two of them empty, and five drop-downs are expected all
    // the same.
    QTRY_COMPARE(panel->dropDowns().size(), 5);
    PartnerLocatorController &controller = PartnerLocatorController::instance();
    // copyWith() gets only the countries, so the other filters keep their values. The lower-case
    // "kenya" still finds the partner from "Kenya".
    controller.setFilters(controller.filters().copyWith({.countries = QStringList{"kenya"}}));
    QTRY_COMPARE(page->shows(), PartnersLocatorHomePage::Shows::grid);
    QTRY_COMPARE(page->grid()->count(), 1);
    // Search and filters add up here instead of narrowing each other: Kenya brings Savanna Links
    // and "nord" brings Nordlicht Netzwerke, so one tile becomes two.
    controller.setSearchText(QStringLiteral("nord"));
    QTRY_COMPARE(page->grid()->count(), 2);
    // The panel's reset clears the search text as well as the filters, and the controller shows
    // both at once. Only the grid is waited for.
    panel->reset();
    QCOMPARE(controller.searchText(), QString());
    QVERIFY(!controller.filters().isFiltering());
    QTRY_COMPARE(page->grid()->count(), 3);
    // Keyboard focus takes effect only in an active window, so the window is activated before the
    // page takes the focus and gets Escape.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Escape);
    QTRY_VERIFY(!page->filtersPanel());
}

void TestPartnersLocatorPage::failedLoadOffersRetry()
{
    // The status changes before this second reload, so its request is answered with the error
    // whatever the reload in init() brought.
    m_status = 500;
    PartnerLocatorController::instance().reload();
    QWidget window;
    window.resize(1000, 700);
    auto *page = new PartnersLocatorHomePage(&window);
    page->resize(window.size());
    window.show();
    QTRY_COMPARE(page->shows(), PartnersLocatorHomePage::Shows::failure);
    // The server is healed before the click, so the request that Retry sends gets the good reply.
    m_status = 200;
    // The button is looked up by its object name, so renaming it in the page breaks this test.
    auto *retry = page->findChild<QAbstractButton *>(QStringLiteral("partnersRetry"));
    QVERIFY(retry);
    const int before = m_requests;
    retry->click();
    QTRY_VERIFY(m_requests > before);
    QTRY_COMPARE(page->shows(), PartnersLocatorHomePage::Shows::grid);
    QCOMPARE(page->grid()->count(), 3);
    // 1000 is below the limit of 1260, hence two columns.
    QCOMPARE(page->grid()->options().columns, 2);
}

void TestPartnersLocatorPage::filterButtonGlowsWhileFiltering()
{
    QWidget window;
    window.resize(1300, 800);
    auto *page = new PartnersLocatorHomePage(&window);
    page->resize(window.size());
    window.show();
    QTRY_COMPARE(page->shows(), PartnersLocatorHomePage::Shows::grid);
    auto *button = page->findChild<PartnersFiltersIconButton *>(QStringLiteral("partnersFiltersButton"));
    QVERIFY(button && button->glow());
    // The glow is the button's parent and wraps it, so the rings can be painted beyond the
    // button's own edges.
    QCOMPARE(button->parentWidget(), button->glow());
    QVERIFY(!button->glow()->params().animate);
    QVERIFY(!button->glow()->isRunning());
    QCOMPARE(button->toolTip(), QStringLiteral("Filters"));
    // At rest nothing red is drawn at or around the button: no disc that reads as "filtering".
    QCOMPARE(reddishPixelsAround(&window, button, 12), 0);
    // A chosen value: the button turns red and, after its delay, pulses in two red rings.
    PartnerLocatorController &controller = PartnerLocatorController::instance();
    controller.setFilters(controller.filters().copyWith({.partnership = QStringList{"Gold Partner"}}));
    QTRY_VERIFY(button->property("filtering").toBool());
    const WidgetGlowParams &params = button->glow()->params();
    QVERIFY(params.animate);
    QCOMPARE(params.glowCount, 2);
    QCOMPARE(params.durationMs, 800);
    QCOMPARE(params.startDelayMs, std::optional<int>(300));
    QCOMPARE(params.glowRadiusFactor, 0.3);
    // The pulse starts only after its 300 ms delay, so running is waited for while the parameters
    // above are compared directly.
    QTRY_VERIFY(button->glow()->isRunning());
    QVERIFY(button->toolTip().contains(QStringLiteral("Gold Partner")));
    // The picture is taken only when VTX_SCREENSHOT_DIR is set; otherwise this step is skipped.
    if (const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR"); !folder.isEmpty()) {
        QTRY_VERIFY(button->glow()->value() >= 0.5); // a picture of the rings halfway out
        window.grab().save(folder + QStringLiteral("/partners_filter_glow.png"));
    }
    // Reset: plain again, the rings shrink back and stop.
    controller.resetFilters();
    QTRY_VERIFY(!button->property("filtering").toBool());
    QVERIFY(!button->glow()->params().animate);
    // The animate flag is off at once, but the rings need time to shrink, so the end of the run
    // and the last red pixel are both waited for.
    QTRY_VERIFY(!button->glow()->isRunning());
    QTRY_COMPARE(reddishPixelsAround(&window, button, 12), 0);
}

void TestPartnersLocatorPage::filtersPanelKeepsTheSuggestionsAway()
{
    QWidget window;
    window.resize(1300, 800);
    auto *page = new PartnersLocatorHomePage(&window);
    page->resize(window.size());
    window.show();
    QTRY_COMPARE(page->shows(), PartnersLocatorHomePage::Shows::grid);
    QLineEdit *line = page->searchField()->field()->lineEdit();
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("sa"));
    QListWidget *suggestions = page->searchField()->suggestionList();
    // The list is open straight after the keys, with no wait for the pause that delays the
    // published search text.
    QVERIFY(suggestions && suggestions->isVisible());
    page->openFilters();
    QVERIFY(!suggestions->isVisible());
    // Typing or focusing the field while the panel is open brings no list over it.
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("v"));
    QVERIFY(!suggestions->isVisible());
    page->closeFilters();
    // Backspace turns "sav" back into "sa". The edit after closing the panel is what is expected
    // to bring the list up again.
    QTest::keyClick(line, Qt::Key_Backspace);
    QTRY_VERIFY(suggestions->isVisible());
}

void TestPartnersLocatorPage::rightToLeftStartsAtTheRight()
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The direction belongs to the whole application, and a failing check returns from the test
    // early. The guard restores it on any way out.
    const auto restore = qScopeGuard([] { QApplication::setLayoutDirection(Qt::LeftToRight); });
    QWidget window;
    window.resize(1300, 800);
    auto *page = new PartnersLocatorHomePage(&window);
    page->resize(window.size());
    window.show();
    QTRY_COMPARE(page->shows(), PartnersLocatorHomePage::Shows::grid);
    MasonryGridView *grid = page->grid();
    QCOMPARE(grid->options().columns, 3);
    QVERIFY(grid->cellRect(0).left() > grid->cellRect(1).left());
    QVERIFY(grid->cellRect(1).left() > grid->cellRect(2).left());
    // QRect::right() is the last pixel inside the rectangle, hence the 1 taken off. A viewport
    // 1000 wide with a right padding of 20 would put the first cell's right edge at 979.
    QCOMPARE(grid->cellRect(0).right(), grid->viewport()->width() - 1 - grid->options().padding.right());
    // Each value lies at the start edge, under its title, on the right.
    QTRY_VERIFY(grid->cellAt(0));
    int values = 0;
    for (QLabel *label : grid->cellAt(0)->findChildren<QLabel *>()) {
        // Only rich-text labels at least 100 pixels wide are measured. In a narrow label the text
        // may fill the width, and its position would say nothing about the side it starts from.
        if (label->textFormat() != Qt::RichText || label->width() < 100)
            continue;
        const QImage ink = label->grab().toImage();
        // The top right pixel serves as the background colour, and a pixel of another colour
        // counts as ink.
        const QColor ground = ink.pixelColor(ink.width() - 1, 0);
        int leftmost = ink.width();
        for (int y = 0; y < ink.height(); ++y)
            for (int x = 0; x < ink.width(); ++x)
                if (ink.pixelColor(x, y) != ground)
                    leftmost = std::min(leftmost, x);
        // Text that starts at the right leaves the left half empty, so the leftmost ink must lie
        // beyond the middle.
        QVERIFY2(leftmost > ink.width() / 2, qPrintable(label->text()));
        ++values;
    }
    // Without this the test would pass if the loop had skipped each label.
    QVERIFY(values > 0);
    if (const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR"); !folder.isEmpty())
        window.grab().save(folder + QStringLiteral("/partners_rtl.png"));
}

void TestPartnersLocatorPage::sampleBackendFailureShowsItsTextAndRetry()
{
    // Declared before the window, so it is destroyed after the page that talks to it.
    SampleBackendProcess backend;
    QVERIFY(backend.start());
    QVERIFY(SampleBackendControl::action(QStringLiteral("partners"), QStringLiteral("fail")));
    PartnerLocatorController::instance().reload();
    QWidget window;
    window.resize(1300, 800);
    auto *page = new PartnersLocatorHomePage(&window);
    page->resize(window.size());
    window.show();
    // The replies come from a separate process here, so the wait is 10 seconds instead of the
    // macro's usual five.
    QTRY_COMPARE_WITH_TIMEOUT(page->shows(), PartnersLocatorHomePage::Shows::failure, 10000);
    bool told = false;
    for (QLabel *label : page->findChildren<QLabel *>())
        told = told || label->text().startsWith(QStringLiteral("Failed to load the Partners."));
    QVERIFY(told);
    // Healed, Retry brings the sample back-end's partners.
    QVERIFY(SampleBackendControl::action(QStringLiteral("partners"), QStringLiteral("heal")));
    auto *retry = page->findChild<QAbstractButton *>(QStringLiteral("partnersRetry"));
    QVERIFY(retry);
    retry->click();
    QTRY_COMPARE_WITH_TIMEOUT(page->shows(), PartnersLocatorHomePage::Shows::grid, 10000);
    QVERIFY(page->grid()->count() >= 30);
}

QTEST_MAIN(TestPartnersLocatorPage)
#include "test_partners_locator_page.moc"
