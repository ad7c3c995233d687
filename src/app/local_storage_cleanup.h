#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

struct DatasheetLocalModelV2;

// Removes what the app no longer reads from its data folder: the folders of the older catalog
// layout, stray folders inside "gallery" and the stored datasheets not saved anew for 48 hours.
// Started without being waited for at the end of every successful synchronisation; a failure
// ends the step it happens in and skips the later ones until the next run.
QCoro::Task<void> autoCleanLocalStorage();

namespace LocalStorageCleanup {

// The folders of the older catalog layout, deleted in this order.
[[nodiscard]] QStringList redundantProductFolders();

// Each of these does its file work in a background worker and throws std::runtime_error when a
// deletion fails.
QCoro::Task<void> deleteRedundantDirectoryFromProductsDirectory(QString dataFolder, QString name);
// Every direct sub-folder of "gallery" except "images" and "videos" (exact names); plain files stay.
QCoro::Task<void> deleteOldRedundantDirectoryFromGalleryDirectory(QString dataFolder);
// Deletes the datasheet records older than 48 hours, with their folders under products/guides.
QCoro::Task<void> deleteUnwantedDatasheets(QString dataFolder);

// Worker side, on copies. Deletes a folder tree: plain files and folders; anything else (a
// link) stays, and then the folder itself cannot go. Returns an error text, empty on success.
[[nodiscard]] QString deleteDirectoryRecursive(const QString &folder);
// The ids of the records saved before `now` minus 48 hours, deleting each one's derived folder
// when it exists and stays inside products/guides. `error` gets the first deletion failure,
// which ends the walk; the ids then are those whose folders went before it.
[[nodiscard]] QList<qint64> staleDatasheetIds(const QString &dataFolder, const QList<DatasheetLocalModelV2> &records,
                                              const QDateTime &now, QString *error);

} // namespace LocalStorageCleanup
