/*
 * Settles which folder holds the app's data and publishes it through LocalDataFolder. A stored
 * choice wins; otherwise the drive of the working folder decides, and the result is stored for
 * later starts. usableOrFallback() tests or creates a candidate and, when it has to give way,
 * raises a flag that takeFellBack() reads after choose().
 */
#include "local_data_folder_chooser.h"

#include "core/app_exception.h"
#include "core/local_data_folder.h"
#include "data/repositories/local/app_internal_settings_local_repository.h"
#include "platform/folder_access.h"
#include "platform/folder_hider.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace {

// Case is ignored: "C:/Users" and "c:\data" match, "D:/data" does not.
bool onDriveC(const QString &path)
{
    return path.toLower().startsWith(QStringLiteral("c:"));
}

// Creates a missing folder and hides it; false when it cannot be created or when the folder
// found there is not the user's own.
bool ensureHiddenFolder(const QString &folder)
{
    // exists() follows links and is false for a link whose target is gone; the second test catches
    // that, so such a link is judged as found and not created over.
    if (QFileInfo::exists(folder) || QFileInfo(folder).isSymLink())
        return FolderAccess::isOwnUnshared(folder);
    if (!FolderAccess::makePrivate(folder))
        return false;
    FolderHider::hide(folder);
    return true;
}

bool &fellBackFlag()
{
    static bool fellBack = false;
    return fellBack;
}

QString usableOrFallback(const QString &folder, const QString &appSupportFolder)
{
    if (ensureHiddenFolder(folder))
        return folder;
    fellBackFlag() = true;
    qWarning().noquote() << "Data folder" << folder << "cannot be created or is not the user's own; using"
                         << appSupportFolder;
    // The last resort: an exception here leaves choose() before anything new is stored or
    // published.
    if (!FolderAccess::makePrivate(appSupportFolder))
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
        // The folder differs only after a fallback, so an unchanged choice is not written again.
        if (folder != *stored)
            AppInternalSettingsLocalRepository(appSupportFolder).setLocalDataFolder(folder);
        LocalDataFolder::setExternalDirPath(folder);
        return folder;
    }

    const QString working = QDir(workingFolder).absolutePath();
    QString folder;
    if (onDriveC(working)) {
        folder = appSupportFolder;
        if (!FolderAccess::makePrivate(folder))
            throw AppMissingPlatformDirectoryException(QStringLiteral("Unable to create the data folder"), 0, folder);
    } else {
        // cleanPath() drops a trailing slash, with which path() would return the folder itself.
        // "D:/Apps/Tool" gives the parent "D:/Apps" and the candidate "D:/Apps/.vantorix_data".
        const QString parent = QFileInfo(QDir::cleanPath(working)).path();
        folder = usableOrFallback(QDir(parent).filePath(QString::fromLatin1(hiddenFolderName)), appSupportFolder);
    }
    AppInternalSettingsLocalRepository(appSupportFolder).setLocalDataFolder(folder);
    LocalDataFolder::setExternalDirPath(folder);
    return folder;
}

bool LocalDataFolderChooser::takeFellBack()
{
    return std::exchange(fellBackFlag(), false);
}
