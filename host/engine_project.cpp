/*
 * Works out where the app library and its assets lie under the program's folder, and which entry
 * point to call in that library.
 */
#include "engine_project.h"

#include <QDir>

QString EngineProject::appLibraryFileName(HostOs os)
{
    return os == HostOs::windows ? QStringLiteral("libapp.dll") : QStringLiteral("libapp.so");
}

EngineProject EngineProject::fromProgramFolder(const QString &programFolder, const QString &appLibraryFileName)
{
    const QDir data(QDir(programFolder).filePath(QStringLiteral("data")));
    EngineProject project;
    project.assetsPath = data.filePath(QStringLiteral("assets"));
    project.appLibraryPath = data.filePath(appLibraryFileName);
    return project;
}

QByteArray EngineProject::resolvedEntryPointName() const
{
    // fromProgramFolder() leaves the name empty, so its projects get this default.
    return entryPointName.isEmpty() ? QByteArrayLiteral("vtx_app_main") : entryPointName;
}
