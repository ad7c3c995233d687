/*
 * Carries out what a user can do with gallery images: like, download, fetch again, open, copy and
 * share. The slow actions are coroutines that take their arguments by value, so they do not depend
 * on the widget that started them, and they turn their own failures into a notification, a report
 * or a false result. Liking and opening first look the image up by id in the gallery controller,
 * because the caller's copy may be out of date. Copying runs at once and talks to the clipboard
 * directly.
 */
#include "gallery_image_actions.h"

#include "controllers/gallery_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/report_unless_shown.h"
#include "data/models/general/notification_model.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "platform/system_share_sheet.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {

// Shares the files one after another, each waiting for the one before. The first failure ends the
// loop: the files before it have been handed over, the ones after it are not tried.
QCoro::Task<void> galleryShareAll(QStringList files)
{
    try {
        for (const QString &file : files) {
            QFile source(file);
            // An unreadable or missing file is thrown into the handler below, so it ends in the
            // same report and message as a failing share sheet.
            if (!source.open(QIODevice::ReadOnly))
                throw AppUnknownException(Tr::constantFailedToShareImage(), 500, QString());
            const QByteArray bytes = source.readAll();
            const QString name = QFileInfo(file).fileName();
            co_await SystemShareSheet::shareFile(bytes, name);
        }
    } catch (...) {
        reportUnexpectedError(std::current_exception(), QStringLiteral("gallery"), QStringLiteral("share"));
        // The wording follows the size of the whole request, not the number of failures: one bad
        // file out of three still gives the plural text.
        const QString body = files.size() == 1 ? Tr::constantFailedToShareImage() : Tr::constantFailedToShareImages();
        showNotification(NotificationModel(NotificationType::error, {.body = body}));
    }
}

// Falls back to the caller's copy when no list holds the id, so callers get a usable entry in both
// cases.
GalleryImageLocalModelV2 galleryCurrentEntry(const GalleryImageLocalModelV2 &image)
{
    return GalleryController::instance().imageById(image.imgId).value_or(image);
}

// Nothing is announced on success, as the caller already shows the new mark. `previous` travels
// along so that a failure can hand back exactly the earlier state, unset included.
QCoro::Task<void> galleryStoreFavourite(GalleryImageLocalModelV2 image, bool favourite, std::optional<bool> previous,
                                        std::function<void(std::optional<bool>)> restored)
{
    try {
        if (favourite)
            co_await GalleryController::instance().favImage(image);
        else
            co_await GalleryController::instance().unFavImage(image);
    } catch (...) {
        reportUnexpectedError(std::current_exception(), QStringLiteral("gallery"), QStringLiteral("favourite"));
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerSomethingWentWrong()}));
        // The callback is optional, and calling an empty std::function would throw out of this
        // handler.
        if (restored)
            restored(previous);
    }
}

// Handles AppException alone; an exception of another type passes on to the caller.
void galleryOpenTargets(const QStringList &targets)
{
    try {
        FileOperations::open(targets);
    } catch (const AppException &failure) {
        showNotification(NotificationModel(NotificationType::error, {.body = failure.message()}));
    }
}

QCoro::Task<void> galleryRunDownload(QList<GalleryDownloadEntry> entries)
{
    try {
        const QStringList saved = co_await GalleryDownloads::download(std::move(entries), std::nullopt, std::nullopt);
        // The list is captured by value because the action may be used long after this coroutine
        // has finished.
        showDownloadComplete([saved] { galleryOpenTargets(saved); });
    } catch (...) {
        GalleryImageActions::announceFailure(std::current_exception(), QStringLiteral("gallery"));
    }
}

// Treats both slashes alike and skips empty segments: "pics\set\a.png" gives "a.png" and
// "pics/set/" gives "set". Whatever follows the name in its segment is kept, and an empty path
// gives an empty string.
QString galleryLastPathSegment(const QString &path)
{
    QString normalised = path;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return normalised.section(QLatin1Char('/'), -1, -1, QString::SectionSkipEmpty).trimmed();
}

} // namespace

namespace GalleryImageActions {

// The mark is optional, and comparing with true makes an unset mark count as not liked, the same
// as false.
bool isFavourite(const GalleryImageLocalModelV2 &image)
{
    return galleryCurrentEntry(image).localIsFavorite == true;
}

// An unset or false mark becomes true, and true becomes false. The return value is the intended
// mark, given without waiting for the store; a caller that shows it needs `restored` to take it
// back.
bool toggleFavourite(const GalleryImageLocalModelV2 &image, std::function<void(std::optional<bool>)> restored)
{
    GalleryImageLocalModelV2 entry = galleryCurrentEntry(image);
    const std::optional<bool> previous = entry.localIsFavorite;
    const bool favourite = previous != true;
    entry.localIsFavorite = favourite;
    launchDetached(galleryStoreFavourite(std::move(entry), favourite, previous, std::move(restored)),
                   QStringLiteral("gallery"), QStringLiteral("favourite"));
    return favourite;
}

// A request made during a running download is dropped with a warning, not queued.
void download(QList<GalleryDownloadEntry> entries)
{
    if (GalleryDownloads::isBusy()) {
        showNotification(
            NotificationModel(NotificationType::warning, {.body = Tr::messageBannerPreviousDownloadingInprogress()}));
        return;
    }
    launchDetached(galleryRunDownload(std::move(entries)), QStringLiteral("gallery"), QStringLiteral("download"));
}

// Rethrowing is the way to sort an exception_ptr by type, so `error` must not be null. An
// AppException returns from its branch; other types fall through the empty handler to the report
// below.
void announceFailure(std::exception_ptr error, const QString &library)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &failure) {
        showNotification(NotificationModel(NotificationType::error, {.body = failure.message()}));
        return;
    } catch (...) {
    }
    reportUnexpectedError(error, library, QStringLiteral("download"));
    showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerSomethingWentWrong()}));
}

// Turns failure into a false result, so the awaiting tile can choose its next state without a
// handler of its own.
QCoro::Task<bool> reloadPicture(GalleryImageLocalModelV2 image, QString library)
{
    try {
        co_await GalleryController::instance().reloadGalleryImage(std::move(image));
    } catch (...) {
        reportUnlessShown(std::current_exception(), library, QStringLiteral("reload"));
        co_return false;
    }
    co_return true;
}

// Does nothing when the current entry yields no target.
void openPresentation(const GalleryImageLocalModelV2 &image)
{
    if (const std::optional<QString> target = GalleryDownloads::presentationTarget(galleryCurrentEntry(image)))
        galleryOpenTargets({*target});
}

// The first field that is set and not empty wins. The part code keeps its spelling, the others are
// raised: without a part code, the series "ridge" gives "RIDGE".
QString copyNameOf(const GalleryImageLocalModelV2 &image)
{
    if (image.partCode && !image.partCode->isEmpty())
        return *image.partCode;
    for (const std::optional<QString> &field : {image.series, image.category})
        if (field && !field->isEmpty())
            return field->toUpper();
    return QStringLiteral("Product Image");
}

QString selectionCopyNameOf(const GalleryImageLocalModelV2 &image)
{
    const QString source = image.imgUrl ? *image.imgUrl : image.savedImageUrl.value_or(QString());
    const QString name = galleryLastPathSegment(source);
    return name.isEmpty() ? QStringLiteral("VTX Gallery Image") : name;
}

// Images without a file on disk are passed over, so two usable images out of three are copied and
// reported as a success. The failure message needs all of them to be unusable.
void copyFiles(const QList<GalleryImageLocalModelV2> &images, bool bySelection)
{
    QList<QUrl> urls;
    QStringList names;
    for (const GalleryImageLocalModelV2 &image : images) {
        const QString path = image.savedImageUrl.value_or(QString());
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        // The path is made absolute because another program that pastes the reference does not
        // share this one's working directory.
        urls.append(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
        names.append(bySelection ? selectionCopyNameOf(image) : copyNameOf(image));
    }
    if (urls.isEmpty()) {
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::constantFailedToCopy()}));
        return;
    }
    auto *data = new QMimeData;
    data->setUrls(urls);
    data->setText(names.join(QLatin1Char('\n')));
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    showNotification(NotificationModel(NotificationType::success, {.body = Tr::messageBannerImageCopied()}));
}

// Checks just that a path is recorded. A file that has since gone is noticed when
// galleryShareAll() opens it and ends in the failure message; an empty selection ends silently.
void shareFiles(const QList<GalleryImageLocalModelV2> &images)
{
    QStringList files;
    for (const GalleryImageLocalModelV2 &image : images)
        if (image.savedImageUrl && !image.savedImageUrl->isEmpty())
            files.append(*image.savedImageUrl);
    if (files.isEmpty())
        return;
    launchDetached(galleryShareAll(files), QStringLiteral("gallery"), QStringLiteral("share"));
}

} // namespace GalleryImageActions
