/*
 * Deletes outdated folders and datasheet records below the data folder. autoCleanLocalStorage()
 * awaits the old product folders one after another, then the gallery, and only when these succeed
 * queues the datasheet step as a detached task. Each step hands its file work to AppWorkers::run()
 * with copies of its data; errors come back as text, and raiseIfFailed() turns them into
 * exceptions in the awaiting coroutine. For datasheets the worker deletes folders first and
 * returns ids, and the coroutine then removes those records from the repository.
 */
#include "local_storage_cleanup.h"

#include "core/app_workers.h"
#include "core/local_data_folder.h"
#include "core/detached_task.h"
#include "data/models/local/catalog/datasheet_local_model_v2.h"
#include "data/repositories/local/catalog/catalog_local_path.h"
#include "data/repositories/local/catalog/datasheet_local_repository.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

#include <stdexcept>

namespace {

constexpr qint64 kStaleAfterSeconds = 48 * 60 * 60;

void raiseIfFailed(const QString &error)
{
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
}

QCoro::Task<void> deleteUnwantedDatasheetsQuietly(QString dataFolder)
{
    // Nobody awaits this task, so a standard exception is logged here as its end point.
    try {
        co_await LocalStorageCleanup::deleteUnwantedDatasheets(dataFolder);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Clean-up of stale datasheets stopped:" << e.what();
    }
}

} // namespace

QStringList LocalStorageCleanup::redundantProductFolders()
{
    return {QStringLiteral("datasheets"), QStringLiteral("guides"), QStringLiteral("cli_guides"),
            QStringLiteral("gui_guides")};
}

QString LocalStorageCleanup::deleteDirectoryRecursive(const QString &folder)
{
    const QFileInfo info(folder);
    // A missing path, a link or a plain file returns the empty text, which callers read as
    // success; nothing is deleted.
    if (!info.exists() || info.isSymLink() || !info.isDir())
        return {};
    // Hidden and system entries must be listed too, since one left behind would make the final
    // rmdir() fail. Without NoDotAndDotDot the recursion would climb into the parent folder.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        // Tested first because isFile() and isDir() follow a link to its target, which may lie
        // outside this tree.
        if (entry.isSymLink())
            continue;
        if (entry.isFile()) {
            if (!QFile::remove(entry.filePath()))
                return QStringLiteral("Cannot delete %1").arg(entry.filePath());
        } else if (entry.isDir()) {
            // The first failure travels up through all levels unchanged; what was deleted before
            // it stays deleted.
            if (QString error = deleteDirectoryRecursive(entry.filePath()); !error.isEmpty())
                return error;
        }
    }
    // rmdir() removes only an empty folder, so a skipped entry surfaces here as an error.
    if (!QDir().rmdir(folder))
        return QStringLiteral("Cannot delete the folder %1").arg(folder);
    return {};
}

QList<qint64> LocalStorageCleanup::staleDatasheetIds(const QString &dataFolder,
                                                     const QList<DatasheetLocalModelV2> &records, const QDateTime &now,
                                                     QString *error)
{
    // With `now` at 10 January 12:00 the cutoff is 8 January 12:00; a record saved exactly then is
    // kept, one saved a second earlier is stale.
    const QDateTime cutoff = now.addSecs(-kStaleAfterSeconds);
    QList<qint64> ids;
    for (const DatasheetLocalModelV2 &record : records) {
        if (record.updatedAt >= cutoff)
            continue;
        const std::optional<QString> &link = record.details.datasheetLink;
        // No link means no folder to derive, so only the record goes.
        if (!link) {
            ids.append(record.id);
            continue;
        }
        static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
        QStringList components = link->split(separators, Qt::SkipEmptyParts);
        // Dropping the first of fewer than two parts would leave products/guides itself as the
        // folder, and deleting it would take every datasheet's files along.
        if (components.size() < 2) {
            ids.append(record.id);
            continue;
        }
        // The first part is replaced by products/guides: "datasheets/x12" becomes
        // "products/guides/x12".
        components.removeFirst();
        components.prepend(QStringLiteral("guides"));
        components.prepend(QStringLiteral("products"));
        // A link that would lead outside products/guides gives no folder.
        const std::optional<QString> folder = CatalogLocalPath::inside(dataFolder, components);
        // When the folder is refused or not there, nothing is deleted but the id is still
        // returned, so the record does not linger.
        if (folder && QFileInfo(*folder).isDir()) {
            if (QString failed = deleteDirectoryRecursive(*folder); !failed.isEmpty()) {
                if (error)
                    *error = failed;
                return ids; // the records of the folders already gone, not this one
            }
        }
        ids.append(record.id);
    }
    return ids;
}

QCoro::Task<void> LocalStorageCleanup::deleteRedundantDirectoryFromProductsDirectory(QString dataFolder, QString name)
{
    if (dataFolder.isEmpty())
        throw std::runtime_error("The data folder is not chosen");
    auto work = [dataFolder, name] {
        const QString folder = QDir(dataFolder).filePath(QStringLiteral("products/") + name);
        // An absent folder gives the empty text and counts as done, which is the normal case once
        // an earlier run has removed it.
        return QFileInfo::exists(folder) ? deleteDirectoryRecursive(folder) : QString();
    };
    const QString error = co_await AppWorkers::run(work);
    raiseIfFailed(error);
}

QCoro::Task<void> LocalStorageCleanup::deleteOldRedundantDirectoryFromGalleryDirectory(QString dataFolder)
{
    if (dataFolder.isEmpty())
        throw std::runtime_error("The data folder is not chosen");
    auto work = [dataFolder] {
        const QString gallery = QDir(dataFolder).filePath(QStringLiteral("gallery"));
        if (!QFileInfo(gallery).isDir())
            return QString();
        const QFileInfoList entries =
            QDir(gallery).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo &entry : entries) {
            const QString name = entry.fileName();
            if (name == QLatin1String("images") || name == QLatin1String("videos"))
                continue;
            // isDir() is also true for a link to a folder, so links are excluded explicitly and
            // stay in place.
            if (entry.isDir() && !entry.isSymLink() && entry.exists()) {
                if (QString failed = deleteDirectoryRecursive(entry.filePath()); !failed.isEmpty())
                    return failed;
            }
        }
        return QString();
    };
    const QString error = co_await AppWorkers::run(work);
    raiseIfFailed(error);
}

QCoro::Task<void> LocalStorageCleanup::deleteUnwantedDatasheets(QString dataFolder)
{
    if (dataFolder.isEmpty())
        throw std::runtime_error("The data folder is not chosen");
    DatasheetLocalRepository repository;
    const QList<DatasheetLocalModelV2> records = co_await repository.all();
    // Both parts are needed together: after a partial failure there are records to remove and an
    // error to report.
    struct Result {
        QList<qint64> ids;
        QString error;
    };
    const QDateTime now = QDateTime::currentDateTime();
    // The worker gets copies only; the repository is used before and after it, in this coroutine.
    auto work = [dataFolder, records, now] {
        Result r;
        r.ids = staleDatasheetIds(dataFolder, records, now, &r.error);
        return r;
    };
    const Result result = co_await AppWorkers::run(work);
    // The records whose folders went are deleted even when a later folder could not go; that
    // one keeps its record for the next run.
    for (const qint64 id : result.ids)
        co_await repository.remove(id);
    // Raised last, because an earlier exception would leave records whose folders are already
    // gone.
    raiseIfFailed(result.error);
}

QCoro::Task<void> autoCleanLocalStorage()
{
    // Read once, so all steps of this run work on the same folder.
    const QString dataFolder = LocalDataFolder::externalDirPath();
    try {
        for (const QString &name : LocalStorageCleanup::redundantProductFolders())
            co_await LocalStorageCleanup::deleteRedundantDirectoryFromProductsDirectory(dataFolder, name);
        co_await LocalStorageCleanup::deleteOldRedundantDirectoryFromGalleryDirectory(dataFolder);
    } catch (const std::exception &e) {
        qWarning().noquote() << "Clean-up of the data folder stopped:" << e.what();
        co_return;
    }
    // The datasheet step runs as a task of its own.
    QTimer::singleShot(0, [dataFolder] {
        // The coroutine takes its own copy of the path, since the timer's lambda may be gone
        // before the task ends.
        launchDetached(deleteUnwantedDatasheetsQuietly(dataFolder), QStringLiteral("clean-up"),
                       QStringLiteral("datasheets"));
    });
}
