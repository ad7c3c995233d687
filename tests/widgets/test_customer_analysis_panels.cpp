#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/env.h"
#include "core/session.h"
#include "data/models/entities/analysis/customer_analysis_global_variables_data_entity.h"
#include "catalog_screen_fixture.h"
#include "l10n/app_localizations.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"
#include "widgets/shared/order/customer_logs_tab_widget.h"
#include "widgets/shared/order/customer_order_tile_widget.h"
#include "widgets/shared/order/customer_panel_link_label.h"
#include "widgets/shared/order/customer_product_log_tile_widget.h"
#include "widgets/shared/quote/customer_quote_actions_row_widget.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/shared/quote/customer_quote_tile_loader_widget.h"
#include "widgets/shared/quote/customer_quote_tile_widget.h"
#include "widgets/shared/quote/customer_quotes_list_tab_widget.h"
#include "widgets/shared/order/customer_orders_list_tab_widget.h"
#include "widgets/shared/widgets/customer_analysis_single_data_analytics_widget.h"
#include "widgets/shared/widgets/customer_analysis_toggler_widget.h"
#include "widgets/shared/widgets/graph_analysis_date_filter_panel.h"
#include "widgets/shared/widgets/graph_analysis_date_filter_widget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QScreen>
#include <QtTest>

using TestSupport::await;
using Host = CustomerAnalysisPanelsHost;
using Body = CustomerAnalysisPanelWidget::Body;

namespace {

const CustomerAnalysisParamsEntity kPanelCustomer{QStringLiteral("C-100"), QStringLiteral("Nordlicht Systems"),
                                                  QStringLiteral("Customer"), QStringLiteral("Germany")};

QList<CustomerAnalysisSingleDataAnalyticsWidget *> panelBlocks(CustomerAnalysisPanelWidget *panel)
{
    return panel->blocksColumn()->findChildren<CustomerAnalysisSingleDataAnalyticsWidget *>(Qt::FindDirectChildrenOnly);
}

// Paints a window and puts it on screen whenever a watched widget moves.
class WindowRepaintOnMove final : public QObject {
public:
    explicit WindowRepaintOnMove(QWidget *window) : m_window(window) {}
    [[nodiscard]] int moves() const { return m_moves; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move && m_window) {
            ++m_moves;
            m_window->repaint();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_window;
    int m_moves = 0;
};

// The shown tiles held lower than the least their content needs, by their places in the list.
template<class Tile>
QString tilesCutShort(const QList<Tile *> &tiles)
{
    QStringList cut;
    for (int i = 0; i < tiles.size(); ++i)
        if (tiles.at(i)->isVisible() && tiles.at(i)->height() < tiles.at(i)->minimumSizeHint().height())
            cut << QStringLiteral("%1 (%2 of %3)")
                       .arg(i)
                       .arg(tiles.at(i)->height())
                       .arg(tiles.at(i)->minimumSizeHint().height());
    return cut.join(QStringLiteral(", "));
}

void savePanelShot(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// The slide-in analysis panels over a page, signed in as the administrator against the sample
// back-end: what they show while loading, loaded and failed, drilling down, the switch between
// orders and quotes, the section's filters and the contact card.
class TestCustomerAnalysisPanels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void placement_data();
    void placement();
    void quotesPanelFollowsItsCustomer();
    void failedLoadShowsRetryAndKeepsTheSubject();
    void failureTexts_data();
    void failureTexts();
    void entriesDrillIntoTheAggregatePanel();
    void switchMovesTheCustomerToTheQuotes();
    void escapeInsideThePanelHidesIt();
    void quoteControlsFollowTheRights_data();
    void quoteControlsFollowTheRights();
    void quoteTileControlsFollowARightsChange();
    void quoteTilesKeepTheirProportions();
    void openPanelsFollowPresentationAndWidth();
    void closedPanelLeavesNoShadow();
    void panelGoneWithItsPageLeavesNoShadow();
    void quotesLogsTabGroupsByTheCatalog();
    void filtersAreKeptPerSection();

private:
    void sampleControl(const QString &action);
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
    std::unique_ptr<QWidget> m_window;
    QWidget *m_page = nullptr;
};

void TestCustomerAnalysisPanels::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
    const QString language = qEnvironmentVariable("VTX_SCREENSHOT_LANG", QStringLiteral("en"));
    AppLocalizations::setCurrentLanguage(language);
    SettingsController::instance().bindableLocale().setValue(language);
    QVERIFY(SampleBackendAccounts::signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025")));
}

void TestCustomerAnalysisPanels::cleanupTestCase()
{
    ControllerRegistry::clear();
}

void TestCustomerAnalysisPanels::init()
{
    RootController::instance().setSideBarEnum(SideBarEnum::orderMatrix);
    m_window = std::make_unique<QWidget>();
    m_window->resize(1600, 1000);
    m_page = new QWidget(m_window.get());
    m_page->resize(m_window->size());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestCustomerAnalysisPanels::cleanup()
{
    m_window.reset();
    // The host clears the subjects after the event it went in.
    QTRY_VERIFY(!QuotesAnalysisController::instance().customerAnalysisParams());
    QTRY_VERIFY(!OrdersAnalysisController::instance().customerAnalysisParams());
    QTRY_VERIFY(!OrdersAnalysisController::instance().otherTabAnalysisParams());
}

void TestCustomerAnalysisPanels::sampleControl(const QString &action)
{
    QVERIFY(SampleBackendControl::action(QStringLiteral("analysis"), action));
}

void TestCustomerAnalysisPanels::placement_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("quoteTool");
    QTest::addColumn<bool>("rtl");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<double>("share");
    const double customer = CustomerAnalysisPanelWidget::customerWidthShare;
    const double otherTab = CustomerAnalysisPanelWidget::otherTabWidthShare;
    QTest::newRow("1214: the minimum") << 1214 << false << false << QRect(554, 10, 650, 780) << customer;
    QTest::newRow("1500: a share of the width") << 1500 << false << false << QRect(687, 10, 803, 780) << customer;
    QTest::newRow("1870: the maximum, Arabic") << 1870 << false << true << QRect(10, 10, 1000, 780) << customer;
    QTest::newRow("quote tool") << 1600 << true << false << QRect(10, 10, 856, 780) << customer;
    QTest::newRow("quote tool, Arabic") << 1600 << true << true << QRect(734, 10, 856, 780) << customer;
    QTest::newRow("drill-down, 1000: the minimum") << 1000 << false << false << QRect(340, 10, 650, 780) << otherTab;
    QTest::newRow("drill-down, 1600") << 1600 << false << false << QRect(750, 10, 840, 780) << otherTab;
    QTest::newRow("drill-down, 2000: the maximum") << 2000 << false << false << QRect(990, 10, 1000, 780) << otherTab;
}

void TestCustomerAnalysisPanels::placement()
{
    QFETCH(int, windowWidth);
    QFETCH(bool, quoteTool);
    QFETCH(bool, rtl);
    QFETCH(QRect, expected);
    QFETCH(double, share);
    QCOMPARE(CustomerAnalysisPanelWidget::placement(QSize(windowWidth, 800), quoteTool, rtl, share), expected);
    QCOMPARE(CustomerAnalysisPanelWidget::panelWidth(1500), 802.5);
}

void TestCustomerAnalysisPanels::quotesPanelFollowsItsCustomer()
{
    RootController::instance().setSideBarEnum(SideBarEnum::quoteMatrix);
    auto *host = new Host(m_page, Host::quotesPanel);
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::quote);
    CustomerAnalysisPanelWidget *panel = host->panel(Host::quotesPanel);
    QVERIFY(panel);
    QCOMPARE(panel->body(), Body::loading);
    QCOMPARE(panel->titleText(), QStringLiteral("Nordlicht Systems"));
    // While it loads the header shimmers where the total and the contact row will be, and the
    // Quotes tab shows ten tile-shaped placeholders.
    QVERIFY(panel->totalLoader()->isVisible());
    QVERIFY(panel->contactLoader()->isVisible());
    QVERIFY(!panel->filterLoader());
    if (auto *loadingTab = qobject_cast<CustomerQuotesListTabWidget *>(panel->tabPage(0));
        loadingTab && loadingTab->state() == CustomerQuotesListTabWidget::State::loading)
        QCOMPARE(loadingTab->findChildren<CustomerQuoteTileLoaderWidget *>().size(), 10);
    savePanelShot(*m_window, QStringLiteral("panel_quotes_loading"));
    QTRY_COMPARE(panel->body(), Body::blocks);
    QVERIFY(!panel->totalLoader()->isVisible());
    QVERIFY(!panel->contactLoader()->isVisible());
    const QList<CustomerAnalysisSingleDataAnalyticsWidget *> blocks = panelBlocks(panel);
    QCOMPARE(blocks.size(), 4);
    QVERIFY(panel->totalText().startsWith(QLatin1Char('$')));
    QVERIFY(!panel->dateRangeText().isEmpty());
    // One kind of customer panel here: no switch. On the quote matrix its entries do not drill.
    QVERIFY(!panel->togglerWidget());
    blocks.first()->setViewType(AnalysisViewTypeEnum::table);
    blocks.first()->tapTableEntry(0);
    QVERIFY(!OrdersAnalysisController::instance().otherTabAnalysisParams());

    QVERIFY(panel->contactButton()->isVisible());
    panel->showContactCard();
    QVERIFY(panel->contactCard());
    QVERIFY(!panel->contactCard()->copyableTexts().isEmpty());
    QTRY_VERIFY(panel->x()
                == CustomerAnalysisPanelWidget::placement(m_window->size(), false,
                                                          SettingsController::instance().isRtl(),
                                                          CustomerAnalysisPanelWidget::otherTabWidthShare)
                       .x());
    // The Quotes tab lists the customer's saved quotes.
    auto *quotesTab = qobject_cast<CustomerQuotesListTabWidget *>(panel->tabPage(0));
    QVERIFY(quotesTab);
    QTRY_COMPARE(quotesTab->state(), CustomerQuotesListTabWidget::State::list);
    QVERIFY(!quotesTab->tiles().isEmpty());
    CustomerQuoteTileWidget *quote = quotesTab->tiles().first();
    QCOMPARE(quote->lineTexts(0).size(), 6); // 1,600 wide: Discount, no List Price
    QCOMPARE(quote->chargesTexts().size(), 6);
    // On the quote matrix page its codes are no links.
    QVERIFY(!quote->productLink(0)->isLink());
    savePanelShot(*m_window, QStringLiteral("panel_quotes_list"));
    // The administrator owns every quote: status, delete and the downloads (edit needs the quote tool).
    auto *actions = qobject_cast<CustomerQuoteActionsRowWidget *>(quote->actionsRow());
    QVERIFY(actions && actions->control(CustomerQuoteActionsRowWidget::Control::deleteQuote));
    QVERIFY(actions->control(CustomerQuoteActionsRowWidget::Control::download));
    // The spreadsheet button draws its image icon (it has no glyph): more than one colour shows.
    {
        auto *excel = actions->control(CustomerQuoteActionsRowWidget::Control::download)
                          ->findChild<VDTertiaryTextButton *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(excel);
        const QImage image = excel->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 1, "the spreadsheet button is blank");
    }
    QCOMPARE(CustomerQuoteTileWidget::columnsFor(1440).size(), 5);
    QCOMPARE(CustomerQuoteTileWidget::columnsFor(1500).size(), 6);
    QCOMPARE(CustomerQuoteTileWidget::columnsFor(1700).size(), 7);
    QCOMPARE(CustomerQuoteTileWidget::taxCaption(QStringLiteral("GST")), QStringLiteral("GST (18%)"));
    QCOMPARE(CustomerQuoteTileWidget::taxCaption(QStringLiteral("other")), QStringLiteral("VAT (5%)"));
    panel->selectTab(1);
    savePanelShot(*m_window, QStringLiteral("panel_quotes_contact"));
    delete panel->contactCard();
    savePanelShot(*m_window, QStringLiteral("panel_quotes"));

    // Another customer: the same panel follows it.
    QuotesAnalysisController::instance().setCustomerAnalysisParams(
        CustomerAnalysisParamsEntity{"C-101", "Gulf Bridge Trading", "Partner", "Oman"});
    QCOMPARE(host->panel(Host::quotesPanel), panel);
    QCOMPARE(panel->titleText(), QStringLiteral("Gulf Bridge Trading"));

    // Escape's path: the panel slides out, goes, and then the subject is cleared.
    await(host->hideAll());
    QVERIFY(!host->panel(Host::quotesPanel));
    QTRY_VERIFY(!QuotesAnalysisController::instance().customerAnalysisParams());
}

void TestCustomerAnalysisPanels::failedLoadShowsRetryAndKeepsTheSubject()
{
    auto *host = new Host(m_page, Host::ordersPanel | Host::otherTabPanel);
    sampleControl(QStringLiteral("malformed"));
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::order);
    CustomerAnalysisPanelWidget *panel = host->panel(Host::ordersPanel);
    QVERIFY(panel);
    auto *orders = qobject_cast<CustomerOrdersListTabWidget *>(panel->tabPage(0));
    QVERIFY(orders);
    QTRY_COMPARE(panel->body(), Body::failed);
    QTRY_COMPARE(orders->state(), CustomerOrdersListTabWidget::State::failed);
    sampleControl(QStringLiteral("heal"));
    // A reply of the wrong shape: the tip, no technical text (the Part's English text).
    if (AppLocalizations::currentLanguageCode() == QLatin1String("en"))
        QCOMPARE(
            orders->failureText(),
            QStringLiteral("Failed to Fetch the Order Details.\nTip: Please check your Internet Connection is Stable & "
                           "Retry."));
    QVERIFY(!panel->filterButton()->isVisible());
    QVERIFY(!panel->countryLink()->isVisible());
    QCOMPARE(OrdersAnalysisController::instance().customerAnalysisParams(), std::optional(kPanelCustomer));
    savePanelShot(*m_window, QStringLiteral("panel_failed"));

    QTest::mouseClick(orders->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(panel->body(), Body::blocks);
    QVERIFY(panel->filterButton()->isVisible());
    QTRY_COMPARE(orders->state(), CustomerOrdersListTabWidget::State::list);
}

// A refusal shows the back-end's own text under the title; a lost connection and an unexpected
// failure the tip.
void TestCustomerAnalysisPanels::failureTexts_data()
{
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QString>("second");
    const QString tip = QStringLiteral("Tip: Please check your Internet Connection is Stable & Retry.");
    QTest::newRow("refused") << std::make_exception_ptr(
        AppUnknownException(QStringLiteral("Customer not found"), 404, {}))
                             << "Customer not found";
    QTest::newRow("no connection") << std::make_exception_ptr(
        AppNoInternetConnectionException(QStringLiteral("No Internet Connection"), 404, {}))
                                   << tip;
    QTest::newRow("unexpected") << std::make_exception_ptr(std::runtime_error("bad shape")) << tip;
}

void TestCustomerAnalysisPanels::failureTexts()
{
    QFETCH(std::exception_ptr, error);
    QFETCH(QString, second);
    // The Part's texts are English; a screenshot run in another language checks the refusal only.
    if (AppLocalizations::currentLanguageCode() != QLatin1String("en")
        && !QByteArray(QTest::currentDataTag()).startsWith("refused"))
        QSKIP("the tip is translated");
    QCOMPARE(CustomerAnalysisPanelWidget::failureMessage(QStringLiteral("Failed to Fetch the Order Details"), error),
             QStringLiteral("Failed to Fetch the Order Details.\n") + second);
}

void TestCustomerAnalysisPanels::entriesDrillIntoTheAggregatePanel()
{
    auto *host = new Host(m_page, Host::ordersPanel | Host::otherTabPanel);
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::order);
    auto *list = qobject_cast<CustomerOrdersListTabWidget *>(host->panel(Host::ordersPanel)->tabPage(0));
    QTRY_COMPARE(list->state(), CustomerOrdersListTabWidget::State::list);
    // A line's product code opens the product's analysis in place of the customer's.
    CustomerOrderTileWidget *tile = list->tiles().first();
    const QString product = tile->lineTexts(0).at(1);
    QTest::mouseClick(tile->productLink(0), Qt::LeftButton);
    QCOMPARE(orders.otherTabAnalysisParams()->type, std::optional<QString>("product"));
    QCOMPARE(orders.otherTabAnalysisParams()->id, std::optional(product));
    CustomerAnalysisPanelWidget *aggregate = host->panel(Host::otherTabPanel);
    QVERIFY(aggregate);
    QTRY_VERIFY(!host->panel(Host::ordersPanel));
    QCOMPARE(aggregate->titleText(), product);
    QCOMPARE(orders.history().size(), 1);
    // Its date filter waits behind a pill while the analysis loads.
    if (aggregate->body() == Body::loading) {
        QVERIFY(aggregate->filterLoader()->isVisible());
        QVERIFY(!aggregate->filterButton()->isVisible());
    }
    QTRY_COMPARE(aggregate->body(), Body::blocks);
    QVERIFY(!aggregate->filterLoader()->isVisible());
    QVERIFY(aggregate->filterButton()->isVisible());

    // The next step from inside the aggregate panel, then back.
    const QList<CustomerAnalysisSingleDataAnalyticsWidget *> blocks = panelBlocks(aggregate);
    QVERIFY(blocks.size() >= 2);
    CustomerAnalysisSingleDataAnalyticsWidget *countries = blocks.at(1);
    countries->setViewType(AnalysisViewTypeEnum::table);
    const QString country = countries->shownRows().first().title;
    countries->tapTableEntry(0);
    QCOMPARE(host->panel(Host::otherTabPanel), aggregate);
    QCOMPARE(aggregate->titleText(), country);
    QCOMPARE(orders.historyIndex(), 1);
    QTRY_COMPARE(aggregate->body(), Body::blocks);
    savePanelShot(*m_window, QStringLiteral("panel_aggregate"));
    // The back arrow's list offers the product; choosing it goes back there.
    aggregate->showHistoryList(false);
    QVERIFY(aggregate->historyList());
    savePanelShot(*m_window, QStringLiteral("panel_history_list"));
    delete aggregate->historyList();
    // A long press on the back arrow opens the list; its release does not also step back.
    QTest::mousePress(aggregate->backButton(), Qt::LeftButton);
    QTRY_VERIFY(aggregate->historyList());
    QTest::mouseRelease(aggregate->backButton(), Qt::LeftButton);
    QCOMPARE(orders.historyIndex(), 1);
    QCOMPARE(aggregate->titleText(), country);
    delete aggregate->historyList();
    QCOMPARE(CustomerAnalysisPanelWidget::historyListPositions(1, 2, false), QList<int>{0});
    QCOMPARE(CustomerAnalysisPanelWidget::historyListPositions(1, 2, true), QList<int>{});
    QCOMPARE(CustomerAnalysisPanelWidget::historyListPositions(1, 4, true), (QList<int>{2, 3}));
    QCOMPARE(CustomerAnalysisPanelWidget::historyListPositions(2, 4, false), (QList<int>{1, 0}));
    orders.goBackInOtherHistory();
    QCOMPARE(aggregate->titleText(), product);

    // The panel's close: it goes, the entry is cleared and the history with it.
    QTest::mouseClick(aggregate->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!host->panel(Host::otherTabPanel));
    QTRY_VERIFY(!orders.otherTabAnalysisParams());
    QVERIFY(orders.history().isEmpty());
}

void TestCustomerAnalysisPanels::switchMovesTheCustomerToTheQuotes()
{
    auto *host = new Host(m_page, Host::ordersPanel | Host::otherTabPanel | Host::quotesPanel);
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::order);
    CustomerAnalysisPanelWidget *orders = host->panel(Host::ordersPanel);
    auto *toggler = qobject_cast<CustomerAnalysisTogglerWidget *>(orders->togglerWidget());
    QVERIFY(toggler);
    QCOMPARE(toggler->label(), QStringLiteral("Quote Analysis"));
    // The header: the total in the text colour, the switch before the "Contact" button.
    QTRY_COMPARE(orders->body(), Body::blocks);
    auto *total = orders->findChild<QLabel *>(QStringLiteral("customerAnalysisPanelTotal"));
    QVERIFY(total);
    QCOMPARE(total->palette().color(QPalette::WindowText), QColor(0x42, 0x42, 0x50));
    QVERIFY(toggler->isVisible() && orders->contactButton()->isVisible());
    // Before in reading order: to the left in left-to-right, to the right in right-to-left.
    const int togglerX = toggler->mapTo(orders, QPoint()).x();
    const int contactX = orders->contactButton()->mapTo(orders, QPoint()).x();
    QVERIFY(orders->isRightToLeft() ? togglerX > contactX : togglerX < contactX);
    toggler->toggle();
    QCOMPARE(QuotesAnalysisController::instance().customerAnalysisParams(), std::optional(kPanelCustomer));
    QVERIFY(host->panel(Host::quotesPanel));
    QTRY_VERIFY(!host->panel(Host::ordersPanel));
    QTRY_COMPARE(host->panel(Host::quotesPanel)->body(), Body::blocks);

    // With nothing left to move the switch does nothing (it used to close the open panel).
    QuotesAnalysisController::instance().setCustomerAnalysisParams(std::nullopt);
    QTRY_VERIFY(!host->panel(Host::quotesPanel));
    RootController::instance().setCustomerAnalysisType(CustomerAnalysisTypeEnum::order);
    CustomerAnalysisTogglerWidget idle;
    idle.toggle();
    QCOMPARE(RootController::instance().customerAnalysisType(), CustomerAnalysisTypeEnum::order);
}

void TestCustomerAnalysisPanels::escapeInsideThePanelHidesIt()
{
    // The panel stands over the window, not in the page: Escape with the focus in it hides it.
    auto *host = new Host(m_page, Host::quotesPanel);
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::quote);
    CustomerAnalysisPanelWidget *quotes = host->panel(Host::quotesPanel);
    QVERIFY(quotes);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    quotes->closeButton()->setFocusPolicy(Qt::StrongFocus);
    quotes->closeButton()->setFocus();
    QTRY_VERIFY(quotes->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!host->panel(Host::quotesPanel));
    QTRY_VERIFY(!QuotesAnalysisController::instance().customerAnalysisParams());
}

void TestCustomerAnalysisPanels::quoteControlsFollowTheRights_data()
{
    using C = CustomerQuoteActionsRowWidget::Control;
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("quoteTool");
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QList<C>>("controls");
    QTest::newRow("administrator without the quote tool")
        << true << false << "9" << QList<C>{C::status, C::deleteQuote, C::download};
    QTest::newRow("creator without the quote tool") << false << false << "7" << QList<C>{C::deleteQuote, C::download};
    QTest::newRow("quote tool user, not the creator") << false << true << "9" << QList<C>{C::edit, C::download};
    QTest::newRow("creator with the quote tool")
        << false << true << "7" << QList<C>{C::status, C::edit, C::deleteQuote, C::download};
    QTest::newRow("empty ids never match") << false << false << "" << QList<C>{C::download};
}

void TestCustomerAnalysisPanels::quoteControlsFollowTheRights()
{
    using C = CustomerQuoteActionsRowWidget::Control;
    QFETCH(bool, admin);
    QFETCH(bool, quoteTool);
    QFETCH(QString, userId);
    QFETCH(QList<C>, controls);
    AppAccessLevelEntity access;
    access.isAdmin = admin;
    access.quoteTool = quoteTool;
    QuoteMatrixQuoteRemoteModel quote;
    quote.createdBy = userId == QLatin1String("") ? std::optional<QString>(QString()) : std::optional<QString>("7");
    QCOMPARE(CustomerQuoteActionsRowWidget::controlsFor(
                 access, userId.isEmpty() ? std::optional<QString>(QString()) : std::optional(userId), quote),
             controls);
}

void TestCustomerAnalysisPanels::quoteTileControlsFollowARightsChange()
{
    using C = CustomerQuoteActionsRowWidget::Control;
    RootController::instance().setSideBarEnum(SideBarEnum::quoteMatrix);
    auto *host = new Host(m_page, Host::quotesPanel);
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::quote);
    CustomerAnalysisPanelWidget *panel = host->panel(Host::quotesPanel);
    panel->selectTab(0);
    auto *quotesTab = qobject_cast<CustomerQuotesListTabWidget *>(panel->tabPage(0));
    QTRY_COMPARE(quotesTab->state(), CustomerQuotesListTabWidget::State::list);
    CustomerQuoteTileWidget *tile = quotesTab->tiles().first();
    auto *actions = qobject_cast<CustomerQuoteActionsRowWidget *>(tile->actionsRow());
    // The administrator may change the status.
    QPointer<QWidget> status = actions->control(C::status);
    QVERIFY(status);
    const auto shown = [actions] {
        QList<C> out;
        for (C which : {C::status, C::edit, C::deleteQuote, C::download})
            if (actions->control(which))
                out << which;
        return out;
    };
    // The rights are taken away while the tile is shown: the row follows at once.
    QBindable<AppAccessLevelEntity> rights = AuthController::instance().bindableAccessLevel();
    const AppAccessLevelEntity before = rights.value();
    const QString userId = Session::currentSignedIn().userId;
    const std::optional<QString> user = userId.isEmpty() ? std::nullopt : std::optional(userId);
    AppAccessLevelEntity narrowed;
    rights.setValue(narrowed);
    const QList<C> expected = CustomerQuoteActionsRowWidget::controlsFor(narrowed, user, tile->quote());
    QVERIFY(!expected.contains(C::status) && !expected.contains(C::edit));
    QTRY_COMPARE(shown(), expected);
    QTRY_VERIFY(!status);
    // With the quote tool right Edit comes.
    AppAccessLevelEntity quoteTool;
    quoteTool.quoteTool = true;
    rights.setValue(quoteTool);
    QTRY_COMPARE(shown(), CustomerQuoteActionsRowWidget::controlsFor(quoteTool, user, tile->quote()));
    QVERIFY(actions->control(C::edit));
    // And back.
    rights.setValue(before);
    QTRY_COMPARE(shown(), CustomerQuoteActionsRowWidget::controlsFor(before, user, tile->quote()));
    QVERIFY(actions->control(C::status));
    await(host->hideAll());
}

void TestCustomerAnalysisPanels::quoteTilesKeepTheirProportions()
{
    auto &ratios = CustomerAnalysisGlobalVariablesDataEntity::quotesAspectRatio;
    RootController::instance().setSideBarEnum(SideBarEnum::quoteMatrix);
    auto *host = new Host(m_page, Host::quotesPanel);
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::quote);
    CustomerAnalysisPanelWidget *panel = host->panel(Host::quotesPanel);
    panel->selectTab(0);
    auto *quotesTab = qobject_cast<CustomerQuotesListTabWidget *>(panel->tabPage(0));
    QTRY_COMPARE(quotesTab->state(), CustomerQuotesListTabWidget::State::list);
    CustomerQuoteTileWidget *tile = quotesTab->tiles().first();
    const QString id = tile->quote().quoteId;
    // Measured after its first frame: width over height, and held at it.
    QTRY_VERIFY(ratios.value(id).has_value());
    QVERIFY(qAbs(*ratios.value(id) - double(tile->width()) / tile->height()) < 0.01);
    const QSize measured = tile->size();
    // Another tab and back builds the list again: the new tile takes the kept proportions at once.
    panel->selectTab(1);
    panel->selectTab(0);
    QTRY_COMPARE(quotesTab->state(), CustomerQuotesListTabWidget::State::list);
    QTRY_VERIFY(!quotesTab->tiles().isEmpty() && quotesTab->tiles().first() != tile);
    tile = quotesTab->tiles().first();
    QTRY_COMPARE(tile->size(), measured);
    QCOMPARE(tile->minimumHeight(), measured.height());
    QCOMPARE(tile->maximumHeight(), measured.height());
    // A narrower window measures it again, for the new width.
    m_window->resize(1200, 1000);
    QTRY_VERIFY(ratios.value(id).has_value() && tile->width() < measured.width());
    QTRY_VERIFY(qAbs(*ratios.value(id) - double(tile->width()) / tile->height()) < 0.01);
    // A new request forgets every proportion; closing the panel too.
    QuotesAnalysisController::instance().refreshCustomerQuotesAnalysis();
    QTRY_VERIFY(!ratios.contains(id));
    QTRY_COMPARE(quotesTab->state(), CustomerQuotesListTabWidget::State::list);
    QTRY_VERIFY(!ratios.isEmpty());
    await(host->hideAll());
    QVERIFY(ratios.isEmpty());
}

void TestCustomerAnalysisPanels::openPanelsFollowPresentationAndWidth()
{
    SettingsController &settings = SettingsController::instance();
    const auto plain = qScopeGuard([&settings] { settings.setPresentationMode(false); });
    RootController::instance().setSideBarEnum(SideBarEnum::quoteMatrix);
    auto *host = new Host(m_page, Host::quotesPanel | Host::ordersPanel);
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::quote);
    CustomerAnalysisPanelWidget *panel = host->panel(Host::quotesPanel);
    QVERIFY(panel);
    QTRY_COMPARE(panel->body(), Body::blocks);
    auto *quotesTab = qobject_cast<CustomerQuotesListTabWidget *>(panel->tabPage(0));
    QTRY_COMPARE(quotesTab->state(), CustomerQuotesListTabWidget::State::list);
    QCOMPARE(quotesTab->tiles().first()->lineTexts(0).size(), 6);
    // The product columns follow the window's width while the panel is open, and every tile
    // takes the height its new table needs.
    for (const auto &[width, columns] : {std::pair{1700, 7}, {1440, 5}, {1600, 6}}) {
        m_window->resize(width, 1000);
        QTRY_COMPARE(quotesTab->tiles().first()->lineTexts(0).size(), columns);
        QVERIFY(TestSupport::waitUntilStill());
        QVERIFY2(tilesCutShort(quotesTab->tiles()).isEmpty(), qPrintable(tilesCutShort(quotesTab->tiles())));
    }

    // Presentation mode on: the analysis alone, without the total; off: the tab shown before.
    panel->selectTab(2);
    QVERIFY(panel->totalLabel()->isVisible());
    settings.setPresentationMode(true);
    QTRY_VERIFY(!panel->tabBar()->isVisible());
    QCOMPARE(panel->currentTab(), 1);
    QVERIFY(!panel->totalLabel()->isVisible());
    savePanelShot(*m_window, QStringLiteral("panel_quotes_presentation"));
    settings.setPresentationMode(false);
    QTRY_VERIFY(panel->tabBar()->isVisible());
    QCOMPARE(panel->currentTab(), 2);
    QVERIFY(panel->totalLabel()->isVisible());
    panel->selectTab(0); // the next quotes panel opens on its first tab again
    await(host->hideAll());

    // The orders panel keeps its tabs and drops its total line.
    RootController::instance().setSideBarEnum(SideBarEnum::orderMatrix);
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::order);
    panel = host->panel(Host::ordersPanel);
    QVERIFY(panel);
    QTRY_COMPARE(panel->body(), Body::blocks);
    QVERIFY(panel->totalLabel()->isVisible());
    settings.setPresentationMode(true);
    QTRY_VERIFY(!panel->totalLabel()->isVisible());
    QVERIFY(panel->tabBar()->isVisible());
    settings.setPresentationMode(false);
    QTRY_VERIFY(panel->totalLabel()->isVisible());
    await(host->hideAll());
}

void TestCustomerAnalysisPanels::closedPanelLeavesNoShadow()
{
    // An offscreen window's picture never shows pixels a paint left behind; on X11 they stay until
    // a paint covers them, so CTest runs this case again on a virtual X server of its own.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Only a window system that keeps a window's pixels between paints shows what is left");
    // The page as the window shows it: a plain background.
    m_page->setAutoFillBackground(true);
    auto *host = new Host(m_page, Host::ordersPanel);
    QVERIFY(TestSupport::waitUntilStill());
    const QImage before = m_window->screen()->grabWindow(m_window->winId()).toImage();
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::order);
    CustomerAnalysisPanelWidget *panel = host->panel(Host::ordersPanel);
    QVERIFY(panel);
    QTRY_COMPARE(panel->body(), Body::blocks);
    // Each place the panel takes on its way out is on screen, shadow and all, before it moves on.
    WindowRepaintOnMove repaintOnMove(m_window.get());
    panel->installEventFilter(&repaintOnMove);
    await(host->hideAll());
    QTRY_VERIFY(!host->panel(Host::ordersPanel));
    QVERIFY(repaintOnMove.moves() > 0);
    QVERIFY(TestSupport::waitUntilStill());
    // What the window shows where the panel and its shadow were is the page again.
    QCOMPARE(m_window->screen()->grabWindow(m_window->winId()).toImage(), before);
}

void TestCustomerAnalysisPanels::panelGoneWithItsPageLeavesNoShadow()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Only a window system that keeps a window's pixels between paints shows what is left");
    // Another section opens with the panel still out: its page, and the panel's host, go at once.
    m_page->setAutoFillBackground(true);
    auto *host = new Host(m_page, Host::ordersPanel);
    QVERIFY(TestSupport::waitUntilStill());
    const QImage before = m_window->screen()->grabWindow(m_window->winId()).toImage();
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::order);
    CustomerAnalysisPanelWidget *panel = host->panel(Host::ordersPanel);
    QVERIFY(panel);
    QTRY_COMPARE(panel->body(), Body::blocks);
    QVERIFY(TestSupport::waitUntilStill());
    delete host;
    QVERIFY(TestSupport::waitUntilStill());
    QCOMPARE(m_window->screen()->grabWindow(m_window->winId()).toImage(), before);
}

void TestCustomerAnalysisPanels::quotesLogsTabGroupsByTheCatalog()
{
    RootController::instance().setSideBarEnum(SideBarEnum::quoteMatrix);
    auto *host = new Host(m_page, Host::quotesPanel);
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::quote);
    CustomerAnalysisPanelWidget *panel = host->panel(Host::quotesPanel);
    // The codes the customer's quotes hold, as first met.
    const auto stored = QuotesAnalysisController::instance().customerQuotesAnalysis();
    QVERIFY(stored);
    const CustomerQuotesDetailAnalysisModel reply = await(stored->wait());
    QStringList codes;
    for (const CustomerAnalysisQuoteSource &quote : reply.quotes)
        for (const QJsonValue &line : quote.products.value_or(QJsonArray()))
            if (const QString code = line.toObject().value("product_code").toString(); !codes.contains(code))
                codes << code;
    QVERIFY(codes.size() >= 2);
    // The catalog knows every code but the first one met, at priorities that reverse them.
    QList<ProductLocalModelV2> catalog;
    for (qsizetype i = 1; i < codes.size(); ++i)
        catalog << CatalogScreenFixture::product(codes.at(i), QStringLiteral("switches"), QStringLiteral("managed"),
                                                 QString::number(100 - i), std::nullopt);
    CatalogScreenFixture::publish(CatalogScreenFixture::sampleTree(), catalog);
    QStringList expected = codes.mid(1);
    std::reverse(expected.begin(), expected.end());

    panel->selectTab(2);
    auto *logs = qobject_cast<CustomerLogsTabWidget *>(panel->tabPage(2));
    QVERIFY(logs);
    QCOMPARE(logs->kind(), CustomerLogsTabWidget::Kind::quotes);
    QTRY_COMPARE(logs->state(), CustomerLogsTabWidget::State::logs);
    QStringList shown;
    for (CustomerProductLogTileWidget *tile : logs->tiles())
        shown << tile->productCode();
    QCOMPARE(shown, expected);
    QCOMPARE(logs->tiles().first()->rowTexts(0).size(), 5);
    savePanelShot(*m_window, QStringLiteral("panel_quotes_logs"));
    // A tile opened stays open across a search; the panel's end forgets it.
    CustomerProductLogTileWidget *many = nullptr;
    for (CustomerProductLogTileWidget *tile : logs->tiles())
        if (tile->rowCount() > 1)
            many = tile;
    if (many) {
        const QString code = many->productCode();
        many->toggle();
        QVERIFY(!CustomerLogsTabWidget::quoteLogsExpanded.isEmpty());
        logs->setSearch(code);
        QVERIFY(logs->tiles().first()->isExpanded());
    }
    await(host->hideAll());
    QVERIFY(CustomerLogsTabWidget::quoteLogsExpanded.isEmpty());
    ProductsController::instance().setProducts(ProductsCatalogMap());
}

void TestCustomerAnalysisPanels::filtersAreKeptPerSection()
{
    auto *host = new Host(m_page, Host::ordersPanel | Host::otherTabPanel);
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::order);
    CustomerAnalysisPanelWidget *panel = host->panel(Host::ordersPanel);
    QTRY_COMPARE(panel->body(), Body::blocks);
    // Slid in: the section's filters are taken by then.
    QTRY_COMPARE(panel->geometry(), CustomerAnalysisPanelWidget::placement(m_window->size(), false,
                                                                           SettingsController::instance().isRtl()));
    const QString yearRange = panel->dateRangeText();
    // A new request forgets the list's last chosen order.
    CustomerAnalysisGlobalVariablesDataEntity::lastSelectedOrder = QJsonObject{{QStringLiteral("order_id"), 1}};
    panel->filterButton()->showFiltersDialog();
    QVERIFY(panel->filterButton()->panel());
    savePanelShot(*m_window, QStringLiteral("panel_filters"));
    panel->filterButton()->hideFiltersDialog(
        GraphAnalysisFiltersParamsEntity{GraphAnalysisTimelineFilterEnum::m3, nullptr});
    QCOMPARE(orders.filters().timeline, std::optional(GraphAnalysisTimelineFilterEnum::m3));
    QCOMPARE(panel->body(), Body::loading);
    QVERIFY(!CustomerAnalysisGlobalVariablesDataEntity::lastSelectedOrder);
    QTRY_COMPARE(panel->body(), Body::blocks);
    QVERIFY(panel->dateRangeText() != yearRange);
    QVERIFY(panel->filterButton()->isGlowing());
    // One button shows, at once: a replaced one used to linger beside it until its deletion.
    int shownButtons = 0;
    for (QWidget *button : panel->filterButton()->findChildren<QWidget *>(QStringLiteral("filtersButton")))
        shownButtons += button->isVisible() ? 1 : 0;
    QCOMPARE(shownButtons, 1);

    // Closed and opened again in the section: the same three months; other sections their own.
    await(host->hideAll());
    QTRY_VERIFY(!orders.customerAnalysisParams());
    orders.setFilters(OrdersAnalysisController::defaultFilters);
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::order);
    QTRY_COMPARE(orders.filters().timeline, std::optional(GraphAnalysisTimelineFilterEnum::m3));
    await(host->hideAll());
    QTRY_VERIFY(!orders.customerAnalysisParams());
    RootController::instance().setSideBarEnum(SideBarEnum::crm);
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::order);
    QVERIFY(host->panel(Host::ordersPanel));
    QTRY_VERIFY(!orders.filters().timeline);
    await(host->hideAll());
    CustomerAnalysisGlobalVariablesDataEntity::orderFilters.clear();
}

QTEST_MAIN(TestCustomerAnalysisPanels)
#include "test_customer_analysis_panels.moc"
