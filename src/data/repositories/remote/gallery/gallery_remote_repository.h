#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <utility>

struct GalleryRemoteModel;

// The gallery's one server call and the downloads of its files.
class GalleryRemoteRepository final {
public:
    using Progress = std::function<void(double fraction)>;

    // Every image and video, with their count. A reply that is not a success (an HTTP status
    // other than 200, "status" "0") fails: an empty gallery would delete what is stored.
    QCoro::Task<std::pair<int, GalleryRemoteModel>> getGalleryData();
    // Downloads the file at the absolute address into savePath, reporting the fraction received.
    QCoro::Task<void> downloadPhoto(QString address, QString savePath, Progress progress = {});
};
