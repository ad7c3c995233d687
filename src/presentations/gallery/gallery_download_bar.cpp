/*
 * Acts on the selected gallery images and shows how their download is going. Both widgets follow
 * the controllers through Reactive::watch, which sets their visibility along with their content.
 * Copy, share and download take what they need from the selection before clearing it, and the
 * empty selection in turn hides the bar. A download goes from onDownload() to the detached
 * runDownload(), which feeds the queue whose progress the ring draws and whose work a click on the
 * ring cancels.
 */
#include "gallery_download_bar.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/catalog/downloader_controller.h"
#include "controllers/gallery/gallery_downloads.h"
#include "controllers/gallery_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/reactive.h"
#include "data/models/general/notification_model.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/gallery/gallery_image_actions.h"
#include "presentations/gallery/gallery_style.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "presentations/products/catalog_page_parts.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One clock for all bars, held in a function's static so that it is built on first use. While it
// is empty, runDownload() takes the system time.
std::function<QDateTime()> &galleryBarClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// Takes the paths by value, so they live in the coroutine's own frame after the notification's
// callback has returned.
QCoro::Task<void> galleryOpenDownloads(QStringList paths)
{
    // An AppException has a message to show. Anything else is dropped here, so no exception leaves
    // the detached task.
    try {
        FileOperations::openDownloadsDirectory();
        FileOperations::open(paths);
    } catch (const AppException &failure) {
        showNotification(NotificationModel(NotificationType::error, {.body = failure.message()}));
    } catch (...) {
    }
    co_return;
}

} // namespace

DownloadButtonTile::DownloadButtonTile(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DownloadButtonTile"));
    const AppIcons &icons = styles().icons();
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    QHBoxLayout *row = CatalogPageParts::rowOverDivider(column, GalleryStyle::defaults().downloadBarPadding,
                                                        GalleryStyle::defaults().downloadBarGap);
    // A button of the bar: its name, its glyph before the text and what a press does.
    const auto add = [row](VDTextButton *button, const QString &name, const QString &glyph,
                           std::function<void()> onPressed) {
        button->setObjectName(name);
        button->setIconGlyph(glyph);
        button->setOnPressed(std::move(onPressed));
        row->addWidget(button);
    };
    add(new VDTertiaryTextButton(Tr::buttonClearAll(), this), QStringLiteral("galleryClearAll"),
        icons.closeCircle.glyph(),
        [] { GalleryController::instance().setSelectedImages(QList<GalleryImageLocalModelV2>()); });
    // The stretch keeps "Clear All" at the left and pushes the count and the other three buttons
    // to the right.
    row->addStretch(1);
    m_count = PlainLabel::make(this);
    m_count->setObjectName(QStringLiteral("gallerySelectedCount"));
    m_count->setFont(ProductTileStyle::tileFont(14, 500));
    row->addWidget(m_count);
    add(new VDSecondaryTextButton(Tr::buttonCopy(), this), QStringLiteral("gallerySelectionCopy"), icons.copy.glyph(),
        [this] { onCopy(); });
    add(new VDPrimaryTextButton(Tr::constantShare(), this), QStringLiteral("gallerySelectionShare"),
        icons.share.glyph(), [this] { onShare(); });
    add(new VDPrimaryTextButton(Tr::buttonDownload(), this), QStringLiteral("gallerySelectionDownload"),
        icons.download.glyph(), [this] { onDownload(); });
    // Only the size is watched, since the bar shows nothing else of the selection. At 0 the whole
    // bar hides, which is how clearing the selection closes it.
    Reactive::watch<int>(
        this, [] { return int(GalleryController::instance().selectedImages().size()); },
        [this](int count) {
            m_count->setText(Tr::constantSelected() + QStringLiteral(": ") + QString::number(count));
            setVisible(count > 0);
        });
}

void DownloadButtonTile::setClock(std::function<QDateTime()> clock)
{
    galleryBarClock() = std::move(clock);
}

QString DownloadButtonTile::countText() const
{
    return m_count->text();
}

void DownloadButtonTile::onCopy()
{
    GalleryController &gallery = GalleryController::instance();
    // Taken before the next line empties the controller's selection, so the files to copy are
    // still known afterwards.
    const QList<GalleryImageLocalModelV2> selected = gallery.selectedImages();
    gallery.setSelectedImages(QList<GalleryImageLocalModelV2>());
    GalleryImageActions::copyFiles(selected, true);
}

void DownloadButtonTile::onShare()
{
    GalleryController &gallery = GalleryController::instance();
    // As in onCopy(), the list is kept locally because the selection is cleared before the files
    // are shared.
    const QList<GalleryImageLocalModelV2> selected = gallery.selectedImages();
    gallery.setSelectedImages(QList<GalleryImageLocalModelV2>());
    GalleryImageActions::shareFiles(selected);
}

void DownloadButtonTile::onDownload()
{
    // One gallery download at a time. The refusal comes before the selection is touched, so the
    // user can press again later without choosing the images anew.
    if (GalleryDownloads::isBusy()) {
        showNotification(
            NotificationModel(NotificationType::warning, {.body = Tr::messageBannerPreviousDownloadingInprogress()}));
        return;
    }
    launchDetached(runDownload(), QStringLiteral("gallery_download_bar"), QStringLiteral("download"));
}

// Uses no member of the tile, so nothing after the wait depends on the tile still being there.
QCoro::Task<void> DownloadButtonTile::runDownload()
{
    GalleryController &gallery = GalleryController::instance();
    // Read once, so the target and the folder name passed beside it carry the same moment.
    const QDateTime moment = galleryBarClock() ? galleryBarClock()() : QDateTime::currentDateTime();
    const QString folder = GalleryDownloads::folderName(moment);
    // Built from the selection before it is cleared below. From here on the download works from
    // these entries alone.
    const QList<GalleryDownloadEntry> entries = GalleryDownloads::selectionEntries(gallery.selectedImages());
    try {
        // A single entry goes into the Downloads folder itself; downloaded files always into the
        // stamped folder.
        const std::optional<QString> target = entries.size() == 1 ? std::nullopt : std::optional<QString>(folder);
        // Checked before the selection is cleared, so a missing Downloads folder leaves the images
        // selected. The exception goes to the handler at the end of this method and is announced
        // like any other failure.
        if (!DownloaderController::getFileDownloadsDirectory())
            throw AppHttpException(Tr::constantDownloadFailed(), 404, Tr::constantUnableToFindTheDownloadsFolder());
        // Cleared before the wait, so the bar is gone while the download runs and a new selection
        // can be made meanwhile.
        gallery.setSelectedImages(QList<GalleryImageLocalModelV2>());
        const QStringList saved = co_await GalleryDownloads::download(entries, target, folder);
        // The paths are captured by value because the notification can be pressed long after this
        // coroutine has ended.
        showDownloadComplete([saved] {
            launchDetached(galleryOpenDownloads(saved), QStringLiteral("gallery_download_bar"), QStringLiteral("open"));
        });
    } catch (...) {
        GalleryImageActions::announceFailure(std::current_exception(), QStringLiteral("gallery_download_bar"));
    }
}

GalleryDownloadsIcon::GalleryDownloadsIcon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GalleryDownloadsIcon"));
    setCursor(Qt::PointingHandCursor);
    auto *spin = new QTimer(this);
    spin->setInterval(30);
    connect(spin, &QTimer::timeout, this, [this] {
        // A turn takes 45 steps of 8 degrees, about 1.35 seconds at 30 ms each. The remainder
        // keeps the angle below 360: 352 plus 8 gives 0 again.
        m_spin = std::fmod(m_spin + 8, 360);
        update();
    });
    Reactive::watch<std::tuple<bool, bool, double, int>>(
        this,
        [] {
            // All four values are read together, so a change in any of them refreshes visibility,
            // tooltip, timer and ring in one go.
            DownloaderController &queue = GalleryDownloads::downloader();
            return std::tuple<bool, bool, double, int>(queue.isDownloading(), queue.isLoading(), queue.totalProgress(),
                                                       queue.filesCount());
        },
        [this, spin](const std::tuple<bool, bool, double, int> &state) {
            const auto &[downloading, loading, progress, left] = state;
            setVisible(downloading);
            setToolTip(PlainLabel::toolTip(tooltipFor(progress, left)));
            if (loading && downloading)
                spin->start();
            else
                spin->stop();
            // The timer repaints only while it spins, so a change in progress needs this call to
            // reach the ring.
            update();
        });
}

QSize GalleryDownloadsIcon::sizeHint() const
{
    const int side = GalleryStyle::defaults().downloadRing;
    return {side, side};
}

QString GalleryDownloadsIcon::tooltipFor(double progress, int filesLeft)
{
    // The percentage is cut, not rounded: 0.4 with 3 files gives "40% • 3 left", and 0.999 gives
    // 99%, so 100% does not appear early.
    return QString::number(int(progress * 100)) + QStringLiteral("% • ") + QString::number(filesLeft)
           + QStringLiteral(" left");
}

void GalleryDownloadsIcon::paintEvent(QPaintEvent *)
{
    const AppColors &colors = styles().colors();
    DownloaderController &queue = GalleryDownloads::downloader();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int stroke = GalleryStyle::defaults().downloadRingStroke;
    // The pen is centred on the outline and reaches half its width outside it, so the ring is
    // drawn inset to keep its edge from being clipped.
    const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    painter.setPen(QPen(AppColors::withOpacity(colors.accentColor, 0.2), stroke));
    painter.drawEllipse(ring);
    painter.setPen(QPen(colors.accentColor, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. While loading, a
    // quarter arc turns clockwise because the angle is negated. Otherwise the arc starts at the
    // top and grows clockwise: a progress of 0.25 gives a span of -1440, or 90 degrees, ending at
    // three o'clock.
    if (queue.isLoading())
        painter.drawArc(ring, int(-m_spin * 16), 90 * 16);
    else
        painter.drawArc(ring, 90 * 16, int(-queue.totalProgress() * 360 * 16));
    const int mark = 18;
    painter.drawPixmap(QRect(width() / 2 - mark / 2, height() / 2 - mark / 2, mark, mark),
                       styles().icons().close.pixmap(mark, colors.textColor));
}

void GalleryDownloadsIcon::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the widget does nothing, so a press can be taken back by dragging away
    // before letting go.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        GalleryDownloads::downloader().cancelDownload();
}
