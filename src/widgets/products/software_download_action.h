#pragma once

#include "data/models/remote/catalog/softwares_remote_model.h"
#include "widgets/products/download_tile_item.h"

#include <QList>
#include <QString>

#include <QCoroTask>

class QWidget;

// What the software cards show of an entry and do with its items: titles, the documentation and
// software items, the download of a file through the "Software Downloader" queue and the view of
// a document through the guide openers.
namespace SoftwareDownloadAction {

inline constexpr auto queueTag = "Software Downloader";

// "Switches" entries show the series first; an absent name reads "Product".
[[nodiscard]] QString titleOf(const SoftwaresRemoteModel &entry);
[[nodiscard]] QString subtitleOf(const SoftwaresRemoteModel &entry);
// The subtitle's own name, empty when absent (the list row's tooltip).
[[nodiscard]] QString subtitleNameOf(const SoftwaresRemoteModel &entry);

// Data Sheet, CLI Guide and GUI Guide, each when the entry names it.
[[nodiscard]] QList<DownloadTileItem> documentationItems(const SoftwaresRemoteModel &entry, QWidget *context,
                                                         bool withIcons);
// One item per file of the entry.
[[nodiscard]] QList<DownloadTileItem> softwareItems(const SoftwaresRemoteModel &entry, bool withIcons);
[[nodiscard]] bool hasSoftware(const SoftwaresRemoteModel &entry);

// Downloads the file at `path` into the Downloads folder: "Unable to Download" for an empty
// address, "Previous Downloading in progress" while the queue runs; success offers "Open", which
// shows the file in its folder (never runs it); a failure is reported and shown.
QCoro::Task<void> download(QString path);

// The catalog product an entry's document belongs to: a product whose part code the entry's
// product name holds as a word, else the first of its series with that document.
enum class DocumentKind { datasheet, cli, gui };
[[nodiscard]] std::optional<QString> documentModelId(const SoftwaresRemoteModel &entry, DocumentKind kind);

} // namespace SoftwareDownloadAction
