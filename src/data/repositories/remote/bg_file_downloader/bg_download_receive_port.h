#pragma once

#include "data/repositories/remote/bg_file_downloader/bg_download_params_entity.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

class QThread;

// The caller's side of a background download: runs the worker in a thread of its own (with its
// own event loop), hands progress to a callback on the caller's thread and completes with the
// first "success" or failure. A worker that ends without either fails the download. Destroying
// the port asks a running worker to stop and waits for its thread.
class BgDownloadReceivePort final : public QObject {
    Q_OBJECT
public:
    using Worker = std::function<void(BgDownloadParamsEntity params)>;

    explicit BgDownloadReceivePort(std::function<void(double fraction)> onProgress, QObject *parent = nullptr);
    ~BgDownloadReceivePort() override;

    // Starts `worker` with `params`, whose send side is replaced by this port's.
    void start(const Worker &worker, BgDownloadParamsEntity params);
    // Completes with the worker's outcome or raises its failure.
    QCoro::Task<BgDownloadOutcome> result();

    // The worker's messages; ignored once the port has closed.
    void receiveProgress(double fraction);
    void receiveSuccess(const BgDownloadOutcome &outcome);
    void receiveFailure(std::exception_ptr error);

Q_SIGNALS:
    void closed();

private:
    void workerEnded();
    void close();

    std::function<void(double)> m_onProgress;
    QThread *m_thread = nullptr;
    bool m_closed = false;
    std::optional<BgDownloadOutcome> m_outcome;
    std::exception_ptr m_failure;
};
