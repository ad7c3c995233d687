/*
 * Drives whole order matrix pages against a sample back-end process that is started once, with one
 * administrator signed in for all tests. Input goes in through the page, the order actions or the
 * shared controllers; the tests then poll the page's loading flag, its counter of shown results
 * and its model until the change has landed. That counter is read before a change and must have
 * risen after it, because a new list can look just like the old one. Controllers outlive each
 * page, so init heals the back-end and resets the matrix filters before every test function.
 */
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/env.h"
#include "data/models/remote/reply_reader.h"
#include "matrix_page_fixture.h"
#include "notification_recorder.h"
#include "widgets/shared/order/order_matrix_order_actions.h"
#include "presentations/menu/order_matrix/order_matrix_orders_list_model.h"
#include "presentations/menu/order_matrix/order_matrix_orders_page.h"
#include "presentations/menu/order_matrix/order_matrix_other_data_page.h"
#include "presentations/menu/order_matrix/order_matrix_page.h"
#include "presentations/menu/order_matrix/order_matrix_texts.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/shared/comman/order_status_selector_widget.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"

#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

using TestSupport::await;

namespace {

// The message of the failure view a page shows.
QString shownFailureText(QWidget *page)
{
    // Hidden labels are skipped, and a label on a tab that is not current counts as hidden, so the
    // failed tab must be the one in front. With no visible message the result is an empty string.
    for (QLabel *label : page->findChildren<QLabel *>(QStringLiteral("message")))
        if (label->isVisible())
            return label->text();
    return {};
}

// Agrees to every question, for tests that are about what happens after it.
OrderMatrixOrderActions::Confirm yes()
{
    return [](QString, QString, ConfirmationDialogTypeEnum, std::optional<QString>,
              std::optional<QString>) -> QCoro::Task<bool> { co_return true; };
}

// The first listed order that passes `test`, or none.
OrderMatrixOrderDetailsRef firstOrder(const OrderMatrixOrdersListModel *model,
                                      const std::function<bool(const OrderMatrixOrderDetailsRemoteModel &)> &test)
{
    // Header rows hold no record, so isRecord has to be asked before the record is used. The
    // reference returned is the model's own, so an action that changes the order changes the one
    // in the list.
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->isRecord(i) && test(*model->row(i).record))
            return model->row(i).record;
    return nullptr;
}

} // namespace

// The order matrix page offscreen against the sample back-end, signed in as its administrator:
// the tabs load, months under a chip, cancel and reopen, a payment status, a refused action, a
// tab's failure with Retry, and the general status selector.
class TestOrderMatrixPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void failureMessageSaysWhatHappened_data();
    void failureMessageSaysWhatHappened();
    void everyTabLoads();
    void monthsUnderAChip();
    void cancelReopenAndPaymentStatusReachTheBackEnd();
    void refusedCancelPutsTheRowBack();
    void tabFailureOffersRetry();
    void statusSelectorTellsTheOwner();
    void searchMarksAndFindsByManager();
    void screenshots_data();
    void screenshots();

private:
    void sampleControl(const QString &action);
    // Reloads the Orders tab of the page and waits for its rows.
    void reloadOrders(OrderMatrixPage &page);

    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
    NotificationRecorder m_notes;
};

void TestOrderMatrixPage::initTestCase()
{
    // Set before anything else runs, so that settings looked up in the standard configuration
    // folder come from the temporary one and not from the user's.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    // Signing in needs both the running back-end and the open database, so it comes after them.
    QVERIFY(m_backend.start());
    m_data.open();
    QVERIFY(SampleBackendAccounts::signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025")));
    // Later tests count on this right, such as the check for the Create PO button.
    QVERIFY(AuthController::instance().accessLevel().isAdmin);
    OrderMatrixController::instance().resultGap = std::chrono::milliseconds(0);
    // The back-end makes each account's two years of orders on first use.
    QVERIFY(
        !await(OrderMatrixController::instance().getAllOrdersData(*AuthController::instance().loginModel()->profile))
             .isEmpty());
}

void TestOrderMatrixPage::init()
{
    // A test may end, or stop halfway, with the back-end still told to fail; it is healed before
    // anything else is asked of it.
    sampleControl(QStringLiteral("heal"));
    OrderMatrixController &matrix = OrderMatrixController::instance();
    matrix.resetFilters();
    matrix.setSelectedSubTab(std::nullopt);
    m_notes.clear();
}

void TestOrderMatrixPage::cleanupTestCase()
{
    // Drops the shared controllers while the application object and this test's members still
    // exist.
    ControllerRegistry::clear();
}

void TestOrderMatrixPage::sampleControl(const QString &action)
{
    // A failing QVERIFY returns from this helper only: the test is marked failed, but its caller
    // runs on.
    QVERIFY(SampleBackendControl::action(QStringLiteral("order-matrix"), action));
}

void TestOrderMatrixPage::reloadOrders(OrderMatrixPage &page)
{
    // The steps are to settle, note the counter, reload, wait for the counter to rise, and settle
    // once more. Model rows read before this call may have been replaced afterwards, so callers
    // look their order up again.
    page.setTab(0);
    // An action's own rebuild may still be on its way: the reload counts from after it.
    QTRY_VERIFY_WITH_TIMEOUT(!page.ordersPage()->isLoading(), 20000);
    // Reloading the same orders gives a list that looks unchanged, so only a higher counter proves
    // that a new one was shown.
    const int before = page.ordersPage()->shownResults();
    page.handlePageReload();
    // A show already under way can land first; the reload's own ends the loading.
    QTRY_VERIFY_WITH_TIMEOUT(page.ordersPage()->shownResults() > before && !page.ordersPage()->isLoading(), 20000);
    // A reload may show its list twice (the tab's reload and the refresh after it): the list read
    // below is the last one, once the page has come to rest.
    QVERIFY(TestSupport::waitUntilQuiet(&page));
    QTRY_VERIFY_WITH_TIMEOUT(!page.ordersPage()->isLoading(), 20000);
    // Collects the texts in the result panel, so that the test log gives the reason and not just a
    // failed wait.
    if (page.ordersPage()->isShowingFailure()) {
        QStringList shown;
        for (const QLabel *label : page.ordersPage()->resultPanel()->findChildren<QLabel *>())
            shown.append(label->text());
        QFAIL(qPrintable(QStringLiteral("The reload failed: ") + shown.join(QStringLiteral(" | "))));
    }
}

void TestOrderMatrixPage::everyTabLoads()
{
    OrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page.ordersPage()->isLoading(), 20000);
    const OrderMatrixOrdersListModel *model = page.ordersPage()->model();
    // Two years of orders, newest first, as one flat list.
    QVERIFY2(model->recordCount() > 500, qPrintable(QString::number(model->recordCount())));
    // Even the flat list starts with a header in row 0. It has no date range, and the first order
    // is in row 1.
    QVERIFY(!model->row(0).range);
    const QDateTime newest = model->row(1).record->createdAt;
    const QDateTime oldest = model->row(model->rowCount() - 1).record->createdAt;
    QVERIFY(newest >= oldest);
    // Less than two full years, which leaves room for days without orders at either end.
    QVERIFY(oldest.daysTo(newest) > 600);
    // Opening loads the companies a purchase order is written for; the administrator may create one.
    QVERIFY(OrderMatrixController::instance().customersAndPartners());
    QVERIFY(page.createPOButton()->isVisibleTo(&page));
    QVERIFY(page.chipBar()->isVisibleTo(&page));

    for (int tab = 1; tab <= 5; ++tab) {
        // Tab 0 belongs to the key 1, so tab 1 is reached with Ctrl+2 and tab 5 with Ctrl+6.
        QTest::keyClick(&page, Qt::Key(Qt::Key_1 + tab), Qt::ControlModifier);
        QCOMPARE(page.tabIndex(), tab);
        auto *body = qobject_cast<OrderMatrixOtherDataPage *>(page.tabBodies()->currentWidget());
        QVERIFY(body);
        QTRY_VERIFY_WITH_TIMEOUT(!body->isLoading() && !body->shownRows().isEmpty(), 20000);
        // Each row is read as one text with its cells joined by " | ", and the first cell is the
        // running number.
        QVERIFY2(body->shownRows().first().startsWith(QStringLiteral("1. | ")), qPrintable(body->shownRows().first()));
        if (tab != 2)
            continue;
        // A country's row opens that country's orders analysis in its panel.
        body->tapRow(1);
        QTRY_VERIFY(page.panels()->panel(CustomerAnalysisPanelsHost::otherTabPanel));
        const auto subject = OrdersAnalysisController::instance().otherTabAnalysisParams();
        QVERIFY(subject);
        QCOMPARE(subject->type, std::optional<QString>("country"));
        // Section 1 is the name: "1. | X | ..." gives "X". The check also shows that tapRow(1)
        // means the first data row, the one shownRows() has at index 0.
        QCOMPARE(subject->name, std::optional<QString>(body->shownRows().first().section(QStringLiteral(" | "), 1, 1)));
        // Escape has to clear the analysis subject along with the panel; both are polled, as
        // neither need be gone when the call returns.
        page.handleEscapePressed();
        QTRY_VERIFY(!page.panels()->panel(CustomerAnalysisPanelsHost::otherTabPanel));
        QTRY_VERIFY(!OrdersAnalysisController::instance().otherTabAnalysisParams());
    }
    // A tap turns a column ascending, a second descending; figures compare as numbers.
    auto *am = qobject_cast<OrderMatrixOtherDataPage *>(page.tabBodies()->currentWidget());
    // Takes the fifth cell and strips the currency sign and the thousands separators, so "$1,200"
    // becomes 1200. As text "$1,200" would sort before "$900"; as numbers 900 comes first.
    const auto amounts = [am] {
        QList<double> out;
        for (const QString &row : am->shownRows())
            out.append(row.section(QStringLiteral(" | "), 4, 4).remove('$').remove(',').toDouble());
        return out;
    };
    const auto ascending = [&amounts] {
        const QList<double> shown = amounts();
        return std::is_sorted(shown.cbegin(), shown.cend());
    };
    // Reading the list from its end turns a descending order into an ascending one, so the same
    // test serves.
    const auto descending = [&amounts] {
        const QList<double> shown = amounts();
        return std::is_sorted(shown.crbegin(), shown.crend());
    };
    am->tapSort(OrderMatrixOtherDataPage::SortColumn::price);
    // Asking for one direction and not the other rules out a list that is sorted both ways, such
    // as one with equal amounts only.
    QTRY_VERIFY(!am->isLoading() && ascending() && !descending());
    am->tapSort(OrderMatrixOtherDataPage::SortColumn::price);
    QTRY_VERIFY(!am->isLoading() && descending() && !ascending());
    // Presentation mode: no Create PO, no chips, and the aggregate columns lose amount and quantity.
    QCOMPARE(am->headerLabels().size(), 6);
    // This setting is shared by all pages, so it is turned off again below.
    SettingsController::instance().bindablePresentationMode().setValue(true);
    QTRY_VERIFY(!page.createPOButton()->isVisibleTo(&page));
    QVERIFY(!page.chipBar()->isVisibleTo(&page));
    QTRY_COMPARE(am->headerLabels().size(), 4);
    QTRY_VERIFY(!am->isLoading());
    // Four columns are joined by three separators. value(0) gives an empty text when there are no
    // rows yet, so the poll goes on instead of reading past the end.
    QTRY_COMPARE(am->shownRows().value(0).count(QStringLiteral(" | ")), 3);
    SettingsController::instance().bindablePresentationMode().setValue(false);
    QTRY_COMPARE(am->headerLabels().size(), 6);
}

void TestOrderMatrixPage::monthsUnderAChip()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    OrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page.ordersPage()->isLoading(), 20000);
    // Kept from before the filters change; the reset at the end must bring back exactly this many.
    const int all = page.ordersPage()->model()->recordCount();

    matrix.setFilters(matrix.filters().copyWith(QuoteOrderViewPickerEnum::months));
    const auto chips = OrderMatrixController::getSubTabList();
    // Finds the chip by its value, so this test does not depend on the order of the chips.
    const auto open =
        std::find_if(chips.cbegin(), chips.cend(), [](const auto &c) { return c.value == QStringLiteral("open"); });
    QVERIFY(open != chips.cend());
    matrix.setSelectedSubTab(*open);
    // Read before publishing, so the list already on screen cannot satisfy the wait below.
    const int shown = page.ordersPage()->shownResults();
    matrix.publish();
    // A range on row 0 tells a month header from the flat list's plain one.
    QTRY_VERIFY(page.ordersPage()->shownResults() > shown && page.ordersPage()->model()->row(0).range);
    QTRY_VERIFY(page.resetButton()->isVisible());
    const OrderMatrixOrdersListModel *model = page.ordersPage()->model();
    int months = 0;
    for (int i = 0; i < model->rowCount(); ++i) {
        const auto &row = model->row(i);
        if (row.kind == OrderMatrixOrdersListModel::Kind::header) {
            ++months;
            // Both ends must be set before the checks below use them.
            QVERIFY(row.range->startDate && row.range->endDate);
            QCOMPARE(row.range->startDate->date().day(), 1);
            // Start and end in the same month, with the start on day 1, means that no header spans
            // two months.
            QCOMPARE(row.range->startDate->date().month(), row.range->endDate->date().month());
            continue;
        }
        // Rows past the header branch hold an order, and each carries the range of its month too,
        // so the two can be compared directly.
        QCOMPARE(row.record->orderStatus, OrderStatus::open);
        // Each order sits in the month of its order date, else its creation date.
        QCOMPARE(row.record->recordDate().date().month(), row.range->startDate->date().month());
    }
    // The sample covers about two years, so 12 is a loose lower bound that leaves room for months
    // without an open order.
    QVERIFY2(months >= 12, qPrintable(QString::number(months)));
    QVERIFY(model->recordCount() < all);

    // Reset: one flat list of every order again.
    matrix.resetFilters();
    matrix.invertRefresh();
    // The full count comes back only when both the chip and the months view are gone.
    QTRY_VERIFY(!page.ordersPage()->isLoading() && page.ordersPage()->model()->recordCount() == all);
    QVERIFY(!page.ordersPage()->model()->row(0).range);
}

void TestOrderMatrixPage::cancelReopenAndPaymentStatusReachTheBackEnd()
{
    OrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page.ordersPage()->isLoading(), 20000);
    // The order must be open to be cancelled and its payment pending for received to be a real
    // change.
    OrderMatrixOrderDetailsRef order = firstOrder(page.ordersPage()->model(), [](const auto &o) {
        return o.orderStatus == OrderStatus::open && o.paymentStatus == OrderPaymentStatus::pending;
    });
    QVERIFY(order);
    // A reload can put new objects in the list, so the id is what finds the same order again.
    const QString id = order->orderId;
    int redraws = 0;
    const auto redraw = [&redraws] { ++redraws; };

    await(OrderMatrixOrderActions::cancel(order, yes(), redraw));
    QCOMPARE(order->orderStatus, OrderStatus::cancelled);
    QTRY_VERIFY(!m_notes.lastBody(NotificationType::success).isEmpty());
    // After the reload the list comes from the back-end, so the check below is about what was
    // stored there, not about the local change already seen above.
    reloadOrders(page);
    order = firstOrder(page.ordersPage()->model(), [id](const auto &o) { return o.orderId == id; });
    QVERIFY(order);
    QCOMPARE(order->orderStatus, OrderStatus::cancelled);

    // Works on the order just found again, so the change is made to the object the page now shows.
    await(OrderMatrixOrderActions::reopen(order, yes(), redraw));
    QCOMPARE(order->orderStatus, OrderStatus::open);
    await(OrderMatrixOrderActions::changePaymentStatus(order, OrderPaymentStatus::received, redraw));
    QCOMPARE(order->paymentStatus, OrderPaymentStatus::received);
    reloadOrders(page);
    order = firstOrder(page.ordersPage()->model(), [id](const auto &o) { return o.orderId == id; });
    QVERIFY(order);
    QCOMPARE(order->orderStatus, OrderStatus::open);
    QCOMPARE(order->paymentStatus, OrderPaymentStatus::received);
    // At least one redraw for each of the three actions: cancel, reopen and payment status. More
    // are allowed.
    QVERIFY(redraws >= 3);
}

void TestOrderMatrixPage::refusedCancelPutsTheRowBack()
{
    OrderMatrixController &matrix = OrderMatrixController::instance();
    OrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page.ordersPage()->isLoading(), 20000);
    // Under the Open chip the cancelled order leaves the list at once and comes back when refused.
    const auto chips = OrderMatrixController::getSubTabList();
    // Position 1 is the Open chip; the status check on the first order below would fail if the
    // chips were rearranged.
    matrix.setSelectedSubTab(chips.at(1));
    // Any list filtered earlier belongs to another choice of chip, so it is dropped before the
    // refresh.
    matrix.setFilteredOrdersData(std::nullopt);
    const int before = page.ordersPage()->shownResults();
    matrix.invertRefresh();
    QTRY_VERIFY(page.ordersPage()->shownResults() > before && page.ordersPage()->model()->recordCount() > 0);
    // Count and first order are kept for comparison once the refused cancel has been undone.
    const int openCount = page.ordersPage()->model()->recordCount();
    const OrderMatrixOrderDetailsRef order = page.ordersPage()->model()->row(1).record;
    QCOMPARE(order->orderStatus, OrderStatus::open);

    sampleControl(QStringLiteral("fail"));
    // Read before the cancel, since the order leaving the list and coming back are both shown
    // while it runs or soon after.
    const int shown = page.ordersPage()->shownResults();
    await(OrderMatrixOrderActions::cancel(order, yes(), [] {}));
    // The order object itself is set back by the time the action ends; the page's list may follow
    // later, so that is polled.
    QCOMPARE(order->orderStatus, OrderStatus::open);
    QTRY_VERIFY(!m_notes.lastBody(NotificationType::error).isEmpty());
    QTRY_VERIFY(page.ordersPage()->shownResults() > shown && !page.ordersPage()->isLoading());
    QCOMPARE(page.ordersPage()->model()->recordCount(), openCount);
    // The very same object must be back in the first place, not a copy or an order elsewhere in
    // the list.
    QCOMPARE(page.ordersPage()->model()->row(1).record, order);
}

void TestOrderMatrixPage::failureMessageSaysWhatHappened_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    // The title ends with a line break, so the reason or the tip always stands on a second line.
    const QString title = QStringLiteral("Failed to load the orders.\n");
    const QString tip = QStringLiteral("Tip: Please check your internet connection is stable.");
    // The first column is a number that the test turns into an exception.
    QTest::newRow("lost socket") << 0 << title + tip;
    QTest::newRow("no reply from the client") << 1 << title + tip;
    QTest::newRow("refused with a message") << 2 << title + QStringLiteral("Token expired");
    QTest::newRow("refused reply described by the client") << 3 << title + QStringLiteral("Server error 503");
    // The texts of these last two exceptions are internal wording and must not reach the user.
    QTest::newRow("reply of the wrong shape") << 4 << title + QStringLiteral("Something went wrong");
    QTest::newRow("anything else") << 5 << title + QStringLiteral("Something went wrong");
}

// Only a failed connection asks to check it; a refusal gives its reason, a reply of the wrong
// shape the general text.
void TestOrderMatrixPage::failureMessageSaysWhatHappened()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    std::exception_ptr error;
    // Neither type nor code decides alone. Kinds 0 to 2 share the code 404, yet kind 2 shows its
    // own text; kinds 1 and 3 share a type, yet only the one with 404 gives the connection tip.
    switch (kind) {
    case 0: error = std::make_exception_ptr(AppNoInternetConnectionException("No Internet Connection", 404, {})); break;
    case 1: error = std::make_exception_ptr(AppHttpException("Connection refused", 404, {})); break;
    case 2: error = std::make_exception_ptr(AppUnknownException("Token expired", 404, {})); break;
    case 3: error = std::make_exception_ptr(AppHttpException("Server error 503", 503, {})); break;
    case 4: error = std::make_exception_ptr(ReplyFormatError("order_list is not a list")); break;
    default: error = std::make_exception_ptr(std::runtime_error("status is not 1")); break;
    }
    QCOMPARE(OrderMatrixTexts::failureMessage(Tr::constantFailedToLoadTheOrders(), error), expected);
}

void TestOrderMatrixPage::tabFailureOffersRetry()
{
    OrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page.ordersPage()->isLoading(), 20000);
    sampleControl(QStringLiteral("fail"));
    page.handlePageReload();
    QTRY_VERIFY_WITH_TIMEOUT(page.ordersPage()->isShowingFailure(), 20000);
    // A refusal names the back-end's reason under the title, not the connection tip.
    const QString refused = QStringLiteral("The sample back-end was told to fail");
    // Read while Orders is still the current tab, because the helper sees visible labels only.
    QCOMPARE(shownFailureText(page.ordersPage()), QStringLiteral("Failed to load the orders.\n") + refused);
    page.setTab(2);
    auto *country = qobject_cast<OrderMatrixOtherDataPage *>(page.tabBodies()->currentWidget());
    // Country is reloaded while the back-end still refuses, so now two tabs show a failure of
    // their own.
    page.handlePageReload();
    QTRY_VERIFY_WITH_TIMEOUT(country->isShowingFailure(), 20000);
    QCOMPARE(shownFailureText(country), QStringLiteral("Failed to load the countries details.\n") + refused);

    // Retry asks the back-end again, so it has to be healed before the click.
    sampleControl(QStringLiteral("heal"));
    QTest::mouseClick(country->retryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!country->isLoading() && !country->isShowingFailure() && !country->shownRows().isEmpty(),
                             20000);
    page.setTab(0);
    // The Country tab's Retry must not have touched this one: each tab keeps its failure until its
    // own Retry.
    QVERIFY(page.ordersPage()->isShowingFailure());
    QTest::mouseClick(page.ordersPage()->retryButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!page.ordersPage()->isLoading() && !page.ordersPage()->isShowingFailure(), 20000);
    QVERIFY(page.ordersPage()->model()->recordCount() > 0);
}

void TestOrderMatrixPage::statusSelectorTellsTheOwner()
{
    const OrderMatrixOrderList orders =
        await(OrderMatrixController::instance().getAllOrdersData(*AuthController::instance().loginModel()->profile));
    QVERIFY(!orders.isEmpty());
    OrderMatrixOrderRemoteModel order;
    // A copy, so that changing the status below leaves the order in the controller's list alone.
    order.orderDetail = std::make_shared<OrderMatrixOrderDetailsRemoteModel>(*orders.first());
    order.orderDetail->status = QStringLiteral("Payment Partial");
    QStringList told;
    // The callback refers to `told`, which is declared first and therefore outlives the selector.
    MatrixStatusSelectorWidget selector(
        order.orderDetail->status, [&told](const QString &s) { told.append(s); }, orderStatusSelectorLook(order));
    QCOMPARE(selector.button()->text(), QStringLiteral("Payment Partial"));

    await(selector.pick(QStringLiteral("Processing")));
    // An accepted pick is told once, with the new status.
    QCOMPARE(told, QStringList{"Processing"});
    QTRY_COMPARE(m_notes.lastBody(NotificationType::success), QStringLiteral("Order status updated"));
    // The owner's status shows; the same again changes nothing.
    selector.setStatus(QStringLiteral("Processing"));
    QCOMPARE(selector.button()->text(), QStringLiteral("Processing"));

    // Refused: the owner hears the order's former status.
    sampleControl(QStringLiteral("fail"));
    told.clear();
    await(selector.pick(QStringLiteral("Shipped")));
    // The value given back is the order's own "Payment Partial", not the "Processing" picked
    // before: that pick was only told to the owner, and nothing here wrote it into the order.
    QCOMPARE(told, (QStringList{"Shipped", "Payment Partial"}));
    QTRY_COMPARE(m_notes.lastBody(NotificationType::error), QStringLiteral("Failed to update the order status"));
    // Without a former status the owner is told only the pick.
    order.orderDetail->status = std::nullopt;
    // The back-end is still refusing, so this pick fails as well, but there is no former status to
    // hand back and the owner hears nothing more.
    MatrixStatusSelectorWidget bare(
        std::nullopt, [&told](const QString &s) { told.append(s); }, orderStatusSelectorLook(order));
    QCOMPARE(bare.button()->text(), QStringLiteral("Select"));
    told.clear();
    await(bare.pick(QStringLiteral("Shipped")));
    QCOMPARE(told, QStringList{"Shipped"});
}

void TestOrderMatrixPage::searchMarksAndFindsByManager()
{
    OrderMatrixPage page;
    page.resize(1300, 800);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page.ordersPage()->isLoading(), 20000);
    const OrderMatrixOrderDetailsRef first = page.ordersPage()->model()->row(1).record;
    // The controller is looked up by the section's name, so this is the instance the order matrix
    // uses and setting the text here acts like typing in its search.
    FiltersController &filters = FiltersController::instance(SideBarSections::name(SideBarEnum::orderMatrix));
    int shown = page.ordersPage()->shownResults();
    filters.setSearchText(first->orderNo);
    QTRY_VERIFY(page.ordersPage()->shownResults() > shown);
    // The full number of one order must narrow the list to that order alone.
    QCOMPARE(page.ordersPage()->model()->recordCount(), 1);
    QCOMPARE(page.ordersPage()->model()->row(1).record->orderNo, first->orderNo);
    // The account manager's name finds the orders booked under the manager's id.
    const auto &managers = SettingsController::instance().vtxAndChangeAms();
    QString name;
    // An order stores only the manager's id, so the name to search for is taken from the settings'
    // id and name pairs.
    for (const auto &[id, n] : managers)
        if (id == first->orderBy)
            name = n;
    QVERIFY2(!name.isEmpty(), qPrintable(first->orderBy));
    // Read again, because the first search has already raised the counter.
    shown = page.ordersPage()->shownResults();
    // One word of the name in small letters: the search must match part of a name whatever its
    // case.
    filters.setSearchText(name.section(QLatin1Char(' '), 0, 0).toLower());
    QTRY_VERIFY(page.ordersPage()->shownResults() > shown);
    // More than one hit shows that the search went by the manager and not by this one order.
    QVERIFY(page.ordersPage()->model()->recordCount() > 1);
    QVERIFY(firstOrder(page.ordersPage()->model(), [first](const auto &o) { return o.orderId == first->orderId; }));
    // This controller is shared too, and init does not reset it by name, so the text is removed
    // before the next test.
    filters.setSearchText(std::nullopt);
    QTRY_VERIFY(!page.ordersPage()->isLoading());
}

void TestOrderMatrixPage::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("width");
    // The widths differ by one pixel, which draws each language just below 1300 and exactly at it.
    // Arabic adds the right-to-left layout.
    QTest::newRow("en 1299") << "en" << 1299;
    QTest::newRow("en 1300") << "en" << 1300;
    QTest::newRow("ar 1299") << "ar" << 1299;
    QTest::newRow("ar 1300") << "ar" << 1300;
}

// Every tab, the row menu and the status selector, and the walk a user makes: months under a
// chip, the Country tab's analysis of one country.
void TestOrderMatrixPage::screenshots()
{
    QFETCH(QString, language);
    QFETCH(int, width);
    // Without a folder there is nowhere to save to, so the test is skipped before any window is
    // made.
    if (MatrixPageFixture::ScreenshotWindow::folder().isEmpty())
        QSKIP("VTX_SCREENSHOT_DIR names no folder");
    MatrixPageFixture::ScreenshotWindow shots(language, width, 820);
    QWidget &window = *shots.window();
    auto *page = new OrderMatrixPage;
    shots.show(page);
    QTRY_VERIFY_WITH_TIMEOUT(!page->ordersPage()->isLoading(), 20000);
    const QString prefix = QStringLiteral("order_matrix");
    QVERIFY(shots.save(prefix, QStringLiteral("orders")));
    const QStringList tabs{"continent", "country", "company", "product", "am"};
    for (int i = 1; i <= 5; ++i) {
        page->setTab(i);
        auto *body = qobject_cast<OrderMatrixOtherDataPage *>(page->tabBodies()->currentWidget());
        QTRY_VERIFY_WITH_TIMEOUT(!body->isLoading() && !body->shownRows().isEmpty(), 20000);
        // Tab 0 was saved above as "orders", so the names start at tab 1: tab 3 takes tabs[2],
        // "company".
        QVERIFY(shots.save(prefix, tabs[i - 1]));
    }
    // A country's analysis from the Country tab.
    page->setTab(2);
    auto *country = qobject_cast<OrderMatrixOtherDataPage *>(page->tabBodies()->currentWidget());
    country->tapRow(1);
    QTRY_VERIFY(page->panels()->panel(CustomerAnalysisPanelsHost::otherTabPanel));
    QCOMPARE(OrdersAnalysisController::instance().otherTabAnalysisParams()->type, std::optional<QString>("country"));
    QVERIFY(TestSupport::waitUntilStill()); // the panel slides in and loads
    QVERIFY(shots.save(prefix, QStringLiteral("country_analysis")));
    page->handleEscapePressed();
    QTRY_VERIFY(!page->panels()->panel(CustomerAnalysisPanelsHost::otherTabPanel));

    // Months under a chip, with a row's menu open.
    page->setTab(0);
    OrderMatrixController &matrix = OrderMatrixController::instance();
    matrix.setFilters(matrix.filters().copyWith(QuoteOrderViewPickerEnum::months));
    matrix.setSelectedSubTab(OrderMatrixController::getSubTabList().at(1));
    matrix.publish();
    // Waiting for a range on row 0 makes sure that the month list is shown and not the flat list
    // from before.
    QTRY_VERIFY_WITH_TIMEOUT(!page->ordersPage()->isLoading() && page->ordersPage()->model()->row(0).range, 20000);
    // Row 0 is the month's header and row 1 its first order, so this uses a row further down.
    page->ordersPage()->showActionsFor(2);
    QVERIFY(shots.save(prefix, QStringLiteral("months_open")));
    QVERIFY(page->ordersPage()->openMenuAt(2));
    QTRY_VERIFY(page->ordersPage()->actionsMenu()->isOpen());
    // An open menu may still be moving, so the picture waits until the window is still.
    QVERIFY(TestSupport::waitUntilStill());
    QVERIFY(shots.save(prefix, QStringLiteral("row_menu")));
    // The menu is closed before the filters are reset, since that replaces the row it belongs to.
    page->ordersPage()->actionsMenu()->close();
    matrix.resetFilters();
    matrix.invertRefresh();

    // The status selector, open.
    OrderMatrixOrderRemoteModel order;
    order.orderDetail = page->ordersPage()->model()->row(2).record;
    // The callback is empty because only the look matters here.
    auto *selector = new MatrixStatusSelectorWidget(
        QStringLiteral("Shipped"), [](const QString &) {}, orderStatusSelectorLook(order), &window);
    selector->move(width / 2, 300);
    // A child added to a window that is already on screen stays hidden until it is shown itself.
    selector->show();
    selector->menu()->open();
    QTRY_VERIFY(selector->menu()->isOpen());
    QVERIFY(TestSupport::waitUntilStill());
    QVERIFY(shots.save(prefix, QStringLiteral("status_selector")));
    selector->menu()->close();
}

QTEST_MAIN(TestOrderMatrixPage)
#include "test_order_matrix_page.moc"
