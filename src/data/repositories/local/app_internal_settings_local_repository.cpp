/*
 * Keeps the local data folder as one text entry of the internal settings box; the getter and the
 * setter must go on using the same key.
 */
#include "app_internal_settings_local_repository.h"

AppInternalSettingsLocalRepository::AppInternalSettingsLocalRepository(const QString &homeFolder)
    : _db(homeFolder, QString::fromLatin1(InternalSettingsBox::appBoxName))
{
}

std::optional<QString> AppInternalSettingsLocalRepository::getLocalDataFolder() const
{
    return _db.text(QString::fromLatin1(localDataFolderKey));
}

void AppInternalSettingsLocalRepository::setLocalDataFolder(const QString &folder)
{
    _db.setText(QString::fromLatin1(localDataFolderKey), folder);
}
