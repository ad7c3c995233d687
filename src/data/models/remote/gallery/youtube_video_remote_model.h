#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One video of the gallery reply ("video_data"); `id` is the video service's id.
struct YoutubeVideoRemoteModel final {
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> thumbnails;
    std::optional<QString> id;

    bool operator==(const YoutubeVideoRemoteModel &) const = default;
    // Throws ReplyFormatError for a value that is not a text.
    static YoutubeVideoRemoteModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] QString toJson() const;
    [[nodiscard]] QString toString() const;
};
