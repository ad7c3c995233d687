#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/analysis/quotes_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/env.h"
#include "data/models/entities/analysis/customer_analysis_global_variables_data_entity.h"
#include "data/models/remote/params/auth_login_params_model.h"
#include "l10n/app_localizations.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"
#include "widgets/shared/widgets/customer_analysis_single_data_analytics_widget.h"
#include "widgets/shared/widgets/customer_analysis_toggler_widget.h"
#include "widgets/shared/widgets/graph_analysis_date_filter_panel.h"
#include "widgets/shared/widgets/graph_analysis_date_filter_widget.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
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
    void entriesDrillIntoTheAggregatePanel();
    void switchMovesTheCustomerToTheQuotes();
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
    AuthLoginParamsModel params;
    params.email = QStringLiteral("admin@demo.vantorix.test");
    params.password = QStringLiteral("Admin#2025");
    await(AuthController::instance().login(params));
    QVERIFY(AuthController::instance().isLoggedIn());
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
    QUrl control(Env::value(QStringLiteral("CUSTOMER_ORDERS_ANALYSIS_API_URL")));
    control.setPath(QStringLiteral("/sample-control/analysis"));
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"action\""));
    part.setBody(action.toUtf8());
    form->append(part);
    QNetworkAccessManager manager;
    QNetworkReply *reply = manager.post(QNetworkRequest(control), form);
    form->setParent(reply);
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(done.wait(10000));
    reply->deleteLater();
}

void TestCustomerAnalysisPanels::placement_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("quoteTool");
    QTest::addColumn<bool>("rtl");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("1000: the minimum") << 1000 << false << false << QRect(340, 10, 650, 780);
    QTest::newRow("1600") << 1600 << false << false << QRect(750, 10, 840, 780);
    QTest::newRow("2400: the maximum, Arabic") << 2400 << false << true << QRect(10, 10, 1000, 780);
    QTest::newRow("quote tool") << 1600 << true << false << QRect(10, 10, 840, 780);
    QTest::newRow("quote tool, Arabic") << 1600 << true << true << QRect(750, 10, 840, 780);
}

void TestCustomerAnalysisPanels::placement()
{
    QFETCH(int, windowWidth);
    QFETCH(bool, quoteTool);
    QFETCH(bool, rtl);
    QFETCH(QRect, expected);
    QCOMPARE(CustomerAnalysisPanelWidget::placement(QSize(windowWidth, 800), quoteTool, rtl), expected);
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
    QTRY_COMPARE(panel->body(), Body::blocks);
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
    QTRY_VERIFY(panel->x() == CustomerAnalysisPanelWidget::placement(m_window->size(), false, SettingsController::instance().isRtl()).x());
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
    QTRY_COMPARE(panel->body(), Body::failed);
    sampleControl(QStringLiteral("heal"));
    QVERIFY(panel->failureText().startsWith(QStringLiteral("Failed to Fetch the Order Details.\nTip: ")));
    // The reader's own message says what was wrong.
    QVERIFY(panel->failureText().count(QLatin1Char('\n')) >= 2);
    QVERIFY(!panel->filterButton()->isVisible());
    QCOMPARE(OrdersAnalysisController::instance().customerAnalysisParams(), std::optional(kPanelCustomer));
    savePanelShot(*m_window, QStringLiteral("panel_failed"));

    QTest::mouseClick(panel->retryButton(), Qt::LeftButton);
    QTRY_COMPARE(panel->body(), Body::blocks);
    QVERIFY(panel->filterButton()->isVisible());
}

void TestCustomerAnalysisPanels::entriesDrillIntoTheAggregatePanel()
{
    auto *host = new Host(m_page, Host::ordersPanel | Host::otherTabPanel);
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::order);
    QTRY_COMPARE(host->panel(Host::ordersPanel)->body(), Body::blocks);
    // By product: a tap on its first row opens the product's analysis in place of the customer's.
    CustomerAnalysisSingleDataAnalyticsWidget *products = panelBlocks(host->panel(Host::ordersPanel)).first();
    products->setViewType(AnalysisViewTypeEnum::table);
    const QString product = products->shownRows().first().title;
    products->tapTableEntry(0);
    QCOMPARE(orders.otherTabAnalysisParams()->type, std::optional<QString>("product"));
    CustomerAnalysisPanelWidget *aggregate = host->panel(Host::otherTabPanel);
    QVERIFY(aggregate);
    QTRY_VERIFY(!host->panel(Host::ordersPanel));
    QCOMPARE(aggregate->titleText(), product);
    QCOMPARE(orders.history().size(), 1);
    QTRY_COMPARE(aggregate->body(), Body::blocks);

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

void TestCustomerAnalysisPanels::filtersAreKeptPerSection()
{
    auto *host = new Host(m_page, Host::ordersPanel | Host::otherTabPanel);
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    Host::openCustomer(kPanelCustomer, CustomerAnalysisTypeEnum::order);
    CustomerAnalysisPanelWidget *panel = host->panel(Host::ordersPanel);
    QTRY_COMPARE(panel->body(), Body::blocks);
    // Slid in: the section's filters are taken by then.
    QTRY_COMPARE(panel->geometry(), CustomerAnalysisPanelWidget::placement(m_window->size(), false, SettingsController::instance().isRtl()));
    const QString yearRange = panel->dateRangeText();
    panel->filterButton()->showFiltersDialog();
    QVERIFY(panel->filterButton()->panel());
    savePanelShot(*m_window, QStringLiteral("panel_filters"));
    panel->filterButton()->hideFiltersDialog(GraphAnalysisFiltersParamsEntity{GraphAnalysisTimelineFilterEnum::m3, nullptr});
    QCOMPARE(orders.filters().timeline, std::optional(GraphAnalysisTimelineFilterEnum::m3));
    QCOMPARE(panel->body(), Body::loading);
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
