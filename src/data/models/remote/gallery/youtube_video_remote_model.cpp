#include "youtube_video_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonDocument>

namespace {
QJsonValue orNull(const std::optional<QString> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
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
    return {{QStringLiteral("title"), orNull(title)},
            {QStringLiteral("description"), orNull(description)},
            {QStringLiteral("thumbnails"), orNull(thumbnails)},
            {QStringLiteral("id"), orNull(id)}};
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
