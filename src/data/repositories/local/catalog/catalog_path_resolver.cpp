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

// resolvesUnder for the target head + tail, without joining them.
bool resolvesUnder(QStringView head, QStringView tail, QStringView root)
{
    if (head.size() + tail.size() <= root.size())
        return false;
    const qsizetype after = root.size();
    if ((after < head.size() ? head.at(after) : tail.at(after - head.size())) != QLatin1Char('/'))
        return false;
    const qsizetype inHead = qMin(head.size(), after);
    return head.first(inHead) == root.first(inHead) && tail.first(after - inHead) == root.sliced(inHead);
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
    : m_folder(std::move(folder)), m_root(m_folder.isEmpty() ? QString() : resolvedOnDisk(m_folder)),
      m_cleanFolder(QDir::cleanPath(m_folder))
{
    // Cleaning the folder and clean components together cleans the folder alone, unless it is
    // the current directory (which a joined path drops) or a root (which ends with its separator).
    m_joinsPlainly =
        !m_folder.isEmpty() && m_cleanFolder != QLatin1String(".") && !m_cleanFolder.endsWith(QLatin1Char('/'));
}

std::optional<QString> CatalogPathResolver::joined(const QStringList &components) const
{
    if (!m_joinsPlainly)
        return joinedPath(m_folder, components);
    if (components.isEmpty())
        return std::nullopt;
    qsizetype size = m_cleanFolder.size();
    for (const QString &component : components) {
        if (refusedPathComponent(component))
            return std::nullopt;
        size += 1 + component.size();
    }
    QString path;
    path.reserve(size);
    path.append(m_cleanFolder);
    for (const QString &component : components)
        path.append(QLatin1Char('/')).append(component);
    return path;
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
    std::optional<QString> path = joined(components);
    if (!path)
        return std::nullopt;
    const qsizetype slash = path->lastIndexOf(QLatin1Char('/'));
    if (slash <= 0)
        return resolvesUnder(resolvedOnDisk(*path), m_root) ? path : std::nullopt;
    // The entry itself is followed only when it is a link; otherwise its directory decides.
    const QStringView directoryPath = QStringView(*path).first(slash);
    if (m_lastPath.isNull() || directoryPath != m_lastPath) {
        m_lastPath = directoryPath.toString();
        m_last = directory(m_lastPath);
    }
    const QStringView name = QStringView(*path).sliced(slash + 1);
    if (!m_last.links.isEmpty() && m_last.links.contains(linkLookupKey(name.toString())))
        return resolvesUnder(resolvedOnDisk(*path), m_root) ? path : std::nullopt;
    return resolvesUnder(m_last.resolved, QStringView(*path).sliced(slash), m_root) ? path : std::nullopt;
}
