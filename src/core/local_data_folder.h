#pragma once

#include <QString>

// The local data folder, chosen once at start-up (LocalDataFolderChooser) and read by every
// feature that keeps files.
class LocalDataFolder final {
public:
    // The chosen folder for the rest of the process; empty until chosen.
    [[nodiscard]] static QString externalDirPath();
    static void setExternalDirPath(const QString &folder);
};
