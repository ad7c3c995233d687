// How fast the CRM's customer-list replies are read into rows: 50 replies of 200 leads each, read
// as the list call reads them (decoding, the refusal and success tests, the records), against
// QJsonDocument::fromJson of the same replies alone. Prints the ratio.
#include "data/repositories/remote/crm/crm_remote_repository.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonDocument>

#include <cstdio>

namespace {

// Builds one reply as JSON text by joining raw string pieces around the values that vary. The rows
// are numbered on from one reply to the next, so with 200 leads reply 3 holds L-600 to L-799 and
// no id repeats across the replies.
QByteArray crmBenchReply(int reply, int leads)
{
    // The total is sent as a string and counts the leads of 50 replies, the number the benchmark
    // builds: 200 * 50 gives "10000", the same as the count under All.
    QByteArray body =
        R"({"status":"1","message":"Success","response":{"total":")" + QByteArray::number(leads * 50)
        + R"(","Counts":{"All":"10000","Open":"2000"},"lock_settings":{"name":"Global","po_lock_limit":5,"po_count":"3"},)"
          R"("customer_list":[)";
    for (int i = 0; i < leads; ++i) {
        const QByteArray n = QByteArray::number(reply * leads + i);
        // The comma goes before every row but the first, as JSON allows none after the last.
        if (i)
            body += ',';
        // Every third row, from row 0 on, is locked: i % 3 is 0 there and picks "1".
        body +=
            R"({"customer_id":"L-)" + n + R"(","customer_name":"Mumbai Networks )" + n
            + R"(","customer_type":"customer","country":"India","country_iso2":"IN","am_name":"Daniel Okafor",)"
              R"("locked_by":"12","isLocked":")"
            + QByteArray(i % 3 ? "0" : "1")
            + R"(","lock_date":"2026-10-01 12:00:00","lock_release_date":"2026-12-24 12:00:00","unlock_date":null,)"
              R"("cus_status":"PO","last_status":"PO","last_interacted_date":"2026-12-01 09:30:00",)"
              R"("last_followup":{"am_id":"12","am_name":"Daniel Okafor","remark":"Call about the switch offer",)"
              R"("followup_status":"Scheduled","schedule_date":"2026-12-18 15:30:00","followup_date":"2026-12-01 09:30:00"},)"
              R"("labels":[{"label_id":"1","am_id":"","label_name":"Key Account","is_global":"1","label_red":"0.96",)"
              R"("label_green":"0.28","label_blue":"0.27","label_alpha":"1","created_at":"2026-11-17 12:00:00"}]})";
    }
    // Closes the customer_list array, the response object and the reply, in that order.
    return body + "]}}";
}

void BM_CrmCustomerListReplies(benchmark::State &state)
{
    // Built before the loop, so that making the text is in neither time and both sides read the
    // same bytes.
    QList<QByteArray> replies;
    for (int r = 0; r < 50; ++r)
        replies.append(crmBenchReply(r, 200));
    double ours = 0;
    double baseline = 0;
    int runs = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        qsizetype rows = 0;
        for (const QByteArray &reply : std::as_const(replies))
            rows += CrmRemoteRepository::readCustomerListReply(reply).leads.size();
        benchmark::DoNotOptimize(rows);
        // Taken before the restart below, which sets the timer back to zero for the baseline.
        const double elapsed = double(timer.nsecsElapsed());
        timer.restart();
        for (const QByteArray &reply : std::as_const(replies))
            benchmark::DoNotOptimize(QJsonDocument::fromJson(reply).isObject());
        baseline += double(timer.nsecsElapsed());
        ours += elapsed;
        ++runs;
        // Nanoseconds to the seconds the library expects; only the reading counts, not the
        // baseline parse.
        state.SetIterationTime(elapsed / 1e9);
    }
    // The mean for one pass over all 50 replies, in milliseconds, not for a single reply.
    state.counters["read_ms"] = ours / runs / 1e6;
    state.counters["parse_only_ms"] = baseline / runs / 1e6;
    state.counters["ratio_vs_json_parse"] = ours / baseline;
    std::printf("50 replies of 200 leads: read %.1f ms, QJsonDocument::fromJson alone %.1f ms, ratio %.2f\n",
                ours / runs / 1e6, baseline / runs / 1e6, ours / baseline);
}

} // namespace

// Without UseManualTime the library would report its own timing of the loop, baseline included.
BENCHMARK(BM_CrmCustomerListReplies)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
