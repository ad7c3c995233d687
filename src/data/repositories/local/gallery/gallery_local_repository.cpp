#include "gallery_local_repository.h"

#include "data/models/local/gallery/gallery_image_local_model_v2.h"
#include "data/models/local/gallery/gallery_video_local_model_v2.h"
#include "data/store/object_store.h"

#include <algorithm>

namespace {

template <class T>
std::optional<T> firstOf(const QList<T> &records)
{
    if (records.isEmpty())
        return std::nullopt;
    return records.first(); // the collection reads in id order
}

} // namespace

QCoro::Task<QList<GalleryImageLocalModelV2>> GalleryLocalRepository::getGalleryImagesTabTypeLocalModel(QString imgType)
{
    const auto db = m_db.get();
    QList<GalleryImageLocalModelV2> images =
        db->collection<GalleryImageLocalModelV2>().findWhere(QStringLiteral("imgType"), imgType);
    // Newest first; records without a creation time go last.
    std::stable_sort(images.begin(), images.end(), [](const auto &a, const auto &b) {
        if (!a.imageCreatedAt || !b.imageCreatedAt)
            return a.imageCreatedAt.has_value() && !b.imageCreatedAt.has_value();
        return *a.imageCreatedAt > *b.imageCreatedAt;
    });
    co_return images;
}

QCoro::Task<QList<GalleryVideoLocalModelV2>> GalleryLocalRepository::getGalleryVideosLocalModelList()
{
    const auto db = m_db.get();
    QList<GalleryVideoLocalModelV2> videos = db->collection<GalleryVideoLocalModelV2>().findAll();
    std::stable_sort(videos.begin(), videos.end(),
                     [](const auto &a, const auto &b) { return a.createdAt < b.createdAt; });
    co_return videos;
}

QCoro::Task<std::optional<GalleryImageLocalModelV2>> GalleryLocalRepository::getGalleryImageById(QString imgId)
{
    const auto db = m_db.get();
    co_return db->writeTxn(
        [&] { return firstOf(db->collection<GalleryImageLocalModelV2>().findWhere(QStringLiteral("imgId"), imgId)); });
}

QCoro::Task<std::optional<GalleryVideoLocalModelV2>> GalleryLocalRepository::getGalleryVideoById(QString videoId)
{
    const auto db = m_db.get();
    co_return db->writeTxn([&] {
        return firstOf(db->collection<GalleryVideoLocalModelV2>().findWhere(QStringLiteral("videoId"), videoId));
    });
}

QCoro::Task<void> GalleryLocalRepository::saveGalleryImageLocalModel(GalleryImageLocalModelV2 &record)
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<GalleryImageLocalModelV2>().put(record); });
    co_return;
}

QCoro::Task<void> GalleryLocalRepository::saveGalleryVideoLocalModel(GalleryVideoLocalModelV2 &record)
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<GalleryVideoLocalModelV2>().put(record); });
    co_return;
}

QCoro::Task<void> GalleryLocalRepository::deleteGalleryImage(qint64 localId)
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<GalleryImageLocalModelV2>().remove(localId); });
    co_return;
}

QCoro::Task<void> GalleryLocalRepository::deleteGalleryVideo(qint64 localId)
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<GalleryVideoLocalModelV2>().remove(localId); });
    co_return;
}

QCoro::Task<void> GalleryLocalRepository::deletePrevVersionsGallery()
{
    const auto db = m_db.get();
    db->writeTxn([] {});
    co_return;
}
