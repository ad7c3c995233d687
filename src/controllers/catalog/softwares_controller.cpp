/*
 * Runs the software list request and publishes its progress, result and failure through bindable
 * properties. The first load and a retry both go through runLoad, which wraps getSoftwaresFromAPI,
 * records how it ended and then emits loadEnded. softwaresFuture reads that record, so a caller
 * gets the outcome whether it asks before or after the end.
 */
#include "softwares_controller.h"

#include "core/failure_report.h"
#include "core/reactive.h"
#include "core/request_failure.h"
#include "data/repositories/remote/downloads_remote_repository.h"

#include <QPointer>

#include <QCoroSignal>

SoftwaresController::SoftwaresController() = default;

SoftwaresController::~SoftwaresController() = default;

void SoftwaresController::onInit()
{
    m_load.emplace(runLoad());
}

void SoftwaresController::retry()
{
    if (!m_loadEnded || !m_loadFailed.value())
        return;
    // The old outcome is cleared before the new task starts, because a QCoro task runs at once up
    // to its first suspension and may set these members itself.
    m_loadEnded = false;
    m_loadFailure = nullptr;
    m_load.emplace(runLoad());
}

QCoro::Task<void> SoftwaresController::runLoad()
{
    QPointer<SoftwaresController> self(this);
    const auto load = [this] { return getSoftwaresFromAPI(); };
    const std::exception_ptr failure = co_await RequestFailure::of(load);
    if (!self)
        co_return;
    // Both members are set before the signal, since waiters resumed by it read them.
    m_loadFailure = failure;
    m_loadEnded = true;
    Q_EMIT loadEnded();
}

QCoro::Task<void> SoftwaresController::getSoftwaresFromAPI()
{
    QPointer<SoftwaresController> self(this);
    Reactive::beginUpdateGroup();
    m_isLoading = true;
    m_loadFailed = false;
    Reactive::endUpdateGroup();
    const DownloadsRemoteRepository repository;
    const auto request = [&repository] { return repository.getDownloadsSoftwares(); };
    const RequestFailure::Caught<QList<SoftwaresRemoteModel>> entries = co_await RequestFailure::of(request);
    if (const std::exception_ptr failure = entries.error) {
        reportUnexpectedError(failure, {}, QStringLiteral("while loading the software list"));
        // The page offers a retry: the load is over, the list as it was.
        if (self) {
            m_loadError = failure;
            Reactive::beginUpdateGroup();
            m_isLoading = false;
            m_loadFailed = true;
            Reactive::endUpdateGroup();
        }
        // Raised even when the controller is gone; runLoad receives it as a value through
        // RequestFailure::of.
        std::rethrow_exception(failure);
    }
    if (!self)
        co_return;
    m_loadError = nullptr;
    Reactive::beginUpdateGroup();
    m_softwares = entries.value;
    m_isLoading = false;
    Reactive::endUpdateGroup();
}

QCoro::Task<void> SoftwaresController::softwaresFuture()
{
    QPointer<SoftwaresController> self(this);
    // Once a load has ended, no further signal comes until a retry, so waiting then would hang.
    if (!m_loadEnded)
        co_await qCoro(this, &SoftwaresController::loadEnded);
    if (self && m_loadFailure)
        std::rethrow_exception(m_loadFailure);
}
