#pragma once

#include <QString>

// The local data folder, chosen once at start-up and remembered in the internal settings box so
// that every later start uses the same folder.
class LocalDataFolder final {
public:
    // Chooses the folder: the stored one; else the application-support folder when the working
    // folder lies on drive C:; else ".vantorix_data" beside the working folder. A folder off
    // drive C: is created (and hidden) when missing; a folder that cannot be created gives way to
    // the application-support folder. A new choice is stored only once its folder exists.
    static QString choose(const QString &appSupportFolder, const QString &workingFolder);

    // The chosen folder for the rest of the process; empty until chosen.
    [[nodiscard]] static QString externalDirPath();
    static void setExternalDirPath(const QString &folder);

    static constexpr const char *hiddenFolderName = ".vantorix_data";
};
