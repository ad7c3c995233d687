/*
 * Keeps gallery images and videos in two collections and gives them back sorted or by their own
 * text id. Reading and writing happen in StoreQueue jobs, while the lists are sorted afterwards in
 * the coroutine, on the result. Saving goes through one shared helper, which returns the record as
 * stored so that the caller's object can be updated with its id.
 */
#include "gallery_local_repository.h"

#include "data/models/local/gallery/gallery_image_local_model_v2.h"
#include "data/models/local/gallery/gallery_video_local_model_v2.h"
#include "data/store/store_queue.h"

#include <algorithm>

namespace {

// Gives the record with the lowest id when several match, or none for an empty list.
template<class T>
std::optional<T> firstOf(const QList<T> &records)
{
    if (records.isEmpty())
        return std::nullopt;
    return records.first(); // the collection reads in id order
}

} // namespace

QCoro::Task<QList<GalleryImageLocalModelV2>> GalleryLocalRepository::getGalleryImagesTabTypeLocalModel(QString imgType)
{
    const auto work = [imgType](ObjectStore &store) {
        return store.collection<GalleryImageLocalModelV2>().findWhere(QStringLiteral("imgType"), imgType);
    };
    QList<GalleryImageLocalModelV2> images = co_await StoreQueue::read<GalleryImageLocalModelV2>(m_db.get(), work);
    // Newest first; records without a creation time go last.
    std::stable_sort(images.begin(), images.end(), [](const auto &a, const auto &b) {
        // Two records that both lack a time compare as equal, so the stable sort keeps them in the
        // order read. With times 5, none, 9 the result is 9, 5, none.
        if (!a.imageCreatedAt || !b.imageCreatedAt)
            return a.imageCreatedAt.has_value() && !b.imageCreatedAt.has_value();
        return *a.imageCreatedAt > *b.imageCreatedAt;
    });
    co_return images;
}

QCoro::Task<QList<GalleryVideoLocalModelV2>> GalleryLocalRepository::getGalleryVideosLocalModelList()
{
    const auto work = [](ObjectStore &store) { return store.collection<GalleryVideoLocalModelV2>().findAll(); };
    QList<GalleryVideoLocalModelV2> videos = co_await StoreQueue::read<GalleryVideoLocalModelV2>(m_db.get(), work);
    // Videos go the other way round from images, by ascending createdAt; equal times keep the
    // collection's order.
    std::stable_sort(videos.begin(), videos.end(),
                     [](const auto &a, const auto &b) { return a.createdAt < b.createdAt; });
    co_return videos;
}

QCoro::Task<std::optional<GalleryImageLocalModelV2>> GalleryLocalRepository::getGalleryImageById(QString imgId)
{
    const auto work = [imgId](ObjectStore &store) {
        // The text id is searched with findWhere, which may give several records, so firstOf picks
        // one.
        return firstOf(store.collection<GalleryImageLocalModelV2>().findWhere(QStringLiteral("imgId"), imgId));
    };
    co_return co_await StoreQueue::read<GalleryImageLocalModelV2>(m_db.get(), work);
}

QCoro::Task<std::optional<GalleryVideoLocalModelV2>> GalleryLocalRepository::getGalleryVideoById(QString videoId)
{
    const auto work = [videoId](ObjectStore &store) {
        return firstOf(store.collection<GalleryVideoLocalModelV2>().findWhere(QStringLiteral("videoId"), videoId));
    };
    co_return co_await StoreQueue::read<GalleryVideoLocalModelV2>(m_db.get(), work);
}

namespace {

// Stores a copy of the record on the worker thread and gives it back with the id it was stored
// under.
template<class T>
QCoro::Task<T> stored(std::shared_ptr<ObjectStore> db, T record)
{
    // The put fills the id into the captured copy, which is then returned; this is why the lambda
    // is mutable.
    const auto work = [record](ObjectStore &store) mutable {
        store.collection<T>().put(record);
        return record;
    };
    co_return co_await StoreQueue::write<T>(std::move(db), work);
}

} // namespace

QCoro::Task<void> GalleryLocalRepository::saveGalleryImageLocalModel(GalleryImageLocalModelV2 &record)
{
    // The record is a reference used again after the wait, so the caller must keep it alive until
    // the task has finished. When the write throws, the assignment is not reached and the caller's
    // record stays as it was.
    record = co_await stored(m_db.get(), record);
}

QCoro::Task<void> GalleryLocalRepository::saveGalleryVideoLocalModel(GalleryVideoLocalModelV2 &record)
{
    record = co_await stored(m_db.get(), record);
}

QCoro::Task<void> GalleryLocalRepository::deleteGalleryImage(qint64 localId)
{
    // Takes the id given by the store, not the imgId text used by the lookup.
    const auto work = [localId](ObjectStore &store) { store.collection<GalleryImageLocalModelV2>().remove(localId); };
    co_await StoreQueue::write<GalleryImageLocalModelV2>(m_db.get(), work);
}

QCoro::Task<void> GalleryLocalRepository::deleteGalleryVideo(qint64 localId)
{
    const auto work = [localId](ObjectStore &store) { store.collection<GalleryVideoLocalModelV2>().remove(localId); };
    co_await StoreQueue::write<GalleryVideoLocalModelV2>(m_db.get(), work);
}

QCoro::Task<void> GalleryLocalRepository::deletePrevVersionsGallery()
{
    const auto work = [](ObjectStore &) {};
    // No record type is named, as the work touches no collection.
    co_await StoreQueue::write<>(m_db.get(), work);
}
