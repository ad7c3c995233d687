#include "catalog_path_resolver.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

bool refusedPathComponent(const QString &component)
{
    // A drive letter and its colon ("C:") at the start.
    const auto asciiLetter = [](QChar c) {
        return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
    };
    const bool drive = component.size() >= 2 && asciiLetter(component.at(0)) && component.at(1) == QLatin1Char(':');
    return component.isEmpty() || component == QLatin1String(".") || component == QLatin1String("..")
           || component.contains(QLatin1Char('/')) || component.contains(QLatin1Char('\\')) || drive;
}

// The canonical form of the path's deepest existing ancestor, with the rest appended.
QString resolvedOnDisk(const QString &path)
{
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const QString parent = QFileInfo(existing).path();
        if (parent == existing)
            return QDir::cleanPath(path);
        rest = QFileInfo(existing).fileName() + (rest.isEmpty() ? QString() : QLatin1Char('/') + rest);
        existing = parent;
    }
    const QString base = QFileInfo(existing).canonicalFilePath();
    return rest.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + rest);
}

// How an entry's name is looked up among a directory's links: as the file system compares names.
QString linkLookupKey(const QString &name)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return name.toCaseFolded();
#else
    return name;
#endif
}

// The folder joined with the components, or none when a component is refused.
std::optional<QString> joinedPath(const QString &folder, const QStringList &components)
{
    if (folder.isEmpty() || components.isEmpty())
        return std::nullopt;
    for (const QString &component : components) {
        if (refusedPathComponent(component))
            return std::nullopt;
    }
    return QDir::cleanPath(folder + QLatin1Char('/') + components.join(QLatin1Char('/')));
}

bool resolvesUnder(const QString &target, const QString &root)
{
    return target.size() > root.size() && target.at(root.size()) == QLatin1Char('/') && target.startsWith(root);
}

} // namespace

std::optional<QString> CatalogPathResolver::insideOnce(const QString &folder, const QStringList &components)
{
    const std::optional<QString> path = joinedPath(folder, components);
    if (!path || !resolvesUnder(resolvedOnDisk(*path), resolvedOnDisk(folder)))
        return std::nullopt;
    return path;
}

CatalogPathResolver::CatalogPathResolver(QString folder)
    : m_folder(std::move(folder)), m_root(m_folder.isEmpty() ? QString() : resolvedOnDisk(m_folder))
{
}

const CatalogPathResolver::Directory &CatalogPathResolver::directory(const QString &path)
{
    const auto found = m_directories.constFind(path);
    if (found != m_directories.cend())
        return *found;
    Directory entry{resolvedOnDisk(path), {}};
    // One pass over the directory (the kind of each entry comes with its name) instead of one
    // look per path asked for.
    QDirIterator entries(path, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        if (entries.fileInfo().isSymLink())
            entry.links.insert(linkLookupKey(entries.fileName()));
    }
    return *m_directories.insert(path, std::move(entry));
}

std::optional<QString> CatalogPathResolver::inside(const QStringList &components)
{
    const std::optional<QString> joined = joinedPath(m_folder, components);
    if (!joined)
        return std::nullopt;
    const QString &path = *joined;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QString target;
    if (slash <= 0) {
        target = resolvedOnDisk(path);
    } else {
        // The entry itself is followed only when it is a link; otherwise its directory decides.
        const Directory &parent = directory(path.left(slash));
        target = parent.links.contains(linkLookupKey(path.mid(slash + 1))) ? resolvedOnDisk(path)
                                                                           : parent.resolved + path.mid(slash);
    }
    if (!resolvesUnder(target, m_root))
        return std::nullopt;
    return joined;
}
