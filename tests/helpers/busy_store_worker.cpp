/*
 * Parks a job on the store's worker thread with two semaphores: the constructor returns only once
 * the job is running, and the job then blocks until it is released.
 */
#include "busy_store_worker.h"

#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include <QSemaphore>
#include <QTimer>

#include <atomic>

struct BusyStoreWorker::State {
    QSemaphore started;
    QSemaphore released;
    std::atomic<bool> freed = false;
};

BusyStoreWorker::BusyStoreWorker(bool holdWrite) : m_state(std::make_shared<State>())
{
    auto store = AppDatabase::instance();
    // The job holds its own share of the state, so the semaphores outlive this object while the
    // job wakes up.
    ObjectStore::workerThread().start([store, holdWrite, state = m_state] {
        const auto wait = [&] {
            state->started.release();
            state->released.acquire();
        };
        if (holdWrite)
            store->worker().writeTxn(wait);
        else
            wait();
    });
    m_state->started.acquire();
}

BusyStoreWorker::~BusyStoreWorker()
{
    release();
}

void BusyStoreWorker::release()
{
    release(m_state);
}

void BusyStoreWorker::releaseSoon()
{
    QTimer::singleShot(20, [state = m_state] { release(state); });
}

void BusyStoreWorker::release(const std::shared_ptr<State> &state)
{
    // Only the first of several releases posts the semaphore.
    if (!state->freed.exchange(true))
        state->released.release();
}
