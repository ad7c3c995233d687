#include "gallery_image_remote_model.h"

#include "data/models/remote/reply_reader.h"

namespace {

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

} // namespace

GalleryImageRemoteModel GalleryImageRemoteModel::fromMap(const QJsonObject &map)
{
    using ReplyReader::text;
    GalleryImageRemoteModel image;
    image.imgId = ReplyReader::requiredText(map, QStringLiteral("img_id"));
    image.imgFor = text(map, QStringLiteral("img_for"));
    image.partnerId = text(map, QStringLiteral("partner_id"));
    image.imgType = text(map, QStringLiteral("img_type"));
    image.category = text(map, QStringLiteral("category"));
    image.series = text(map, QStringLiteral("series"));
    image.partCode = text(map, QStringLiteral("part_code"));
    image.modelId = text(map, QStringLiteral("model_id"));
    image.imgSizeName = text(map, QStringLiteral("img_size_name"));
    image.imgSize = text(map, QStringLiteral("img_size"));
    image.imgColor = text(map, QStringLiteral("img_color"));
    image.imgUrl = text(map, QStringLiteral("img_url"));
    image.fileUrl = text(map, QStringLiteral("file_url"));
    image.productLinkUrl = text(map, QStringLiteral("product_link_url"));
    image.other = text(map, QStringLiteral("other"));
    image.priority = text(map, QStringLiteral("priority"));
    image.createdAt = dateTime(map, QStringLiteral("created_at"));
    const QJsonValue files = map.value(QLatin1String("file_list_det"));
    if (!files.isUndefined() && !files.isNull()) {
        if (!files.isArray())
            throw ReplyFormatError("The gallery reply's file_list_det is not a list");
        QList<FileListDet> list;
        for (const QJsonValue &entry : files.toArray())
            list.append(FileListDet::fromMap(ReplyReader::objectElement(entry, QStringLiteral("file_list_det"))));
        image.fileListDet = list;
    }
    image.imgWeight = text(map, QStringLiteral("img_weight"));
    image.fileTitle = text(map, QStringLiteral("file_title"));
    image.oneLineDesc = text(map, QStringLiteral("one_line_desc"));
    return image;
}
