/*
 * Shows one video over a whole window and lets the viewer leave it again. The constructor builds
 * the header, the exit hint and the HTML page, then starts two independent coroutines: one finds a
 * thumbnail, the other waits and then puts the page into a web view. Until that second step
 * paintEvent draws the thumbnail; afterwards the web view or a failure label fills the area below
 * the header. Both coroutines can outlive the widget, so they check a QPointer after each wait.
 * The ways of closing meet in closePlayer, whose signal completes the coroutine returned by open
 * and schedules the deletion.
 */
#include "youtube_video_player_widget.h"

#include "core/detached_task.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/vd_fade_effect.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "core/env.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "platform/desktop_launcher.h"
#include "platform/embedded_web_view.h"
#include "platform/network_image_cache.h"
#include "platform/window_manager.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/shared/app_bar_back_button.h"

#include <QApplication>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QPainter>
#include <QUrl>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <QCoroSignal>
#include <QCoroTimer>

namespace {

// Both times are shared by all players. loadWait is read when a player is constructed, hintTime
// only when its hint appears, so a change between the two still affects the hint of a player that
// is already loading.
std::chrono::milliseconds loadWait{1000};
std::chrono::milliseconds hintTime{5000};
constexpr int hintFadeMs = 500;
constexpr int headerHeight = 56;

QString playerText()
{
    return Tr::messageBannerUnableToLaunchTheVideo();
}

// The page's own address: the origin of the player script, which the video service's player
// expects the page to come from.
QUrl playerPageBase()
{
    // Only scheme, host and port matter to the origin: a script at "/api/player.js?x=1" gives its
    // server's address without path or query. An unset or relative address has no host and falls
    // back to a blank base.
    const QUrl script(Env::value(QStringLiteral("VTX_VIDEO_PLAYER_SCRIPT_URL")));
    if (!script.isValid() || script.host().isEmpty())
        return QUrl(QStringLiteral("about:blank"));
    return script.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

} // namespace

YoutubeVideoPlayerWidget::YoutubeVideoPlayerWidget(QString thumbnailPath, QString videoId, QString title,
                                                   QWidget *parent)
    : QWidget(parent), m_thumbnailPath(std::move(thumbnailPath)), m_videoId(std::move(videoId)),
      m_title(std::move(title))
{
    setObjectName(QStringLiteral("YoutubeVideoPlayerWidget"));
    setFocusPolicy(Qt::StrongFocus);
    const AppColors &colors = styles().colors();

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("VideoPlayerHeader"));
    header->setFixedHeight(headerHeight);
    header->setAttribute(Qt::WA_StyledBackground, true);
    header->setStyleSheet(QStringLiteral("#VideoPlayerHeader { background: %1; }")
                              .arg(AppColors::toCss(AppColors::withOpacity(QColor(Qt::black), 0.45))));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(10, 0, 20, 0);
    auto *back = new QToolButton(header);
    back->setIcon(styles().icons().back.icon(30, colors.lightTextColor));
    back->setIconSize(QSize(30, 30));
    back->setAutoRaise(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setFocusPolicy(Qt::NoFocus);
    connect(back, &QToolButton::clicked, this, &YoutubeVideoPlayerWidget::closePlayer);
    m_titleLabel = PlainLabel::make(header);
    // The cut is at a fixed 900 pixels, whatever the window's width. m_title keeps the full text,
    // so title() is not affected by it.
    m_titleLabel->setText(m_titleLabel->fontMetrics().elidedText(m_title, Qt::ElideRight, 900));
    m_titleLabel->setCursor(Qt::PointingHandCursor);
    VDKitPalette::setTextColor(m_titleLabel, colors.lightTextColor);
    // A label has no clicked signal; its mouse releases are picked up in eventFilter, which opens
    // the watch page.
    m_titleLabel->installEventFilter(this);
    row->addWidget(back);
    row->addWidget(m_titleLabel, 1);

    // Only the header is laid out. The indicator, the hint, the web view and the failure label are
    // placed by hand, so each needs its own geometry code.
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    column->addWidget(header);
    column->addStretch(1);

    m_indicator = new VDCircularProgressIndicator(40, 4, colors.white, this);
    m_hint = PlainLabel::make(QStringLiteral("Press (Esc) to Exit"), this);
    VDKitPalette::setPixelFont(m_hint, AppTypeScale::appBarTitle, QFont::Normal, 1.1);
    m_hint->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 6px; padding: 6px 14px;")
                              .arg(AppColors::toCss(colors.lightTextColor),
                                   AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.8))));
    // The fade handler in loadVideo casts this effect to QGraphicsOpacityEffect without a check,
    // so whatever is set here must derive from that class.
    m_hint->setGraphicsEffect(new VDFadeEffect(m_hint));
    m_hint->hide();
    m_disappearTimer.setSingleShot(true);
    // Running the 0 to 1 animation backward takes the hint from opaque to hidden in 500 ms. The
    // animation is created in loadVideo, together with the start of this timer, and the pointer is
    // null before that.
    connect(&m_disappearTimer, &QTimer::timeout, this, [this] {
        if (m_escTextController) {
            m_escTextController->setDirection(QAbstractAnimation::Backward);
            m_escTextController->start();
        }
    });
    if (auto *window = parent ? parent->window() : nullptr)
        window->installEventFilter(this);
    // The player's keys work while the web view (which takes the focus on a click) holds it.
    qApp->installEventFilter(this);

    // The page and the child widgets must exist before the coroutines start, because a QCoro task
    // runs at once up to its first suspension. A readable local thumbnail is therefore in place
    // before the constructor ends.
    m_page = getData(m_videoId);
    launchDetached(loadThumbnail(), QStringLiteral("youtube_video_player_widget"), QStringLiteral("loadThumbnail"));
    launchDetached(loadVideo(), QStringLiteral("youtube_video_player_widget"), QStringLiteral("loadVideo"));
}

YoutubeVideoPlayerWidget::~YoutubeVideoPlayerWidget()
{
    m_disappearTimer.stop();
    qApp->removeEventFilter(this);
    // The web view is stopped before its cache and cookies are cleared. m_web itself is destroyed
    // with the members, after this body but before QWidget deletes the remaining children.
    if (m_web) {
        m_web->suspend();
        m_web->clearCacheAndCookies();
    }
}

void YoutubeVideoPlayerWidget::setTimings(std::chrono::milliseconds load, std::chrono::milliseconds hint)
{
    loadWait = load;
    hintTime = hint;
}

QCoro::Task<void> YoutubeVideoPlayerWidget::open(QWidget *context, QString thumbnailPath, QString videoId,
                                                 QString title)
{
    // Without a context the active window is used; with no window at all the task completes at
    // once and nothing is shown.
    QWidget *window = context ? context->window() : QApplication::activeWindow();
    if (!window)
        co_return;
    auto *player = new YoutubeVideoPlayerWidget(std::move(thumbnailPath), std::move(videoId), std::move(title), window);
    player->setGeometry(window->rect());
    player->show();
    player->raise();
    player->setFocus();
    // deleteLater waits for the event loop, so the player still exists while closePlayer, which
    // emits the signal, returns. The window as parent owns the player until then.
    connect(player, &YoutubeVideoPlayerWidget::closeRequested, player, &QObject::deleteLater);
    co_await qCoro(player, &YoutubeVideoPlayerWidget::closeRequested);
}

QString YoutubeVideoPlayerWidget::getData(const QString &videoId)
{
    // The id as a script string literal that cannot end the literal nor the script element.
    QString literal = QString::fromUtf8(QJsonDocument(QJsonArray{videoId}).toJson(QJsonDocument::Compact));
    literal = literal.mid(1, literal.size() - 2);
    literal.replace(QLatin1String("</"), QLatin1String("<\\/"));
    // These two values land in an attribute and in element text, so they need HTML escaping,
    // unlike the id, which lands in a script.
    const QString script = Env::value(QStringLiteral("VTX_VIDEO_PLAYER_SCRIPT_URL")).toHtmlEscaped();
    const QString failure = playerText().toHtmlEscaped();
    // The script tag blocks parsing, so its error handler runs before the failure element exists;
    // it only sets a flag, which the inline script reads once the element is there. The player
    // script calls onYouTubeIframeAPIReady by that global name. All four values are filled in by
    // one arg call, so a "%1" inside a value is not replaced again. In the CSS a percent sign must
    // not be followed by a digit.
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
                          "* { padding: 0; margin: 0; overflow: hidden; }"
                          "html, body { width: 100%; height: 100%; }"
                          "iframe { display: block; width: 100%; height: 100%; border: none; }"
                          "iframe:focus { outline: none; }"
                          "#failure { display: none; color: #F6F6F6; font-family: sans-serif; %4"
                          " text-align: center; padding-top: 20%; }"
                          "</style><script src=\"%1\" onerror=\"window.playerScriptFailed = true\"></script></head>"
                          "<body><div id=\"failure\">%3</div><div id=\"player\"></div><script>"
                          "if (window.playerScriptFailed) document.getElementById('failure').style.display = 'block';"
                          "var player;"
                          "function onYouTubeIframeAPIReady() {"
                          " player = new YT.Player('player', { videoId: %2,"
                          " playerVars: { autoplay: 0, controls: 1, rel: 0, showinfo: 0, fs: 1 },"
                          " events: { onReady: function (event) {}, onStateChange: function (event) {} } });"
                          "}"
                          "</script></body></html>")
        .arg(script, literal, failure, AppTypeScale::fontSizeCss(AppTypeScale::sectionTitle));
}

QCoro::Task<void> YoutubeVideoPlayerWidget::loadThumbnail()
{
    QPointer self(this);
    // A local file wins. One that exists but does not decode leaves a null image and falls through
    // to the network.
    if (!m_thumbnailPath.isEmpty() && QFileInfo(m_thumbnailPath).isFile()) {
        m_thumbnail = QImage(m_thumbnailPath);
        if (!m_thumbnail.isNull()) {
            update();
            co_return;
        }
    }
    const QString base = Env::value(QStringLiteral("VTX_VIDEO_THUMBNAIL_BASE_URL"));
    if (base.isEmpty() || m_videoId.isEmpty())
        co_return;
    // Percent-encoding also covers "/", so the id stays a single path segment: "a/b" is sent as
    // "a%2Fb".
    const QUrl address(base + QString::fromLatin1(QUrl::toPercentEncoding(m_videoId))
                       + QStringLiteral("/hqdefault.jpg"));
    // Set before the request, so it records that the network was asked, not that a picture
    // arrived.
    m_thumbnailFromNetwork = true;
    const std::optional<QImage> image = co_await NetworkImageCache::instance().image(address);
    // The player may have been closed and deleted during the download; no member may be touched
    // before this check.
    if (!self)
        co_return;
    if (image)
        m_thumbnail = *image;
    update();
}

QCoro::Task<void> YoutubeVideoPlayerWidget::loadVideo()
{
    QPointer self(this);
    // The timer lives in the coroutine's frame and not in the widget, so the wait ends normally
    // even if the player is deleted meanwhile.
    QTimer wait;
    wait.setSingleShot(true);
    wait.start(loadWait);
    co_await wait;
    // A player closed during the wait must not create a web view. The order matters, since
    // m_closed can only be read while the widget exists.
    if (!self || m_closed)
        co_return;
    // This marks the end of the wait and stops the thumbnail from being painted. It becomes true
    // even when no web view can be created.
    m_loaded = true;
    m_indicator->hide();
    showWebView();
    m_escTextController = new QVariantAnimation(this);
    m_escTextController->setStartValue(0.0);
    m_escTextController->setEndValue(1.0);
    m_escTextController->setDuration(hintFadeMs);
    connect(m_escTextController, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_hintOpacity = value.toReal();
        static_cast<QGraphicsOpacityEffect *>(m_hint->graphicsEffect())->setOpacity(m_hintOpacity);
        m_hint->setVisible(m_hintOpacity > 0);
    });
    // The hint appears at full opacity without a fade-in; the animation stays stopped until the
    // timer runs it backward.
    m_hintOpacity = 1.0;
    m_hint->adjustSize();
    // Centred below the header: in a window 1200 wide a hint 200 wide starts at x 500, with its
    // top at 56 + 50 = 106.
    m_hint->move((width() - m_hint->width()) / 2, headerHeight + 50);
    m_hint->show();
    // The web view became a child after the hint and would otherwise cover it.
    m_hint->raise();
    m_disappearTimer.start(hintTime);
    update();
    Q_EMIT loadedChanged();
}

void YoutubeVideoPlayerWidget::showWebView()
{
    QString error;
    m_web = EmbeddedWebView::create(&error);
    const QRect area = rect().adjusted(0, headerHeight, 0, 0);
    // Without a web view m_web stays null and the label takes the same area. The other methods
    // test m_web before using it.
    if (!m_web) {
        qWarning("The video player has no web view: %s", qPrintable(error));
        m_failure = PlainLabel::make(playerText(), this);
        m_failure->setAlignment(Qt::AlignCenter);
        VDKitPalette::setTextColor(m_failure, styles().colors().lightTextColor);
        m_failure->setGeometry(area);
        m_failure->show();
        return;
    }
    QWidget *view = m_web->widget();
    view->setParent(this);
    view->setFocusPolicy(Qt::NoFocus);
    view->setGeometry(area);
    QPointer self(this);
    // The handler holds a guarded pointer, so a late call from the web view does nothing once the
    // player is gone. It is set before the page is loaded.
    m_web->setFullScreenHandler([self](bool fullScreen) {
        if (self)
            self->onContainsFullScreenElementChanged(fullScreen);
    });
    m_web->setHtml(m_page, playerPageBase());
    view->show();
}

bool YoutubeVideoPlayerWidget::handlesKey(QKeyEvent *event)
{
    // Shared by keyPressEvent and eventFilter; true means the key is used up. Escape works in two
    // steps, first leaving full screen and then, on the next press, closing. F only enters full
    // screen and does not toggle it.
    switch (event->key()) {
    case Qt::Key_Escape:
        if (WindowManager::instance().isFullScreen())
            WindowManager::instance().setFullScreen(false);
        else
            closePlayer();
        return true;
    case Qt::Key_F: WindowManager::instance().setFullScreen(true); return true;
    default: return false;
    }
}

void YoutubeVideoPlayerWidget::openWatchPage()
{
    const QUrl address(Env::value(QStringLiteral("VTX_VIDEO_WATCH_BASE_URL"))
                       + QString::fromLatin1(QUrl::toPercentEncoding(m_videoId)));
    // An address that cannot be launched is ignored silently; only a failed launch attempt shows a
    // notification.
    if (!DesktopLauncher::canLaunch(address))
        return;
    if (!DesktopLauncher::launch(address))
        showNotification(NotificationModel(NotificationType::error, {.body = playerText()}));
}

void YoutubeVideoPlayerWidget::onContainsFullScreenElementChanged(bool fullScreen)
{
    WindowManager::instance().setFullScreen(fullScreen);
}

void YoutubeVideoPlayerWidget::closePlayer()
{
    // Closing happens once, however often it is asked for. The flag is set before the signal, so a
    // slot that calls back returns here, and it also stops a pending loadVideo.
    if (m_closed)
        return;
    m_closed = true;
    m_disappearTimer.stop();
    if (m_escTextController)
        m_escTextController->stop();
    // Runs from the event loop and captures nothing of the player, so full screen is left even if
    // the player has been deleted by then.
    QTimer::singleShot(0, [] {
        if (WindowManager::instance().isFullScreen())
            WindowManager::instance().setFullScreen(false);
    });
    Q_EMIT closeRequested();
}

void YoutubeVideoPlayerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::withOpacity(styles().colors().textColor, 0.85));
    const QRect area = rect().adjusted(0, headerHeight, 0, 0);
    if (!m_thumbnail.isNull() && !m_loaded) {
        // The picture covers the area and the excess is clipped. A 480x360 thumbnail in a 1280x664
        // area scales to 1280x960, losing 148 pixels at the top and at the bottom.
        const QSize covered = m_thumbnail.size().scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        QRect target(QPoint(), covered);
        target.moveCenter(area.center());
        painter.setClipRect(area);
        painter.drawImage(target, m_thumbnail);
    }
    // Half of the 40 given to the indicator in the constructor; the two numbers must change
    // together.
    m_indicator->move(area.center() - QPoint(20, 20));
}

void YoutubeVideoPlayerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect area = rect().adjusted(0, headerHeight, 0, 0);
    if (m_web)
        m_web->widget()->setGeometry(area);
    if (m_failure)
        m_failure->setGeometry(area);
}

void YoutubeVideoPlayerWidget::keyPressEvent(QKeyEvent *event)
{
    if (!handlesKey(event))
        QWidget::keyPressEvent(event);
}

void YoutubeVideoPlayerWidget::mousePressEvent(QMouseEvent *event)
{
    // Takes the keyboard back after another widget had it, so that keyPressEvent receives Escape
    // and F again.
    if (!hasFocus())
        setFocus();
    QWidget::mousePressEvent(event);
}

bool YoutubeVideoPlayerWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The filter on the application sees the release first, and returning true ends its delivery,
    // so the label's own filter does not open the page a second time.
    if (watched == m_titleLabel && event->type() == QEvent::MouseButtonRelease) {
        openWatchPage();
        return true;
    }
    // The player is not in a layout of its parent and follows the window's size only through this.
    if (parentWidget() && watched == parentWidget()->window() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    if (event->type() == QEvent::KeyPress && m_web && !m_closed) {
        auto *target = qobject_cast<QWidget *>(watched);
        // Only keys sent to the player's descendants are taken here; its own go to keyPressEvent.
        // handlesKey must come last because it acts on the key as well as testing it.
        if (target && target != this && isAncestorOf(target) && handlesKey(static_cast<QKeyEvent *>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
