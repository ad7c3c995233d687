#include "guide_workers.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QMutex>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <utility>

namespace {

// How often a document waiting to be freed looks whether the preparations are done.
constexpr int freeRetryMs = 20;
// The blocks and tables of a document's top level freed at once, and the pause after them.
constexpr int freedItemsAtOnce = 150;
constexpr int freeSliceGapMs = 2;

QThreadPool *&sharedPool()
{
    static QThreadPool *pool = nullptr;
    return pool;
}

// Guards the pool's pointer for the releasing thread, which asks whether it is busy.
QMutex &poolMutex()
{
    static QMutex mutex;
    return mutex;
}

// How many views are laying a document out between their frames.
std::atomic<int> &viewsLayingOut()
{
    static std::atomic<int> count = 0;
    return count;
}

bool preparing()
{
    if (viewsLayingOut().load() > 0)
        return true;
    QMutexLocker lock(&poolMutex());
    const QThreadPool *pool = sharedPool();
    return pool && pool->activeThreadCount() > 0;
}

// Lives on the releasing thread and holds the documents handed there until the preparations are
// done and no view is laying a document out: the pool has a thread for each core but one, and
// freeing alongside them would take that last core from the UI thread; and freeing a document
// frees memory the UI thread's allocator serves, which slows that thread's own layout meanwhile. Meanwhile their
// layouts' step timers are held back, so nothing lays out a document about to go.
class HeldDocuments final : public QObject {
public:
    HeldDocuments() : m_retry(new QTimer(this)), m_nextSlice(new QTimer(this))
    {
        m_retry->setInterval(freeRetryMs);
        connect(m_retry, &QTimer::timeout, this, &HeldDocuments::freeWhenIdle);
        m_nextSlice->setSingleShot(true);
        m_nextSlice->setInterval(freeSliceGapMs);
        connect(m_nextSlice, &QTimer::timeout, this, &HeldDocuments::freeWhenIdle);
    }
    // On the releasing thread, with `document` already there.
    void hold(QTextDocument *document)
    {
        holdStill(document);
        // A twin laid out in the document's place goes with it and stands as still.
        for (QTextDocument *twin : document->findChildren<QTextDocument *>(QString(), Qt::FindDirectChildrenOnly))
            holdStill(twin);
        m_held.append(document);
        freeWhenIdle();
    }
    void freeAll()
    {
        m_retry->stop();
        m_nextSlice->stop();
        qDeleteAll(std::exchange(m_held, {}));
    }

protected:
    // The timers of a held document and its layout are held back, all but one of no interval (the
    // layout's report of its new size), which would fire again at once, for as long as the
    // document is held, until let through; it stops itself then, its report going nowhere.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Timer)
            return false;
        const int id = static_cast<QTimerEvent *>(event)->timerId();
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) {
            for (const QAbstractEventDispatcher::TimerInfo &timer : dispatcher->registeredTimers(watched))
                if (timer.timerId == id && timer.interval == 0)
                    return false;
        }
        return true;
    }

private:
    void holdStill(QTextDocument *document)
    {
        document->installEventFilter(this);
        if (auto *layout = document->findChild<QAbstractTextDocumentLayout *>(QString(), Qt::FindDirectChildrenOnly)) {
            layout->installEventFilter(this);
            layout->blockSignals(true);
        }
        // Nothing lays the document out while it is taken apart, and nothing of it is kept to undo.
        document->setUndoRedoEnabled(false);
        document->setPageSize(QSizeF());
    }
    // A slice of the first held document, or the document once what is left is its last slice.
    void freeWhenIdle()
    {
        if (m_held.isEmpty())
            return;
        if (preparing()) {
            if (!m_retry->isActive())
                m_retry->start();
            return;
        }
        m_retry->stop();
        QTextDocument *document = m_held.constFirst();
        if (!GuideWorkers::removeLeadingItems(*document, freedItemsAtOnce)) {
            m_held.removeFirst();
            delete document;
        }
        if (!m_held.isEmpty())
            m_nextSlice->start();
    }

    QTimer *m_retry;
    QTimer *m_nextSlice;
    QList<QTextDocument *> m_held;
};

// The thread documents are freed on, with an object that lives there. It runs an event loop: a
// document's layout may still have its step timer running, and a timer moves with its object and
// can only be stopped on the thread it runs on.
struct Releaser {
    QThread *thread = nullptr;
    HeldDocuments *anchor = nullptr;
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
    QThreadPool *pool = nullptr;
    {
        QMutexLocker lock(&poolMutex());
        pool = std::exchange(sharedPool(), nullptr);
    }
    if (pool) {
        pool->waitForDone();
        delete pool;
    }
    const Releaser releaser = std::exchange(releasing(), Releaser{});
    if (releaser.thread) {
        // Behind the documents already handed over (their timers' move and their deletion).
        QMetaObject::invokeMethod(releaser.anchor, [releaser] {
            releaser.anchor->freeAll();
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
        releaser.anchor = new HeldDocuments;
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
        QMutexLocker lock(&poolMutex());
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
    receive(*document);
    // The document moves, timers and all, to the releasing thread and is freed there: only its
    // own thread may stop a timer of its layout still laying out in steps, or delete it.
    document->moveToThread(releasingThread());
    // Behind the move of its timers to that thread.
    QMetaObject::invokeMethod(releasing().anchor, [anchor = releasing().anchor, document] { anchor->hold(document); });
}

bool GuideWorkers::removeLeadingItems(QTextDocument &document, int items)
{
    QTextFrame::iterator it = document.rootFrame()->begin();
    for (int passed = 0; !it.atEnd() && passed < items; ++passed)
        ++it;
    // Up to the next block of the top level: a table ends before one.
    while (!it.atEnd() && it.currentFrame())
        ++it;
    if (it.atEnd() || it.currentBlock().position() <= 0)
        return false;
    QTextCursor cursor(&document);
    cursor.setPosition(it.currentBlock().position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    return true;
}

void GuideWorkers::viewLayingOut(bool layingOut)
{
    if (layingOut)
        ++viewsLayingOut();
    else
        --viewsLayingOut();
}

void GuideWorkers::receive(QTextDocument &document)
{
    QCoreApplication::sendPostedEvents(&document, QEvent::MetaCall);
    if (auto *layout = document.findChild<QAbstractTextDocumentLayout *>(QString(), Qt::FindDirectChildrenOnly))
        QCoreApplication::sendPostedEvents(layout, QEvent::MetaCall);
    // A twin laid out in the document's place moved with it.
    for (QTextDocument *twin : document.findChildren<QTextDocument *>(QString(), Qt::FindDirectChildrenOnly))
        receive(*twin);
}
