/*
 * Keeps the gallery's local records, files and published lists in step with the server. onInit()
 * publishes what is stored; a run then calls fetchGalleryFromApi(), setupGallery(), which stores
 * records and queues missing files, and processGallery(), which downloads them and empties the
 * fetched data. crossCheckGalleryForDeletedItems() needs that data too, so it has to come before
 * processGallery(). Set-up and downloads edit a working copy of the lists and publish it at their
 * end. The controller can be deleted during a wait, hence the QPointer checks after co_await.
 */
#include "gallery_controller.h"

#include "core/detached_task.h"
#include "core/app_exception.h"
#include "core/env.h"
#include "core/local_data_folder.h"
#include "core/shared_task.h"
#include "core/web_address.h"
#include "core/request_failure.h"
#include "controllers/app_controller.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/gallery/gallery_remote_model.h"
#include "data/repositories/local/catalog/catalog_local_path.h"
#include "data/repositories/local/gallery/gallery_local_repository.h"
#include "data/repositories/remote/gallery/gallery_remote_repository.h"
#include "functions/file_operations.h"
#include "functions/string_advanced_contains.h"
#include "l10n/text_accessors.h"

#include <QCoroTimer>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace {

constexpr int kVideoBatch = 20;
constexpr int kImageBatch = 5;
constexpr std::chrono::milliseconds kBatchPause{100};
constexpr std::chrono::milliseconds kCrossCheckPause{200};

// The function's static gives the whole program one clock, made at first use. While it is empty,
// now() reads the system time.
std::function<QDateTime()> &phaseClock()
{
    static std::function<QDateTime()> current;
    return current;
}

// A server id or extension as one safe file-name part: anything but letters, digits, "-", "_"
// and "." becomes "_", and a leading "." too.
QString safeNamePart(const QString &text)
{
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString part = text;
    part.replace(unsafe, QStringLiteral("_"));
    if (part.startsWith(QLatin1Char('.')))
        part[0] = QLatin1Char('_');
    return part;
}

// The file-name stem of a server id: the id itself when it is a safe name part already that every
// disk reads as it stands (so the files of plain ids keep their names), else its safe part, which
// keeps what is readable, and a short hash of the whole id, so that ids differing only in
// characters replaced ("é", "ü") never share one file. A disk that ignores letter case would give
// "Abc" and "abc" one file, so only an id without capitals keeps its name; Windows reads "CON",
// "nul.x" and the like (whatever follows the first dot) as devices and drops a name's last dot.
QString galleryFileStem(const QString &id)
{
    const QString safe = safeNamePart(id);
    if (safe == id && safe == safe.toLower() && !safe.endsWith(QLatin1Char('.')) && !FileOperations::isDeviceName(safe))
        return safe;
    // The hash is taken from the untouched id: "é" and "ü" both have the safe part "_", but get
    // different digits after the dash. Four bytes make eight hex digits, so "Abc" becomes "Abc-"
    // and eight digits.
    const QByteArray digest = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256);
    const QString stem = safe + QLatin1Char('-') + QString::fromLatin1(digest.left(4).toHex());
    // "nul.x" keeps its device before the first dot.
    return FileOperations::isDeviceName(stem) ? QLatin1Char('_') + stem : stem;
}

QString videoThumbnailAddress(const QString &videoId)
{
    // Encoding keeps an id holding "/" or "?" within one segment of the address.
    return WebAddress::join(Env::value(QStringLiteral("VTX_VIDEO_THUMBNAIL_BASE_URL")),
                            QString::fromUtf8(QUrl::toPercentEncoding(videoId)) + QStringLiteral("/hqdefault.jpg"));
}

QString videoWatchAddress(const QString &videoId)
{
    // The id is put straight behind the configured base, with no separator added, so the base must
    // end exactly where the id begins.
    return Env::value(QStringLiteral("VTX_VIDEO_WATCH_BASE_URL")) + QString::fromUtf8(QUrl::toPercentEncoding(videoId));
}

// A record without a date is due, and so is one whose date has been reached. With a date of 05:00,
// a run started at 04:59 gets 60000 ms and leaves the record alone; one started at 05:00 gets 0
// and checks it.
bool isDue(const std::optional<QDateTime> &localUpdatedAt, const QDateTime &phaseStart)
{
    return !localUpdatedAt || phaseStart.msecsTo(*localUpdatedAt) <= 0;
}

// setupImage() uses this test to drop an image and processGallery() uses it to lower the total, so
// both have to keep asking the same rule for the progress count to add up.
bool neverStored(const GalleryImageRemoteModel &image)
{
    const QString type = image.imgType.value_or(QString());
    return type == QLatin1String("standee") || type == QLatin1String("flyers")
           || image.imgUrl.value_or(QString()).toLower().endsWith(QLatin1String(".zip"));
}

void removeFile(const std::optional<QString> &path)
{
    // The result of the removal is ignored: a file that cannot be deleted stays on the disk and
    // the caller carries on.
    if (path && !path->isEmpty() && QFileInfo::exists(*path))
        QFile::remove(*path);
}

// Where one kind of stored entry goes in the store, and what names it in the lists.
template<class Entry>
struct StoredKind {
    // Member pointers let removeStale() and replaceStored() serve videos and images with one body.
    // The store deletes by its own localId, while `id` is the server's id, by which list entries
    // are replaced.
    QCoro::Task<void> (GalleryLocalRepository::*deleteStored)(qint64 localId);
    QCoro::Task<void> (GalleryLocalRepository::*save)(Entry &record);
    std::optional<QString> Entry::*file;
    QString Entry::*id;
};

StoredKind<GalleryVideoLocalModelV2> storedVideos()
{
    return {&GalleryLocalRepository::deleteGalleryVideo, &GalleryLocalRepository::saveGalleryVideoLocalModel,
            &GalleryVideoLocalModelV2::thumbnails, &GalleryVideoLocalModelV2::videoId};
}

StoredKind<GalleryImageLocalModelV2> storedImages()
{
    return {&GalleryLocalRepository::deleteGalleryImage, &GalleryLocalRepository::saveGalleryImageLocalModel,
            &GalleryImageLocalModelV2::savedImageUrl, &GalleryImageLocalModelV2::imgId};
}

// Deletes each entry of `list` that `stale` picks from the store, with its file, logging its id
// after `logLabel`, then keeps the others in `list`; stops where the controller went meanwhile.
template<class Entry, class Stale>
QCoro::Task<void> removeStale(QPointer<GalleryController> self, GalleryLocalRepository &store,
                              QProperty<QList<Entry>> &list, StoredKind<Entry> kind, QString logLabel, Stale stale)
{
    // The loop runs over a copy, because the list may change while a deletion is awaited and would
    // invalidate the iteration.
    QList<Entry> entries = list.value();
    QList<qint64> removed;
    for (const Entry &entry : entries) {
        if (!stale(entry))
            continue;
        // The record goes before the file: if the store throws, the file that the record names is
        // still there.
        co_await (store.*kind.deleteStored)(entry.localId);
        // `store` and `list` belong to the controller, so neither may be touched once it is gone.
        if (!self)
            co_return;
        removeFile(entry.*kind.file);
        removed.append(entry.localId);
        qDebug().noquote() << logLabel + entry.*kind.id;
    }
    // Leaving here spares the property an assignment when nothing was stale.
    if (removed.isEmpty())
        co_return;
    // Entries are matched by localId, so just the records deleted above leave the list, even if
    // another entry has the same server id.
    entries.removeIf([&](const Entry &entry) { return removed.contains(entry.localId); });
    list = entries;
}

template<class T, class Key>
void removeWhere(QList<T> &list, Key key, const QString &value)
{
    // Takes out every entry with this value, not just the first, so an id that had slipped in
    // twice is cleaned up by the next replacement.
    list.removeIf([&](const T &entry) { return entry.*key == value; });
}

// Puts a downloaded entry, checked again at `nextCheck`, in place of its stored record and of its
// entry in `list` (where there is one); false where the controller went meanwhile.
template<class Entry>
QCoro::Task<bool> replaceStored(QPointer<GalleryController> self, GalleryLocalRepository &store, StoredKind<Entry> kind,
                                Entry model, QList<Entry> *list, QDateTime nextCheck)
{
    co_await (store.*kind.deleteStored)(model.localId);
    if (!self)
        co_return false;
    // The old entry is removed here and the new one appended after the save, so replaced entries
    // move to the end of the list in the order their downloads finish.
    if (list)
        removeWhere(*list, kind.id, model.*kind.id);
    // The date is what ends the record's being due; it is set only now, after the file has
    // arrived, so a failed download is tried again.
    model.localUpdatedAt = nextCheck;
    co_await (store.*kind.save)(model);
    if (!self)
        co_return false;
    if (list)
        list->append(model);
    co_return true;
}

QString failedToLoadTheImage()
{
    return Tr::constantFailedToLoadTheImage();
}

// Each download of a batch reports into its share; the bar shows the batch's mean.
GalleryRemoteRepository::Progress batchProgress(std::shared_ptr<QList<double>> shares, int slot)
{
    // The callback holds the shares by shared pointer, so they live as long as a download can
    // still report. With shares 1, 0.5, 0 and 0 the bar gets 1.5 / 4 = 0.375.
    return [shares, slot](double fraction) {
        (*shares)[slot] = fraction;
        double sum = 0;
        for (double value : *shares)
            sum += value;
        AppController::instance().setProgressValue(sum / double(shares->size()));
    };
}

// The stored record of a gallery image from the server, saved at `savedPath`; its filter type and
// next check are the set-up's to give.
GalleryImageLocalModelV2 storedImage(const GalleryImageRemoteModel &image, const QString &savedPath, bool favourite)
{
    GalleryImageLocalModelV2 record;
    // Assigning through the common base copies all the fields both models share at once; the
    // fields that only the stored record has follow one by one.
    static_cast<GalleryImageFields &>(record) = image;
    record.savedImageUrl = savedPath;
    record.localIsFavorite = favourite;
    // The cross-check compares this date with the server's later, so it must stay the server's own
    // value and not the time of saving.
    record.imageCreatedAt = image.createdAt;
    for (const FileListDet &file : image.fileListDet.value_or(QList<FileListDet>())) {
        FileListDetLocalModel entry;
        entry.filePath = file.filePath;
        entry.fileSize = file.fileSize;
        entry.fileExt = file.fileExt;
        record.fileListDet.append(entry);
    }
    return record;
}

} // namespace

GalleryController::GalleryController()
    : m_remote(std::make_unique<GalleryRemoteRepository>()), m_local(std::make_unique<GalleryLocalRepository>()),
      m_normalGalleryData(std::make_unique<GalleryRemoteModel>())
{
}

GalleryController::~GalleryController() = default;

void GalleryController::onInit()
{
    // Started detached, so onInit() returns before the lists are filled. Going through
    // sharedLoad() lets anyone who asks for the load meanwhile wait for the same one.
    launchDetached(SharedTask::wait(sharedLoad()), QStringLiteral("gallery"), QStringLiteral("loading"));
}

// Replaces the clock for the whole program, not for one controller; an empty function brings the
// system time back.
void GalleryController::setClock(std::function<QDateTime()> clockFunction)
{
    phaseClock() = std::move(clockFunction);
}

QDateTime GalleryController::now()
{
    return phaseClock() ? phaseClock()() : QDateTime::currentDateTime();
}

// Gives 05:00 on the day after the moment's date: both 02:00 and 23:00 on the 10th lead to 05:00
// on the 11th. The wait is therefore between about 5 and 29 hours, depending on when the run
// starts.
QDateTime GalleryController::nextCheckTime(const QDateTime &moment)
{
    return QDateTime(moment.date(), QTime(5, 0)).addSecs(24 * 60 * 60);
}

// An id " 42 " with the address "img/a.PNG" gives gallery/images/42.PNG in the data folder, and an
// address without a dot gets "jpg". None for a blank id; the callers then skip the image or report
// a failure.
std::optional<QString> GalleryController::imageFilePath(const QString &dataFolder, const QString &imgId,
                                                        const QString &imgUrl)
{
    const QString id = imgId.trimmed();
    const QString address = imgUrl.trimmed();
    const qsizetype dot = address.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QStringLiteral("jpg") : address.mid(dot + 1);
    if (id.isEmpty())
        return std::nullopt;
    // The extension is whatever follows the last dot, which may include a slash: "a.b/c" gives
    // "b/c". safeNamePart() makes that "b_c", so the address cannot add a folder to the path.
    const QString name = galleryFileStem(id) + QLatin1Char('.') + safeNamePart(extension);
    return CatalogLocalPath::inside(dataFolder, {QStringLiteral("gallery"), QStringLiteral("images"), name});
}

std::optional<QString> GalleryController::thumbnailFilePath(const QString &dataFolder, const QString &videoId)
{
    // Trimming serves only the test for a blank id; the name is made from the id as sent, so an id
    // with a blank gets a hashed stem.
    if (videoId.trimmed().isEmpty())
        return std::nullopt;
    const QString name = galleryFileStem(videoId) + QStringLiteral(".jpg");
    return CatalogLocalPath::inside(dataFolder, {QStringLiteral("gallery"), QStringLiteral("videos"), name});
}

// For real images and social media the results are names that viewTypesOf() offers, except
// "others", which has no view of its own. A WhatsApp image is "mobile" with a category and
// "flyers" without; types not handled here get none.
std::optional<QString> GalleryController::filterTypeOf(const GalleryImageLocalModelV2 &image)
{
    const QString type = image.imgType.value_or(QString());
    if (type == QLatin1String("WhatsApp"))
        return image.category ? QStringLiteral("mobile") : QStringLiteral("flyers");
    if (type == QLatin1String("social_media"))
        return image.imgSize == QStringLiteral("1200x1200px") ? QStringLiteral("post") : QStringLiteral("cover");
    if (type == QLatin1String("real_images")) {
        if (image.imgSizeName == QStringLiteral("vertical"))
            return QStringLiteral("mobile");
        if (image.imgSizeName == QStringLiteral("horizontal"))
            return QStringLiteral("pc");
        return QStringLiteral("others");
    }
    return std::nullopt;
}

// One row ties a tab to its server type, its member in Lists and its published property. The
// methods below walk these rows instead of naming the tabs, so a new image tab needs a row and
// both members.
struct GalleryController::ImageTab {
    GalleryTabType tab;
    const char *imgType; // the type the server and the store give the tab's images
    QList<GalleryImageLocalModelV2> Lists::*list;
    QProperty<QList<GalleryImageLocalModelV2>> GalleryController::*property;
    const char *logLabel; // before an image id in the removal log
};

std::span<const GalleryController::ImageTab> GalleryController::imageTabs()
{
    using G = GalleryController;
    // The order of the rows is the order of loading, publishing and cross-checking, and decides
    // which tab imageById() searches first.
    static const ImageTab tabs[] = {
        {GalleryTabType::ppt, "ppt", &Lists::ppt, &G::m_pptList, "PPT: "},
        {GalleryTabType::realImages, "real_images", &Lists::realImages, &G::m_realImagesList, "Real Images: "},
        {GalleryTabType::eCommerce, "ecommerce_images", &Lists::eCommerce, &G::m_eCommerceList, "ECommerce: "},
        {GalleryTabType::whatsApp, "WhatsApp", &Lists::whatsApp, &G::m_whatsAppList, "WhatsApp: "},
        {GalleryTabType::socialMedia, "social_media", &Lists::socialMedia, &G::m_socialMediaList, "Social Media: "},
        {GalleryTabType::emailer, "broadcast", &Lists::emailer, &G::m_emailerList, "Emailers: "},
    };
    return tabs;
}

// A missing type is looked up as an empty string, which no row has. Null means that the image
// belongs to no tab, and callers must be ready for that.
const GalleryController::ImageTab *GalleryController::imageTabOf(const std::optional<QString> &imgType)
{
    const QString type = imgType.value_or(QString());
    for (const ImageTab &tab : imageTabs())
        if (type == QLatin1String(tab.imgType))
            return &tab;
    return nullptr;
}

// A copy to work on: changes to it stay unseen until publish() hands it back.
GalleryController::Lists GalleryController::currentLists() const
{
    Lists lists;
    lists.videos = m_videosList.value();
    for (const ImageTab &tab : imageTabs())
        lists.*tab.list = (this->*tab.property).value();
    return lists;
}

// The lists are assigned one after another, not as one step. The tab controllers wait for a short
// quiet time after a change, which folds these assignments into one regrouping.
void GalleryController::publish(const Lists &lists)
{
    m_videosList = lists.videos;
    for (const ImageTab &tab : imageTabs())
        this->*tab.property = lists.*tab.list;
}

// The pointer leads into the caller's `lists` and is good only while that object lives.
QList<GalleryImageLocalModelV2> *GalleryController::listOf(Lists &lists, const std::optional<QString> &imgType)
{
    const ImageTab *tab = imageTabOf(imgType);
    return tab ? &(lists.*tab->list) : nullptr;
}

QProperty<QList<GalleryImageLocalModelV2>> *GalleryController::propertyOf(const std::optional<QString> &imgType)
{
    const ImageTab *tab = imageTabOf(imgType);
    return tab ? &(this->*tab->property) : nullptr;
}

QCoro::Task<void> GalleryController::loadGallery()
{
    // The reads wait behind a queued write of the gallery, and the controller may go meanwhile.
    QPointer<GalleryController> self(this);
    // The exception is kept and thrown again at the end, so that the shared load is cleared after
    // a failure as well.
    std::exception_ptr failure;
    try {
        // A repository of its own, living in the coroutine's frame, keeps the reads valid when the
        // controller and its m_local are deleted meanwhile.
        GalleryLocalRepository repository;
        Lists lists;
        lists.videos = co_await repository.getGalleryVideosLocalModelList();
        for (const ImageTab &tab : imageTabs())
            lists.*tab.list = co_await repository.getGalleryImagesTabTypeLocalModel(QString::fromLatin1(tab.imgType));
        // Reached only when every read succeeded, so a failure leaves the published lists as they
        // were.
        if (self)
            publish(lists);
    } catch (...) {
        failure = std::current_exception();
    }
    // Without this reset later callers would be handed the finished load, or its failure, and
    // never read the store again.
    if (self)
        m_loadFuture.reset();
    if (failure)
        std::rethrow_exception(failure);
}

// Callers that come while a load is pending share it instead of reading the store twice; the first
// call after its end starts a new one.
std::shared_ptr<SharedTask> GalleryController::sharedLoad()
{
    if (m_loadFuture)
        return m_loadFuture;
    auto load = [this] { return loadGallery(); };
    auto task = SharedTask::start(load);
    // A load that finished at once is no longer pending.
    if (!task->isFinished())
        m_loadFuture = task;
    return task;
}

QCoro::Task<void> GalleryController::fetchGalleryFromApi()
{
    // The flag goes down before the request and comes back only after the answer is in place. If
    // it stayed up during a failed fetch, the cross-check would compare with the emptied model and
    // delete the whole stored gallery.
    m_serverGalleryFetched = false;
    *m_normalGalleryData = GalleryRemoteModel::empty();
    // Entries left from an earlier run belong to the old gallery and would otherwise be downloaded
    // with the new one.
    videoDownloadQueue.clear();
    imageDownloadQueue.clear();
    m_processedItems = 0;
    m_totalItems = 0;
    QPointer<GalleryController> self(this);
    auto [count, model] = co_await m_remote->getGalleryData();
    if (!self)
        co_return;
    m_totalItems = count;
    *m_normalGalleryData = std::move(model);
    m_serverGalleryFetched = true;
}

// Needs a finished fetchGalleryFromApi(). Each entry is compared with the store; the queues it
// fills are worked off by processGallery().
QCoro::Task<void> GalleryController::setupGallery()
{
    if (!m_serverGalleryFetched) {
        qWarning().noquote() << "Gallery: no fetched gallery to set up";
        co_return;
    }
    Lists working = currentLists();
    SetupPass pass;
    // One start moment serves all entries, so a run that passes 05:00 still judges and dates them
    // alike.
    pass.start = now();
    pass.nextCheck = nextCheckTime(pass.start);
    pass.dataFolder = LocalDataFolder::externalDirPath();
    m_processedItems = 0;
    // The controller may go while a record is stored (tests clear the controllers between cases).
    QPointer<GalleryController> self(this);
    // The loops hold references into this copy across their waits; the member could be emptied or
    // go with the controller in that time.
    const GalleryRemoteModel gallery = *m_normalGalleryData;
    for (const YoutubeVideoRemoteModel &video : gallery.videoData) {
        co_await setupVideo(video, pass, working);
        if (!self)
            co_return;
    }
    for (const GalleryImageRemoteModel &image : gallery.imgData) {
        co_await setupImage(image, pass, working);
        if (!self)
            co_return;
    }
    publish(working);
}

// There are three outcomes. A record not yet due is only counted; one whose thumbnail is on disk
// is stored anew with the next check date and counted; any other is stored without a date and
// queued, to be counted after its download.
QCoro::Task<void> GalleryController::setupVideo(const YoutubeVideoRemoteModel &video, const SetupPass &pass,
                                                Lists &working)
{
    if (!video.id)
        co_return;
    const QString videoId = *video.id;
    const std::optional<QString> path = thumbnailFilePath(pass.dataFolder, videoId);
    if (!path) {
        qWarning().noquote() << "Gallery: a video id gives no file name; skipped";
        co_return;
    }
    QPointer<GalleryController> self(this);
    const std::optional<GalleryVideoLocalModelV2> old = co_await m_local->getGalleryVideoById(videoId);
    if (!self)
        co_return;
    if (old && !isDue(old->localUpdatedAt, pass.start)) {
        m_processedItems = m_processedItems.value() + 1;
        co_return;
    }
    const bool onDisk = QFileInfo::exists(*path);
    GalleryVideoLocalModelV2 record;
    record.title = video.title;
    record.description = video.description;
    record.videoId = videoId;
    record.thumbnails = *path;
    record.videoUrl = videoWatchAddress(videoId);
    // A rebuilt record keeps its first creation date; only a new one gets the present time.
    record.createdAt = old ? old->createdAt : MicroDateTime(QDateTime::currentDateTime());
    // Left unset without a file, so the record is still due if the program ends before the
    // download does.
    if (onDisk)
        record.localUpdatedAt = pass.nextCheck;
    if (old) {
        co_await m_local->deleteGalleryVideo(old->localId);
        if (!self)
            co_return;
        // The new record is appended below; without this the working list would show the video
        // twice.
        removeWhere(working.videos, &GalleryVideoLocalModelV2::videoId, videoId);
    }
    co_await m_local->saveGalleryVideoLocalModel(record);
    if (!self)
        co_return;
    working.videos.append(record);
    if (onDisk) {
        m_processedItems = m_processedItems.value() + 1;
    } else {
        VideoDownload download;
        download.imageUrl = videoThumbnailAddress(videoId);
        download.model = record;
        download.savedPath = *path;
        videoDownloadQueue.append(download);
    }
}

// Follows setupVideo(), with two additions: kinds that are not kept are deleted, and the path of
// the earlier file travels with the download. `tab` is null for a type without a tab, whose record
// is stored all the same but shown in no list.
QCoro::Task<void> GalleryController::setupImage(const GalleryImageRemoteModel &image, const SetupPass &pass,
                                                Lists &working)
{
    const QString imgId = image.imgId.trimmed();
    const QString imgUrl = image.imgUrl.value_or(QString()).trimmed();
    if (imgId.isEmpty() || imgUrl.isEmpty())
        co_return;
    // Records keep the server's id as sent: look them up by that, or an id with blanks would
    // gain a record and a download at every run.
    QPointer<GalleryController> self(this);
    const std::optional<GalleryImageLocalModelV2> old = co_await m_local->getGalleryImageById(image.imgId);
    if (!self)
        co_return;
    if (old && !isDue(old->localUpdatedAt, pass.start)) {
        m_processedItems = m_processedItems.value() + 1;
        co_return;
    }
    // Removes what an earlier run may have stored. The image is not counted as processed here;
    // processGallery() takes it off the total instead.
    if (neverStored(image)) {
        co_await deleteGalleryImage(image.imgId);
        co_return;
    }
    const std::optional<QString> path = imageFilePath(pass.dataFolder, imgId, imgUrl);
    if (!path) {
        qWarning().noquote() << "Gallery: an image id gives no file name; skipped";
        co_return;
    }
    const bool onDisk = QFileInfo::exists(*path);
    GalleryImageLocalModelV2 record = storedImage(image, *path, old && old->localIsFavorite);
    // filterTypeOf() reads type, size and category from the stored form, so the record has to be
    // filled first.
    record.filterType = filterTypeOf(record);
    if (onDisk)
        record.localUpdatedAt = pass.nextCheck;
    QList<GalleryImageLocalModelV2> *tab = listOf(working, record.imgType);
    if (old) {
        co_await m_local->deleteGalleryImage(old->localId);
        if (!self)
            co_return;
        if (tab)
            removeWhere(*tab, &GalleryImageLocalModelV2::imgId, image.imgId);
    }
    co_await m_local->saveGalleryImageLocalModel(record);
    if (!self)
        co_return;
    if (tab)
        tab->append(record);
    if (onDisk) {
        m_processedItems = m_processedItems.value() + 1;
    } else {
        ImageDownload download;
        // The server gives image addresses relative to its base, and the download needs the full
        // one.
        download.imageUrl = WebAddress::join(WebAddress::base(), imgUrl);
        download.model = record;
        // The file name follows the address's extension, so "42.jpg" may become "42.png"; the old
        // path lets downloadImage() remove the file that no record names any more.
        if (old)
            download.prevImage = old->savedImageUrl;
        download.savedPath = *path;
        imageDownloadQueue.append(download);
    }
}

// Removes stored entries the fetched gallery no longer has, with their files. It walks the
// published lists, not the store, so those must be loaded first, and it relies on the fetched data
// that processGallery() throws away.
QCoro::Task<void> GalleryController::crossCheckGalleryForDeletedItems()
{
    if (!m_serverGalleryFetched) {
        qWarning().noquote() << "Gallery: no fetched gallery to check against; nothing removed";
        co_return;
    }
    QPointer<GalleryController> self(this);
    const GalleryRemoteModel gallery = *m_normalGalleryData;
    QSet<QString> videoIds;
    for (const auto &video : gallery.videoData)
        if (video.id)
            videoIds.insert(*video.id);
    QHash<QString, std::optional<QDateTime>> imageCreated;
    // If the server lists an id twice, the date of its first entry counts.
    for (const auto &image : gallery.imgData)
        if (!imageCreated.contains(image.imgId))
            imageCreated.insert(image.imgId, image.createdAt);

    const auto videoGone = [&videoIds](const GalleryVideoLocalModelV2 &video) {
        return !videoIds.contains(video.videoId);
    };
    const StoredKind<GalleryVideoLocalModelV2> videoKind = storedVideos();
    const QString videoLabel = QStringLiteral("Youtube: ");
    // `videoGone` refers to videoIds, which lives in this coroutine's frame and so lasts through
    // the awaited removal.
    co_await removeStale(self, *m_local, m_videosList, videoKind, videoLabel, videoGone);
    if (!self)
        co_return;

    const auto imageGone = [&imageCreated](const GalleryImageLocalModelV2 &image) {
        // An image is also gone when its creation date differs: the server then has another
        // picture under the old id. A set-up that runs afterwards finds no record and stores the
        // new one.
        const auto server = imageCreated.constFind(image.imgId);
        return server == imageCreated.cend() || *server != image.imageCreatedAt;
    };
    const StoredKind<GalleryImageLocalModelV2> imageKind = storedImages();
    for (const ImageTab &tab : imageTabs()) {
        const QString imageLabel = QString::fromLatin1(tab.logLabel);
        co_await removeStale(self, *m_local, this->*tab.property, imageKind, imageLabel, imageGone);
        if (!self)
            co_return;
    }
    co_await QCoro::sleepFor(kCrossCheckPause);
}

// The last step of a run: downloads the queues, clears old versions from the store and resets the
// run's state. Calling setupGallery() or the cross-check after it does nothing until the next
// fetch.
QCoro::Task<void> GalleryController::processGallery()
{
    int never = 0;
    for (const auto &image : m_normalGalleryData->imgData)
        if (neverStored(image))
            ++never;
    // These images are never counted as processed; with 30 items and 2 flyers the total becomes
    // 28, which the count can reach.
    m_totalItems = m_totalItems.value() - never;
    QPointer<GalleryController> self(this);
    // A failure thrown from here skips the clearing below; the next fetchGalleryFromApi() resets
    // the same fields.
    co_await runProcessing();
    if (!self)
        co_return;
    co_await m_local->deletePrevVersionsGallery();
    if (!self)
        co_return;
    m_serverGalleryFetched = false;
    *m_normalGalleryData = GalleryRemoteModel::empty();
    videoDownloadQueue.clear();
    imageDownloadQueue.clear();
    m_processedItems = 0;
    m_totalItems = 0;
}

// False tells the caller to leave record, list and count untouched. The texts are taken by value,
// so the coroutine has its own copies during the wait.
QCoro::Task<bool> GalleryController::downloadOrSkip(QString url, QString savedPath,
                                                    GalleryRemoteRepository::Progress progress)
{
    // One missing file (a thumbnail the video service lacks, an image gone from the web server)
    // skips its item: the record stays due and is tried again at the next run.
    try {
        co_await m_remote->downloadPhoto(url, savedPath, progress);
    } catch (const AppException &failure) {
        qWarning().noquote() << "Gallery: download of" << url << "failed, skipped:" << failure.message();
        co_return false;
    } catch (const std::exception &failure) {
        qWarning().noquote() << "Gallery: download of" << url << "failed, skipped:" << failure.what();
        co_return false;
    }
    co_return true;
}

QCoro::Task<void> GalleryController::downloadVideo(VideoDownload entry, std::shared_ptr<QList<double>> progressShares,
                                                   int slot, std::shared_ptr<Lists> working)
{
    QPointer<GalleryController> self(this);
    const GalleryRemoteRepository::Progress progress = batchProgress(progressShares, slot);
    // The controller is tested after the download, before m_local and m_nextCheck are read.
    if (!co_await downloadOrSkip(entry.imageUrl, entry.savedPath, progress) || !self)
        co_return;
    const StoredKind<GalleryVideoLocalModelV2> kind = storedVideos();
    const bool stored = co_await replaceStored(self, *m_local, kind, entry.model, &working->videos, m_nextCheck);
    // The item counts only once its dated record is stored, so a skipped file leaves the progress
    // count short of the total.
    if (stored && self)
        m_processedItems = m_processedItems.value() + 1;
}

QCoro::Task<void> GalleryController::downloadImage(ImageDownload entry, std::shared_ptr<QList<double>> progressShares,
                                                   int slot, std::shared_ptr<Lists> working)
{
    QPointer<GalleryController> self(this);
    const GalleryRemoteRepository::Progress progress = batchProgress(progressShares, slot);
    // When the path is unchanged the file is left for the download to deal with; only a file under
    // another name is removed, as nothing would refer to it later.
    if (entry.prevImage && *entry.prevImage != entry.savedPath)
        removeFile(entry.prevImage);
    if (!co_await downloadOrSkip(entry.imageUrl, entry.savedPath, progress) || !self)
        co_return;
    const StoredKind<GalleryImageLocalModelV2> kind = storedImages();
    // The pointer leads into *working, which the shared pointer parameter keeps alive through the
    // waits below.
    QList<GalleryImageLocalModelV2> *tab = listOf(*working, entry.model.imgType);
    const bool stored = co_await replaceStored(self, *m_local, kind, entry.model, tab, m_nextCheck);
    if (stored && self)
        m_processedItems = m_processedItems.value() + 1;
}

// Downloads the videos in batches, then the images, and publishes the working lists at the end. A
// failure stops further batches, skips the images and is thrown after the progress display is
// cleared.
QCoro::Task<void> GalleryController::runProcessing()
{
    // Either controller may go while a batch downloads (tests clear the controllers between cases).
    QPointer<GalleryController> self(this);
    QPointer<AppController> app(&AppController::instance());
    // Set before the first job starts, since the download jobs read it when they date their
    // records.
    m_nextCheck = nextCheckTime(now());
    const auto working = std::make_shared<Lists>(currentLists());
    app->setProgressLabel(QStringLiteral("Downloading Gallery Videos"));
    std::exception_ptr failure;

    // The queue downloaded by `download`, one batch of `size` at a time; a batch's jobs run
    // together and the batch waits for all of them.
    auto runBatches = [&](int size, QString label, auto queue, auto download) -> QCoro::Task<void> {
        // `queue` is a copy, so clearing the member does not disturb a running batch. The lambda
        // is itself a coroutine that captures by reference, so it has to be awaited within this
        // function, as both calls do.
        const int count = int(queue.size());
        // With a size of 20, 45 videos run as entries 0 to 19, 20 to 39 and 40 to 44. A failure
        // lets the current batch finish and starts no other.
        for (int first = 0, batch = 1; first < count && !failure; first += size, ++batch) {
            const int end = std::min(first + size, count);
            qDebug().noquote() << QStringLiteral("%1 Range %2: [%3, %4]").arg(label).arg(batch).arg(first).arg(end);
            // Every batch gets fresh shares, so a late report from an earlier one cannot alter
            // this batch's mean.
            auto progressShares = std::make_shared<QList<double>>(end - first, 0.0);
            QList<std::shared_ptr<SharedTask>> jobs;
            for (int i = first; i < end; ++i) {
                // The place within the batch, not in the queue: entry 23 of the batch starting at
                // 20 has slot 3.
                const int slot = i - first;
                jobs.append(SharedTask::start([this, entry = queue.at(i), progressShares, slot, working, download] {
                    return (this->*download)(entry, progressShares, slot, working);
                }));
            }
            for (const auto &task : jobs) {
                const auto wait = [&task] { return SharedTask::wait(task); };
                // RequestFailure::of() hands the exception back instead of throwing it, so the
                // loop still waits for the remaining jobs, which work on the same lists. The first
                // failure found is the one kept.
                const std::exception_ptr jobFailure = co_await RequestFailure::of(wait);
                if (!failure)
                    failure = jobFailure;
            }
            if (app)
                app->setProgressValue(-1.0);
            co_await QCoro::sleepFor(kBatchPause);
            if (!self)
                co_return;
        }
    };
    const auto clearProgress = [&app] {
        if (!app)
            return;
        app->setProgressLabel(QString());
        app->setProgressValue(-1.0);
    };

    co_await runBatches(kVideoBatch, QStringLiteral("Video"), videoDownloadQueue, &GalleryController::downloadVideo);
    // Comes before the check of `self`, because the display belongs to the app controller and must
    // be cleared even when this one is gone.
    clearProgress();
    if (!self)
        co_return;
    if (!failure) {
        if (app)
            app->setProgressLabel(QStringLiteral("Downloading Gallery Images"));
        co_await runBatches(kImageBatch, QStringLiteral("Image"), imageDownloadQueue,
                            &GalleryController::downloadImage);
    }
    clearProgress();
    if (failure)
        std::rethrow_exception(failure);
    if (!self)
        co_return;
    // Only a run without failure publishes. After a failure the records of finished downloads are
    // in the store, but the lists show them only after another load or set-up.
    publish(*working);
    clearProgress();
}

// Deletes the file and the record but changes no list, so the published lists keep an entry they
// had. The repository is local and the id a copy, which lets the deletion finish without the
// controller.
QCoro::Task<void> GalleryController::deleteGalleryImage(QString imgId)
{
    GalleryLocalRepository repository;
    const std::optional<GalleryImageLocalModelV2> image = co_await repository.getGalleryImageById(imgId);
    if (!image)
        co_return;
    removeFile(image->savedImageUrl);
    co_await repository.deleteGalleryImage(image->localId);
}

QCoro::Task<void> GalleryController::markFavourite(GalleryImageLocalModelV2 image, bool favourite)
{
    // The caller's copy may be older than the tab's entry (a run rebuilt or dated the record
    // since): the entry, found by the trimmed id as the set-up stores it, gets the mark and is
    // stored. A failed store puts the entry's earlier mark back and passes the failure on.
    const QString id = image.imgId.trimmed();
    // Stays the caller's copy when no tab holds the image, so the mark is stored in that case too.
    GalleryImageLocalModelV2 stored = image;
    stored.localIsFavorite = favourite;
    // The outer optional says whether an entry was found, the inner one is its earlier mark, which
    // may itself be unset.
    std::optional<std::optional<bool>> previous;
    QPointer<GalleryController> self(this);
    QProperty<QList<GalleryImageLocalModelV2>> *property = propertyOf(image.imgType);
    if (property) {
        QList<GalleryImageLocalModelV2> list = property->value();
        for (auto &entry : list) {
            if (entry.imgId.trimmed() == id) {
                previous = entry.localIsFavorite;
                entry.localIsFavorite = favourite;
                stored = entry;
                break;
            }
        }
        // The mark is published before it is stored, so views change without waiting for the
        // write.
        if (previous)
            *property = list;
    }
    try {
        GalleryLocalRepository repository;
        co_await repository.saveGalleryImageLocalModel(stored);
    } catch (...) {
        // The tab's list is the controller's: a controller gone meanwhile has nothing to put back.
        if (self && property && previous) {
            // The list is read again, since it may have changed during the write; only this
            // entry's mark is put back and other changes stay.
            QList<GalleryImageLocalModelV2> list = property->value();
            for (auto &entry : list) {
                if (entry.imgId.trimmed() == id) {
                    entry.localIsFavorite = *previous;
                    break;
                }
            }
            *property = list;
        }
        throw;
    }
}

QCoro::Task<void> GalleryController::favImage(GalleryImageLocalModelV2 image)
{
    co_await markFavourite(image, true);
}

QCoro::Task<void> GalleryController::unFavImage(GalleryImageLocalModelV2 image)
{
    co_await markFavourite(image, false);
}

// Returns a copy, which does not follow later changes to the list. None for a blank id or one that
// no published tab holds; images of types without a tab are not found here.
std::optional<GalleryImageLocalModelV2> GalleryController::imageById(const QString &imgId) const
{
    const QString id = imgId.trimmed();
    if (id.isEmpty())
        return std::nullopt;
    for (const ImageTab &tab : imageTabs())
        for (const GalleryImageLocalModelV2 &entry : (this->*tab.property).value())
            if (entry.imgId.trimmed() == id)
                return entry;
    return std::nullopt;
}

// Fetches one image's file again without touching its record or the lists. A blank id ends
// quietly, while a missing address or unusable name throws; a failed download is passed on too,
// unlike in a run.
QCoro::Task<void> GalleryController::reloadGalleryImage(GalleryImageLocalModelV2 image)
{
    if (image.imgId.trimmed().isEmpty())
        co_return;
    const QString imgUrl = image.imgUrl.value_or(QString()).trimmed();
    if (imgUrl.isEmpty())
        throw AppUnknownException(failedToLoadTheImage(), 404, QString());
    const std::optional<QString> path = imageFilePath(LocalDataFolder::externalDirPath(), image.imgId, imgUrl);
    if (!path)
        throw AppUnknownException(failedToLoadTheImage(), 404, QString());
    // The old file goes first, so after a failed download there is none at this path and the next
    // due set-up queues it.
    removeFile(*path);
    co_await m_remote->downloadPhoto(WebAddress::join(WebAddress::base(), imgUrl), *path);
}

// Null for the types without a row, such as standee and flyers. The property belongs to the
// controller, so the pointer must not be kept beyond it.
const QProperty<QList<GalleryImageLocalModelV2>> *GalleryController::imageList(GalleryTabType type) const
{
    for (const ImageTab &tab : imageTabs())
        if (tab.tab == type)
            return &(this->*tab.property);
    return nullptr;
}

// These names are also the tags under which the tab controllers are registered and from which they
// find their type, so a changed name changes the tag to ask for.
QString GalleryController::tabName(GalleryTabType type)
{
    switch (type) {
    case GalleryTabType::ppt: return QStringLiteral("ppt");
    case GalleryTabType::realImages: return QStringLiteral("realImages");
    case GalleryTabType::eCommerce: return QStringLiteral("eCommerce");
    case GalleryTabType::whatsApp: return QStringLiteral("whatsApp");
    case GalleryTabType::socialMedia: return QStringLiteral("socialMedia");
    case GalleryTabType::emailer: return QStringLiteral("emailer");
    case GalleryTabType::standee: return QStringLiteral("standee");
    case GalleryTabType::flyers: return QStringLiteral("flyers");
    }
    return {};
}

// Apart from "all", the names have to equal what filterTypeOf() writes into the records. An empty
// list means the tab has no views to choose from.
QStringList GalleryController::viewTypesOf(GalleryTabType type)
{
    if (type == GalleryTabType::realImages)
        return {QStringLiteral("all"), QStringLiteral("mobile"), QStringLiteral("pc")};
    if (type == GalleryTabType::socialMedia)
        return {QStringLiteral("all"), QStringLiteral("post"), QStringLiteral("cover")};
    return {};
}

// GalleryPageFilters::tabCount() takes positions in this list and knows Home by its title, so
// order and that title both matter.
const QList<GalleryTab> &GalleryController::tabs()
{
    static const QList<GalleryTab> all{
        {QStringLiteral("Home"), std::nullopt},
        {QStringLiteral("Videos"), std::nullopt},
        {QStringLiteral("PPT"), GalleryTabType::ppt},
        {QStringLiteral("Real Images"), GalleryTabType::realImages},
        {QStringLiteral("eCommerce"), GalleryTabType::eCommerce},
        {QStringLiteral("WhatsApp"), GalleryTabType::whatsApp},
        {QStringLiteral("Social Media"), GalleryTabType::socialMedia},
        {QStringLiteral("Emailer"), GalleryTabType::emailer},
    };
    return all;
}

// Within a category a product must pass every facet that has a choice, while type and series count
// as one facet. With type "T", series "S" and port "8" chosen, a product of type "T" with 8 ports
// passes, and one of series "S" with 24 ports does not. A product without a value fails a facet
// that has a choice.
QStringList GalleryController::filteredProductsPartcode(const std::optional<QMap<int, QString>> &categoryFilters,
                                                        const FacetMap &series, const FacetMap &type,
                                                        const FacetMap &poe, const FacetMap &port,
                                                        const FacetMap &powerBudget, const FacetMap &speed,
                                                        const FacetMap &distance,
                                                        const QList<ProductLocalModelV2> &products)
{
    QStringList partCodes;
    if (!categoryFilters)
        return partCodes;
    const FacetMap *facets[] = {&series, &type, &poe, &port, &powerBudget, &speed, &distance};
    const auto selected = [](const std::optional<QString> &value, const QStringList &choice) {
        return value && choice.contains(*value);
    };
    for (auto category = categoryFilters->cbegin(); category != categoryFilters->cend(); ++category) {
        const int index = category.key();
        const bool anySelection = std::any_of(std::begin(facets), std::end(facets), [index](const FacetMap *facet) {
            return !facet->value(index).isEmpty();
        });
        // A category without any choice adds none of its products, rather than all of them.
        if (!anySelection)
            continue;
        const QStringList typesAndSeries = type.value(index) + series.value(index);
        const QStringList poes = poe.value(index), ports = port.value(index), budgets = powerBudget.value(index),
                          speeds = speed.value(index), distances = distance.value(index);
        for (const ProductLocalModelV2 &product : products) {
            // The choices are kept by category index but products carry the category's name, so
            // the map's value makes the link.
            if (!product.filter || product.filter->category != category.value())
                continue;
            const ProductFilterLocalModel &filter = *product.filter;
            if (!typesAndSeries.isEmpty() && !selected(filter.type, typesAndSeries)
                && !selected(filter.series, typesAndSeries))
                continue;
            if ((!poes.isEmpty() && !selected(filter.poe, poes)) || (!ports.isEmpty() && !selected(filter.port, ports))
                || (!budgets.isEmpty() && !selected(filter.powerBudget, budgets))
                || (!distances.isEmpty() && !selected(filter.distance, distances)))
                continue;
            // A product can have several speeds and one match is enough: "1G" and "10G" pass when
            // "10G" is chosen.
            if (!speeds.isEmpty()) {
                const QStringList own = filter.speed.value_or(QStringList());
                if (std::none_of(own.cbegin(), own.cend(), [&speeds](const QString &s) { return speeds.contains(s); }))
                    continue;
            }
            partCodes.append(product.partcode);
        }
    }
    return partCodes;
}

// The first filter that is set decides alone: pinned part codes, then facet part codes, then the
// search text. With "P1" pinned, an image of "P2" is refused even if the text would find it; with
// all three empty every image passes.
bool GalleryController::filterGalleryImage(const QString &searchText, const QStringList &facetPartCodes,
                                           const GalleryImageLocalModelV2 &image, const QStringList &pinnedPartCodes)
{
    const QString partCode = image.partCode.value_or(QString());
    if (!pinnedPartCodes.isEmpty())
        return image.partCode && pinnedPartCodes.contains(partCode);
    if (!facetPartCodes.isEmpty())
        return image.partCode && facetPartCodes.contains(partCode);
    if (searchText.isEmpty())
        return true;
    // One matching field is enough, and fields that are not set are passed over.
    for (const std::optional<QString> &field : {image.partCode, image.series, image.filterType, image.category})
        if (field && StringAdvancedContains::containsQuery(*field, searchText))
            return true;
    return false;
}

// The result is ordered by word first, then by list. Words "b", "a" over the titles "a", "b", "ab"
// give "b", "ab", "a". Case is ignored but accents count, and an empty word matches every title.
QList<GalleryVideoLocalModelV2> GalleryController::filterVideos(const QList<GalleryVideoLocalModelV2> &videos,
                                                                const QStringList &words)
{
    QList<GalleryVideoLocalModelV2> result;
    // Marks go by position, so a video matching two words is taken once, while two videos with the
    // same title are both kept.
    QList<bool> taken(videos.size(), false);
    for (const QString &word : words) {
        const QString lower = word.toLower();
        for (qsizetype i = 0; i < videos.size(); ++i) {
            if (!taken.at(i) && videos.at(i).title.value_or(QString()).toLower().contains(lower)) {
                taken[i] = true;
                result.append(videos.at(i));
            }
        }
    }
    return result;
}
