// Parts of a long list run side by side, taken by whichever thread is free: every index is worked
// once, the results come back in part order, the first part's failure is the one rethrown, and a
// caller on a pool whose threads are all busy does the work itself.
#include "core/app_workers.h"
#include "core/parallel_parts.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using Range = std::pair<qsizetype, qsizetype>;

// The ranges the parts were given, in result order, with every index counted as it was worked.
QList<Range> rangesOf(qsizetype count, qsizetype smallestPart, std::vector<std::atomic<int>> &visits)
{
    return ParallelParts::run(count, smallestPart, [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            ++visits[size_t(i)];
        return Range{from, to};
    });
}

} // namespace

class TestParallelParts : public QObject {
    Q_OBJECT

private slots:
    void partsCoverTheListInOrder_data()
    {
        QTest::addColumn<qsizetype>("count");
        QTest::addColumn<qsizetype>("smallestPart");
        QTest::newRow("nothing") << qsizetype(0) << qsizetype(8);
        QTest::newRow("one item") << qsizetype(1) << qsizetype(8);
        QTest::newRow("fewer than the smallest part") << qsizetype(7) << qsizetype(8);
        QTest::newRow("a whole number of smallest parts") << qsizetype(64) << qsizetype(8);
        QTest::newRow("many parts, a short last one") << qsizetype(10007) << qsizetype(16);
        QTest::newRow("smallest part of none") << qsizetype(5) << qsizetype(0);
    }

    void partsCoverTheListInOrder()
    {
        QFETCH(qsizetype, count);
        QFETCH(qsizetype, smallestPart);
        std::vector<std::atomic<int>> visits(static_cast<size_t>(count));
        const QList<Range> ranges = rangesOf(count, smallestPart, visits);
        QCOMPARE(ranges.isEmpty(), count == 0);
        qsizetype expectedFrom = 0;
        for (qsizetype k = 0; k < ranges.size(); ++k) {
            QCOMPARE(ranges.at(k).first, expectedFrom);
            if (k + 1 < ranges.size())
                QVERIFY(ranges.at(k).second - ranges.at(k).first >= qMax<qsizetype>(1, smallestPart));
            expectedFrom = ranges.at(k).second;
        }
        QCOMPARE(expectedFrom, count);
        for (qsizetype i = 0; i < count; ++i)
            QCOMPARE(visits[size_t(i)].load(), 1);
    }

    void theFirstPartsFailureIsRethrownAfterEveryPartRan()
    {
        constexpr qsizetype count = 4096;
        std::atomic<qsizetype> worked{0};
        // The start of the second part: the smallest start of a failing part.
        std::atomic<qsizetype> secondPart{count};
        try {
            ParallelParts::run(count, 64, [&](qsizetype from, qsizetype to) {
                worked += to - from;
                if (from == 0)
                    return true;
                for (qsizetype seen = secondPart.load();
                     from < seen && !secondPart.compare_exchange_weak(seen, from);) {
                }
                throw std::runtime_error("part from " + std::to_string(from));
            });
            QFAIL("no failure was rethrown");
        } catch (const std::runtime_error &error) {
            QCOMPARE(QByteArray(error.what()), "part from " + QByteArray::number(secondPart.load()));
        }
        QVERIFY(secondPart.load() < count);
        QCOMPARE(worked.load(), count);
    }

    // Every pool thread but one is held, and the run starts on that last one: no helper gets a
    // thread, and the caller works every part itself instead of waiting for them.
    void aCallerOnAFullPoolDoesEveryPartItself()
    {
        QThreadPool &pool = AppWorkers::pool();
        const int held = pool.maxThreadCount() - 1;
        QSemaphore started;
        QSemaphore release;
        QList<QFuture<void>> holders;
        for (int t = 0; t < held; ++t) {
            holders.append(AppWorkers::run([&] {
                started.release();
                release.acquire();
            }));
        }
        started.acquire(held);
        constexpr qsizetype count = 2000;
        auto visits = std::make_shared<std::vector<std::atomic<int>>>(size_t(count));
        QFuture<qsizetype> run = AppWorkers::run([visits] {
            qsizetype parts = 0;
            for (const Range &range : rangesOf(count, 8, *visits))
                parts += range.second > range.first ? 1 : 0;
            return parts;
        });
        QTRY_VERIFY_WITH_TIMEOUT(run.isFinished(), 60000);
        release.release(held);
        for (QFuture<void> &holder : holders)
            holder.waitForFinished();
        QVERIFY(run.result() > 1);
        for (qsizetype i = 0; i < count; ++i)
            QCOMPARE((*visits)[size_t(i)].load(), 1);
    }
};

QTEST_GUILESS_MAIN(TestParallelParts)
#include "test_parallel_parts.moc"
