#pragma once

#include "data/repositories/local/catalog/catalog_database_handle.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

struct GalleryImageLocalModelV2;
struct GalleryVideoLocalModelV2;

// The only reader and writer of the two gallery collections. Every write is one write
// transaction, on the store's worker thread (StoreQueue); reads see every write asked for before
// them; failures reach the caller unchanged. Files are never touched here.
class GalleryLocalRepository final {
public:
    // The images of exactly that type (case-sensitive), newest imageCreatedAt first.
    QCoro::Task<QList<GalleryImageLocalModelV2>> getGalleryImagesTabTypeLocalModel(QString imgType);
    // Every video, oldest createdAt first.
    QCoro::Task<QList<GalleryVideoLocalModelV2>> getGalleryVideosLocalModelList();
    // The first record (lowest id) of exactly that id, or none.
    QCoro::Task<std::optional<GalleryImageLocalModelV2>> getGalleryImageById(QString imgId);
    QCoro::Task<std::optional<GalleryVideoLocalModelV2>> getGalleryVideoById(QString videoId);
    // Stores the record; a new one gets its id written back into `record` when the save has
    // ended, so `record` must outlive the awaited task. A stored one is replaced.
    QCoro::Task<void> saveGalleryImageLocalModel(GalleryImageLocalModelV2 &record);
    QCoro::Task<void> saveGalleryVideoLocalModel(GalleryVideoLocalModelV2 &record);
    // Nothing happens when no record has that id.
    QCoro::Task<void> deleteGalleryImage(qint64 localId);
    QCoro::Task<void> deleteGalleryVideo(qint64 localId);
    // An empty write transaction, kept for callers of the older record versions.
    QCoro::Task<void> deletePrevVersionsGallery();

private:
    CatalogDatabaseHandle m_db;
};
