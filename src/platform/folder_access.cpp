/*
 * Creates folders restricted to the current user and checks that an existing one is still so held,
 * through mode bits and owner id on POSIX and through the Windows helper elsewhere.
 */
#include "folder_access.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#ifdef Q_OS_WIN
#include "platform/windows/folder_security_win32.h"
#else
#include <unistd.h>
#endif

bool FolderAccess::makePrivate(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
#ifdef Q_OS_WIN
    // Qt's permissions on Windows only toggle the read-only mark; the access list decides.
    FolderSecurityWin32::makePrivate(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(folder).utf16()));
#else
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
    return true;
}

bool FolderAccess::isOwnUnshared(const QString &folder)
{
    const QFileInfo info(folder);
    // isDir() follows links, so a link to a folder needs its own test.
    if (!info.isDir() || info.isSymLink())
        return false;
#ifdef Q_OS_WIN
    return FolderSecurityWin32::isOwnUnshared(
        reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(info.absoluteFilePath()).utf16()));
#else
    if (info.ownerId() != uint(::geteuid()))
        return false;
    // Only write access for others disqualifies: mode 0755 passes, 0775 does not.
    return !(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
#endif
}
