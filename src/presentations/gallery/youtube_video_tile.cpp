/*
 * Builds a tile for one video: a picture area that plays the video on a click, a title row and a
 * drop-down entry that hands the web address to the browser. The constructor reads the stored
 * thumbnail at once; when that yields no image, a detached coroutine fetches one and puts it in
 * the same member. The picture is a bare child widget, so the tile's event filter does its
 * painting, hover state and clicks, drawing whatever m_thumbnail holds at that moment.
 */
#include "youtube_video_tile.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/gallery_controller.h"
#include "core/detached_task.h"
#include "core/env.h"
#include "core/failure_report.h"
#include "core/web_address.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "platform/desktop_launcher.h"
#include "platform/network_image_cache.h"
#include "presentations/gallery/gallery_style.h"
#include "widgets/base/error_image.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/custom/youtube_video_player_widget.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_tile_style.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

BuildYoutubeVideoTile::BuildYoutubeVideoTile(double height, double width, GalleryVideoLocalModelV2 video,
                                             QWidget *parent)
    : QWidget(parent), m_video(std::move(video)), m_height(height), m_width(width)
{
    setObjectName(QStringLiteral("BuildYoutubeVideoTile"));
    // Fractions of a pixel are cut off, so 199.8 becomes 199. Only the width is fixed for the tile
    // as a whole; its height follows from the picture and the title.
    setFixedWidth(int(width));
    const AppColors &colors = styles().colors();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(GalleryStyle::defaults().videoTileGap);
    m_picture = new QWidget(this);
    m_picture->setObjectName(QStringLiteral("galleryVideoThumbnail"));
    m_picture->setFixedSize(int(width), int(height));
    m_picture->setCursor(Qt::PointingHandCursor);
    m_picture->setAttribute(Qt::WA_Hover);
    // A plain QWidget draws nothing of its own here, so without this filter the picture would stay
    // blank and ignore clicks.
    m_picture->installEventFilter(this);
    m_controller = new VDDropDownController(this);
    // The menu widget receives the picture and is itself what joins the column below; the picture
    // is not added to the layout separately.
    m_menu = new VDDropdownWidget(m_picture, this);
    m_menu->setController(m_controller);
    VDDropDownTileDataEntity open;
    open.iconGlyph = styles().icons().openInBrowser.glyph();
    open.iconColor = colors.textColor;
    open.title = Tr::constantOpenInBrowser();
    open.onTap = [this](const QVariant &) {
        if (!m_isLaunching)
            onOpen();
    };
    m_menu->setEntries({VDDropDownTileEntity(open)});
    column->addWidget(m_menu);

    auto *row = new QHBoxLayout;
    row->setSpacing(GalleryStyle::defaults().videoTitleGap);
    auto *title = PlainLabel::make(m_video.title.value_or(QString()), this);
    title->setObjectName(QStringLiteral("galleryVideoTitle"));
    title->setWordWrap(true);
    title->setFont(ProductTileStyle::tileFont(14));
    const GalleryStyle &style = GalleryStyle::defaults();
    // Caps the wrapped title: with a line spacing of 18, two lines and a slack of 4, the limit
    // would be 40 pixels. The tool tip carries the title for the cases where the cap cuts it.
    title->setMaximumHeight(QFontMetrics(title->font()).lineSpacing() * style.videoTitleLines + style.videoTitleSlack);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.mutedTextColor)));
    title->setToolTip(PlainLabel::toolTip(m_video.title.value_or(QString())));
    row->addWidget(title, 1);
    m_more = new ProductActionIconButton(
        styles().icons().more.glyph(), colors.mutedTextColor, QString(), [this] { m_controller->show(m_more); }, 20,
        this);
    m_more->setObjectName(QStringLiteral("galleryVideoMore"));
    m_more->setRotation(90);
    connect(m_menu, &VDDropdownWidget::visibilityChanged, this,
            [this](bool visible, bool) { m_more->setActive(visible); });
    row->addWidget(m_more, 0, Qt::AlignTop);
    column->addLayout(row);

    const QString path = m_video.thumbnails.value_or(QString());
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        m_thumbnail = QImage(path);
        GalleryController &gallery = GalleryController::instance();
        // The ratio is recorded only from a stored file and only while none is known for this
        // video. A 1280 by 720 picture gives about 1.78; the cast to double keeps the division
        // from ending at 1.
        if (!m_thumbnail.isNull() && !gallery.hasVideoAspectRatio(m_video.videoId) && m_thumbnail.height() > 0)
            gallery.setVideoAspectRatio(m_video.videoId, double(m_thumbnail.width()) / m_thumbnail.height());
    }
    // Covers a missing path, a missing file and a file that QImage cannot decode, since each of
    // them leaves the image null.
    if (m_thumbnail.isNull())
        launchDetached(loadRemoteThumbnail(), QStringLiteral("youtube_video_tile"), QStringLiteral("thumbnail"));
}

BuildYoutubeVideoTile::~BuildYoutubeVideoTile() = default;

// The id is percent-encoded so that its characters cannot alter the path: "a/b" becomes
// "a%2Fb/hqdefault.jpg" under the configured base address.
QString BuildYoutubeVideoTile::thumbnailAddress(const QString &videoId)
{
    return WebAddress::join(Env::value(QStringLiteral("VTX_VIDEO_THUMBNAIL_BASE_URL")),
                            QString::fromUtf8(QUrl::toPercentEncoding(videoId)) + QStringLiteral("/hqdefault.jpg"));
}

QCoro::Task<void> BuildYoutubeVideoTile::loadRemoteThumbnail()
{
    // The tile may be deleted while the download is suspended, so no member may be touched after
    // the wait until this pointer has been checked.
    QPointer<BuildYoutubeVideoTile> self(this);
    const QUrl address(thumbnailAddress(m_video.videoId));
    const std::optional<QImage> image = co_await NetworkImageCache::instance().image(address);
    if (!self)
        co_return;
    if (image && !image->isNull()) {
        m_thumbnail = *image;
        m_picture->update();
        co_return;
    }
    ErrorImageOptions options;
    options.imageSize = GalleryStyle::defaults().videoErrorImage;
    auto *error = errorImage(m_height, m_width, options, m_picture);
    // The error image lies on top of the picture. Letting mouse events through keeps the click
    // working, so a video without a thumbnail can still be played.
    error->setAttribute(Qt::WA_TransparentForMouseEvents);
    error->setGeometry(m_picture->rect());
    error->show();
}

bool BuildYoutubeVideoTile::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other watched objects are passed on untouched. For the picture, all but the paint
    // event also go on to the base class after the handling below.
    if (watched != m_picture)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        m_hovering = true;
        m_picture->update();
        break;
    case QEvent::Leave:
        m_hovering = false;
        m_picture->update();
        break;
    case QEvent::MouseButtonRelease:
        // The release must happen inside the picture, so pressing it, dragging away and letting go
        // elsewhere does not start the video.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton
            && m_picture->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
            onOpenWebView();
        break;
    case QEvent::Paint: {
        QPainter painter(m_picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(m_picture->rect()), GalleryStyle::defaults().cornerRadius,
                            GalleryStyle::defaults().cornerRadius);
        painter.setClipPath(clip);
        if (!m_thumbnail.isNull()) {
            // Scales the image to cover the area and centres it. A 480 by 360 image in a 320 by
            // 180 area becomes 320 by 240 and is drawn at y = -30, losing 30 pixels at the top and
            // at the bottom.
            const QSizeF shown = QSizeF(m_thumbnail.size()).scaled(m_picture->size(), Qt::KeepAspectRatioByExpanding);
            painter.drawImage(
                QRectF(QPointF((m_picture->width() - shown.width()) / 2, (m_picture->height() - shown.height()) / 2),
                       shown),
                m_thumbnail);
        }
        if (m_hovering) {
            painter.fillRect(m_picture->rect(), AppColors::withOpacity(styles().colors().textColor, 0.6));
            const int logo = 36;
            painter.drawPixmap(QRect(m_picture->width() / 2 - logo / 2, m_picture->height() / 2 - logo / 2, logo, logo),
                               styles().icons().youtube.pixmap(logo, QColor()));
        }
        // The event is consumed, so the picture's own painting does not run after this.
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void BuildYoutubeVideoTile::onOpenWebView()
{
    launchDetached(play(), QStringLiteral("youtube_video_tile"), QStringLiteral("play"));
}

QCoro::Task<void> BuildYoutubeVideoTile::play()
{
    co_await YoutubeVideoPlayerWidget::open(this, m_video.thumbnails.value_or(QString()), m_video.videoId,
                                            m_video.title.value_or(QString()));
}

void BuildYoutubeVideoTile::onOpen()
{
    m_isLaunching = true;
    try {
        const QUrl url(m_video.videoUrl.value_or(QString()).trimmed());
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty()
            || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
            throw std::runtime_error("The video has no web address");
        if (!DesktopLauncher::canLaunch(url))
            throw std::runtime_error("The video's address cannot be opened");
        // The entry is usable again as soon as the checks have passed; the handler below resets
        // the flag for the earlier exits.
        m_isLaunching = false;
        if (!DesktopLauncher::launch(url))
            throw std::runtime_error("The browser did not open the video");
    } catch (...) {
        // A refusal leaves the entry usable for another try.
        m_isLaunching = false;
        // The exception texts are dropped here: every failure above gives the user the same
        // message.
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerUnableToLaunchVideo()}));
    }
}
