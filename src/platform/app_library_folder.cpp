/*
 * Locates the app library by asking the system which loaded module contains the code of path(),
 * then builds the sibling libraries' file names from that folder and resolves functions in them.
 * An empty path passes up through each step as the sign of failure.
 */
#include "app_library_folder.h"

#include <QFileInfo>
#include <QLibrary>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace AppLibraryFolder {

QString path()
{
#ifdef _WIN32
    HMODULE module = nullptr;
    // The lookup leaves the module's reference count alone, so the handle needs no release.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&path), &module))
        return {};
    wchar_t file[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, file, MAX_PATH);
    // A length equal to the buffer size means the path was cut off.
    if (length == 0 || length == MAX_PATH)
        return {};
    return QFileInfo(QString::fromWCharArray(file, int(length))).absolutePath();
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&path), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
}

QString libraryPath(QStringView name)
{
    const QString folder = path();
    if (folder.isEmpty())
        return {};
#ifdef _WIN32
    const QLatin1StringView suffix(".dll");
#else
    const QLatin1StringView suffix(".so");
#endif
    return folder + QLatin1StringView("/lib") + name.toString() + suffix;
}

ResolvedFunction resolve(QStringView name, const char *symbol, const QString &unlocated)
{
    const QString file = libraryPath(name);
    if (file.isEmpty())
        return {nullptr, unlocated};
    // Destroying a QLibrary does not unload its file, so the returned function stays valid after
    // this object goes.
    QLibrary library(file);
    const QFunctionPointer function = library.resolve(symbol);
    if (!function)
        return {nullptr, library.errorString()};
    return {function, {}};
}

} // namespace AppLibraryFolder
