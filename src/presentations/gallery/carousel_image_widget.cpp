/*
 * Finds, paints, reloads and likes one picture of the carousel. load() starts findPicture(), which
 * ends either with m_picture set or in showError(). A click in the error state runs reload(), and
 * when that succeeds the error is cleared and load() searches again from the start. Both
 * coroutines may resume after the widget is gone, so they check a QPointer after waiting and
 * before touching a member. paintEvent() holds no state of its own and draws what m_picture,
 * m_error and m_fetching say.
 */
#include "carousel_image_widget.h"

#include "constants/app_logo.h"
#include "constants/app_styles.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/web_address.h"
#include "platform/network_image_cache.h"
#include "presentations/gallery/gallery_heart_burst.h"
#include "presentations/gallery/gallery_image_actions.h"
#include "presentations/gallery/gallery_style.h"
#include "widgets/base/error_image.h"
#include "widgets/base/vd_shimmer_box.h"

#include <QCoroTimer>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include <chrono>

namespace {

constexpr auto kCarouselReloadPause = std::chrono::milliseconds(200);

} // namespace

CarouselImageWidget::CarouselImageWidget(GalleryImageLocalModelV2 image,
                                         std::function<void(GalleryImageLocalModelV2)> onLike,
                                         std::function<void()> onLiked, QWidget *parent)
    : QWidget(parent), m_image(std::move(image)), m_onLike(std::move(onLike)), m_onLiked(std::move(onLiked))
{
    setObjectName(QStringLiteral("CarouselImageWidget"));
    const int logo = GalleryStyle::defaults().carouselLogo;
    m_logo = AppLogo::image(QSize(logo, logo), devicePixelRatioF());
    m_burst = new GalleryHeartBurst(GalleryStyle::defaults().carouselBurstHeart, this);
}

bool CarouselImageWidget::isBursting() const
{
    return m_burst->isShown();
}

void CarouselImageWidget::load()
{
    if (m_loaded)
        return;
    // Set before the search starts, so further calls return at once. reload() clears it to let
    // another search through.
    m_loaded = true;
    // The number is raised for each search, so one still waiting on the network can tell that it
    // is no longer the latest.
    launchDetached(findPicture(++m_request), QStringLiteral("gallery_carousel"), QStringLiteral("picture"));
}

QCoro::Task<void> CarouselImageWidget::findPicture(quint64 request)
{
    QPointer<CarouselImageWidget> self(this);
    m_pending = true;
    m_picture = QImage();
    update();
    // The saved file first, else the copy of the web server through the disk-cached loader.
    const QString path = m_image.savedImageUrl.value_or(QString());
    QImage picture;
    if (!path.isEmpty() && QFileInfo(path).isFile())
        picture = QImage(path);
    // A file that exists but cannot be decoded also leaves the picture null, and so falls through
    // to the network copy.
    if (picture.isNull()) {
        const QString url = m_image.imgUrl.value_or(QString()).trimmed();
        if (!url.isEmpty()) {
            const std::optional<QImage> fetched =
                co_await NetworkImageCache::instance().image(QUrl(WebAddress::of(url)));
            // The pointer is tested first because m_request is itself a member. An outdated search
            // leaves without touching m_pending, which now belongs to the newer one.
            if (!self || m_request != request)
                co_return;
            if (fetched)
                picture = *fetched;
        }
    }
    m_pending = false;
    if (picture.isNull()) {
        showError();
        co_return;
    }
    m_picture = picture;
    update();
}

void CarouselImageWidget::showError()
{
    // The picture is built once without the retry hint; the error takes effect after the frame.
    placeErrorView(m_error);
    update();
    // Runs on the next pass of the event loop, and not at all if the widget is destroyed first.
    // After a failed reload m_error is already true, so the view above had its hint at once and
    // this does nothing.
    QTimer::singleShot(0, this, [this] {
        if (m_error)
            return;
        m_error = true;
        placeErrorView(true);
    });
}

void CarouselImageWidget::placeErrorView(bool withRetryHint)
{
    ErrorImageOptions options;
    options.error = withRetryHint;
    // The old view must go first or the views would pile up. The QPointer is null when there is
    // none, and deleting null does nothing.
    delete m_errorView;
    m_errorView = errorImage(width(), width(), options, this);
    // Clicks pass through the view to this widget, whose release handler starts the reload.
    m_errorView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_errorView->setGeometry(rect());
    m_errorView->show();
}

QCoro::Task<void> CarouselImageWidget::reload()
{
    QPointer<CarouselImageWidget> self(this);
    m_fetching = true;
    update();
    const bool reloaded = co_await GalleryImageActions::reloadPicture(m_image, QStringLiteral("gallery_carousel"));
    if (!self)
        co_return;
    if (!reloaded) {
        m_fetching = false;
        showError();
        co_return;
    }
    co_await QCoro::sleepFor(kCarouselReloadPause);
    if (!self)
        co_return;
    // The saved file is looked for again.
    m_fetching = false;
    m_error = false;
    delete m_errorView;
    // Without this load() would return early and the new file would not be read.
    m_loaded = false;
    load();
}

void CarouselImageWidget::resizeEvent(QResizeEvent *)
{
    if (m_errorView)
        m_errorView->setGeometry(rect());
}

void CarouselImageWidget::mousePressEvent(QMouseEvent *event)
{
    // The image area takes the plain clicks; a right click goes on to the carousel's menu.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        event->ignore();
}

void CarouselImageWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // m_fetching keeps a second click from starting another reload while one is running.
    if (m_error && !m_fetching && rect().contains(event->position().toPoint()))
        launchDetached(reload(), QStringLiteral("gallery_carousel"), QStringLiteral("reload"));
}

void CarouselImageWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // A double click likes; it never takes a favourite away.
    if (m_error || m_image.localIsFavorite == true)
        return;
    m_burst->play();
    // The tile flips the mark of the image it is handed and stores it.
    if (m_onLike)
        m_onLike(m_image);
    // Set after the call, so that the copy handed over still carries the old mark.
    m_image.localIsFavorite = true;
    if (m_onLiked)
        m_onLiked();
}

void CarouselImageWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = rect();
    if (m_error && m_fetching) {
        painter.fillRect(area, styles().colors().loaderBaseColor);
        return;
    }
    // A found picture wins. Without one the logo stands in during the search, and nothing is drawn
    // once the error is set, as the error view covers the area.
    const QImage &shown = m_picture.isNull() ? (m_error ? QImage() : m_logo) : m_picture;
    if (!shown.isNull()) {
        // Sizes are in logical pixels. A picture of 1000 by 500 in an area of 400 by 400 becomes
        // 400 by 200 and starts at (0, 100); a smaller one keeps its size and is centred.
        QSizeF size = shown.size() / shown.devicePixelRatio();
        if (size.width() > area.width() || size.height() > area.height())
            size = size.scaled(area.size(), Qt::KeepAspectRatio);
        const QPointF origin(area.x() + (area.width() - size.width()) / 2,
                             area.y() + (area.height() - size.height()) / 2);
        painter.drawImage(QRectF(origin, size), shown);
    }
    m_burst->paint(painter);
}
