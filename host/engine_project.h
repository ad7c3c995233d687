#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The systems the host is built for; each names the app library as its toolchain writes it.
enum class HostOs { linux, windows };

constexpr HostOs currentHostOs()
{
#ifdef _WIN32
    return HostOs::windows;
#else
    return HostOs::linux;
#endif
}

// What the host starts the app with: the folder "data" beside the program holds the app
// library and its assets.
struct EngineProject {
    QString assetsPath;
    QString appLibraryPath;
    QByteArray entryPointName;             // empty: the library's default entry point
    QList<QByteArray> entryPointArguments; // UTF-8, without the program path

    // "libapp.so" here, "libapp.dll" from the Windows toolchain.
    static QString appLibraryFileName(HostOs os);
    // The paths are absolute, under the program's own folder, whatever the working folder is.
    static EngineProject fromProgramFolder(const QString &programFolder, const QString &appLibraryFileName);
    [[nodiscard]] QByteArray resolvedEntryPointName() const;
};
