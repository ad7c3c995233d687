#pragma once

#include "data/repositories/local/internal_settings_box.h"

// A short-lived accessor of the app's internal settings box; make one per read or write.
class AppInternalSettingsLocalRepository final {
public:
    explicit AppInternalSettingsLocalRepository(const QString &homeFolder);

    [[nodiscard]] std::optional<QString> getLocalDataFolder() const;
    void setLocalDataFolder(const QString &folder);

    static constexpr const char *localDataFolderKey = "local-data-folder-key";

private:
    InternalSettingsBox _db;
};
