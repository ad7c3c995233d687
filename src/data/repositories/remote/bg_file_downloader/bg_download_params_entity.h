#pragma once

#include <QString>

#include <exception>

class BgDownloadReceivePort;

// What a finished background download wrote: the file's SHA-256 (lower-case hex) and size.
struct BgDownloadOutcome {
    QString sha256;
    qint64 size = 0;
    bool operator==(const BgDownloadOutcome &) const = default;
};

// The worker's side of the port: every message is queued to the receiving port's thread, in
// the order sent. Safe to call from the worker thread while the receiving port exists (it
// outlives its worker).
class BgDownloadSendPort final {
public:
    BgDownloadSendPort() = default;
    explicit BgDownloadSendPort(BgDownloadReceivePort *receiver) : m_receiver(receiver) {}

    void sendProgress(double fraction) const;
    void sendSuccess(const BgDownloadOutcome &outcome) const;
    void sendFailure(std::exception_ptr error) const;

private:
    BgDownloadReceivePort *m_receiver = nullptr;
};

// The background worker's only input, copied in: the address, the full path to write and the
// port it answers on.
struct BgDownloadParamsEntity {
    QString url;
    QString savePath;
    BgDownloadSendPort sendPort;
};
