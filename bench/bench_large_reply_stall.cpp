// A 60 MB list reply read through its repository: the body is joined from its pieces, decoded,
// its records read and all of it freed on workers, so the window keeps drawing; the records are
// kept by their controller and let go by it (on a worker too) before the next read. Two lists: the
// order matrix's orders, and My Order Matrix's orders (a repository that reads its records from
// the reply object). A 1 ms timer on the UI thread measures the longest gap between its ticks
// while the call runs (the longest time the window could not have painted). The gap less the time
// the UI thread waited in it for a core taken by other threads (other programs on a shared
// machine) is the app's own stall, printed against one 60 Hz frame, the goal; the whole gap is
// printed beside it. The JSON parser alone on the same body is the baseline of the work the UI
// thread no longer does.
#include "bench_matrix_orders.h"
#include "bench_ui_stall.h"

#include "controllers/my_order_matrix/my_order_matrix_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "core/env.h"
#include "data/models/remote/my_order_matrix/my_order_matrix_order_remote_model.h"
#include "data/models/remote/params/order_matrix_params_models.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/order_matrix/order_matrix_remote_repository.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

using BenchUiStall::frameMs;
using BenchUiStall::longestStalls;

constexpr qsizetype replyBytes = qsizetype(60) * 1024 * 1024;

// The reply: "status" "1" and order list entries (with the fields My Order Matrix requires as
// well) up to 60 MB.
QByteArray orderListReply()
{
    const QJsonArray sample = BenchMatrixOrders::entries(1000);
    QByteArray entries;
    for (const QJsonValue &entry : sample) {
        if (!entries.isEmpty())
            entries += ',';
        QJsonObject order = entry.toObject();
        order.insert(QStringLiteral("stock_from"), QStringLiteral("Dubai"));
        order.insert(QStringLiteral("updated_at"), order.value(QStringLiteral("created_at")));
        entries += QJsonDocument(order).toJson(QJsonDocument::Compact);
    }
    QByteArray body = R"({"status":"1","user_list":[],"order_list":[)";
    body += entries;
    while (body.size() < replyBytes)
        body += ',' + entries;
    body += "]}";
    return body;
}

// Answers every request with the one reply, on a thread of its own: the UI thread measured does
// nothing of the server's work.
class ReplyServerThread final : public QThread {
public:
    explicit ReplyServerThread(QByteArray body) : m_body(std::move(body)) {}
    [[nodiscard]] quint16 port() const { return m_port.loadAcquire(); }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                auto received = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, received, this] {
                    *received += socket->readAll();
                    const qsizetype headerEnd = received->indexOf("\r\n\r\n");
                    if (headerEnd < 0)
                        return;
                    const QByteArray headers = received->left(headerEnd).toLower();
                    const qsizetype lengthAt = headers.indexOf("content-length:");
                    const qsizetype length =
                        lengthAt < 0 ? 0
                                     : headers.mid(lengthAt + 15, headers.indexOf("\r\n", lengthAt) - lengthAt - 15)
                                           .trimmed()
                                           .toLongLong();
                    if (received->size() < headerEnd + 4 + length)
                        return;
                    received->clear();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                  + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n");
                    socket->write(m_body);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        m_port.storeRelease(server.serverPort());
        exec();
    }

private:
    QByteArray m_body;
    QAtomicInteger<quint16> m_port{0};
};

void useAddress(const QString &key, const QString &address)
{
    QByteArray text;
    for (const QString &k : Env::keys())
        if (k != key)
            text += (k + QLatin1Char('=') + Env::value(k) + QLatin1Char('\n')).toUtf8();
    text += (key + QLatin1Char('=') + address + QLatin1Char('\n')).toUtf8();
    Env::loadFromText(text);
}

// Serves the 60 MB reply under `envKey` and measures the longest stalls while `read` reads it
// through its repository; `read` hands the records it returns to their controller, as the
// screens do, and gives their count; `letGo` has the controller let them go after each measure,
// as a new list or a sign-out does (the next read then runs after that, as in the app).
template<class Read, class LetGo>
void measureLongestStall(benchmark::State &state, const char *list, const QString &envKey, Read read, LetGo letGo)
{
    const QByteArray body = orderListReply();
    ReplyServerThread server(body);
    server.start();
    while (server.port() == 0)
        QThread::msleep(1);
    useAddress(envKey, QStringLiteral("http://127.0.0.1:%1/api/list").arg(server.port()));

    QElapsedTimer parserClock;
    parserClock.start();
    benchmark::DoNotOptimize(decodeReplyValue(body));
    const double parserMs = double(parserClock.nsecsElapsed()) / 1e6;

    BenchUiStall::Stalls worst;
    qsizetype records = 0;
    for (auto _ : state) {
        auto reading = [&read, &records]() -> QCoro::Task<void> { records = co_await read(); };
        const BenchUiStall::Stalls stalls = longestStalls(reading());
        worst.wallMs = qMax(worst.wallMs, stalls.wallMs);
        worst.ownMs = qMax(worst.ownMs, stalls.ownMs);
        state.PauseTiming();
        letGo();
        state.ResumeTiming();
    }
    server.quit();
    server.wait();
    state.counters["longest_ui_stall_ms"] = worst.ownMs;
    state.counters["longest_gap_with_core_waits_ms"] = worst.wallMs;
    state.counters["stall_vs_frame_ratio"] = worst.ownMs / frameMs;
    state.counters["json_parser_alone_ms"] = parserMs;
    std::printf("%s of %.0f MB (%lld orders): longest UI-thread stall %.1f ms, one 60 Hz frame %.1f ms: "
                "ratio %.2f (goal 1); with the waits for a core behind other threads the longest gap is %.1f ms; "
                "the JSON parser alone on the body takes %.0f ms\n",
                list, double(body.size()) / (1024 * 1024), static_cast<long long>(records), worst.ownMs, frameMs,
                worst.ownMs / frameMs, worst.wallMs, parserMs);
}

void BM_LargeOrderListLongestStall(benchmark::State &state)
{
    const auto read = []() -> QCoro::Task<qsizetype> {
        const OrderMatrixOrderListParamsModel params{LoginProfileLocalModel{}, std::nullopt, std::nullopt};
        const OrderMatrixRemoteRepository repository;
        OrderMatrixOrderListReply reply = co_await repository.getOrders(params);
        const qsizetype count = reply.orders.size();
        OrderMatrixController::listCaches().setAll(
            OrderMatrixController::OrderListResult::ready(std::move(reply.orders)));
        co_return count;
    };
    const auto letGo = [] { OrderMatrixController::instance().dropOrderLists(); };
    measureLongestStall(state, "order list", QStringLiteral("ORDER_MATRIX_ORDER_LIST_API_URL"), read, letGo);
}

void BM_LargeMyOrderListLongestStall(benchmark::State &state)
{
    const auto read = []() -> QCoro::Task<qsizetype> {
        // Read, wrapped and sorted by the controller, as the page reads it.
        MyOrderMatrixController &controller = MyOrderMatrixController::instance();
        controller.sortGap = std::chrono::milliseconds(0);
        const MyOrderMatrixController::OrderList refs = co_await controller.getAllOrders(QStringLiteral("P-1"));
        MyOrderMatrixController::instance().setOrdersFuture(MyOrderMatrixController::OrdersResult::ready(refs));
        co_return refs.size();
    };
    const auto letGo = [] { MyOrderMatrixController::instance().logout(); };
    measureLongestStall(state, "My Order Matrix list", QStringLiteral("MY_ORDER_MATRIX_ORDER_LIST_API_URL"), read,
                        letGo);
}

} // namespace

BENCHMARK(BM_LargeOrderListLongestStall)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LargeMyOrderListLongestStall)->Unit(benchmark::kMillisecond)->Iterations(3);
