#include "youtube_video_remote_model.h"

namespace {
QString shown(const std::optional<QString> &value)
{
    return value.value_or(QStringLiteral("null"));
}
} // namespace

const YoutubeVideoRemoteModel::MapFields &YoutubeVideoRemoteModel::mapFields()
{
    static constexpr MapFields fields{{{"title", &YoutubeVideoRemoteModel::title},
                                       {"description", &YoutubeVideoRemoteModel::description},
                                       {"thumbnails", &YoutubeVideoRemoteModel::thumbnails},
                                       {"id", &YoutubeVideoRemoteModel::id}}};
    return fields;
}

QString YoutubeVideoRemoteModel::toString() const
{
    return QStringLiteral("YoutubeVideoRemoteModel(title: ") + shown(title) + QStringLiteral(", description: ")
           + shown(description) + QStringLiteral(", thumbnails: ") + shown(thumbnails) + QStringLiteral(", id: ")
           + shown(id) + QStringLiteral(")");
}
