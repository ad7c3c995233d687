/*
 * Reads one gallery image from the reply, strictly: a wrong value throws instead of being skipped.
 * Most texts are listed in two tables of key and member, which are walked before and after the
 * date and the file list. That order decides which error is reported when several values are
 * wrong.
 */
#include "gallery_image_remote_model.h"

#include "data/models/general/record_map.h"
#include "data/models/remote/reply_reader.h"

namespace {

// A missing date gives none, but a text that can't be parsed throws, and so does an empty one.
std::optional<QDateTime> dateTime(const QJsonObject &map, const QString &key)
{
    const std::optional<QString> text = ReplyReader::text(map, key);
    if (!text)
        return std::nullopt;
    // A value without a zone is local time; one ending in Z is UTC.
    const QDateTime parsed = QDateTime::fromString(text->trimmed(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        throw ReplyFormatError("The gallery reply has an unreadable created_at");
    return parsed;
}

// The texts of an image, in the order they are read: the first that is no text fails the reply.
using ImageText = RecordMap::Field<GalleryImageRemoteModel, std::optional<QString>>;
// A text member added to GalleryImageFields needs an entry in this table or the next; without one
// it stays none. The image id is not listed because it is required and not optional.
constexpr auto kImageTexts = std::to_array<ImageText>({
    {"img_for", &GalleryImageRemoteModel::imgFor},
    {"partner_id", &GalleryImageRemoteModel::partnerId},
    {"img_type", &GalleryImageRemoteModel::imgType},
    {"category", &GalleryImageRemoteModel::category},
    {"series", &GalleryImageRemoteModel::series},
    {"part_code", &GalleryImageRemoteModel::partCode},
    {"model_id", &GalleryImageRemoteModel::modelId},
    {"img_size_name", &GalleryImageRemoteModel::imgSizeName},
    {"img_size", &GalleryImageRemoteModel::imgSize},
    {"img_color", &GalleryImageRemoteModel::imgColor},
    {"img_url", &GalleryImageRemoteModel::imgUrl},
    {"file_url", &GalleryImageRemoteModel::fileUrl},
    {"product_link_url", &GalleryImageRemoteModel::productLinkUrl},
    {"other", &GalleryImageRemoteModel::other},
    {"priority", &GalleryImageRemoteModel::priority},
});
// Those read after the image's date and files.
constexpr auto kImageDescriptionTexts = std::to_array<ImageText>({
    {"img_weight", &GalleryImageRemoteModel::imgWeight},
    {"file_title", &GalleryImageRemoteModel::fileTitle},
    {"one_line_desc", &GalleryImageRemoteModel::oneLineDesc},
});

} // namespace

GalleryImageRemoteModel GalleryImageRemoteModel::fromMap(const QJsonObject &map)
{
    GalleryImageRemoteModel image;
    // Read first, so an image without an id fails before its other values are looked at.
    image.imgId = ReplyReader::requiredText(map, QStringLiteral("img_id"));
    // Holds the map by reference and serves both tables; it must not outlive this call.
    const auto text = [&map](const char *key) { return ReplyReader::text(map, QString::fromLatin1(key)); };
    RecordMap::readFields(image, kImageTexts, text);
    image.createdAt = dateTime(map, QStringLiteral("created_at"));
    const QJsonValue files = map.value(QLatin1String("file_list_det"));
    // A missing or null list leaves fileListDet none, which stays distinct from a list that was
    // sent.
    if (!files.isUndefined() && !files.isNull()) {
        if (!files.isArray())
            throw ReplyFormatError("The gallery reply's file_list_det is not a list");
        // One bad entry throws and fails the whole image.
        image.fileListDet = ReplyReader::records<FileListDet>(files.toArray(), QStringLiteral("file_list_det"));
    }
    RecordMap::readFields(image, kImageDescriptionTexts, text);
    return image;
}
