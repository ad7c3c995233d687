#include "worker_release.h"

#include "core/app_workers.h"

#include <QRunnable>
#include <QThreadPool>

void WorkerRelease::onWorker(std::function<void()> job)
{
    // The runnable owns the job and is deleted by the worker that ran it; the job clears what it
    // holds itself, so nothing of it is left to the thread that posted it.
    AppWorkers::pool().start(QRunnable::create([job = std::move(job)]() mutable {
        job();
        job = nullptr;
    }));
}
