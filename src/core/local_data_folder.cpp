/*
 * Keeps one folder path in a process-wide string, empty until set.
 */
#include "local_data_folder.h"

namespace {
QString chosenFolder;
} // namespace

QString LocalDataFolder::externalDirPath()
{
    return chosenFolder;
}

void LocalDataFolder::setExternalDirPath(const QString &folder)
{
    chosenFolder = folder;
}
