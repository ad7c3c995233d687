#include "downloader_controller.h"

#include "core/app_exception.h"
#include "core/reactive.h"
#include "data/repositories/remote/file_downloader_repository.h"
#include "data/repositories/remote/remote_failure.h"
#include "functions/file_operations.h"
#include "l10n/fixed_texts.h"
#include "l10n/text_accessors.h"
#include "platform/http_client.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <QCoroTimer>

#include <utility>
#include <vector>

namespace {

const QString kFallbackFileName = QStringLiteral("download");

// Paths chosen by runs still in progress, in every queue: a file appears only when its download
// completes, so two queues fetching the same name at once would otherwise pick the same path.
QStringList &pathsInFlight()
{
    static QStringList paths;
    return paths;
}

// Holds the chosen paths of one run until the run ends, however it ends.
class FlightReservation final {
public:
    FlightReservation() = default;
    FlightReservation(const FlightReservation &) = delete;
    FlightReservation &operator=(const FlightReservation &) = delete;
    ~FlightReservation()
    {
        for (const QString &path : std::as_const(m_paths))
            pathsInFlight().removeOne(path);
    }
    void add(const QString &path)
    {
        m_paths.append(path);
        pathsInFlight().append(path);
    }

private:
    QStringList m_paths;
};

} // namespace

DownloaderController::DownloaderController() = default;

DownloaderController::~DownloaderController()
{
    if (m_cancelToken)
        m_cancelToken->cancel();
}

bool DownloaderController::addFilesForDownload(const QStringList &urls)
{
    if (m_isDownloading.value())
        return false;
    QList<DownloadFile> queue = m_files.value();
    for (const QString &url : urls) {
        const qsizetype slash = url.lastIndexOf(QLatin1Char('/'));
        const QString name = slash < 0 ? url : url.mid(slash + 1);
        queue.append(DownloadFile::empty().copyWith(url, QString(), name));
    }
    m_filesCount = m_filesCount.value() + int(urls.size());
    m_files = queue;
    return true;
}

std::optional<QString> DownloaderController::getFileDownloadsDirectory()
{
    try {
        return FileOperations::getFileDownloadsDirectory();
    } catch (const AppException &) {
        throw;
    } catch (const std::exception &error) {
        throw AppUnknownException(FixedTexts::somethingWentWrong(), 404, QString::fromUtf8(error.what()));
    }
}

QString DownloaderController::safeFileName(const QString &urlSegment)
{
    QString name = urlSegment;
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[?#]")));
    if (cut >= 0)
        name.truncate(cut);
    name = QUrl::fromPercentEncoding(name.toUtf8());
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || forbidden.contains(c))
            c = QLatin1Char('_');
    }
    name = name.trimmed();
    // Windows drops a name's last dots and blanks: the name it would write, so that the next free
    // one is looked for under it.
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || !FileOperations::isSafeFileName(name))
        return kFallbackFileName;
    return name;
}

QString DownloaderController::uniqueFilePath(const QString &folder, const QString &fileName, const QStringList &taken)
{
    const QDir dir(folder);
    const QFileInfo info(fileName);
    const QString suffix = info.completeSuffix();
    const QString base = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    QString candidate = QDir::toNativeSeparators(dir.absoluteFilePath(fileName));
    // Names in flight are compared without letter case: a disk that ignores it would give "A.png"
    // and "a.png" one file.
    for (int n = 1; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink()
                    || taken.contains(candidate, Qt::CaseInsensitive);
         ++n) {
        const QString numbered = suffix.isEmpty() ? QStringLiteral("%1 (%2)").arg(base).arg(n)
                                                  : QStringLiteral("%1 (%2).%3").arg(base).arg(n).arg(suffix);
        candidate = QDir::toNativeSeparators(dir.absoluteFilePath(numbered));
    }
    return candidate;
}

void DownloaderController::setPauses(std::chrono::milliseconds beforeStart, std::chrono::milliseconds afterFinish)
{
    m_beforeStart = beforeStart;
    m_afterFinish = afterFinish;
}

QCoro::Task<QStringList> DownloaderController::startDownload(std::optional<QString> packDirectoryName)
{
    if (m_isDownloading.value()) {
        throw AppUnknownException(Tr::messageBannerPreviousDownloadingInprogress(), 404,
                                  QStringLiteral("a download run of this queue is in progress"));
    }
    QPointer<DownloaderController> self(this);
    const quint64 run = ++m_run;
    m_isLoading = true;
    m_isDownloading = true;
    co_await QCoro::sleepFor(m_beforeStart);
    if (!self || run != m_run)
        throw AppHttpException(QStringLiteral("Download Cancelled"), 404, QStringLiteral("the queue was reset"));

    std::optional<QString> folder;
    try {
        folder = getFileDownloadsDirectory();
    } catch (...) {
        resetQueue();
        throw;
    }
    if (!folder) {
        const QString detail = Tr::constantUnableToFindTheDownloadsFolder();
        qDebug() << detail;
        resetQueue();
        throw AppHttpException(Tr::constantDownloadFailed(), 404, detail);
    }

    QList<DownloadFile> queue = m_files.value();
    m_progresses = QList<double>(queue.size(), 0.0);
    m_completed = QList<bool>(queue.size(), false);
    if (m_cancelToken)
        m_cancelToken->deleteLater();
    m_cancelToken = new HttpCancelToken(this);

    QString target = QDir(*folder).absolutePath();
    if (packDirectoryName && !packDirectoryName->isEmpty())
        target = QDir(target).absoluteFilePath(safeFileName(*packDirectoryName));
    QStringList savedPaths;
    FlightReservation reservation;
    for (DownloadFile &file : queue) {
        const QString path = uniqueFilePath(target, safeFileName(file.fileName().value_or(QString())), pathsInFlight());
        file = file.copyWith(std::nullopt, path);
        savedPaths.append(path);
        reservation.add(path);
    }
    m_files = queue;

    // Every download starts at once; each ends with its failure, or none.
    std::vector<QCoro::Task<Outcome>> running;
    running.reserve(queue.size());
    for (int i = 0; i < queue.size(); ++i)
        running.push_back(downloadOne(i, run, queue.at(i)));
    std::exception_ptr firstFailure;
    for (size_t i = 0; i < running.size(); ++i) {
        const Outcome outcome = co_await running[i];
        if (outcome.failure() && !firstFailure)
            firstFailure = outcome.failure();
        if (!outcome.failure())
            savedPaths[qsizetype(i)] = outcome.savedPath(); // the name may have been taken meanwhile
    }
    // A queue removed during the run cancelled its downloads: that ends the run as a failure too.
    if (firstFailure) {
        if (self && run == m_run)
            resetQueue();
        std::rethrow_exception(firstFailure);
    }
    if (!self)
        co_return savedPaths;
    co_await QCoro::sleepFor(m_afterFinish);
    if (self && run == m_run)
        resetQueue();
    co_return savedPaths;
}

QCoro::Task<DownloaderController::Outcome> DownloaderController::downloadOne(int index, quint64 run, DownloadFile file)
{
    QPointer<DownloaderController> self(this);
    HttpProgress onProgress = [self, index, run](qint64 received, qint64 total) {
        if (self)
            self->reportProgress(index, run, received, total);
    };
    const QString url = file.filePath().value_or(QString());
    const QString savedPath = file.savedPath().value_or(QString());
    FileDownloaderRepository::FetchOptions options;
    options.headers.append(qMakePair(QByteArray("accept-encoding"), QByteArray("*")));
    options.cancelToken = m_cancelToken;
    options.onReceiveProgress = std::move(onProgress);
    // Through the one save helper: a hidden part file that takes the chosen name (or the next free
    // one) once whole, never replacing a file or following a link.
    const QFileInfo chosen(savedPath);
    auto body = [&]() -> QCoro::Task<QString> {
        return FileDownloaderRepository::fetchInto(url, chosen.absolutePath(), chosen.fileName(), options);
    };
    QString saved;
    try {
        saved = co_await guardRemote<QString>(RemoteFailureVariant::download, body);
    } catch (const AppException &failure) {
        qDebug() << "download of" << url << "failed:" << failure.actualMessage();
        co_return Outcome(std::current_exception());
    } catch (...) {
        co_return Outcome(std::current_exception());
    }
    co_return Outcome(saved);
}

void DownloaderController::reportProgress(int index, quint64 run, qint64 received, qint64 total)
{
    // A report of a cancelled run, or one that arrives after the reset, changes nothing.
    if (run != m_run || index >= m_progresses.value().size())
        return;
    const double progress = total <= 0 ? 1.0 : double(received) / double(total);
    QList<double> values = m_progresses.value();
    values[index] = progress;
    double sum = 0;
    for (double v : values)
        sum += v;
    const qsizetype count = m_files.value().size();
    const double newTotal = count > 0 ? sum / double(count) : 0.0;
    const bool completes = progress >= 1.0 && !m_completed.at(index);
    if (completes)
        m_completed[index] = true;
    // One step: observers (which may cancel the run) see the report only when it is complete.
    Reactive::beginUpdateGroup();
    m_isLoading = false;
    m_progresses = values;
    m_totalProgress = newTotal;
    if (completes)
        m_filesCount = m_filesCount.value() - 1;
    Reactive::endUpdateGroup();
}

void DownloaderController::cancelDownload()
{
    if (m_cancelToken)
        m_cancelToken->cancel();
    resetQueue();
}

void DownloaderController::resetQueue()
{
    // A new run number makes every late report of the old run stale.
    ++m_run;
    m_completed.clear();
    Reactive::beginUpdateGroup();
    m_files = QList<DownloadFile>();
    m_filesCount = 0;
    m_progresses = QList<double>();
    m_isLoading = false;
    m_totalProgress = 0.0;
    m_isDownloading = false;
    Reactive::endUpdateGroup();
}
