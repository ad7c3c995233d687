#include "controllers/my_order_matrix/my_order_matrix_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "core/worker_release.h"
#include "core/worker_result.h"
#include "widgets/shared/list_page/list_page_rows_model.h"

#include <QCoroTask>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Where the records of a list were freed: each record's deleter counts itself and whether it ran
// on the UI thread.
struct Frees {
    QAtomicInt freed;
    QAtomicInt onUiThread;
};

template<class Record>
QList<std::shared_ptr<Record>> notedRecords(qsizetype count, const std::shared_ptr<Frees> &frees)
{
    QThread *const ui = QThread::currentThread();
    QList<std::shared_ptr<Record>> records;
    records.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        records.append(std::shared_ptr<Record>(new Record{}, [frees, ui](Record *record) {
            if (QThread::currentThread() == ui)
                frees->onUiThread.ref();
            delete record;
            frees->freed.ref();
        }));
    return records;
}

template<class Ref>
DateGrouped<Ref> inBuckets(QList<Ref> records)
{
    const qsizetype half = records.size() / 2;
    return {DateBucket<Ref>{{}, records.first(half)}, DateBucket<Ref>{{}, records.sliced(half)}};
}

// Holds `count` noted records where the app keeps a list of them and lets that list go the way
// the app does; the test holds no reference afterwards.
using LetGo = std::function<void(qsizetype count, const std::shared_ptr<Frees> &frees)>;

struct Case {
    const char *name;
    LetGo letGo;
};

const QList<Case> &cases()
{
    using OrderRecord = OrderMatrixOrderDetailsRemoteModel;
    using QuoteRecord = QuoteMatrixQuoteRemoteModel;
    using MyOrderRecord = const MyOrderMatrixOrderDetailsRemoteModel;
    static const QList<Case> all{
        {"order matrix list replaced",
         [](qsizetype count, const std::shared_ptr<Frees> &frees) {
             OrderMatrixController &c = OrderMatrixController::instance();
             c.setAllOrdersData(OrderMatrixController::OrderListResult::ready(notedRecords<OrderRecord>(count, frees)));
             c.setAllOrdersData(OrderMatrixController::OrderListResult::ready({}));
         }},
        {"order matrix lists dropped",
         [](qsizetype count, const std::shared_ptr<Frees> &frees) {
             OrderMatrixController &c = OrderMatrixController::instance();
             auto records = notedRecords<OrderRecord>(count, frees);
             c.setAllOrdersData(OrderMatrixController::OrderListResult::ready(records));
             c.setFilteredOrdersData(OrderMatrixController::OrderGroupedResult::ready(inBuckets(std::move(records))));
             c.dropOrderLists();
         }},
        {"order matrix signed out",
         [](qsizetype count, const std::shared_ptr<Frees> &frees) {
             OrderMatrixController &c = OrderMatrixController::instance();
             c.setAllOrdersData(OrderMatrixController::OrderListResult::ready(notedRecords<OrderRecord>(count, frees)));
             c.logout();
         }},
        {"quote matrix list replaced",
         [](qsizetype count, const std::shared_ptr<Frees> &frees) {
             QuoteMatrixController &c = QuoteMatrixController::instance();
             c.setAllQuotes(QuoteMatrixController::QuoteListResult::ready(notedRecords<QuoteRecord>(count, frees)));
             c.setAllQuotes(std::nullopt);
         }},
        {"quote matrix grouping dropped with the dates",
         [](qsizetype count, const std::shared_ptr<Frees> &frees) {
             QuoteMatrixController &c = QuoteMatrixController::instance();
             c.setFilteredQuotesData(
                 QuoteMatrixController::QuoteGroupedResult::ready(inBuckets(notedRecords<QuoteRecord>(count, frees))));
             c.dropDateDependentLists();
         }},
        {"My Order Matrix list rebuilt",
         [](qsizetype count, const std::shared_ptr<Frees> &frees) {
             MyOrderMatrixController &c = MyOrderMatrixController::instance();
             auto records = notedRecords<MyOrderRecord>(count, frees);
             c.setOrdersFuture(MyOrderMatrixController::OrdersResult::ready(records));
             c.setGroupedOrdersFuture(MyOrderMatrixController::GroupedResult::ready(inBuckets(std::move(records))));
             c.rebuild();
         }},
        {"My Order Matrix signed out",
         [](qsizetype count, const std::shared_ptr<Frees> &frees) {
             MyOrderMatrixController &c = MyOrderMatrixController::instance();
             c.setOrdersFuture(MyOrderMatrixController::OrdersResult::ready(notedRecords<MyOrderRecord>(count, frees)));
             c.logout();
         }},
        {"list page rows replaced",
         [](qsizetype count, const std::shared_ptr<Frees> &frees) {
             ListPageRowsModel<std::shared_ptr<OrderRecord>> model;
             model.setFlat(notedRecords<OrderRecord>(count, frees));
             model.setFlat({});
             model.setGrouped(inBuckets(notedRecords<OrderRecord>(count, frees)));
             model.setLoaders(1);
         }},
        {"bindable list replaced",
         [](qsizetype count, const std::shared_ptr<Frees> &frees) {
             QProperty<QList<std::shared_ptr<OrderRecord>>> property(notedRecords<OrderRecord>(count, frees));
             WorkerRelease::replaceIn(property, QList<std::shared_ptr<OrderRecord>>());
         }},
        {"bindable map of lists replaced",
         [](qsizetype count, const std::shared_ptr<Frees> &frees) {
             using Lists = QMap<int, QList<std::shared_ptr<OrderRecord>>>;
             QProperty<Lists> property(Lists{{0, notedRecords<OrderRecord>(count, frees)}, {1, {}}});
             Lists map = property.value();
             map.insert(0, {});
             WorkerRelease::replaceIn(property, std::move(map));
         }},
    };
    return all;
}

} // namespace

// A large list of records that a controller or a list page lets go is freed on a worker, so the
// UI thread neither spends the time nor leaves its allocator full of small free blocks; a small
// one is freed at once where it is let go.
class TestLargeListRelease final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freedWhereExpected_data();
    void freedWhereExpected();
    void workerResultHasNoOtherHolder();
};

void TestLargeListRelease::freedWhereExpected_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<qsizetype>("count");
    QTest::addColumn<bool>("onWorker");
    for (int i = 0; i < cases().size(); ++i) {
        const QByteArray name = cases().at(i).name;
        QTest::newRow(name + " (large)") << i << WorkerRelease::largeEntries * 2 << true;
        QTest::newRow(name + " (small)") << i << qsizetype(10) << false;
    }
}

void TestLargeListRelease::freedWhereExpected()
{
    QFETCH(int, which);
    QFETCH(qsizetype, count);
    QFETCH(bool, onWorker);
    auto frees = std::make_shared<Frees>();
    const qsizetype made = QByteArray(cases().at(which).name) == "list page rows replaced" ? count * 2 : count;
    cases().at(which).letGo(count, frees);
    if (!onWorker) {
        // Nothing waits: the list went at once, here.
        QCOMPARE(frees->freed.loadAcquire(), int(made));
        QCOMPARE(frees->onUiThread.loadAcquire(), int(made));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(frees->freed.loadAcquire(), int(made), 60000);
    QCOMPARE(frees->onUiThread.loadAcquire(), 0);
}

// A list that a worker made and handed back is the caller's alone, even while another copy of the
// worker's future lives on (the watcher that awaited it is deleted later; the worker's own task
// may go after the caller has the list): let go at once, it is freed on a worker.
void TestLargeListRelease::workerResultHasNoOtherHolder()
{
    using Ref = std::shared_ptr<OrderMatrixOrderDetailsRemoteModel>;
    auto frees = std::make_shared<Frees>();
    const qsizetype count = WorkerRelease::largeEntries * 2;
    QList<Ref> made = notedRecords<OrderMatrixOrderDetailsRemoteModel>(count, frees);
    const QFuture<QList<Ref>> lingering =
        QtConcurrent::run([made = std::move(made)]() mutable { return std::move(made); });
    std::optional<QList<Ref>> result;
    auto taking = [&lingering, &result]() -> QCoro::Task<void> { result = co_await WorkerResult::taken(lingering); };
    auto running = taking();
    QTRY_VERIFY(result);
    QList<Ref> list = std::move(*result);
    result.reset();
    QCOMPARE(list.size(), count);
    WorkerRelease::release(std::move(list));
    QTRY_COMPARE_WITH_TIMEOUT(frees->freed.loadAcquire(), int(count), 60000);
    QCOMPARE(frees->onUiThread.loadAcquire(), 0);
}

QTEST_GUILESS_MAIN(TestLargeListRelease)
#include "test_large_list_release.moc"
