#include "local_data_folder_chooser.h"

#include "core/app_exception.h"
#include "core/local_data_folder.h"
#include "data/repositories/local/app_internal_settings_local_repository.h"
#include "platform/folder_hider.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

namespace {

bool onDriveC(const QString &path)
{
    return path.toLower().startsWith(QStringLiteral("c:"));
}

// Creates a missing folder and hides it; false when it cannot be created.
bool ensureHiddenFolder(const QString &folder)
{
    if (QFileInfo(folder).isDir())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    FolderHider::hide(folder);
    return true;
}

QString usableOrFallback(const QString &folder, const QString &appSupportFolder)
{
    if (ensureHiddenFolder(folder))
        return folder;
    qWarning().noquote() << "Data folder" << folder << "cannot be created; using" << appSupportFolder;
    if (!QDir().mkpath(appSupportFolder))
        throw AppMissingPlatformDirectoryException(QStringLiteral("Unable to create the data folder"), 0,
                                                   appSupportFolder);
    return appSupportFolder;
}

} // namespace

QString LocalDataFolderChooser::choose(const QString &appSupportFolder, const QString &workingFolder)
{
    const std::optional<QString> stored = AppInternalSettingsLocalRepository(appSupportFolder).getLocalDataFolder();
    if (stored && !stored->isEmpty()) {
        // A stored folder on drive C: is used as it is; elsewhere it is made again when missing.
        const QString folder = onDriveC(*stored) ? *stored : usableOrFallback(*stored, appSupportFolder);
        LocalDataFolder::setExternalDirPath(folder);
        return folder;
    }

    const QString working = QDir(workingFolder).absolutePath();
    QString folder;
    if (onDriveC(working)) {
        folder = appSupportFolder;
        if (!QDir().mkpath(folder))
            throw AppMissingPlatformDirectoryException(QStringLiteral("Unable to create the data folder"), 0, folder);
    } else {
        const QString parent = QFileInfo(QDir::cleanPath(working)).path();
        folder = usableOrFallback(QDir(parent).filePath(QString::fromLatin1(hiddenFolderName)), appSupportFolder);
    }
    AppInternalSettingsLocalRepository(appSupportFolder).setLocalDataFolder(folder);
    LocalDataFolder::setExternalDirPath(folder);
    return folder;
}
