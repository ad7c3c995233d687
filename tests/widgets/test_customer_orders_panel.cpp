/*
 * Drives the customer orders panel through real clicks against a running sample back-end and
 * checks both the widgets and the controllers behind them. A test opens the customer through the
 * host, waits for the list to leave its loading state, acts on a tile and then reads the panel,
 * the orders controller or the back-end's change log. The window and host are built anew for each
 * test row, while the controllers and the back-end live through the whole run, so the state they
 * share has to be reset between rows. Tiles belong to a panel and go with it, so they are looked
 * up again after it closes.
 */
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/env.h"
#include "data/models/entities/analysis/customer_analysis_global_variables_data_entity.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_key_table.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_text_button.h"
#include "widgets/base/confirmation_dialog_widget.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"
#include "widgets/base/textfields/vd_suggestion_textfield.h"
#include "widgets/shared/order/customer_order_actions_row_widget.h"
#include "widgets/shared/order/customer_order_shipment_tile_widget.h"
#include "widgets/shared/order/customer_order_shipments_list_widget.h"
#include "widgets/shared/order/customer_logs_tab_widget.h"
#include "widgets/shared/order/customer_product_log_tile_widget.h"
#include "widgets/shared/order/customer_order_tile_widget.h"
#include "widgets/shared/order/customer_orders_list_tab_widget.h"
#include "widgets/shared/order/customer_panel_tile_column.h"
#include "widgets/shared/order/customer_panel_link_label.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

using TestSupport::await;
using Host = CustomerAnalysisPanelsHost;
using Control = CustomerOrderActionsRowWidget::Control;
using State = CustomerOrdersListTabWidget::State;

namespace {

// A customer of the generated order book, with orders in the default period.
const CustomerAnalysisParamsEntity kOrdersPanelCustomer{QStringLiteral("C-100"), QStringLiteral("Nordlicht Systems"),
                                                        QStringLiteral("Customer"), QStringLiteral("Germany")};

// Looks at each top-level window itself and then at its descendants, so the dialog is found
// whether it is a window of its own or sits inside one. Hidden dialogs are passed over. The result
// is null while no dialog is showing, which lets callers poll it.
ConfirmationDialogWidget *ordersPanelConfirmation()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *found = qobject_cast<ConfirmationDialogWidget *>(top); found && found->isVisible())
            return found;
        for (auto *found : top->findChildren<ConfirmationDialogWidget *>())
            if (found->isVisible())
                return found;
    }
    return nullptr;
}

// Does nothing unless the environment names a folder, so an ordinary run writes no images. The
// folder has to exist already, since saving an image does not create it.
void saveOrdersPanelShot(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("VTX_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Sets just the two rights the actions row is tested with; the other members keep their defaults.
AppAccessLevelEntity ordersPanelAccess(bool admin, bool edit)
{
    AppAccessLevelEntity access;
    access.isAdmin = admin;
    access.orderMatrixEdit = edit;
    return access;
}

} // namespace

// The customer orders panel over a page, as the administrator against the sample back-end: its
// order tiles, the chosen order first, the links into the drill-down, and the actions that keep
// the panel and the order matrix in step.
class TestCustomerOrdersPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void controlsFollowTheStatus_data();
    void controlsFollowTheStatus();
    void tilesListTheOrdersWithTheChosenOneFirst();
    void linksOpenTheirAnalysis_data();
    void linksOpenTheirAnalysis();
    void cancelAndReopenKeepTheMatrixInStep();
    void paymentChangesStayInPlace_data();
    void paymentChangesStayInPlace();
    void amountPairsStayWhole_data();
    void amountPairsStayWhole();
    void dismissedDialogBringsThePanelBackWithTheOrder();
    void tilesAreMadeAsTheListScrollsAndFitThePanel_data();
    void tilesAreMadeAsTheListScrollsAndFitThePanel();
    void shipmentsPageListsTheOrdersShipments();
    void logsTabGroupsSearchesAndKeepsTilesOpen();
    void arabicTextsComeFromTheCatalog();

private:
    // Returns null when there is no orders panel. The list may still be loading, so callers wait
    // for State::list before they read its tiles.
    [[nodiscard]] CustomerOrdersListTabWidget *openOrders(CustomerAnalysisParamsEntity customer = kOrdersPanelCustomer);
    // The back-end's own record of changes to orders, used to tell whether an action reached it.
    [[nodiscard]] QJsonArray orderChanges();
    // Null when the panel is closed, the order is not listed or its tile has not been made yet, so
    // it can be polled while a panel comes back.
    [[nodiscard]] CustomerOrderTileWidget *tileOf(const QString &orderId) const;
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
    std::unique_ptr<QWidget> m_window;
    // A child of m_window, deleted along with it. This pointer and m_host are set by init and must
    // not be used after cleanup.
    QWidget *m_page = nullptr;
    Host *m_host = nullptr;
};

// The order matters: the configuration directory is redirected before the settings controller is
// first used, and the back-end is started before the sign-in that needs it.
void TestCustomerOrdersPanel::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
    // The variable lets screenshots be taken in another language; without it the tests run in
    // English. The text catalog and the locale setting are both given the same value.
    const QString language = qEnvironmentVariable("VTX_SCREENSHOT_LANG", QStringLiteral("en"));
    AppLocalizations::setCurrentLanguage(language);
    SettingsController::instance().bindableLocale().setValue(language);
    QVERIFY(SampleBackendAccounts::signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025")));
}

void TestCustomerOrdersPanel::cleanupTestCase()
{
    // The controllers are dropped once, after the last test, so what they hold carries over from
    // one test to the next unless cleanup resets it.
    ControllerRegistry::clear();
}

// Runs before every row of a data-driven test, not just once for each test method.
void TestCustomerOrdersPanel::init()
{
    // Also undoes the section that an earlier row of the payment test may have chosen.
    RootController::instance().setSideBarEnum(SideBarEnum::orderMatrix);
    m_window = std::make_unique<QWidget>();
    m_window->resize(1600, 1000);
    m_page = new QWidget(m_window.get());
    // The page is not in a layout, so it does not follow the window; a test that resizes one has
    // to resize the other.
    m_page->resize(m_window->size());
    m_host = new Host(m_page, Host::ordersPanel | Host::otherTabPanel);
    m_window->show();
    // The tests click on widgets and check their visibility, which needs a window that is really
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// Destroys the window first and then waits until both sets of analysis parameters are gone, as
// they may be cleared a little later. Going on sooner could let the next test start with this
// one's customer still open.
void TestCustomerOrdersPanel::cleanup()
{
    m_window.reset();
    QTRY_VERIFY(!OrdersAnalysisController::instance().customerAnalysisParams());
    QTRY_VERIFY(!OrdersAnalysisController::instance().otherTabAnalysisParams());
    // A choice left behind would move that order to the top of the next test's list.
    OrdersAnalysisController::instance().setSelectedOrder(std::nullopt);
    CustomerAnalysisGlobalVariablesDataEntity::resetGlobalVariables();
}

CustomerOrdersListTabWidget *TestCustomerOrdersPanel::openOrders(CustomerAnalysisParamsEntity customer)
{
    Host::openCustomer(customer, CustomerAnalysisTypeEnum::order);
    CustomerAnalysisPanelWidget *panel = m_host->panel(Host::ordersPanel);
    // The orders list is the first tab page; the logs are the second.
    return panel ? qobject_cast<CustomerOrdersListTabWidget *>(panel->tabPage(0)) : nullptr;
}

CustomerOrderTileWidget *TestCustomerOrdersPanel::tileOf(const QString &orderId) const
{
    // The host is asked on each call, so the tile found belongs to the panel that is open now and
    // not to one already closed.
    CustomerAnalysisPanelWidget *panel = m_host->panel(Host::ordersPanel);
    auto *list = panel ? qobject_cast<CustomerOrdersListTabWidget *>(panel->tabPage(0)) : nullptr;
    if (!list)
        return nullptr;
    for (CustomerOrderTileWidget *tile : list->tiles())
        if (tile->orderId() == orderId)
            return tile;
    return nullptr;
}

QJsonArray TestCustomerOrdersPanel::orderChanges()
{
    // A call that gives no value ends up as an empty array.
    return SampleBackendControl::post(QStringLiteral("order-matrix"),
                                      {{QStringLiteral("action"), QStringLiteral("changes")}})
        .value_or(QJsonValue())
        .toArray();
}

void TestCustomerOrdersPanel::controlsFollowTheStatus_data()
{
    // The status travels as an int and is cast back to OrderStatus in the test. The admin column
    // set to false stands for a user who has the edit right instead.
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<QList<Control>>("controls");
    // The lists are compared element by element, so a row also fixes the sequence of the controls
    // and not just which ones there are.
    const QList<Control> open{Control::deleteOrder, Control::cancel,        Control::edit,      Control::createShipment,
                              Control::reminders,   Control::generalStatus, Control::shipments, Control::paymentStatus};
    QTest::newRow("open") << int(OrderStatus::open) << true << open;
    QTest::newRow("partial: no delete, no cancel")
        << int(OrderStatus::partial) << true
        << QList<Control>{Control::edit,          Control::createShipment, Control::reminders,
                          Control::generalStatus, Control::shipments,      Control::paymentStatus};
    QTest::newRow("completed: no shipment, no reminders")
        << int(OrderStatus::completed) << true
        << QList<Control>{Control::edit, Control::generalStatus, Control::shipments, Control::paymentStatus};
    QTest::newRow("cancelled: reopen alone") << int(OrderStatus::cancelled) << true << QList<Control>{Control::reopen};
    QTest::newRow("edit right without administrator")
        << int(OrderStatus::completed) << false
        << QList<Control>{Control::edit, Control::generalStatus, Control::shipments, Control::paymentStatus};
}

void TestCustomerOrdersPanel::controlsFollowTheStatus()
{
    QFETCH(int, status);
    QFETCH(bool, admin);
    QFETCH(QList<Control>, controls);
    // The edit right is passed as the opposite of admin, so each row tests exactly one of the two
    // rights by itself.
    QCOMPARE(CustomerOrderActionsRowWidget::controlsFor(OrderStatus(status), ordersPanelAccess(admin, !admin)),
             controls);
    // Without either right there is no row at all.
    QVERIFY(!CustomerOrderActionsRowWidget::factoryFor(ordersPanelAccess(false, false)));
    QVERIFY(CustomerOrderActionsRowWidget::factoryFor(ordersPanelAccess(admin, !admin)));
    // A received payment needs no reminder.
    QCOMPARE(CustomerOrderActionsRowWidget::emailsFor(OrderPaymentStatus::received),
             (QList<OrderMatrixEmailTriggerEnum>{OrderMatrixEmailTriggerEnum::paymentReceived,
                                                 OrderMatrixEmailTriggerEnum::orderReceived}));
    QCOMPARE(CustomerOrderActionsRowWidget::emailsFor(OrderPaymentStatus::pending).size(), 3);
}

// Opens the same customer twice, first without and then with a chosen order, and compares the two
// sequences of order ids.
void TestCustomerOrdersPanel::tilesListTheOrdersWithTheChosenOneFirst()
{
    CustomerOrdersListTabWidget *list = openOrders();
    QVERIFY(list);
    // Checked without waiting: a panel that has just opened shows its loading state until the
    // reply comes.
    QCOMPARE(list->state(), State::loading);
    QTRY_COMPARE(list->state(), State::list);
    const QList<CustomerOrderTileWidget *> first = list->tiles();
    // The third order is chosen further down, so index 2 has to exist.
    QVERIFY(first.size() >= 3);
    CustomerOrderTileWidget *tile = first.first();
    // The administrator acts on every order; the figures carry the order's currency.
    QVERIFY(tile->actionsRow());
    QVERIFY(!tile->statusCaption().isEmpty());
    QVERIFY(!tile->totalPriceText().isEmpty());
    QVERIFY(!tile->lineTexts(0).isEmpty());
    QCOMPARE(tile->lineTexts(0).first(), QStringLiteral("1."));
    CustomerAnalysisPanelWidget *panel = m_host->panel(Host::ordersPanel);
    QVERIFY(panel->totalText().startsWith(QLatin1Char('$')));
    QCOMPARE(panel->countryLink()->text(), QStringLiteral("Germany"));
    saveOrdersPanelShot(*m_window, QStringLiteral("orders_panel"));
    // The card is not required to appear; the picture is taken only if it does.
    tile->showManagerCard();
    if (tile->managerCard())
        saveOrdersPanelShot(*m_window, QStringLiteral("orders_panel_manager"));

    // Chosen on the host page: the third order comes first and flashes, then the choice goes.
    const QString chosen = first.at(2)->orderId();
    // The ids are copied out while the first panel is still open. The tiles in the first list go
    // with that panel and must not be read after it is hidden.
    const QStringList before = [&first] {
        QStringList ids;
        for (CustomerOrderTileWidget *t : first)
            ids << t->orderId();
        return ids;
    }();
    await(m_host->hideAll());
    // Opening again before the old customer is cleared could mix the two panels.
    QTRY_VERIFY(!OrdersAnalysisController::instance().customerAnalysisParams());
    CustomerAnalysisGlobalVariablesDataEntity::resetGlobalVariables();
    // The choice is handed over as a JSON object, of which only the order id is filled in here.
    OrdersAnalysisController::instance().setSelectedOrder(QJsonObject{{QStringLiteral("order_id"), chosen}});
    list = openOrders();
    QTRY_COMPARE(list->state(), State::list);
    const QList<CustomerOrderTileWidget *> second = list->tiles();
    // The chosen order is moved and not repeated, so the count stays the same. With orders A, B
    // and C and C chosen, the list reads C, A, B.
    QCOMPARE(second.size(), before.size());
    QCOMPARE(second.first()->orderId(), chosen);
    QCOMPARE(second.at(1)->orderId(), before.first());
    QVERIFY(second.first()->isPulsing());
    // The choice lasts as long as the flash: once the controller has dropped it, the tile no
    // longer pulses.
    QTRY_VERIFY(!OrdersAnalysisController::instance().selectedOrder());
    QVERIFY(!second.first()->isPulsing());

    // A choice the customer lacks leaves the order as it came.
    QCOMPARE(CustomerOrdersListTabWidget::selectedFirst({}, chosen).size(), 0);
}

void TestCustomerOrdersPanel::linksOpenTheirAnalysis_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("id");
    // The link shows the customer's name but hands over the customer's id, whereas a country is
    // identified by its own name.
    QTest::newRow("customer name: the company") << "name"
                                                << "company"
                                                << "C-100";
    QTest::newRow("country") << "country"
                             << "country"
                             << "Germany";
}

// Follows a link from the panel's head to the drill-down: the parameters and the history are set
// by the click itself, and the orders panel gives way afterwards.
void TestCustomerOrdersPanel::linksOpenTheirAnalysis()
{
    QFETCH(QString, link);
    QFETCH(QString, type);
    QFETCH(QString, id);
    CustomerOrdersListTabWidget *list = openOrders();
    QTRY_COMPARE(list->state(), State::list);
    CustomerAnalysisPanelWidget *panel = m_host->panel(Host::ordersPanel);
    CustomerPanelLinkLabel *label = link == QLatin1String("name") ? panel->nameLink() : panel->countryLink();
    // The label can also be plain text, so it has to be a link before a click on it means
    // anything.
    QVERIFY(label->isLink());
    QTest::mouseClick(label, Qt::LeftButton);
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    QCOMPARE(orders.otherTabAnalysisParams()->type, std::optional(type));
    QCOMPARE(orders.otherTabAnalysisParams()->id, std::optional(id));
    // One step from a customer's panel leaves a single entry in the history.
    QCOMPARE(orders.history().size(), 1);
    QVERIFY(m_host->panel(Host::otherTabPanel));
    // The drill-down panel is there at once, but the orders panel may take a while to leave, so
    // its absence is polled.
    QTRY_VERIFY(!m_host->panel(Host::ordersPanel));
    await(m_host->hideAll());
}

// Takes one order through cancel and reopen and compares three views after each step: the tile in
// the panel, the matrix controller's list and, at the end, the back-end's change log.
void TestCustomerOrdersPanel::cancelAndReopenKeepTheMatrixInStep()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    const LoginProfileLocalModel profile = *AuthController::instance().loginModel()->profile;
    CustomerOrdersListTabWidget *list = openOrders();
    QTRY_COMPARE(list->state(), State::list);
    // An open order of the order matrix's book.
    QString orderId;
    for (CustomerOrderTileWidget *tile : list->tiles())
        if (tile->order().orderDetail->orderStatus == OrderStatus::open
            && !tile->orderId().startsWith(QLatin1String("HO-"))) {
            // The first match is enough. Its id is kept in place of the tile, because the panel
            // and its tiles are made anew after each dialog.
            orderId = tile->orderId();
            break;
        }
    QVERIFY(!orderId.isEmpty());
    // Fills the matrix's stored list beforehand, so that the cancellation can be seen to empty it.
    // Without this the later check for no data would hold from the start.
    matrix.setAllOrdersData(OrderMatrixController::OrderListResult::ready(await(matrix.getAllOrdersData(profile))));

    // Cancel: the panel goes while the question is open, and comes back with the order cancelled.
    auto *row = qobject_cast<CustomerOrderActionsRowWidget *>(tileOf(orderId)->actionsRow());
    QTest::mouseClick(row->control(Control::cancel), Qt::LeftButton);
    QTRY_VERIFY(ordersPanelConfirmation());
    // The order's tile and row go with the panel, so neither may be used from here on.
    QTRY_VERIFY(!m_host->panel(Host::ordersPanel));
    ConfirmationDialogWidget *question = ordersPanelConfirmation();
    QVERIFY(question->findChild<QLabel *>() != nullptr);
    saveOrdersPanelShot(*question->window(), QStringLiteral("orders_panel_cancel"));
    QTest::mouseClick(question->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY(m_host->panel(Host::ordersPanel));
    QTRY_VERIFY(!matrix.allOrdersData());
    // The panel can be back before its tiles are, so the lookup is tested for null first and
    // repeated on every poll.
    QTRY_VERIFY(tileOf(orderId) && tileOf(orderId)->order().orderDetail->orderStatus == OrderStatus::cancelled);
    QTRY_COMPARE(tileOf(orderId)->statusCaption(), QStringLiteral("Cancelled"));
    const OrderMatrixOrderList afterCancel = await(matrix.getAllOrdersData(profile));
    // Gives an empty optional when the order is not in the list, so a missing order fails the
    // comparison and cannot pass for one with a matching status.
    const auto inMatrix = [&orderId](const OrderMatrixOrderList &orders) {
        for (const OrderMatrixOrderDetailsRef &o : orders)
            if (o->orderId == orderId)
                return std::optional(o->orderStatus);
        return std::optional<OrderStatus>();
    };
    QCOMPARE(inMatrix(afterCancel), std::optional(OrderStatus::cancelled));

    // Reopen from the cancelled tile: its one control.
    row = qobject_cast<CustomerOrderActionsRowWidget *>(tileOf(orderId)->actionsRow());
    // A cancelled order offers reopen and no longer cancel, so the row taken from the new tile has
    // to differ from the old one.
    QVERIFY(row->control(Control::reopen));
    QVERIFY(!row->control(Control::cancel));
    QTest::mouseClick(row->control(Control::reopen), Qt::LeftButton);
    QTRY_VERIFY(ordersPanelConfirmation());
    QTest::mouseClick(ordersPanelConfirmation()->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY(tileOf(orderId) && tileOf(orderId)->order().orderDetail->orderStatus == OrderStatus::open);
    QCOMPARE(inMatrix(await(matrix.getAllOrdersData(profile))), std::optional(OrderStatus::open));
    const QJsonArray changes = orderChanges();
    // Guards the index below: with two entries, size - 2 is 0, the first of them. The entry before
    // the last has to be for this order.
    QVERIFY(changes.size() >= 2);
    QCOMPARE(changes.at(changes.size() - 2).toObject().value("order_id").toString(), orderId);
    await(m_host->hideAll());
}

void TestCustomerOrdersPanel::paymentChangesStayInPlace_data()
{
    // Each row runs the whole test in another section, since a payment change must behave the same
    // wherever the panel is opened.
    QTest::addColumn<SideBarEnum>("section");
    QTest::newRow("order matrix") << SideBarEnum::orderMatrix;
    QTest::newRow("CRM") << SideBarEnum::crm;
    QTest::newRow("quote tool") << SideBarEnum::quoteTool;
}

// Changes a payment status twice and checks that the tile is updated where it stands, without
// being rebuilt, without the list moving and without the stored analysis changing. It then reopens
// the panel to see that the last change was kept.
void TestCustomerOrdersPanel::paymentChangesStayInPlace()
{
    QFETCH(SideBarEnum, section);
    RootController::instance().setSideBarEnum(section);
    OrdersAnalysisController &orders = OrdersAnalysisController::instance();
    CustomerOrdersListTabWidget *list = openOrders();
    QTRY_COMPARE(list->state(), State::list);
    // The last order of the order matrix's book with a payment control, scrolled into view.
    QPointer<CustomerOrderTileWidget> tile;
    // There is no break, so the last match wins. A cancelled order is skipped because reopen is
    // its only control.
    for (CustomerOrderTileWidget *candidate : list->tiles())
        if (candidate->order().orderDetail->orderStatus != OrderStatus::cancelled
            && !candidate->orderId().startsWith(QLatin1String("HO-")))
            tile = candidate;
    QVERIFY(tile);
    auto *scroll = list->findChild<QScrollArea *>(QStringLiteral("customerOrdersList"));
    QVERIFY(scroll);
    scroll->ensureWidgetVisible(tile);
    // Read after the scroll above, so it is the position the two changes must leave alone.
    const int offset = scroll->verticalScrollBar()->value();
    // A copy to compare with after each change and again after the panel is reopened.
    const std::optional<OrdersAnalysisController::CustomerAnalysis> analysis = orders.customerOrdersAnalysis();
    QPointer<CustomerOrderActionsRowWidget> row = qobject_cast<CustomerOrderActionsRowWidget *>(tile->actionsRow());
    QVERIFY(row);

    // Two changes in a row, each from what the row now shows.
    const OrderPaymentStatus first = row->paymentStatus() == OrderPaymentStatus::received
                                         ? OrderPaymentStatus::pending
                                         : OrderPaymentStatus::received;
    for (const OrderPaymentStatus status : {first, OrderPaymentStatus::partial}) {
        row->setPaymentStatus(status);
        // A deleted row ends the wait at once instead of being dereferenced, and the next check
        // then reports it.
        QTRY_VERIFY(!row || row->paymentStatus() == status);
        QVERIFY2(tile && row, "the tile was made anew");
        QCOMPARE(tile->order().orderDetail->paymentStatus, status);
        // The tile already shows the new status while the stored analysis is still equal to the
        // copy, so the change is kept apart from that analysis.
        QVERIFY(orders.customerOrdersAnalysis() == analysis);
        QCOMPARE(scroll->verticalScrollBar()->value(), offset);
        // The row takes the next change once this one has ended.
        QTRY_VERIFY(!CustomerOrderActionsRowWidget::isBusy(tile->orderId()));
    }

    // A panel made again from the stored analysis starts with the change.
    const QString orderId = tile->orderId();
    await(m_host->hideAll());
    QTRY_VERIFY(!orders.customerAnalysisParams());
    Host::openCustomer(kOrdersPanelCustomer, CustomerAnalysisTypeEnum::order);
    QTRY_VERIFY(m_host->panel(Host::ordersPanel));
    list = qobject_cast<CustomerOrdersListTabWidget *>(m_host->panel(Host::ordersPanel)->tabPage(0));
    QVERIFY(list);
    QTRY_COMPARE(list->state(), State::list);
    // The analysis is still the one stored before the changes, yet the new tile has to show
    // partial, the last status set.
    QVERIFY(orders.customerOrdersAnalysis() == analysis);
    QTRY_VERIFY(tileOf(orderId));
    QCOMPARE(tileOf(orderId)->order().orderDetail->paymentStatus, OrderPaymentStatus::partial);
    await(m_host->hideAll());
}

// The rows vary the window's width and the language, as both affect how much room the amounts need
// and get.
void TestCustomerOrdersPanel::amountPairsStayWhole_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<QString>("language");
    QTest::newRow("1214") << 1214 << QStringLiteral("en");
    QTest::newRow("1401, captioned shipments") << 1401 << QStringLiteral("en");
    QTest::newRow("1600") << 1600 << QStringLiteral("en");
    QTest::newRow("1600, Arabic") << 1600 << QStringLiteral("ar");
}

// Checks the totals on the customer's own tiles first and then on a made-up order with long
// amounts, which the sample data need not contain.
void TestCustomerOrdersPanel::amountPairsStayWhole()
{
    QFETCH(int, windowWidth);
    QFETCH(QString, language);
    SettingsController &settings = SettingsController::instance();
    const QString before = AppLocalizations::currentLanguageCode();
    // The guard puts the language back on every way out, including a failed check, which returns
    // from the method early.
    const auto restore = qScopeGuard([&settings, before] {
        AppLocalizations::setCurrentLanguage(before);
        settings.bindableLocale().setValue(before);
    });
    // The language is set before the panel opens, so its tiles are built with the texts that are
    // to be measured.
    AppLocalizations::setCurrentLanguage(language);
    settings.bindableLocale().setValue(language);
    m_window->resize(windowWidth, 1000);
    m_page->resize(m_window->size());
    CustomerOrdersListTabWidget *list = openOrders();
    QTRY_COMPARE(list->state(), State::list);
    // An empty list would pass the loop below without checking anything and leave no first tile to
    // copy.
    QVERIFY(!list->tiles().isEmpty());
    // Every tile shows its total price and quantity whole, inside the tile.
    for (CustomerOrderTileWidget *tile : list->tiles()) {
        QWidget *totals = tile->totalsBox();
        QTRY_VERIFY(totals->isVisible());
        // The box is translated into the tile's coordinates, because its own position is relative
        // to its direct parent.
        const QRect shown(totals->mapTo(tile, QPoint(0, 0)), totals->size());
        // Lying inside the tile is not enough: a box narrower than its size hint could fit and
        // still cut its text, so both conditions are needed.
        QVERIFY2(tile->rect().contains(shown) && totals->width() >= totals->sizeHint().width(),
                 qPrintable(tile->totalPriceText() + QStringLiteral(" / ") + tile->totalQuantityText()));
    }
    // An open order with every control and a large total, at a tile's width of this window.
    CustomerOrderTileWidget *shown = list->tiles().first();
    OrderMatrixOrderRemoteModel large = shown->order();
    // Copying the order copies only the shared pointer to its detail. A detail of its own keeps
    // the edits below from reaching the order of the tile on show.
    large.orderDetail = std::make_shared<OrderMatrixOrderDetailsRemoteModel>(*large.orderDetail);
    large.orderDetail->orderId = QStringLiteral("LARGE-1");
    large.orderDetail->orderStatus = OrderStatus::open;
    large.orderDetail->status = QStringLiteral("Payment Pending");
    large.orderDetail->grandTotal = QStringLiteral("363725.49");
    large.orderDetail->totalQuantity = QStringLiteral("36721.85");
    // Shares the parent of the list's tiles but is made by the test, which deletes it once it has
    // been measured.
    auto *tile = new CustomerOrderTileWidget(
        large, CustomerOrderActionsRowWidget::factoryFor(AuthController::instance().accessLevel()),
        shown->parentWidget());
    tile->setFixedWidth(shown->width());
    tile->show();
    // A widget without a height that depends on its width answers -1, and in that case the size
    // hint supplies the height.
    tile->resize(shown->width(), tile->heightForWidth(shown->width()) > 0 ? tile->heightForWidth(shown->width())
                                                                          : tile->sizeHint().height());
    QTRY_VERIFY(tile->totalsBox()->isVisible());
    const QRect whole(tile->totalsBox()->mapTo(tile, QPoint(0, 0)), tile->totalsBox()->size());
    QVERIFY2(tile->rect().contains(whole) && tile->totalsBox()->width() >= tile->totalsBox()->sizeHint().width(),
             qPrintable(tile->totalPriceText()));
    // Nor do the actions give up their room to them.
    QVERIFY(tile->actionsRow()->width() >= tile->actionsRow()->minimumSizeHint().width());
    saveOrdersPanelShot(*tile, QStringLiteral("orders_panel_large_amount_%1_%2").arg(windowWidth).arg(language));
    // Removed before the window is captured, so the picture holds only the customer's own tiles.
    delete tile;
    saveOrdersPanelShot(*m_window, QStringLiteral("orders_panel_amounts_%1_%2").arg(windowWidth).arg(language));
    await(m_host->hideAll());
}

// Starts a cancel or reopen and then declines it. The customer's panel has to come back with that
// order on top, and the back-end must have recorded nothing.
void TestCustomerOrdersPanel::dismissedDialogBringsThePanelBackWithTheOrder()
{
    CustomerOrdersListTabWidget *list = openOrders();
    QTRY_COMPARE(list->state(), State::list);
    // The last tile made so far that can be cancelled or reopened, below the first.
    CustomerOrderTileWidget *last = nullptr;
    QWidget *control = nullptr;
    const QList<CustomerOrderTileWidget *> made = list->tiles();
    // Counts down and stops before index 0. The first tile is left out because finding it first
    // again afterwards would prove nothing. The loop ends in the same pass that finds a control,
    // so last is the tile which that control belongs to.
    for (qsizetype i = made.size() - 1; i > 0 && !control; --i) {
        auto *row = qobject_cast<CustomerOrderActionsRowWidget *>(made.at(i)->actionsRow());
        // An order offers at most one of the two, depending on its status, and either one opens a
        // question that can be declined.
        control = row->control(Control::cancel) ? row->control(Control::cancel) : row->control(Control::reopen);
        last = made.at(i);
    }
    QVERIFY(control);
    const QString orderId = last->orderId();
    // Taken before the click, to be compared once the panel is back.
    const int changesBefore = int(orderChanges().size());
    QTest::mouseClick(control, Qt::LeftButton);
    QTRY_VERIFY(ordersPanelConfirmation());
    QTRY_VERIFY(!m_host->panel(Host::ordersPanel));
    QTest::mouseClick(ordersPanelConfirmation()->cancelButton(), Qt::LeftButton);
    // Nothing done: the same customer's panel, this order first.
    QTRY_COMPARE(OrdersAnalysisController::instance().customerAnalysisParams(), std::optional(kOrdersPanelCustomer));
    QTRY_VERIFY(m_host->panel(Host::ordersPanel));
    list = qobject_cast<CustomerOrdersListTabWidget *>(m_host->panel(Host::ordersPanel)->tabPage(0));
    QTRY_COMPARE(list->state(), State::list);
    // Polled, because the list may be ready before the order has been moved to the top.
    QTRY_COMPARE(list->tiles().first()->orderId(), orderId);
    QCOMPARE(int(orderChanges().size()), changesBefore);
    await(m_host->hideAll());
}

void TestCustomerOrdersPanel::tilesAreMadeAsTheListScrollsAndFitThePanel_data()
{
    QTest::addColumn<QSize>("window");
    // The sizes vary the height as well as the width: a taller window shows more tiles at once,
    // and a narrower one leaves less room for the totals.
    QTest::newRow("1280 x 720") << QSize(1280, 720);
    QTest::newRow("1280 x 1000") << QSize(1280, 1000);
    QTest::newRow("1600 x 1000") << QSize(1600, 1000);
}

// Checks that a long list makes its tiles in portions as it is scrolled, and that no tile, early
// or late, is wider than what can be seen.
void TestCustomerOrdersPanel::tilesAreMadeAsTheListScrollsAndFitThePanel()
{
    QFETCH(QSize, window);
    m_window->resize(window);
    m_page->resize(window);
    CustomerOrdersListTabWidget *list = openOrders();
    QVERIFY(list);
    QTRY_COMPARE(list->state(), State::list);
    auto *scroll = list->findChild<QScrollArea *>(QStringLiteral("customerOrdersList"));
    QVERIFY(scroll);
    auto *column = dynamic_cast<CustomerPanelTileColumn *>(scroll->widget());
    QVERIFY(column);
    // A short list could be made whole at once, so the check on half the count needs a long one.
    // With 40 orders, fewer than 20 tiles may exist at first.
    QVERIFY2(column->count() > 30, qPrintable(QString::number(column->count())));
    // Only the first screenfuls are made at once, enough to scroll into.
    QVERIFY2(column->madeCount() < column->count() / 2, qPrintable(QString::number(column->madeCount())));
    // The rest of the tiles are made by scrolling, so there must be something to scroll.
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);

    // Every tile keeps to the visible width: the totals at the end edge are never cut.
    const auto insideTheList = [&] {
        // Only the horizontal position is tested, since tiles further down are rightly outside the
        // viewport's height.
        QWidget *viewport = scroll->viewport();
        for (CustomerOrderTileWidget *tile : list->tiles()) {
            auto *totals = tile->findChild<QWidget *>(QStringLiteral("customerOrderTileTotals"));
            if (!totals)
                return false;
            const QRect box(totals->mapTo(viewport, QPoint(0, 0)), totals->size());
            // A rectangle's right edge is left + width - 1. In a viewport 400 wide, a box that
            // starts at 300 and is 100 wide ends at 399 and still fits.
            if (box.left() < 0 || box.right() >= viewport->width())
                return false;
        }
        return true;
    };
    QTRY_VERIFY(insideTheList());

    // Scrolling to the end makes the rest, in the reply's order.
    for (int turn = 0; turn < 1000 && column->madeCount() < column->count(); ++turn) {
        // The end is read again on each turn, because the range grows as tiles are added. Events
        // are processed in between so that the new tiles can be made, and the limit of 1000 turns
        // keeps a list that stops growing from hanging the test.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
    }
    QCOMPARE(column->madeCount(), column->count());
    // The column's own count and the list of tiles must agree once everything has been made.
    QCOMPARE(int(list->tiles().size()), column->count());
    // Repeated because the tiles made later have not been measured yet.
    QTRY_VERIFY(insideTheList());
    await(m_host->hideAll());
}

// Opens the shipments of one order, checks the page against that order's data and goes back to the
// list.
void TestCustomerOrdersPanel::shipmentsPageListsTheOrdersShipments()
{
    QCOMPARE(CustomerOrderShipmentTileWidget::serialCellText({}), QStringLiteral("–"));
    QCOMPARE(CustomerOrderShipmentTileWidget::serialCellText({"S-1"}), QStringLiteral("S-1"));
    // Several serials are shortened to the first one and the number of the others: three serials
    // read S-1 and +2.
    QCOMPARE(CustomerOrderShipmentTileWidget::serialCellText({"S-1", "S-2", "S-3"}), QStringLiteral("S-1+2"));

    CustomerOrdersListTabWidget *list = openOrders();
    QTRY_COMPARE(list->state(), State::list);
    // The order with the most shipments.
    CustomerOrderTileWidget *chosen = nullptr;
    for (CustomerOrderTileWidget *tile : list->tiles())
        if (tile->order().orderDetail->orderStatus != OrderStatus::cancelled
            && (!chosen || tile->order().orderShipmentList.size() > chosen->order().orderShipmentList.size()))
            chosen = tile;
    // Cancelled orders are left out because they have no shipments control. The comparison is
    // strict, so the earlier tile wins a tie. The order found may still have no shipments, which
    // the checks below allow for.
    QVERIFY(chosen);
    const qsizetype shipments = chosen->order().orderShipmentList.size();
    auto *row = qobject_cast<CustomerOrderActionsRowWidget *>(chosen->actionsRow());
    QTest::mouseClick(row->control(Control::shipments), Qt::LeftButton);
    QCOMPARE(list->page(), 1);
    auto *page = qobject_cast<CustomerOrderShipmentsListWidget *>(list->shipmentsPage());
    QVERIFY(page);
    QCOMPARE(page->tiles().size(), shipments);
    QCOMPARE(page->showsNoShipments(), shipments == 0);
    // A completed order takes no further shipment, so the page must not offer to create one.
    const bool closed = chosen->order().orderDetail->orderStatus == OrderStatus::completed;
    QCOMPARE(page->createButton() == nullptr, closed);
    if (shipments > 0) {
        CustomerOrderShipmentTileWidget *first = page->tiles().first();
        QVERIFY(first->actionsRow());
        QCOMPARE(first->lineTexts(0).first(), QStringLiteral("1."));
        QVERIFY(!first->totalText().isEmpty());
    }
    // The order being viewed is held in a static member, outside any one panel. Going back has to
    // clear it, as checked below.
    QCOMPARE(CustomerOrdersListTabWidget::shipmentsOrder->orderDetail->orderId, chosen->orderId());
    saveOrdersPanelShot(*m_window, QStringLiteral("orders_panel_shipments"));
    QTest::mouseClick(page->backButton(), Qt::LeftButton);
    QCOMPARE(list->page(), 0);
    QVERIFY(!CustomerOrdersListTabWidget::shipmentsOrder);
    await(m_host->hideAll());
}

// Covers the logs tab: one tile for each product, the search, and which tiles stay open across a
// search but not across panels.
void TestCustomerOrdersPanel::logsTabGroupsSearchesAndKeepsTilesOpen()
{
    CustomerOrdersListTabWidget *list = openOrders();
    QTRY_COMPARE(list->state(), State::list);
    CustomerAnalysisPanelWidget *panel = m_host->panel(Host::ordersPanel);
    panel->selectTab(1);
    auto *logs = qobject_cast<CustomerLogsTabWidget *>(panel->tabPage(1));
    QVERIFY(logs);
    QTRY_COMPARE(logs->state(), CustomerLogsTabWidget::State::logs);
    QVERIFY(!logs->tiles().isEmpty());
    // Every ordered code once, each group newest first.
    QCOMPARE(logs->tiles().size(), logs->logs().size());
    // Stays null if no product has more than one row, and the checks on opening a tile are then
    // skipped.
    CustomerProductLogTileWidget *many = nullptr;
    for (CustomerProductLogTileWidget *tile : logs->tiles())
        if (tile->rowCount() > 1)
            many = tile;
    saveOrdersPanelShot(*m_window, QStringLiteral("orders_panel_logs"));
    const QString code = many ? many->productCode() : logs->tiles().first()->productCode();
    if (many) {
        QVERIFY(!many->isExpanded());
        many->toggle();
        QVERIFY(many->isExpanded());
    }
    // The blanks around the code show that the search trims its text.
    logs->setSearch(QStringLiteral("  ") + code + QStringLiteral(" "));
    QVERIFY(!logs->tiles().isEmpty());
    for (CustomerProductLogTileWidget *tile : logs->tiles())
        QVERIFY(tile->productCode().contains(code, Qt::CaseInsensitive));
    // The tile opened before the search has to be open in the filtered result too.
    if (many)
        QVERIFY(logs->tiles().first()->isExpanded());
    // An empty search brings every tile back.
    logs->setSearch(QString());
    QCOMPARE(logs->tiles().size(), logs->logs().size());

    // The next panel opens on the tab chosen last, and its tiles start closed.
    await(m_host->hideAll());
    QTRY_VERIFY(!OrdersAnalysisController::instance().customerAnalysisParams());
    // The set of open tiles is static, so it has to be emptied when the panel goes or the next
    // panel would start with open tiles.
    QVERIFY(CustomerLogsTabWidget::orderLogsExpanded.isEmpty());
    Host::openCustomer(kOrdersPanelCustomer, CustomerAnalysisTypeEnum::order);
    panel = m_host->panel(Host::ordersPanel);
    QCOMPARE(panel->currentTab(), 1);
    // The chosen tab outlives the panel, so the first one is selected again before leaving.
    panel->selectTab(0);
    await(m_host->hideAll());
}

// In Arabic every text of an open order's tile whose getter the panel names reads the catalog's
// Arabic text; the general statuses are their own captions in every language.
void TestCustomerOrdersPanel::arabicTextsComeFromTheCatalog()
{
    // Set before the panel is opened, so its tiles are built with the Arabic texts.
    AppLocalizations::setCurrentLanguage(QStringLiteral("ar"));
    const auto arabic = [](const char *key) {
        // A key the catalog does not know gives an empty string. Every text contains the empty
        // string, so the checks below also require that the expected text is not empty.
        return AppLocalizationsKeyTable::text(*AppLocalizations::current(), QString::fromLatin1(key))
            .value_or(QString());
    };
    CustomerOrdersListTabWidget *list = openOrders();
    QTRY_COMPARE(list->state(), State::list);
    CustomerOrderTileWidget *open = nullptr;
    for (CustomerOrderTileWidget *tile : list->tiles())
        if (!open && tile->order().orderDetail->orderStatus == OrderStatus::open)
            open = tile;
    QVERIFY(open);
    auto *row = qobject_cast<CustomerOrderActionsRowWidget *>(open->actionsRow());
    QVERIFY(row);
    // The general status and the payment status are missing here on purpose: the payment tooltip
    // is put together from several texts and is checked by itself below.
    const QList<std::pair<Control, const char *>> tooltips{
        {Control::deleteOrder, "constantDeleteOrder"}, {Control::cancel, "constantCancelOrder"},
        {Control::edit, "constantEditOrder"},          {Control::createShipment, "constantCreateShipment"},
        {Control::reminders, "constantReminders"},     {Control::shipments, "constantShipments"}};
    for (const auto &[control, key] : tooltips) {
        QWidget *widget = row->control(control);
        QVERIFY2(widget, key);
        // A control that opens a menu wraps its button, and the tooltip belongs to the button
        // inside.
        if (auto *menu = qobject_cast<VDDropdownWidget *>(widget))
            widget = menu->child();
        auto *button = qobject_cast<VDTextButton *>(widget);
        // The project's own button keeps its tooltip in a separate property; for other widgets the
        // standard one is read.
        const QString shown = button ? button->tooltipText() : widget->toolTip();
        QVERIFY2(!arabic(key).isEmpty() && shown.contains(arabic(key)),
                 qPrintable(QString::fromLatin1(key) + ": " + shown));
    }
    auto *paymentMenu = qobject_cast<VDDropdownWidget *>(row->control(Control::paymentStatus));
    auto *payment =
        qobject_cast<VDTextButton *>(paymentMenu ? paymentMenu->child() : row->control(Control::paymentStatus));
    QVERIFY(payment);
    // Picks the key from the row's present status, because the sample order's payment may be in
    // any state.
    const char *paymentKey = row->paymentStatus() == OrderPaymentStatus::received  ? "constantReceived"
                             : row->paymentStatus() == OrderPaymentStatus::partial ? "constantPartial"
                                                                                   : "constantPending";
    // The whole tooltip is compared, so its form is fixed: the caption, a dash and the status in
    // double quotes.
    QCOMPARE(payment->tooltipText(),
             arabic("constantPaymentStatus") + QStringLiteral(" - \"") + arabic(paymentKey) + QLatin1Char('"'));
    QCOMPARE(open->statusCaption(), arabic("constantOpen"));
    AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
    await(m_host->hideAll());
}

QTEST_MAIN(TestCustomerOrdersPanel)
#include "test_customer_orders_panel.moc"
