#pragma once

#include <QString>
#include <QStringList>

// What a node of the catalog tree holds alike in memory and in the store: its title, its place
// in the tree and the values below it.
struct ProductSidebarTileFields {
    QString title;
    // The machine names on the path from the top, joined with "___".
    QString value;
    QString machineName;
    // The 1-based positions on the path from the top, joined with ".".
    QString priority;
    // The value of every node below this one, each once.
    QStringList keywords;

    bool operator==(const ProductSidebarTileFields &) const = default;
};
