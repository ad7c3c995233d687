#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Builds local paths under one data folder from texts the server sent, as CatalogLocalPath::inside
// does, for many paths in a row: the folder and every directory met are resolved, and their links
// listed, once, so a path whose directory was seen before needs no look at the disk. Meant for one
// pass (a sync, a clean-up), not to be kept: links made on disk after a directory was first met are
// not seen.
class CatalogPathResolver {
public:
    explicit CatalogPathResolver(QString folder);

    // The folder joined with the components, or none when that would leave the folder.
    [[nodiscard]] std::optional<QString> inside(const QStringList &components);

    // The same check for a single path: it looks at the path and the folder on disk and remembers
    // nothing, so no directory is listed.
    [[nodiscard]] static std::optional<QString> insideOnce(const QString &folder, const QStringList &components);

private:
    struct Directory {
        QString resolved;
        QSet<QString> links; // the names of its entries that are links, read once
    };
    const Directory &directory(const QString &path);
    // The folder joined with the components as joinedPath joins them, without cleaning the whole
    // path again when the components need none.
    [[nodiscard]] std::optional<QString> joined(const QStringList &components) const;

    QString m_folder;
    QString m_root;
    // The folder's clean form, and whether a clean component joined to it stays clean.
    QString m_cleanFolder;
    bool m_joinsPlainly = false;
    QHash<QString, Directory> m_directories;
    // The directory met last, by its path: paths in a row mostly share it.
    QString m_lastPath;
    Directory m_last;
};
