/*
 * Checks the order matrix controller end to end against a sample back-end process that serves the
 * whole class. The set-up fixes the time zone, starts the process, opens the database and signs in
 * once, and the tests then share that session and the one controller instance. A helper takes the
 * partner id from the signed-in record and fetches that partner's orders, which the tests check
 * for order, week grouping and details. The failure test switches the back-end to failing and back
 * again within its own body, because no clean-up runs between the tests.
 */
#include "controllers/auth_controller.h"
#include "controllers/my_order_matrix/my_order_matrix_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "core/env.h"
#include "sample_backend_accounts.h"
#include "sample_backend_control.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QSet>
#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

// Signed in as the partner against the sample back-end: its own orders over 18 months, sorted,
// grouped by weeks across the clock changes, their details with shipments and serials, and the
// failure switch.
class TestMyOrderMatrixSampleBackend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void partnersOrdersSortedWithEveryStatus();
    void weeksRunMondayToSundayAcrossClockChanges();
    void detailsWithShipmentsAndSerials();
    void failureSwitch();

private:
    void sampleControl(const QString &action);
    // A missing record, profile, general part or partner id ends in an empty string, so the
    // request still goes out and the calling test fails on its own checks instead of on a null
    // access.
    [[nodiscard]] MyOrderMatrixController::OrderList partnerOrders()
    {
        const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
        const QString partner = record && record->profile && record->profile->general
                                    ? record->profile->general->partnerId.value_or(QString())
                                    : QString();
        return await(MyOrderMatrixController::instance().getAllOrders(partner));
    }
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
};

void TestMyOrderMatrixSampleBackend::initTestCase()
{
    // The zone has to be in place before a date is computed. Berlin changes its clocks twice a
    // year, so 18 months of orders include weeks that are an hour short or long.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // Settings go under the temporary directory, so the run neither reads nor alters those of the
    // user.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QVERIFY(m_backend.start());
    m_data.open();
    QVERIFY(
        SampleBackendAccounts::signIn(QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025")));
    // Both gaps are set on the shared instance and hold for every test here, since the registry is
    // cleared only after the last one.
    MyOrderMatrixController::instance().sortGap = std::chrono::milliseconds(0);
    MyOrderMatrixController::instance().groupGap = std::chrono::milliseconds(0);
}

void TestMyOrderMatrixSampleBackend::cleanupTestCase()
{
    ControllerRegistry::clear();
}

void TestMyOrderMatrixSampleBackend::sampleControl(const QString &action)
{
    // A failed QVERIFY leaves only this helper: the test is marked as failed, but the caller
    // carries on with its next line.
    QVERIFY(SampleBackendControl::action(QStringLiteral("my-orders"), action));
}

void TestMyOrderMatrixSampleBackend::partnersOrdersSortedWithEveryStatus()
{
    const auto orders = partnerOrders();
    QVERIFY(orders.size() >= 280 && orders.size() <= 320);
    QSet<OrderStatus> statuses;
    for (qsizetype i = 0; i < orders.size(); ++i) {
        statuses.insert(orders[i]->orderStatus);
        // Newest first, and equal times are allowed.
        if (i > 0)
            QVERIFY(orders[i - 1]->createdAt >= orders[i]->createdAt);
    }
    // The set drops repeats, so 4 means four different statuses occurred.
    QCOMPARE(statuses.size(), 4);
    // The loop above has shown the last order to be the oldest. On 15 June 2025 it would have to
    // date from 15 January 2024 or earlier.
    QVERIFY(orders.last()->createdAt.date() <= QDate::currentDate().addMonths(-17));
}

void TestMyOrderMatrixSampleBackend::weeksRunMondayToSundayAcrossClockChanges()
{
    MyOrderMatrixController &controller = MyOrderMatrixController::instance();
    // The list is installed as a finished result, and the total at the end is compared with this
    // same list.
    controller.setOrdersFuture(MyOrderMatrixController::OrdersResult::ready(partnerOrders()));
    const auto weeks =
        await(controller.getFilteredOrders({MyOrderMatrixOrderTimeViewEnum::weeks}, QStringLiteral("all")));
    int total = 0;
    for (const auto &week : weeks) {
        QVERIFY(week.range.startDate && week.range.endDate);
        QCOMPARE(week.range.startDate->date().dayOfWeek(), 1);
        // Calendar days are counted, not hours: Monday 24 March to Sunday 30 March 2025 gives 6
        // although that Sunday has only 23 hours.
        QCOMPARE(week.range.startDate->date().daysTo(week.range.endDate->date()), 6);
        // Catches weeks built by adding 168 hours: from Monday 24 March 2025 at 0:00 that would
        // give Monday 31 March at 1:00.
        QCOMPARE(week.range.startDate->time(), QTime(0, 0));
        for (const auto &order : week.records) {
            const QDate day = MyOrderMatrixController::groupingDate(*order).date();
            QVERIFY(day >= week.range.startDate->date() && day <= week.range.endDate->date());
        }
        total += int(week.records.size());
    }
    // An order that fell between two weeks, or landed in two of them, would shift the sum.
    QCOMPARE(total, int(controller.ordersFuture()->valueIfReady()->size()));
}

void TestMyOrderMatrixSampleBackend::detailsWithShipmentsAndSerials()
{
    const auto orders = partnerOrders();
    int withSerials = 0;
    for (const auto &listed : orders) {
        if (listed->orderStatus != OrderStatus::completed && listed->orderStatus != OrderStatus::partial)
            continue;
        const MyOrderMatrixOrderRemoteModel order =
            await(MyOrderMatrixController::instance().getOrderDetails(listed->orderId));
        QCOMPARE(order.orderDetail.orderId, listed->orderId);
        QVERIFY(!order.orderProductList.isEmpty());
        QVERIFY(!order.orderShipmentList.isEmpty());
        // Only the first shipment is looked at. The counter goes up per shipment line, so one
        // order can add several.
        for (const auto &line : order.orderShipmentList.first().orderShipmentProductList) {
            QVERIFY(!line.serialNumbers.isEmpty());
            // A space inside would mean that several serials came through as one text.
            for (const QString &serial : line.serialNumbers)
                QVERIFY(serial.startsWith("SN") && !serial.contains(' '));
            ++withSerials;
        }
        // Enough lines are seen, so the remaining orders cost no further requests.
        if (withSerials > 6)
            break;
    }
    // Without this the test would pass even if no order had reached the checks in the loop.
    QVERIFY(withSerials > 6);
    QVERIFY(as<AppUnknownException>(failureOf(MyOrderMatrixController::instance().getOrderDetails("no-such-order"))));
}

void TestMyOrderMatrixSampleBackend::failureSwitch()
{
    sampleControl(QStringLiteral("fail"));
    const auto failure = as<AppUnknownException>(failureOf(MyOrderMatrixController::instance().getAllOrders("2001")));
    // Healed before the failure is checked, because a failing QVERIFY returns at once and would
    // leave the back-end failing.
    sampleControl(QStringLiteral("heal"));
    QVERIFY(failure);
    QVERIFY(!partnerOrders().isEmpty());
    // Another partner's orders are refused.
    QVERIFY(as<AppUnknownException>(failureOf(MyOrderMatrixController::instance().getAllOrders("9999"))));
}

QTEST_GUILESS_MAIN(TestMyOrderMatrixSampleBackend)
#include "test_my_order_matrix_sample_backend.moc"
