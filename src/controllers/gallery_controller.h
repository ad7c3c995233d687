#pragma once

#include "core/bindable_field.h"
#include "core/controller.h"
#include "core/controller_registry.h"
#include "data/models/general/gallery_tab_type.h"
#include "data/models/local/gallery/gallery_image_local_model_v2.h"
#include "data/models/local/gallery/gallery_video_local_model_v2.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QProperty>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <span>

class GalleryLocalRepository;
class GalleryRemoteRepository;
class SharedTask;
struct GalleryImageRemoteModel;
struct GalleryRemoteModel;
struct YoutubeVideoRemoteModel;
struct ProductLocalModelV2;

// The gallery section's page: the tab's home or its view-all page.
enum class GalleryTabPageType { home, viewAll };

// One tab of the gallery section; its position in GalleryController::tabs() is its tabIndex.
struct GalleryTab final {
    QString title;
    std::optional<GalleryTabType> type; // none for Home and Videos
    bool operator==(const GalleryTab &) const = default;
};

// The gallery held in memory, one list per tab, and the four phases that mirror the server's
// gallery into the database and the data folder's gallery/images and gallery/videos during a
// synchronisation run: fetch, set-up, cross-check, processing. An item whose file is on disk is
// compared with the server again only after 05:00 of the next day.
class GalleryController final : public Controller {
    Q_OBJECT
    VTX_CONTROLLER_INSTANCE(GalleryController)
public:
    struct VideoDownload {
        QString imageUrl;
        GalleryVideoLocalModelV2 model;
        QString savedPath;
    };
    struct ImageDownload {
        QString imageUrl;
        GalleryImageLocalModelV2 model;
        std::optional<QString> prevImage;
        QString savedPath;
    };

    GalleryController();
    ~GalleryController() override;

    void onInit() override;

    // --- State ------------------------------------------------------------------------------
    // Home, Videos, then the six image tabs; the titles are fixed, not translated.
    [[nodiscard]] static const QList<GalleryTab> &tabs();
    VTX_BINDABLE_FIELD(int, tabIndex, TabIndex)
    VTX_BINDABLE_FIELD(GalleryTabPageType, pageType, PageType)
    // Items the running synchronisation expects to handle, and those handled so far.
    VTX_BINDABLE_FIELD(int, totalItems, TotalItems)
    VTX_BINDABLE_FIELD(int, processedItems, ProcessedItems)
    VTX_BINDABLE_FIELD(QList<GalleryImageLocalModelV2>, selectedImages, SelectedImages)
    // The width-to-height ratios of pictures measured once, by image and video id.
    [[nodiscard]] std::optional<double> imageAspectRatio(const QString &imageId) const
    {
        const auto found = m_imageAspectRatios.constFind(imageId);
        return found == m_imageAspectRatios.cend() ? std::nullopt : std::optional<double>(*found);
    }
    [[nodiscard]] bool hasVideoAspectRatio(const QString &videoId) const
    {
        return m_videoAspectRatios.contains(videoId);
    }
    void setImageAspectRatio(const QString &imageId, double ratio) { m_imageAspectRatios.insert(imageId, ratio); }
    void setVideoAspectRatio(const QString &videoId, double ratio) { m_videoAspectRatios.insert(videoId, ratio); }
    VTX_BINDABLE_FIELD(bool, reloadToggle, ReloadToggle)
    VTX_BINDABLE_FIELD(bool, showFavoritesOnly, ShowFavoritesOnly)
    VTX_BINDABLE_FIELD(QList<GalleryVideoLocalModelV2>, videosList, VideosList)
    VTX_BINDABLE_FIELD(QList<GalleryImageLocalModelV2>, pptList, PptList)
    VTX_BINDABLE_FIELD(QList<GalleryImageLocalModelV2>, realImagesList, RealImagesList)
    VTX_BINDABLE_FIELD(QList<GalleryImageLocalModelV2>, whatsAppList, WhatsAppList)
    VTX_BINDABLE_FIELD(QList<GalleryImageLocalModelV2>, socialMediaList, SocialMediaList)
    VTX_BINDABLE_FIELD(QList<GalleryImageLocalModelV2>, emailerList, EmailerList)
    VTX_BINDABLE_FIELD(QList<GalleryImageLocalModelV2>, eCommerceList, ECommerceList)
    QList<VideoDownload> videoDownloadQueue;
    QList<ImageDownload> imageDownloadQueue;
    // A load of the stored gallery in progress; callers join it.
    [[nodiscard]] const std::shared_ptr<SharedTask> &loadFuture() const { return m_loadFuture; }

    // --- Loading and the synchronisation phases ----------------------------------------------
    QCoro::Task<void> loadGallery();
    // The load in progress, or a new one kept in loadFuture while it runs.
    std::shared_ptr<SharedTask> sharedLoad();
    QCoro::Task<void> fetchGalleryFromApi();
    QCoro::Task<void> setupGallery();
    QCoro::Task<void> crossCheckGalleryForDeletedItems();
    QCoro::Task<void> processGallery();

    // --- Single items -----------------------------------------------------------------------
    // Deletes the stored image of that id with its file.
    QCoro::Task<void> deleteGalleryImage(QString imgId);
    // The caller has set the record's localIsFavorite; the tab list's entry follows and the record is stored.
    QCoro::Task<void> favImage(GalleryImageLocalModelV2 image);
    QCoro::Task<void> unFavImage(GalleryImageLocalModelV2 image);
    // The entry of that id (trimmed) in the image tabs' lists as it stands now; none when no
    // list holds it. Screens that keep a copy of an image act on the entry, not on their copy.
    [[nodiscard]] std::optional<GalleryImageLocalModelV2> imageById(const QString &imgId) const;
    // Downloads the image's file again to its path; the record is not changed.
    QCoro::Task<void> reloadGalleryImage(GalleryImageLocalModelV2 image);

    using FacetMap = QMap<int, QStringList>;
    // The part codes of the products that match a page's facet selections, in category order:
    // for each category index (of `categoryFilters`, which maps it to the category's machine
    // name) under which some facet has a selection, the products of that category that match
    // every facet with a selection (type and series pooled). Empty without `categoryFilters`.
    [[nodiscard]] static QStringList filteredProductsPartcode(const std::optional<QMap<int, QString>> &categoryFilters,
                                                              const FacetMap &series, const FacetMap &type,
                                                              const FacetMap &poe, const FacetMap &port,
                                                              const FacetMap &powerBudget, const FacetMap &speed,
                                                              const FacetMap &distance,
                                                              const QList<ProductLocalModelV2> &products);
    // Whether an image passes a page's filters: the pinned part codes when there are any, else
    // the facets' part codes when there are any, else the search text in its part code, series,
    // view type or category.
    [[nodiscard]] static bool filterGalleryImage(const QString &searchText, const QStringList &facetPartCodes,
                                                 const GalleryImageLocalModelV2 &image,
                                                 const QStringList &pinnedPartCodes);
    // The videos whose title contains a word (case-insensitive), in the order of the words: a video
    // that matches several words is listed once, at its first word.
    [[nodiscard]] static QList<GalleryVideoLocalModelV2> filterVideos(const QList<GalleryVideoLocalModelV2> &videos,
                                                                      const QStringList &words);

    // The observable list of an image tab; none for the types without a tab.
    [[nodiscard]] const QProperty<QList<GalleryImageLocalModelV2>> *imageList(GalleryTabType type) const;
    // The name of a tab's type ("ppt", "realImages", ...): the tag of its per-tab controller.
    [[nodiscard]] static QString tabName(GalleryTabType type);
    // The view types a tab offers ("all" first), empty for the tabs without any.
    [[nodiscard]] static QStringList viewTypesOf(GalleryTabType type);

    // --- Rules ------------------------------------------------------------------------------
    // The file of an image (data folder, gallery, images, id and the address's extension) and of
    // a video thumbnail; none when the id gives no usable file name. An id that is no safe file
    // name as it stands (also one with capitals, a device name of Windows, or a last dot) keeps its
    // readable part and gains a short hash of the whole id.
    [[nodiscard]] static std::optional<QString> imageFilePath(const QString &dataFolder, const QString &imgId,
                                                              const QString &imgUrl);
    [[nodiscard]] static std::optional<QString> thumbnailFilePath(const QString &dataFolder, const QString &videoId);
    [[nodiscard]] static std::optional<QString> filterTypeOf(const GalleryImageLocalModelV2 &image);
    // 05:00 local time of the given moment's day, plus 24 hours.
    [[nodiscard]] static QDateTime nextCheckTime(const QDateTime &now);
    // The clock of the phases; tests set their own.
    static void setClock(std::function<QDateTime()> clock);

private:
    std::shared_ptr<SharedTask> m_loadFuture;
    QHash<QString, double> m_imageAspectRatios;
    QHash<QString, double> m_videoAspectRatios;
    struct Lists {
        QList<GalleryVideoLocalModelV2> videos;
        QList<GalleryImageLocalModelV2> ppt, realImages, whatsApp, socialMedia, emailer, eCommerce;
    };
    [[nodiscard]] Lists currentLists() const;
    // The six image tabs, each with its tab, the image type it holds, its working list and its
    // list: the one table every walk over the image lists reads, in the tabs' order.
    struct ImageTab;
    [[nodiscard]] static std::span<const ImageTab> imageTabs();
    [[nodiscard]] static const ImageTab *imageTabOf(const std::optional<QString> &imgType);
    // What one set-up pass holds for each item: its start, the next check of an item on disk, and
    // the folder the files go to.
    struct SetupPass {
        QDateTime start;
        QDateTime nextCheck;
        QString dataFolder;
    };
    // Stores one server item unless its record is not yet due, and queues its file's download
    // when the file is not on disk.
    QCoro::Task<void> setupVideo(const YoutubeVideoRemoteModel &video, const SetupPass &pass, Lists &working);
    QCoro::Task<void> setupImage(const GalleryImageRemoteModel &image, const SetupPass &pass, Lists &working);
    void publish(const Lists &lists);
    [[nodiscard]] static QList<GalleryImageLocalModelV2> *listOf(Lists &lists, const std::optional<QString> &imgType);
    [[nodiscard]] QProperty<QList<GalleryImageLocalModelV2>> *propertyOf(const std::optional<QString> &imgType);
    static QDateTime now();

    QCoro::Task<void> runProcessing();
    QCoro::Task<void> markFavourite(GalleryImageLocalModelV2 image, bool favourite);
    // Downloads one file; false when the download failed (logged, the item skipped).
    QCoro::Task<bool> downloadOrSkip(QString url, QString savedPath, std::function<void(double)> progress);
    // Each processing run fills lists of its own, which it publishes at its end: a run that
    // overlaps another (or a local load that publishes meanwhile) never sees them change.
    QCoro::Task<void> downloadVideo(VideoDownload entry, std::shared_ptr<QList<double>> progressShares, int slot,
                                    std::shared_ptr<Lists> working);
    QCoro::Task<void> downloadImage(ImageDownload entry, std::shared_ptr<QList<double>> progressShares, int slot,
                                    std::shared_ptr<Lists> working);

    std::unique_ptr<GalleryRemoteRepository> m_remote;
    std::unique_ptr<GalleryLocalRepository> m_local;
    std::unique_ptr<GalleryRemoteModel> m_normalGalleryData;
    // Set only by a successful fetch: without the server's own gallery, the set-up and the
    // cross-check must not treat stored items as gone.
    bool m_serverGalleryFetched = false;
    QDateTime m_nextCheck;

    QProperty<int> m_tabIndex{0};
    QProperty<GalleryTabPageType> m_pageType{GalleryTabPageType::home};
    QProperty<int> m_totalItems{0};
    QProperty<int> m_processedItems{0};
    QProperty<QList<GalleryImageLocalModelV2>> m_selectedImages;
    QProperty<bool> m_reloadToggle{false};
    QProperty<bool> m_showFavoritesOnly{false};
    QProperty<QList<GalleryVideoLocalModelV2>> m_videosList;
    QProperty<QList<GalleryImageLocalModelV2>> m_pptList;
    QProperty<QList<GalleryImageLocalModelV2>> m_realImagesList;
    QProperty<QList<GalleryImageLocalModelV2>> m_whatsAppList;
    QProperty<QList<GalleryImageLocalModelV2>> m_socialMediaList;
    QProperty<QList<GalleryImageLocalModelV2>> m_emailerList;
    QProperty<QList<GalleryImageLocalModelV2>> m_eCommerceList;
};
