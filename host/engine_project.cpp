#include "engine_project.h"

#include <QDir>

EngineProject EngineProject::fromProgramFolder(const QString &programFolder)
{
    const QDir data(QDir(programFolder).filePath(QStringLiteral("data")));
    EngineProject project;
    project.assetsPath = data.filePath(QStringLiteral("assets"));
    project.appLibraryPath = data.filePath(QStringLiteral("libapp.so"));
    return project;
}

QByteArray EngineProject::resolvedEntryPointName() const
{
    return entryPointName.isEmpty() ? QByteArrayLiteral("vtx_app_main") : entryPointName;
}
