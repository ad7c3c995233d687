/*
 * Drives the order matrix's remote repository against a sample back-end process and checks its
 * replies by reading the orders back after a change. One sign-in, one back-end and one set of
 * orders serve the whole run, so what a test function saves, edits or moves is still there for
 * those after it. Qt Test runs the functions in the order of their declaration. The last one signs
 * in as a different account and does not switch back, so a test that needs the administrator has
 * to be declared before it.
 */
#include "controllers/auth_controller.h"
#include "core/app_exception.h"
#include "core/controller_registry.h"
#include "data/repositories/remote/order_matrix/order_matrix_remote_repository.h"
#include "sample_backend_accounts.h"
#include "sample_backend_process.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QtTest>

using TestSupport::as;
using TestSupport::await;
using TestSupport::failureOf;

namespace {

// Gives null when no order has the id. The deletion check relies on that, while the status checks
// dereference the result at once and so need an id that is still listed.
OrderMatrixOrderDetailsRef sampleOrderById(const OrderMatrixOrderList &orders, const QString &id)
{
    for (const auto &order : orders)
        if (order->orderId == id)
            return order;
    return nullptr;
}

// A product without a row and a row without a volume both give 0, so a before and after comparison
// also works for a product the customer had not ordered yet.
double sampleProductVolume(const CustomerOrdersDetailAnalysisModel &analysis, const QString &code)
{
    for (const auto &dimension : analysis.analysis)
        if (dimension.type == std::optional<QString>("product"))
            for (const auto &row : dimension.data)
                if (row.id == std::optional<QString>(code))
                    return row.volumeNum.value_or(0);
    return 0;
}

// A missing key gives an empty object or an empty text, so a document without a number fails the
// comparison of its caller instead of ending the run.
QString sampleDocumentNo(const QJsonObject &document)
{
    return document.value("order_detail").toObject().value("order_no").toString();
}

// Prices arrive as text. A missing one, or one that does not parse, adds 0 to the sum.
double sampleAmountSum(const QList<OrderMatrixOtherDataRemoteModel> &rows)
{
    double sum = 0;
    for (const auto &row : rows)
        sum += row.price.value_or(QString()).toDouble();
    return sum;
}

// Falls back to an empty profile when nobody is signed in. The profile is read at each call, so
// requests made after a change of account carry the new one.
LoginProfileLocalModel signedInProfile()
{
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    return record && record->profile ? *record->profile : LoginProfileLocalModel();
}

} // namespace

// Signed in as the administrator against the sample back-end: two years of orders, the date
// bounds, the actions kept in memory, and aggregates that agree with the list and the analysis.
class TestOrderMatrixSampleBackend : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test function, and cleanupTestCase once after the last. State is
    // not reset between the functions.
    void initTestCase();
    void cleanupTestCase();
    void twoYearsOfOrdersWithinInclusiveBounds();
    void actionsAreKeptAndSavesStorePostData();
    void aggregatesAgreeWithTheAnalysis();
    void editedSaveAppliesRemovedLinesAndRefusesTakenNumbers();
    void savedOrdersCountInTheCustomersAnalysis();
    void selectorListHoldsItsHardCases();
    void changesNeedTheEditRight();

private:
    // Leaves the timeline and the dates unset and asks the back-end anew at each call, so two
    // results taken around a save can be compared for what the save changed.
    [[nodiscard]] CustomerOrdersDetailAnalysisModel customerAnalysis(const QString &customerId) const
    {
        CustomerAnalysisParamsModel params;
        params.customerId = customerId;
        params.customerType = QStringLiteral("Customer");
        params.scope.role = QStringLiteral("admin");
        return await(m_repository.getCustomerOrdersAnalysis(params));
    }
    // A bound left out is sent as no bound. The list is requested again on each call, which lets
    // the tests see the effect of a change by calling it once more.
    [[nodiscard]] OrderMatrixOrderList orders(std::optional<QDate> from = {}, std::optional<QDate> to = {}) const
    {
        return await(m_repository.getOrders({signedInProfile(), from, to})).orders;
    }
    // Members are destroyed in reverse order, so the temporary directory is declared first to
    // outlast the database, the back-end process and the repository.
    QTemporaryDir m_home;
    TemporaryDatabase m_data;
    SampleBackendProcess m_backend;
    OrderMatrixRemoteRepository m_repository;
};

void TestOrderMatrixSampleBackend::initTestCase()
{
    // Set before anything below looks up its configuration, so that settings are read and written
    // in the temporary directory and not in the user's own.
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    // The list is read at an account's real size: thousands of orders (3,000 documents, of which
    // a quarter are quotes), not the few hundred other tests take.
    qputenv("VTX_SAMPLE_ORDER_COUNT", "3000");
    // A failed check in initTestCase makes Qt Test skip the test functions, so they can count on a
    // running back-end and a signed-in administrator.
    QVERIFY(m_backend.start());
    m_data.open();
    QVERIFY(SampleBackendAccounts::signIn(QStringLiteral("admin@demo.vantorix.test"), QStringLiteral("Admin#2025")));
}

void TestOrderMatrixSampleBackend::cleanupTestCase()
{
    // Drops the controllers while the database and the back-end are still members of a living test
    // object.
    ControllerRegistry::clear();
}

void TestOrderMatrixSampleBackend::twoYearsOfOrdersWithinInclusiveBounds()
{
    const OrderMatrixOrderListReply all = await(m_repository.getOrders({signedInProfile(), {}, {}}));
    // Of the 3,000 documents a quarter are quotes, which leaves about 2,250 orders. The bound of
    // 2,000 would fail on a reply cut to a page.
    QVERIFY(all.orders.size() > 2000);
    QVERIFY(all.userList && !all.userList->isEmpty());
    QSet<QString> currencies;
    QSet<OrderStatus> statuses;
    // Starting from today, std::min can only move the date back, so the result is the oldest
    // creation date in the list.
    QDate first = QDate::currentDate();
    for (const auto &order : all.orders) {
        currencies.insert(order->currency);
        statuses.insert(order->orderStatus);
        first = std::min(first, order->createdAt.date());
    }
    // The sets drop duplicates, so their sizes are the numbers of different currencies and
    // statuses found over the whole list.
    QCOMPARE(currencies.size(), 4);
    QCOMPARE(statuses.size(), 4);
    // Two years are about 730 days. Asking for 700 leaves a month of slack, as the oldest order
    // need not fall on the very first day.
    QVERIFY(first < QDate::currentDate().addDays(-700));

    // The day comes from a listed order, so it has at least one. With the same day as both bounds,
    // a range that left out either end would come back empty.
    const QDate day = all.orders.first()->createdAt.date();
    const OrderMatrixOrderList oneDay = orders(day, day);
    QVERIFY(!oneDay.isEmpty());
    for (const auto &order : oneDay)
        QCOMPARE(order->createdAt.date(), day);
}

void TestOrderMatrixSampleBackend::actionsAreKeptAndSavesStorePostData()
{
    const OrderMatrixOrderDetailsRef some = orders().first();
    const QString id = some->orderId;
    // The await helper throws when the call fails, so a refused change ends the test here, before
    // the list is read again.
    await(m_repository.cancelOrder({{id}}));
    QCOMPARE(sampleOrderById(orders(), id)->orderStatus, OrderStatus::cancelled);
    // Reopening comes after the check for the cancelled status and undoes it, so the later
    // comparison with open proves that this call took effect.
    await(m_repository.openOrder({{id}}));
    await(m_repository.updatePaymentStatus({id, OrderPaymentStatus::received}));
    await(m_repository.updateOrderGeneralStatus({id, QStringLiteral("Shipped")}));
    // Nothing in the order is compared for the reminder. The step passes when the call does not
    // fail.
    await(m_repository.triggerEmail({id, OrderMatrixEmailTriggerEnum::paymentReminder}));
    const auto changed = sampleOrderById(orders(), id);
    QCOMPARE(changed->orderStatus, OrderStatus::open);
    QCOMPARE(changed->paymentStatus, OrderPaymentStatus::received);
    QCOMPARE(changed->status, std::optional<QString>("Shipped"));

    const OrderMatrixOrderRemoteModel details = await(m_repository.getOrderDetails(id));
    QVERIFY(!details.orderProductList.isEmpty());
    QVERIFY(details.am);
    // The same number is asked about twice. Without an order id it counts as taken, and with the
    // id of the order that holds it the answer is valid, which is what lets an editor keep an
    // order's own number.
    QVERIFY(!await(m_repository.validateOrderOrShipmentNumber(
        {some->partnerId, OrderMatrixValidateNumberTypeEnum::order, some->orderNo, std::nullopt, std::nullopt})));
    QVERIFY(await(m_repository.validateOrderOrShipmentNumber(
        {some->partnerId, OrderMatrixValidateNumberTypeEnum::order, some->orderNo, id, std::nullopt})));

    // No order id is set, which makes this save a new order. Its single line is 3 pieces at 10,
    // hence the 30 in both the line and the grand total.
    OrderMatrixSaveOrderParamsModel save;
    save.orderNo = QStringLiteral("PO-NEW-1");
    save.orderDate = QDate::currentDate();
    save.partnerId = some->partnerId;
    save.customerId = some->customerId;
    save.customType = some->customType;
    save.partnerType = some->partnerType;
    save.orderBy = some->orderBy;
    save.grandTotal = QStringLiteral("30");
    save.orderProductList = {{std::nullopt, "VX-1001", "3", "10", "30", OrderProductStatusEnum::open}};
    await(m_repository.saveOrder(save));
    // The test takes no id from the save, so it finds the order by its number among those of
    // today, the date it was saved under.
    const OrderMatrixOrderList today = orders(QDate::currentDate(), QDate::currentDate());
    const auto saved =
        std::find_if(today.cbegin(), today.cend(), [](const auto &o) { return o->orderNo == "PO-NEW-1"; });
    QVERIFY(saved != today.cend());
    // The save sets no total quantity. The 3 has to come from its one product line.
    QCOMPARE((*saved)->totalQuantity, QStringLiteral("3"));

    await(m_repository.deleteOrder({{(*saved)->orderId}}));
    QVERIFY(!sampleOrderById(orders(), (*saved)->orderId));
    // Deleting the same id a second time has to fail. The iterator can still be read because it
    // points into the local list, which the deletion on the back-end does not touch.
    const auto gone = as<AppUnknownException>(failureOf(m_repository.deleteOrder({{(*saved)->orderId}})));
    QVERIFY(gone);
}

void TestOrderMatrixSampleBackend::aggregatesAgreeWithTheAnalysis()
{
    const LoginProfileLocalModel profile = signedInProfile();
    // The window closes 30 days ago, so orders that these tests save under today's date stay out
    // of the sums.
    const QDate from = QDate::currentDate().addDays(-90), to = QDate::currentDate().addDays(-30);
    const auto continents = await(m_repository.getOtherTabData({QStringLiteral("continent"), profile, from, to}));
    const auto countries = await(m_repository.getOtherTabData({QStringLiteral("country"), profile, from, to}));
    QVERIFY(continents.size() >= 4);
    // Both groupings cover the same orders, so their sums must meet. The tolerance of 1.0 leaves
    // room for rounding in the rows.
    QVERIFY(qAbs(sampleAmountSum(continents) - sampleAmountSum(countries)) < 1.0);

    // The grand totals are added as plain numbers whatever their currency, and the grouped rows
    // are expected to do the same.
    double listed = 0;
    for (const auto &order : orders(from, to))
        listed += order->grandTotal.toDouble();
    QVERIFY(qAbs(sampleAmountSum(continents) - listed) < 1.0);

    const auto europe =
        std::find_if(continents.cbegin(), continents.cend(), [](const auto &row) { return row.name == "Europe"; });
    QVERIFY(europe != continents.cend());
    // The row's name serves as the id of the analysis. An empty QTime becomes midnight, so the end
    // is the start of the last day, yet the total has to match a row that was asked for by whole
    // days.
    OrderOtherTabAnalysisParamsModel analysis;
    analysis.id = QStringLiteral("Europe");
    analysis.type = QStringLiteral("continent");
    analysis.scope.role = QStringLiteral("admin");
    analysis.scope.startDate = QDateTime(from, QTime());
    analysis.scope.endDate = QDateTime(to, QTime());
    const OrderOtherTabDetailAnalysisModel detail = await(m_repository.getOrderOtherTabDetailAnalysis(analysis));
    QVERIFY(qAbs(*detail.grandTotal - europe->price->toDouble()) < 1.0);
}

void TestOrderMatrixSampleBackend::editedSaveAppliesRemovedLinesAndRefusesTakenNumbers()
{
    const OrderMatrixOrderList all = orders();
    std::optional<OrderMatrixOrderRemoteModel> order;
    // Asks for the details of one order after another and stops at the first with three lines: one
    // to remove, one to change and one to leave out of the save.
    for (qsizetype i = 0; i < all.size() && !order; ++i) {
        OrderMatrixOrderRemoteModel details = await(m_repository.getOrderDetails(all.at(i)->orderId));
        if (details.orderProductList.size() >= 3)
            order = details;
    }
    QVERIFY(order);
    // Refers into the optional above, which therefore must not be assigned again while the header
    // is in use.
    const OrderMatrixOrderDetailsRemoteModel &header = *order->orderDetail;
    const QList<OrderMatrixOrderProductRemoteModel> before = order->orderProductList;
    OrderMatrixSaveOrderParamsModel save;
    save.orderId = header.orderId;
    // Lines are removed by naming their ids here. Leaving a line out of the product list does not
    // remove it.
    save.deleteProduct = {before.at(0).orderProductId};
    save.orderNo = header.orderNo; // its own number is no conflict
    save.orderDate = QDate::currentDate();
    save.partnerId = header.partnerId;
    save.customerId = header.customerId;
    save.orderProductList = {
        {before.at(1).orderProductId, before.at(1).partCode, "7", "10", "70", OrderProductStatusEnum::open},
        {std::nullopt, "VX-NEW", "2", "5", "10", OrderProductStatusEnum::open}};
    await(m_repository.saveOrder(save));
    const QList<OrderMatrixOrderProductRemoteModel> after =
        await(m_repository.getOrderDetails(header.orderId)).orderProductList;
    // The removed line is gone, the sent one changed, the one not sent kept, the new one added without a model.
    QCOMPARE(after.size(), before.size());
    // With the first line gone the others move up by one, so index 0 now holds what was at index
    // 1.
    QCOMPARE(after.at(0).orderProductId, before.at(1).orderProductId);
    QCOMPARE(after.at(0).orderQty, QStringLiteral("7"));
    QCOMPARE(after.at(0).modelId, before.at(1).modelId);
    QCOMPARE(after.at(1).orderProductId, before.at(2).orderProductId);
    QCOMPARE(after.at(1).orderQty, before.at(2).orderQty);
    QCOMPARE(after.last().partCode, QStringLiteral("VX-NEW"));
    QVERIFY(!after.last().modelId);

    // A new order under a number in use is refused by the save itself.
    OrderMatrixSaveOrderParamsModel taken = save;
    // Without the id the copy is a new order that still carries the number of the existing one.
    // The ids to delete are cleared too, since a new order has no stored lines to remove.
    taken.orderId.reset();
    taken.deleteProduct.clear();
    const auto refused = as<AppUnknownException>(failureOf(m_repository.saveOrder(taken)));
    QVERIFY(refused);
    // The text is compared as well, because the same exception type also stands for other
    // refusals, such as deleting an order that is gone.
    QCOMPARE(refused->message(), QStringLiteral("Order Number already exists"));
}

void TestOrderMatrixSampleBackend::savedOrdersCountInTheCustomersAnalysis()
{
    // A new order of a customer: listed first in the customer's analysis and counted once, at
    // the figures of its last save; a line of a product outside the sample products counts in
    // the total only.
    const CustomerOrdersDetailAnalysisModel before = customerAnalysis(QStringLiteral("C-105"));
    OrderMatrixSaveOrderParamsModel save;
    save.orderNo = QStringLiteral("PO-ANALYSIS-1");
    save.orderDate = QDate::currentDate();
    save.partnerId = QStringLiteral("1");
    save.customerId = QStringLiteral("C-105");
    save.customType = QStringLiteral("Customer");
    save.orderBy = QStringLiteral("31");
    // 3 x 10 and 1 x 5 make 35 for the total, while the volume of the sample product grows by 3.
    // No grand total is sent, so the amount has to come from the lines.
    save.orderProductList = {{std::nullopt, "VX-1001", "3", "10", "30", OrderProductStatusEnum::open},
                             {std::nullopt, "VX-OUTSIDE", "1", "5", "5", OrderProductStatusEnum::open}};
    await(m_repository.saveOrder(save));
    const CustomerOrdersDetailAnalysisModel placed = customerAnalysis(QStringLiteral("C-105"));
    QCOMPARE(sampleDocumentNo(placed.orders.value(0)), save.orderNo);
    QCOMPARE(placed.orders.size(), before.orders.size() + 1);
    QVERIFY(qAbs(*placed.ordersTotal - *before.ordersTotal - 35) < 0.02);
    QCOMPARE(sampleProductVolume(placed, "VX-1001"), sampleProductVolume(before, "VX-1001") + 3);

    OrderMatrixOrderList today = orders(QDate::currentDate(), QDate::currentDate());
    const auto saved =
        std::find_if(today.cbegin(), today.cend(), [](const auto &o) { return o->orderNo == "PO-ANALYSIS-1"; });
    QVERIFY(saved != today.cend());
    const OrderMatrixOrderRemoteModel details = await(m_repository.getOrderDetails((*saved)->orderId));
    // The save sent the customer's id and no company name, so the name has to be looked up from
    // the id.
    QCOMPARE(details.orderDetail->companyName, std::optional<QString>("Lotus Circuits"));
    // Setting the id turns the same parameters into an edit. The outside line goes and the other
    // becomes 5 x 10, so the order now adds 50 to the first total, not 35 + 50 = 85.
    save.orderId = (*saved)->orderId;
    save.deleteProduct = {details.orderProductList.at(1).orderProductId};
    save.orderProductList = {
        {details.orderProductList.at(0).orderProductId, "VX-1001", "5", "10", "50", OrderProductStatusEnum::open}};
    await(m_repository.saveOrder(save));
    const CustomerOrdersDetailAnalysisModel updated = customerAnalysis(QStringLiteral("C-105"));
    QCOMPARE(updated.orders.size(), placed.orders.size());
    QVERIFY(qAbs(*updated.ordersTotal - *before.ordersTotal - 50) < 0.02);

    // A generated order moved to another customer leaves the first one's analysis for the other's.
    std::optional<OrderMatrixOrderRemoteModel> moved;
    // The range ends yesterday, which keeps out the order saved above under today's date and
    // leaves one that the back-end generated.
    for (const auto &header : orders(QDate::currentDate().addMonths(-6), QDate::currentDate().addDays(-1))) {
        if (header->customerId == QLatin1String("C-105")) {
            moved = await(m_repository.getOrderDetails(header->orderId));
            break;
        }
    }
    QVERIFY(moved);
    const OrderMatrixOrderDetailsRemoteModel &header = *moved->orderDetail;
    const CustomerOrdersDetailAnalysisModel otherBefore = customerAnalysis(QStringLiteral("C-106"));
    OrderMatrixSaveOrderParamsModel move;
    move.orderId = header.orderId;
    move.orderNo = header.orderNo;
    // Keeps the order's own date, so that the customer is what changes and not the day as well.
    move.orderDate = header.recordDate().date();
    move.partnerId = header.partnerId;
    move.customerId = QStringLiteral("C-106");
    move.customType = QStringLiteral("Customer");
    double value = 0;
    for (const auto &line : moved->orderProductList) {
        // Each line goes back under its own id with its total left empty, so the expected value is
        // worked out here as the sum of quantity times unit price.
        move.orderProductList.append({line.orderProductId, line.partCode, line.orderQty, line.unitPrice, QString(),
                                      OrderProductStatusEnum::open});
        value += line.orderQty.toDouble() * line.unitPrice.toDouble();
    }
    await(m_repository.saveOrder(move));
    const CustomerOrdersDetailAnalysisModel left = customerAnalysis(QStringLiteral("C-105"));
    const CustomerOrdersDetailAnalysisModel joined = customerAnalysis(QStringLiteral("C-106"));
    // The generated lines' prices have more decimals than the saved unit prices.
    QVERIFY(qAbs(*updated.ordersTotal - *left.ordersTotal - value) < 1.0);
    QVERIFY(qAbs(*joined.ordersTotal - *otherBefore.ordersTotal - value) < 0.02);
    // The moved order is expected at the head of its new customer's list although it keeps its
    // past date.
    QCOMPARE(sampleDocumentNo(joined.orders.value(0)), header.orderNo);
}

void TestOrderMatrixSampleBackend::selectorListHoldsItsHardCases()
{
    const LoginProfileLocalModel profile = signedInProfile();
    OrderMatrixGetPartnersAndCustomersParamsModel params;
    params.search = QStringLiteral("delta");
    const QList<CustomerRemoteModel> delta = await(m_repository.getPartnersAndCustomers(params));
    QCOMPARE(delta.size(), 2); // one id, a partner and an end customer
    // Two entries share an id and differ in type, so the id alone does not identify a company in
    // this list.
    QCOMPARE(delta.at(0).id, delta.at(1).id);
    QVERIFY(delta.at(0).type != delta.at(1).type);
    params.search.clear();
    // The flags gather over the whole list, so the three cases may sit in different companies. A
    // lock counts only when the same entry also names who holds it.
    bool locked = false, expired = false, withoutId = false;
    for (const CustomerRemoteModel &company : await(m_repository.getPartnersAndCustomers(params))) {
        locked |= company.isLocked && company.lockedBy.has_value();
        expired |= company.expired;
        withoutId |= !company.id.has_value();
    }
    QVERIFY(locked && expired && withoutId);
}

void TestOrderMatrixSampleBackend::changesNeedTheEditRight()
{
    // Staff who may only look at the order matrix: every change is refused, the order stays.
    QVERIFY(SampleBackendAccounts::signIn(QStringLiteral("staff@demo.vantorix.test"), QStringLiteral("Staff#2025")));
    const OrderMatrixOrderDetailsRef some = orders().first();
    const QString id = some->orderId;
    // Holds functions and not tasks, because a QCoro task starts running as soon as it is created.
    // This way each change is sent in its turn, when the loop calls it.
    const QList<std::function<QCoro::Task<void>()>> changes{
        [&] { return m_repository.cancelOrder({{id}}); },
        [&] { return m_repository.openOrder({{id}}); },
        [&] { return m_repository.deleteOrder({{id}}); },
        [&] {
            return m_repository.updatePaymentStatus({id, OrderPaymentStatus::received});
        },
        [&] {
            return m_repository.triggerEmail({id, OrderMatrixEmailTriggerEnum::paymentReminder});
        },
    };
    for (const auto &change : changes) {
        // The outcome is noted in a flag and checked after the catch, so a change that goes
        // through without an exception fails the test.
        bool refused = false;
        try {
            await(change());
        } catch (const AppException &) {
            refused = true;
        }
        QVERIFY(refused);
    }
    const auto kept = sampleOrderById(orders(), id);
    // Finding the order again shows that the deletion was refused. The statuses are then compared
    // with those read before the attempts.
    QVERIFY(kept);
    QCOMPARE(kept->orderStatus, some->orderStatus);
    QCOMPARE(kept->paymentStatus, some->paymentStatus);
}

// Provides a main with an event loop but no GUI. The moc file has to be included below because the
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestOrderMatrixSampleBackend)
#include "test_order_matrix_sample_backend.moc"
