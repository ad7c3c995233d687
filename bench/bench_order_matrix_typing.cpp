// Typing into the order matrix page with 20,000 orders: the real page (its search bar, the
// Orders tab's list page and its delegate, in a window painted offscreen), the orders handed to
// the controller as loaded, a six-letter query typed one key at a time through QTest at a
// typist's pace. Prints the longest time from a key to the next painted frame, and the longest
// stall of the UI thread (the longest gap between the ticks of a 1 ms timer) from the last key
// until the found orders are painted; each against one 16 ms frame.
#include "bench_main.h"
#include "bench_matrix_orders.h"
#include "bench_ui_stall.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "presentations/menu/order_matrix/order_matrix_orders_list_model.h"
#include "presentations/menu/order_matrix/order_matrix_orders_page.h"
#include "presentations/menu/order_matrix/order_matrix_page.h"
#include "widgets/search_bar/vd_in_page_search_bar_widget.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTypingOrders = 20000;
constexpr int kTypingPauseMs = 120;
const QString kTypingQuery = QStringLiteral("german");

const BenchPreparation prepareTypingStore([] { openBenchStore(); });

// Counts the paint events of one window's widgets.
class TypingPaintCounter final : public QObject {
public:
    explicit TypingPaintCounter(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~TypingPaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window)
            ++paints;
        return false;
    }

private:
    QWidget *m_window;
};

// Runs the event loop until `done`, at most `limitMs`.
void typingWaitFor(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

void typingPause(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

} // namespace

static void BM_OrderMatrixTyping(benchmark::State &state)
{
    SettingsController::instance().setVtxAndChangeAms({{"3", "Bea Stone"}, {"7", "Al Noor"}});
    SettingsController::instance().setChangeGroupPartners(QList<ChangeGroupPartnerRemoteModel>());
    OrderMatrixController &matrix = OrderMatrixController::instance();
    const OrderMatrixOrderList orders = BenchMatrixOrders::decode(BenchMatrixOrders::entries(kTypingOrders));
    double longestKey = 0;
    double longestStall = 0;
    int found = 0;
    for (auto _ : state) {
        FiltersController::instance(SideBarSections::name(SideBarEnum::orderMatrix)).setSearchText(std::nullopt);
        matrix.setAllOrdersData(OrderMatrixController::OrderListResult::ready(orders));
        matrix.setCustomersAndPartners(OrderMatrixController::CompaniesResult::ready({}));
        OrderMatrixPage window;
        OrderMatrixPage *page = &window;
        window.resize(1300, 800);
        window.show();
        OrderMatrixOrdersPage *list = page->ordersPage();
        typingWaitFor([list] { return list->shownResults() > 0 && !list->isLoading(); }, 60000);
        typingPause(200);
        auto *field = page->searchBar()->findChild<QLineEdit *>();
        if (!field) {
            state.SkipWithError("no search field");
            return;
        }
        field->setFocus();
        typingPause(50);

        TypingPaintCounter counter(&window);
        const int shownBefore = list->shownResults();
        for (const QChar letter : kTypingQuery) {
            const int paintsBefore = counter.paints;
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(field, letter.toLatin1());
            while (counter.paints == paintsBefore && timer.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            longestKey = std::max(longestKey, double(timer.nsecsElapsed()) / 1e6);
            typingPause(kTypingPauseMs);
        }
        // After the last key: the text reaches the page, the page waits and searches, and the
        // found orders are painted.
        longestStall =
            std::max(longestStall, BenchUiStall::longestStall([](OrderMatrixOrdersPage *list, int before,
                                                                 TypingPaintCounter *counter) -> QCoro::Task<void> {
                         while (list->shownResults() <= before || list->isLoading())
                             co_await QCoro::sleepFor(std::chrono::milliseconds(1));
                         const int paints = counter->paints;
                         while (counter->paints == paints)
                             co_await QCoro::sleepFor(std::chrono::milliseconds(1));
                     }(list, shownBefore, &counter)));
        found = list->model()->recordCount();
    }
    state.counters["longest_key_to_frame_ms"] = longestKey;
    state.counters["longest_stall_ms"] = longestStall;
    std::printf("typing \"%s\" into %d orders: longest key to painted frame %.1f ms, frame %.1f ms, ratio %.2f\n",
                qPrintable(kTypingQuery), kTypingOrders, longestKey, BenchUiStall::frameMs,
                longestKey / BenchUiStall::frameMs);
    std::printf("after the last key until %d found orders are painted: longest UI stall %.1f ms, ratio %.2f\n", found,
                longestStall, longestStall / BenchUiStall::frameMs);
}
BENCHMARK(BM_OrderMatrixTyping)->Unit(benchmark::kMillisecond)->Iterations(3);
