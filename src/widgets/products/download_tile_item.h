#pragma once

#include <QString>

#include <functional>

// One choice of a software card's section or menu: a file carries its download, a document its
// view.
struct DownloadTileItem {
    QString title;
    QString iconGlyph; // empty: no icon
    std::function<void()> onDownload;
    std::function<void()> onView;
};
