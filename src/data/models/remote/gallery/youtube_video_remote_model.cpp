/*
 * Pairs each video key with its member in reading order, so a wrong "title" is reported before a
 * wrong "id".
 */
#include "youtube_video_remote_model.h"

const YoutubeVideoRemoteModel::MapFields &YoutubeVideoRemoteModel::mapFields()
{
    static constexpr MapFields fields{{{"title", &YoutubeVideoRemoteModel::title},
                                       {"description", &YoutubeVideoRemoteModel::description},
                                       {"thumbnails", &YoutubeVideoRemoteModel::thumbnails},
                                       {"id", &YoutubeVideoRemoteModel::id}}};
    return fields;
}
