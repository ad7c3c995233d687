/*
 * Reads the whole gallery reply into a list of videos and a list of images. Both lists must be
 * present, though either may be empty.
 */
#include "gallery_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>

namespace {

// A missing key gives an undefined value, which is no array, so it throws like a wrong type and
// names the key.
QJsonArray requiredList(const QJsonObject &map, const QString &key)
{
    const QJsonValue value = map.value(key);
    if (!value.isArray())
        throw ReplyFormatError(QStringLiteral("The gallery reply has no list %1").arg(key).toStdString());
    return value.toArray();
}

} // namespace

const GalleryRemoteModel &GalleryRemoteModel::empty()
{
    // Built on the first call and shared by all callers.
    static const GalleryRemoteModel model;
    return model;
}

GalleryRemoteModel GalleryRemoteModel::fromMap(const QJsonObject &map)
{
    GalleryRemoteModel model;
    const QString videoKey = QStringLiteral("video_data");
    const QString imageKey = QStringLiteral("img_data");
    // Videos are read first, so their error wins when both lists are malformed.
    model.videoData = ReplyReader::records<YoutubeVideoRemoteModel>(requiredList(map, videoKey), videoKey);
    model.imgData = ReplyReader::records<GalleryImageRemoteModel>(requiredList(map, imageKey), imageKey);
    return model;
}
