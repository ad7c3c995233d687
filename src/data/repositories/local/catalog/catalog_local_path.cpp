/*
 * Builds local paths from server texts, leaving the refusal of bad components to
 * CatalogPathResolver::insideOnce.
 */
#include "catalog_local_path.h"

#include "catalog_path_resolver.h"

#include <QRegularExpression>

std::optional<QString> CatalogLocalPath::inside(const QString &folder, const QStringList &components)
{
    return CatalogPathResolver::insideOnce(folder, components);
}

std::optional<QString> CatalogLocalPath::guideSectionPath(const QString &dataFolder, const QString &location)
{
    // A location written with "\" is split as one written with "/".
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    QStringList components = location.trimmed().split(separators);
    // Splitting gives at least one component even for an empty text, so there is one to remove.
    // "/a/b" gives "", "a", "b" and ends as guides/a/b; "a" leaves nothing.
    components.removeFirst();
    if (components.isEmpty())
        return std::nullopt;
    components.prepend(QStringLiteral("guides"));
    return inside(dataFolder, components);
}
