#pragma once

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

// What the guide screens read of the stored guides, for screens that never see a repository.
namespace StoredGuides {

enum class Kind { cli, gui, datasheet };

// The sections of a stored guide that have both a name and a local file, in stored order, as
// two parallel lists.
struct Sections {
    QStringList titles;
    QStringList paths;
    bool operator==(const Sections &) const = default;
};

// The stored guide of that kind whose guide id is `guideId` (a product's model id), or none when
// it is not stored. Each call reads through a fresh repository.
QCoro::Task<std::optional<Sections>> sections(Kind kind, QString guideId);
// The stored datasheet's PDF location on the web server, or none (no record or no location).
QCoro::Task<std::optional<QString>> datasheetPdf(QString guideId);

} // namespace StoredGuides
