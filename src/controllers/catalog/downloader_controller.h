#pragma once

#include "core/bindable_field.h"
#include "core/controller_registry.h"
#include "data/models/general/download_file.h"

#include <QList>
#include <QPointer>
#include <QProperty>
#include <QStringList>

#include <QCoroTask>

#include <chrono>
#include <exception>
#include <optional>

class HttpCancelToken;

// A user download queue: fetches its files together into the Downloads folder, publishes the
// progress of each file and of the whole run, and can be cancelled. One instance per tag.
class DownloaderController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(DownloaderController)
public:
    DownloaderController();
    ~DownloaderController() override;

    // Queues one file per web address (its name is the text after the last "/"). Refused, with
    // false, while a run is in progress.
    bool addFilesForDownload(const QStringList &urls);

    // Downloads every queued file into the Downloads folder (inside `packDirectoryName` when
    // given) and gives the saved paths in queue order. A name already taken in that folder, or
    // chosen by a run still in progress in any queue, gets a number: "report (1).pdf". Fails with the first failure of
    // the run after every download has ended; a second run while one is in progress is refused with "Previous
    // Downloading in progress".
    QCoro::Task<QStringList> startDownload(std::optional<QString> packDirectoryName = std::nullopt);

    // Cancels every download of the current run and resets the queue; harmless when idle.
    void cancelDownload();

    [[nodiscard]] static std::optional<QString> getFileDownloadsDirectory();
    // The first free path for `fileName` in `folder`, skipping `taken` as well.
    [[nodiscard]] static QString uniqueFilePath(const QString &folder, const QString &fileName,
                                                const QStringList &taken = {});
    // A file name safe to create from the last segment of a web address.
    [[nodiscard]] static QString safeFileName(const QString &urlSegment);

    // The pauses before looking up the folder and after the last file (2 s and 1 s).
    void setPauses(std::chrono::milliseconds beforeStart, std::chrono::milliseconds afterFinish);

    VTX_BINDABLE_FIELD(int, filesCount, FilesCount)
    VTX_BINDABLE_FIELD(QList<DownloadFile>, files, Files)
    VTX_BINDABLE_FIELD(QList<double>, progresses, Progresses)
    VTX_BINDABLE_FIELD(double, totalProgress, TotalProgress)
    VTX_BINDABLE_READ(bool, isLoading, IsLoading)
    void setLoading(bool value) { m_isLoading = value; }
    VTX_BINDABLE_READ(bool, isDownloading, IsDownloading)
    void setDownloading(bool value) { m_isDownloading = value; }

private:
    // How one file's download ended: its failure, or none.
    class Outcome final {
    public:
        explicit Outcome(QString savedPath) : m_savedPath(std::move(savedPath)) {}
        explicit Outcome(std::exception_ptr failure) : m_failure(std::move(failure)) {}
        [[nodiscard]] const std::exception_ptr &failure() const { return m_failure; }
        [[nodiscard]] const QString &savedPath() const { return m_savedPath; }

    private:
        QString m_savedPath;
        std::exception_ptr m_failure;
    };

    QCoro::Task<Outcome> downloadOne(int index, quint64 run, DownloadFile file);
    void reportProgress(int index, quint64 run, qint64 received, qint64 total);
    void resetQueue();

    QPointer<HttpCancelToken> m_cancelToken;
    QList<bool> m_completed; // per file: filesCount already lowered for it
    quint64 m_run = 0;
    std::chrono::milliseconds m_beforeStart{2000};
    std::chrono::milliseconds m_afterFinish{1000};

    QProperty<int> m_filesCount{0};
    QProperty<QList<DownloadFile>> m_files;
    QProperty<QList<double>> m_progresses;
    QProperty<double> m_totalProgress{0.0};
    QProperty<bool> m_isLoading{false};
    QProperty<bool> m_isDownloading{false};
};
