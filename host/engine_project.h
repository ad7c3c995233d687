#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the host starts the app with: the folder "data" beside the program holds the app
// library and its assets.
struct EngineProject {
    QString assetsPath;
    QString appLibraryPath;
    QByteArray entryPointName;               // empty: the library's default entry point
    QList<QByteArray> entryPointArguments;   // UTF-8, without the program path

    static EngineProject fromProgramFolder(const QString &programFolder);
    [[nodiscard]] QByteArray resolvedEntryPointName() const;
};
