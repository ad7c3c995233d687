#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Pieces of the CRM's screens that other sections show.
class CrmComponentsBuilder final {
public:
    using Clock = std::function<QDateTime()>;

    // The icon inside a component with a lock card that shows at once on hover: the title when
    // given, then "Lock Date: " and "Release Date: " ("MMM dd, yyyy", "N/A" when none). A
    // release fewer than 11 whole days away (or past) sets the icon in a circle pulsing red.
    [[nodiscard]] static QWidget *buildLockDataTooltip(QWidget *icon, const std::optional<QString> &title,
                                                       const std::optional<QDateTime> &lockDate,
                                                       const std::optional<QDateTime> &releaseDate,
                                                       QWidget *parent = nullptr, const Clock &clock = {});
    // The card's lines.
    [[nodiscard]] static QStringList lockDataLines(const std::optional<QString> &title,
                                                   const std::optional<QDateTime> &lockDate,
                                                   const std::optional<QDateTime> &releaseDate);
    // Whether the release is near enough (fewer than 11 whole days, past included) to pulse.
    [[nodiscard]] static bool isReleaseNear(const std::optional<QDateTime> &releaseDate, const QDateTime &now);
};
