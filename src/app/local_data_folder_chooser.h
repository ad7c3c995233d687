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

    // Whether the last choice gave way to the application-support folder because the folder
    // found was not the user's own or could not be made; reading it clears it, so the start
    // says it once. A stored choice that gives way stores the fallback, so later starts stay
    // silent.
    [[nodiscard]] static bool takeFellBack();

    static constexpr const char *hiddenFolderName = ".vantorix_data";
};
