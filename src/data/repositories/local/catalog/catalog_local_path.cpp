#include "catalog_local_path.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool refusedComponent(const QString &component)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    return component.isEmpty() || component == QLatin1String(".") || component == QLatin1String("..")
        || component.contains(QLatin1Char('/')) || component.contains(QLatin1Char('\\'))
        || drive.match(component).hasMatch();
}

// The canonical form of the path's deepest existing ancestor, with the rest appended.
QString resolved(const QString &path)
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

} // namespace

std::optional<QString> CatalogLocalPath::inside(const QString &folder, const QStringList &components)
{
    if (folder.isEmpty() || components.isEmpty())
        return std::nullopt;
    for (const QString &component : components) {
        if (refusedComponent(component))
            return std::nullopt;
    }
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + components.join(QLatin1Char('/')));
    const QString root = resolved(folder);
    const QString target = resolved(path);
    if (!target.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    return path;
}

std::optional<QString> CatalogLocalPath::guideSectionPath(const QString &dataFolder, const QString &location)
{
    // A location written with "\" is split as one written with "/".
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    QStringList components = location.trimmed().split(separators);
    components.removeFirst();
    if (components.isEmpty())
        return std::nullopt;
    components.prepend(QStringLiteral("guides"));
    return inside(dataFolder, components);
}
