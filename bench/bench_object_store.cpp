// Encodes, decodes and stores 10,000 product-sized records, and prints ratios of the same run:
// codec time against memcpy of the same bytes (with every field decoded, and with the two fields a
// list reads decoded lazily), and the store against raw sqlite3 inserts of the same blobs with one
// prepared statement in one transaction. Times are CPU times of the benchmark's thread; the codec's
// line also gives the least and the most one iteration took.
#include "data/store/object_store.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

namespace {

// The part nested in each product record. Its value is optional, though the generated records
// always fill it.
struct BenchPartLocalModel {
    QString name;
    std::optional<QString> value;
    bool operator==(const BenchPartLocalModel &) const = default;
    static const RecordSchema<BenchPartLocalModel> &storeSchema()
    {
        using T = BenchPartLocalModel;
        // Built on the first call and shared by all later ones, so callers that take the schema's
        // address get the same object each time.
        static const RecordSchema<T> schema(QStringLiteral("BenchPartLocalModel"), storeProperty("name", &T::name),
                                            storeProperty("value", &T::value));
        return schema;
    }
};

// The record the benchmarks here measure: twelve texts and a list of nested parts. The id starts
// as the store's auto-increment marker, so no record brings an id of its own.
struct BenchProductLocalModel {
    qint64 id = ObjectStore::autoIncrement;
    QString t0, t1, t2, t3, t4, t5, t6, t7, t8, t9, t10, t11;
    QList<BenchPartLocalModel> parts;
    static const CollectionSchema<BenchProductLocalModel> &storeSchema()
    {
        using T = BenchProductLocalModel;
        static const CollectionSchema<T> schema(
            QStringLiteral("BenchProductLocalModel"), &T::id, {QStringLiteral("t0")}, storeProperty("t0", &T::t0),
            storeProperty("t1", &T::t1), storeProperty("t2", &T::t2), storeProperty("t3", &T::t3),
            storeProperty("t4", &T::t4), storeProperty("t5", &T::t5), storeProperty("t6", &T::t6),
            storeProperty("t7", &T::t7), storeProperty("t8", &T::t8), storeProperty("t9", &T::t9),
            storeProperty("t10", &T::t10), storeProperty("t11", &T::t11), storeProperty("parts", &T::parts));
        return schema;
    }
};

constexpr int recordCount = 10000;

// Builds the same records on every call. Only t0 is distinct for each record and serves as the
// key; t1 to t11 hold equal text. Each record has six parts: for record 7, part 2 is "price 2"
// with the value 7 * 1.5 + 2 = "12.5".
QList<BenchProductLocalModel> products()
{
    QList<BenchProductLocalModel> list;
    for (int i = 0; i < recordCount; ++i) {
        BenchProductLocalModel p;
        p.t0 = QStringLiteral("MODEL-%1").arg(i);
        for (QString *t : {&p.t1, &p.t2, &p.t3, &p.t4, &p.t5, &p.t6, &p.t7, &p.t8, &p.t9, &p.t10, &p.t11})
            *t = QStringLiteral("Managed switch with 24 gigabit ports %1").arg(i);
        for (int k = 0; k < 6; ++k)
            p.parts.append({QStringLiteral("price %1").arg(k), QString::number(i * 1.5 + k)});
        list.append(p);
    }
    return list;
}

// CPU time of the calling thread: the machine is shared, and a ratio of two CPU times does not
// move with the load the way wall-clock times do.
struct Clock {
    using time_point = double;
    // Returns seconds as a double. Time the thread spends blocked, waiting for a disk for
    // instance, is not counted, nor is work done on other threads.
    static double now()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
    }
};

double seconds(double from)
{
    return Clock::now() - from;
}

// The least and the most time one iteration took. The copy of some 7 MB there and back runs at the
// speed of the memory the machine shares with every other program, and moves from one iteration
// to the next far more than the codec, which mostly computes: the range shows how much of a run's
// ratio is the machine.
struct Spread {
    // Starting at infinity and zero lets the first added time set both ends of the range.
    double least = std::numeric_limits<double>::infinity();
    double most = 0;
    void add(double time)
    {
        least = qMin(least, time);
        most = qMax(most, time);
    }
};

// Each iteration encodes all records back to back into one buffer, decodes them from it, then
// copies the bytes actually written out and back. Building the records, the offset tables and the
// buffers stays outside the timing.
void BM_CodecAgainstMemcpy(benchmark::State &state)
{
    const auto records = products();
    const auto tables = OffsetTables::compact({&BenchProductLocalModel::storeSchema()});
    const auto &schema = BenchProductLocalModel::storeSchema();
    qsizetype total = 0;
    for (const auto &r : records)
        total += schema.estimateSize(r, tables);
    // Sized by the sum of the estimates, so one allocation serves every iteration. Filling both
    // arrays also touches their memory before the clock starts.
    QByteArray buffer(total, '\0');
    QByteArray copy(total, '\0');
    double codec = 0, encoding = 0, memcopy = 0;
    Spread codecSpread, memcopySpread;
    for (auto _ : state) {
        auto start = Clock::now();
        qsizetype offset = 0;
        QList<qsizetype> lengths;
        lengths.reserve(records.size());
        for (qsizetype i = 0; i < records.size(); ++i) {
            // Each writer starts where the previous record ended and is told how much room is
            // left. If record 0 took 700 bytes, record 1 starts at 700 with total - 700 available.
            ObjectWriter writer(buffer.data() + offset, total - offset, tables.staticSize(schema));
            schema.serializeInBatch(records, i, writer, tables);
            // The loop puts no separator between records, so these lengths are what lets the
            // decoding loop find where each one begins and ends.
            lengths.append(writer.position());
            offset += writer.position();
        }
        // The clock is not restarted here, so the codec time taken below covers encoding and
        // decoding. With 12 ms at this point and 20 ms at the end, the encode share is 60%.
        encoding += seconds(start);
        offset = 0;
        for (qsizetype length : lengths) {
            // Handing the decoded object to DoNotOptimize keeps the compiler from dropping a
            // decode whose result nobody reads.
            benchmark::DoNotOptimize(schema.deserialize(1, ObjectReader(buffer.constData() + offset, length), tables));
            offset += length;
        }
        const double codecTime = seconds(start);
        codec += codecTime;
        codecSpread.add(codecTime);
        start = Clock::now();
        // After the decoding loop, offset is again the number of bytes written, not the larger
        // estimate. One copy out and one back stand against encode plus decode, and the second
        // leaves the buffer's content unchanged. ClobberMemory makes the compiler treat the copied
        // memory as read, so the copies must really happen.
        std::memcpy(copy.data(), buffer.constData(), size_t(offset));
        std::memcpy(buffer.data(), copy.constData(), size_t(offset));
        benchmark::ClobberMemory();
        const double memcopyTime = seconds(start);
        memcopy += memcopyTime;
        memcopySpread.add(memcopyTime);
    }
    // A ratio of the sums over all iterations, not a mean of per-iteration ratios: 200 ms against
    // 40 ms gives 5. The lower bound on the divisor avoids dividing by zero.
    const double ratio = codec / qMax(memcopy, 1e-9);
    state.counters["codec_vs_memcpy_time_ratio"] = ratio;
    state.counters["encode_share"] = encoding / qMax(codec, 1e-9);
    // The totals are in seconds, so they are scaled to milliseconds and divided by the iteration
    // count. The spread values already belong to single iterations and are only scaled.
    std::printf("codec: encode plus decode of %d records %.2f ms, memcpy of the same bytes %.2f ms: ratio %.1f "
                "(goal 5; encode %.0f%%; one iteration's codec %.2f-%.2f ms, memcpy %.2f-%.2f ms)\n",
                recordCount, 1e3 * codec / double(state.iterations()), 1e3 * memcopy / double(state.iterations()),
                ratio, 100 * encoding / qMax(codec, 1e-9), 1e3 * codecSpread.least, 1e3 * codecSpread.most,
                1e3 * memcopySpread.least, 1e3 * memcopySpread.most);
}

// The catalog list's case: every record encoded, and of each stored record only the two fields a
// caller reads (the key and one text), decoded lazily.
void BM_CodecLazyDecodeAgainstMemcpy(benchmark::State &state)
{
    const auto records = products();
    const auto tables = OffsetTables::compact({&BenchProductLocalModel::storeSchema()});
    const auto &schema = BenchProductLocalModel::storeSchema();
    // Property ids are looked up once here, so the timed decoding does not pay for finding them by
    // name.
    const QList<int> read{schema.propertyId(u"t0"), schema.propertyId(u"t1")};
    qsizetype total = 0;
    for (const auto &r : records)
        total += schema.estimateSize(r, tables);
    QByteArray buffer(total, '\0');
    QByteArray copy(total, '\0');
    double codec = 0, memcopy = 0;
    for (auto _ : state) {
        // The encoding half is the same as in the full codec benchmark, so the two ratios differ
        // by what decoding costs.
        auto start = Clock::now();
        qsizetype offset = 0;
        QList<qsizetype> lengths;
        lengths.reserve(records.size());
        for (qsizetype i = 0; i < records.size(); ++i) {
            ObjectWriter writer(buffer.data() + offset, total - offset, tables.staticSize(schema));
            schema.serializeInBatch(records, i, writer, tables);
            lengths.append(writer.position());
            offset += writer.position();
        }
        offset = 0;
        for (qsizetype length : lengths) {
            benchmark::DoNotOptimize(
                schema.deserializeOnly(1, ObjectReader(buffer.constData() + offset, length), tables, read));
            offset += length;
        }
        codec += seconds(start);
        start = Clock::now();
        std::memcpy(copy.data(), buffer.constData(), size_t(offset));
        std::memcpy(buffer.data(), copy.constData(), size_t(offset));
        benchmark::ClobberMemory();
        memcopy += seconds(start);
    }
    const double ratio = codec / qMax(memcopy, 1e-9);
    state.counters["codec_lazy_vs_memcpy_time_ratio"] = ratio;
    std::printf("codec, lazy decode of two fields: %.2f ms, memcpy of the same bytes %.2f ms: ratio %.1f (goal 5)\n",
                1e3 * codec / double(state.iterations()), 1e3 * memcopy / double(state.iterations()), ratio);
}

// Both sides write the same records to databases in one temporary folder. The store's time
// includes whatever encoding putAll does, while the raw side receives blobs encoded before the
// clock starts.
void BM_StoreAgainstRawSqlite(benchmark::State &state)
{
    QTemporaryDir dir;
    auto store =
        ObjectStore::open({QStringLiteral("Bench"), dir.path(), {&BenchProductLocalModel::storeSchema()}, 10240});
    auto collection = store->collection<BenchProductLocalModel>();
    sqlite3 *raw = nullptr;
    sqlite3_open(dir.filePath(QStringLiteral("raw.sqlite")).toUtf8().constData(), &raw);
    // The unique text column k receives t0, so the raw table also has an index to maintain on
    // every insert.
    sqlite3_exec(raw,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, obj BLOB NOT NULL, k TEXT UNIQUE)",
                 nullptr, nullptr, nullptr);
    const auto records = products();
    // The store's own offset tables are used, not freshly compacted ones, so the blobs follow the
    // layout this store works with.
    const auto &tables = store->offsetTables();
    const auto &schema = BenchProductLocalModel::storeSchema();
    QList<QByteArray> blobs;
    for (const auto &r : records) {
        QByteArray bytes(schema.estimateSize(r, tables), '\0');
        ObjectWriter writer(bytes.data(), bytes.size(), tables.staticSize(schema));
        schema.serialize(r, writer, tables);
        // The estimate may exceed what was written; cutting the array to the writer's position
        // keeps unused bytes out of the raw table.
        bytes.truncate(writer.position());
        blobs.append(bytes);
    }
    double ours = 0, plain = 0;
    for (auto _ : state) {
        // Taken before the clock starts. Each iteration puts a new batch, so whatever putAll does
        // to its argument, the next one starts from the records as built.
        QList<BenchProductLocalModel> batch = records;
        auto start = Clock::now();
        store->writeTxn([&] { collection.putAll(batch); });
        ours += seconds(start);

        start = Clock::now();
        sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        // The id is NULL, so SQLite assigns one. From the second iteration on every key already
        // exists, and OR REPLACE deletes the old row before inserting: the table stays at 10,000
        // rows.
        sqlite3_prepare_v2(raw, "INSERT OR REPLACE INTO t(id, obj, k) VALUES(NULL, ?, ?)", -1, &insert, nullptr);
        for (qsizetype i = 0; i < blobs.size(); ++i) {
            // SQLITE_STATIC makes SQLite use the bytes in place, which works because blobs
            // outlives the statement and is not changed. The key is a temporary of this loop pass,
            // so SQLITE_TRANSIENT has SQLite take its own copy.
            sqlite3_bind_blob(insert, 1, blobs.at(i).constData(), int(blobs.at(i).size()), SQLITE_STATIC);
            const QByteArray key = records.at(i).t0.toUtf8();
            sqlite3_bind_text(insert, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // A stepped statement must be reset before new values can be bound to it for the next
            // row.
            sqlite3_reset(insert);
        }
        // An unfinalized statement would also make sqlite3_close below refuse to close the
        // connection.
        sqlite3_finalize(insert);
        sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        plain += seconds(start);
    }
    const double ratio = ours / qMax(plain, 1e-9);
    state.counters["store_vs_raw_sqlite_time_ratio"] = ratio;
    std::printf(
        "store: putting %d records %.1f ms, raw sqlite3 inserting the same blobs %.1f ms: ratio %.2f (goal 1.5)\n",
        recordCount, 1e3 * ours / double(state.iterations()), 1e3 * plain / double(state.iterations()), ratio);
    // Both databases are closed while the temporary folder still exists; it was declared first, so
    // it is removed last.
    sqlite3_close(raw);
    store->close();
}

} // namespace

// A fixed iteration count keeps the library from calling the function repeatedly to find one,
// which would rebuild the records and print a result line each time.
BENCHMARK(BM_CodecAgainstMemcpy)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CodecLazyDecodeAgainstMemcpy)->Unit(benchmark::kMillisecond)->Iterations(20);
// Three iterations mean one round of fresh raw inserts and two that replace existing rows.
BENCHMARK(BM_StoreAgainstRawSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
