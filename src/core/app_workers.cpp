#include "app_workers.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdlib>

QThreadPool &AppWorkers::pool()
{
    // Never deleted: a job may still be handed over after the application object has gone (a
    // store batch drained at exit hands its encoding here). Draining joins the threads; a later
    // job starts a thread of its own again, and the drain at exit waits for it.
    static QThreadPool *const threads = [] {
        auto *made = new QThreadPool;
        made->setObjectName(QStringLiteral("app workers"));
        made->setMaxThreadCount(qMax(1, QThread::idealThreadCount()));
        qAddPostRoutine([] { threads->waitForDone(); });
        std::atexit([] { threads->waitForDone(); });
        return made;
    }();
    return *threads;
}
