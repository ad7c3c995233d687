#pragma once

#include <QString>

// Chooses the local data folder at start-up and remembers it in the internal settings box so
// that every later start uses the same folder.
class LocalDataFolderChooser final {
public:
    // Chooses the folder: the stored one; else the application-support folder when the working
    // folder lies on drive C:; else ".vantorix_data" beside the working folder. A folder off
    // drive C: is created (and hidden) when missing; a folder that cannot be created gives way to
    // the application-support folder. A new choice is stored only once its folder exists. The
    // choice becomes LocalDataFolder::externalDirPath().
    static QString choose(const QString &appSupportFolder, const QString &workingFolder);

    static constexpr const char *hiddenFolderName = ".vantorix_data";
};
