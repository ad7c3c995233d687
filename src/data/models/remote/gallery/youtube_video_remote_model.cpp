#include "youtube_video_remote_model.h"

#include "data/models/general/record_map.h"
#include "data/models/remote/reply_reader.h"

#include <QJsonDocument>

namespace {
QString shown(const std::optional<QString> &value)
{
    return value.value_or(QStringLiteral("null"));
}
} // namespace

YoutubeVideoRemoteModel YoutubeVideoRemoteModel::fromMap(const QJsonObject &map)
{
    YoutubeVideoRemoteModel video;
    video.title = ReplyReader::text(map, QStringLiteral("title"));
    video.description = ReplyReader::text(map, QStringLiteral("description"));
    video.thumbnails = ReplyReader::text(map, QStringLiteral("thumbnails"));
    video.id = ReplyReader::text(map, QStringLiteral("id"));
    return video;
}

QJsonObject YoutubeVideoRemoteModel::toMap() const
{
    return {{QStringLiteral("title"), RecordMap::textOrNull(title)},
            {QStringLiteral("description"), RecordMap::textOrNull(description)},
            {QStringLiteral("thumbnails"), RecordMap::textOrNull(thumbnails)},
            {QStringLiteral("id"), RecordMap::textOrNull(id)}};
}

QString YoutubeVideoRemoteModel::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}

QString YoutubeVideoRemoteModel::toString() const
{
    return QStringLiteral("YoutubeVideoRemoteModel(title: ") + shown(title) + QStringLiteral(", description: ")
           + shown(description) + QStringLiteral(", thumbnails: ") + shown(thumbnails) + QStringLiteral(", id: ")
           + shown(id) + QStringLiteral(")");
}
