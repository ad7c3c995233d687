// How fast a large reply body is decoded and tested.
#include "data/models/remote/reply_reader.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

// Builds one JSON body ahead of the timed loop, with the benchmark's argument as its number of
// data entries, so each pass times only the error check and the decoding of that same text.
static void BM_DecodeProductListReply(benchmark::State &state)
{
    QByteArray body = R"({"status":"1","message":"ok","data":[)";
    for (int i = 0; i < state.range(0); ++i) {
        // The first entry gets no comma.
        if (i)
            body += ',';
        body += QByteArray(R"({"model_id":")") + QByteArray::number(i) + R"(","model":"VX-)" + QByteArray::number(i)
                + R"(","description":"Managed switch","last_modified":"2026-01-01T00:00:00Z"})";
    }
    body += "]}";
    for (auto _ : state) {
        checkErrorInResponse(body);
        benchmark::DoNotOptimize(decodeReplyObject(body));
    }
}
BENCHMARK(BM_DecodeProductListReply)->Arg(1000)->Arg(10000);
