#include "local_data_folder_chooser.h"

#include "core/app_exception.h"
#include "core/local_data_folder.h"
#include "data/repositories/local/app_internal_settings_local_repository.h"
#include "platform/folder_hider.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

bool onDriveC(const QString &path)
{
    return path.toLower().startsWith(QStringLiteral("c:"));
}

// Makes a folder the user's alone (0700); true when it exists afterwards.
bool makePrivateFolder(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

// A folder found in place holds the store, the guides and the update files: it is used only when
// it is a real folder of the current user that nobody else may write to.
bool isOwnUnsharedFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || info.isSymLink())
        return false;
#ifdef Q_OS_UNIX
    if (info.ownerId() != uint(::geteuid()))
        return false;
#endif
    return !(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

// Creates a missing folder and hides it; false when it cannot be created or when the folder
// found there is not the user's own.
bool ensureHiddenFolder(const QString &folder)
{
    if (QFileInfo::exists(folder) || QFileInfo(folder).isSymLink())
        return isOwnUnsharedFolder(folder);
    if (!makePrivateFolder(folder))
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
    if (!makePrivateFolder(appSupportFolder))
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
        if (folder != *stored)
            AppInternalSettingsLocalRepository(appSupportFolder).setLocalDataFolder(folder);
        LocalDataFolder::setExternalDirPath(folder);
        return folder;
    }

    const QString working = QDir(workingFolder).absolutePath();
    QString folder;
    if (onDriveC(working)) {
        folder = appSupportFolder;
        if (!makePrivateFolder(folder))
            throw AppMissingPlatformDirectoryException(QStringLiteral("Unable to create the data folder"), 0, folder);
    } else {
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
