#include "guide_workers.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QTextDocument>
#include <QThread>
#include <QThreadPool>

#include <utility>

namespace {

QThreadPool *&sharedPool()
{
    static QThreadPool *pool = nullptr;
    return pool;
}

// The thread documents are freed on, with an object that lives there. It runs an event loop: a
// document's layout may still have its step timer running, and a timer moves with its object and
// can only be stopped on the thread it runs on.
struct Releaser {
    QThread *thread = nullptr;
    QObject *anchor = nullptr;
};

Releaser &releasing()
{
    static Releaser releaser;
    return releaser;
}

bool &stopRegistered()
{
    static bool registered = false;
    return registered;
}

// Runs as the application begins to go, while fonts and the rest of the GUI are still whole: the
// preparations still running end first, then the documents waiting to be freed are freed.
void stopWorkers()
{
    stopRegistered() = false;
    if (QThreadPool *pool = std::exchange(sharedPool(), nullptr)) {
        pool->waitForDone();
        delete pool;
    }
    const Releaser releaser = std::exchange(releasing(), Releaser{});
    if (releaser.thread) {
        // Behind the documents already handed over (their timers' move and their deletion).
        QMetaObject::invokeMethod(releaser.anchor, [releaser] {
            releaser.anchor->deleteLater();
            releaser.thread->quit();
        });
        releaser.thread->wait();
        delete releaser.thread;
    }
}

void registerStop()
{
    if (!std::exchange(stopRegistered(), true))
        qAddPostRoutine(stopWorkers);
}

QThread *releasingThread()
{
    Releaser &releaser = releasing();
    if (!releaser.thread) {
        releaser.thread = new QThread;
        releaser.thread->setObjectName(QStringLiteral("guide documents release"));
        releaser.anchor = new QObject;
        releaser.anchor->moveToThread(releaser.thread);
        releaser.thread->start();
        registerStop();
    }
    return releaser.thread;
}

} // namespace

QThreadPool &GuideWorkers::pool()
{
    // Made on the UI thread only: the view and the page ask for it there.
    QThreadPool *&pool = sharedPool();
    if (!pool) {
        pool = new QThreadPool;
        pool->setObjectName(QStringLiteral("guide workers"));
        // One core is left to the UI thread, which would otherwise share every core with them.
        pool->setMaxThreadCount(qMax(1, QThread::idealThreadCount() - 1));
        registerStop();
    }
    return *pool;
}

void GuideWorkers::release(QTextDocument *document)
{
    if (!document)
        return;
    QThread *here = QThread::currentThread();
    QCoreApplication *app = QCoreApplication::instance();
    // A worker's own document, never handed to a view, has no timer running: it goes here.
    if (document->thread() == here && (!app || here != app->thread())) {
        delete document;
        return;
    }
    if (!app || QCoreApplication::closingDown()) {
        delete document;
        return;
    }
    // Only the document's own thread may move it (and the releasing thread is made on the UI
    // thread): from elsewhere the release is handed there.
    if (document->thread() != here) {
        QMetaObject::invokeMethod(document, [document] { release(document); });
        return;
    }
    // With no timer of its layout running, nothing but the deletion will touch the document any
    // more: a worker frees it. A layout still laying out in steps has its step timer on this
    // thread: the document moves, timers and all, to the releasing thread and is freed there.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    auto *layout = document->findChild<QAbstractTextDocumentLayout *>(QString(), Qt::FindDirectChildrenOnly);
    if (dispatcher && dispatcher->registeredTimers(document).isEmpty()
        && (!layout || dispatcher->registeredTimers(layout).isEmpty())) {
        GuideWorkers::pool().start([document] { delete document; });
        return;
    }
    document->moveToThread(releasingThread());
    document->deleteLater();
}
