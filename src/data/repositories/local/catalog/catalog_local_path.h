#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Local paths under the data folder built from texts the server sent. A component that is
// empty, ".", "..", holds a backslash or names a drive is refused, and so is a result that
// resolves (through links already on disk) outside the folder; refused paths are never written
// to or deleted.
namespace CatalogLocalPath {

// The folder joined with the components, or none when that would leave the folder.
[[nodiscard]] std::optional<QString> inside(const QString &folder, const QStringList &components);

// The local copy of a guide section: the data folder, "guides", and the trimmed server location's
// components after the first; none when nothing remains or the location is refused.
[[nodiscard]] std::optional<QString> guideSectionPath(const QString &dataFolder, const QString &location);

} // namespace CatalogLocalPath
