#pragma once

#include <memory>

// Keeps the store's worker thread busy until released: whatever is queued after it is still
// queued, not yet run, until then. With `holdWrite`, the job holds a write transaction as well,
// as a catalog batch does.
class BusyStoreWorker final {
public:
    explicit BusyStoreWorker(bool holdWrite = false);
    ~BusyStoreWorker();
    BusyStoreWorker(const BusyStoreWorker &) = delete;
    BusyStoreWorker &operator=(const BusyStoreWorker &) = delete;

    void release();
    // Frees the worker a short while from now (in this thread's event loop), if not freed before.
    void releaseSoon();

private:
    struct State;
    static void release(const std::shared_ptr<State> &state);

    std::shared_ptr<State> m_state;
};
