/*
 * Moves a worker thread's messages onto the port's own thread and turns the first outcome into a
 * coroutine result. The send side posts queued calls, so the fields behind the outcome are written
 * on the port's thread and need no lock. Call start once, before result is awaited: without a
 * worker nothing closes the port, and the destructor joins just the thread held in m_thread.
 */
#include "bg_download_receive_port.h"

#include "core/app_exception.h"
#include "l10n/fixed_texts.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QMetaObject>
#include <QThread>

void BgDownloadSendPort::sendProgress(double fraction) const
{
    // A default-constructed send port has no receiver and drops its messages. The lambda copies
    // its argument because the worker may have moved on by the time it runs.
    if (BgDownloadReceivePort *port = m_receiver)
        QMetaObject::invokeMethod(
            port, [port, fraction] { port->receiveProgress(fraction); }, Qt::QueuedConnection);
}

void BgDownloadSendPort::sendSuccess(const BgDownloadOutcome &outcome) const
{
    if (BgDownloadReceivePort *port = m_receiver)
        QMetaObject::invokeMethod(
            port, [port, outcome] { port->receiveSuccess(outcome); }, Qt::QueuedConnection);
}

void BgDownloadSendPort::sendFailure(std::exception_ptr error) const
{
    if (BgDownloadReceivePort *port = m_receiver)
        QMetaObject::invokeMethod(
            port, [port, error] { port->receiveFailure(error); }, Qt::QueuedConnection);
}

BgDownloadReceivePort::BgDownloadReceivePort(std::function<void(double)> onProgress, QObject *parent)
    : QObject(parent), m_onProgress(std::move(onProgress))
{
}

BgDownloadReceivePort::~BgDownloadReceivePort()
{
    // Blocks until the worker function returns, so a worker that ignores the interruption request
    // holds up the destroying thread.
    if (m_thread) {
        m_thread->requestInterruption();
        m_thread->wait();
        delete m_thread;
    }
}

void BgDownloadReceivePort::start(const Worker &worker, BgDownloadParamsEntity params)
{
    params.sendPort = BgDownloadSendPort(this);
    m_thread = QThread::create([worker, params] { worker(params); });
    // Queued after every message the worker sent before it ended.
    connect(m_thread, &QThread::finished, this, &BgDownloadReceivePort::workerEnded, Qt::QueuedConnection);
    m_thread->start();
}

QCoro::Task<BgDownloadOutcome> BgDownloadReceivePort::result()
{
    // A port that closed before this call will not emit again, so waiting for the signal would
    // hang.
    if (!m_closed) {
        co_await qCoro(this, &BgDownloadReceivePort::closed);
        // Resumed from inside the closing message: what follows may drop the port, so it runs
        // on the next turn.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    }
    // Closing sets either m_failure or m_outcome, which is why the dereference below needs no
    // check.
    if (m_failure)
        std::rethrow_exception(m_failure);
    co_return *m_outcome;
}

void BgDownloadReceivePort::receiveProgress(double fraction)
{
    if (!m_closed && m_onProgress)
        m_onProgress(fraction);
}

void BgDownloadReceivePort::receiveSuccess(const BgDownloadOutcome &outcome)
{
    if (m_closed)
        return;
    m_outcome = outcome;
    close();
}

void BgDownloadReceivePort::receiveFailure(std::exception_ptr error)
{
    if (m_closed)
        return;
    // A null pointer would look like "no failure" in result() and lead it to read an empty
    // m_outcome.
    m_failure = error ? error : std::make_exception_ptr(std::runtime_error("The download failed"));
    close();
}

void BgDownloadReceivePort::workerEnded()
{
    if (m_closed)
        return;
    m_failure = std::make_exception_ptr(AppUnknownException(
        FixedTexts::somethingWentWrong(), 404, QStringLiteral("The download worker ended without an outcome")));
    close();
}

void BgDownloadReceivePort::close()
{
    // Set before the signal, so messages still queued behind the first outcome find the port
    // closed.
    m_closed = true;
    Q_EMIT closed();
}
