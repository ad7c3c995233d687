/*
 * Shows one picture over a blurred snapshot of its window, with zoom, pan, share, download and
 * copy. open() creates the viewer as a child of the window and finishes when closeRequested is
 * emitted. Loading fills m_image for painting and m_bytes with PNG data for the three actions,
 * which wait for a running fetch through imageBytes(). Zoom and pan change m_matrix, which maps
 * the fitted picture from imageRect() to the screen and also serves the hit tests. The coroutines
 * can outlive the widget, so they must check a QPointer before touching members after a wait.
 */
#include "single_image_viewer_widget.h"

#include "widgets/base/plain_label.h"
#include "core/detached_task.h"

#include "constants/app_styles.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "core/shared_task.h"
#include "data/models/general/notification_model.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"
#include "l10n/app_localizations.h"
#include "l10n/text_accessors.h"
#include "platform/network_image_cache.h"
#include "platform/system_share_sheet.h"
#include "widgets/base/backdrop_blur.h"
#include "widgets/base/vd_shadow_style.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <QCoroSignal>

#include <chrono>
#include <cmath>

namespace {

constexpr int imageMargin = 20;
constexpr int toolbarTop = 20;
constexpr int zoomButtonWidth = 110;
constexpr int zoomListGap = 8;
constexpr int iconSize = 20;
constexpr double backdropSigma = 6;

QString percent(qreal scale)
{
    // Rounds to whole percents: a scale of 1.331 reads 133%.
    return QString::number(qRound(scale * 100)) + QLatin1Char('%');
}

QToolButton *toolButton(const AppIcon &icon, const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(icon.icon(iconSize, styles().colors().lightTextColor));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setToolTip(PlainLabel::toolTip(tooltip));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding gives an empty array, which imageBytes() treats the same as having no
    // picture.
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

void notify(NotificationType type, const QString &body)
{
    showNotification(NotificationModel(type, {.body = body}));
}

// Copy: the picture as PNG and as an image, with its file name (without the extension) as text.
QCoro::Task<void> copyImageBytes(QByteArray bytes)
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/png"), bytes);
    data->setImageData(QImage::fromData(bytes, "PNG"));
    QString name = SingleImageViewerWidget::imageFileName();
    // Drops the four characters of ".png", so image_42.png becomes image_42.
    name.chop(4);
    data->setText(name);
    // The clipboard takes ownership of the mime data, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(data);
    notify(NotificationType::success, Tr::messageBannerImageCopied());
    co_return;
}

QCoro::Task<void> shareImageBytes(QByteArray bytes)
{
    co_await SystemShareSheet::shareFile(bytes, SingleImageViewerWidget::imageFileName());
}

// The toolbar's Download: the failure is announced by onDownload itself.
QCoro::Task<void> downloadFromButton(QPointer<SingleImageViewerWidget> viewer)
{
    if (!viewer)
        co_return;
    // onDownload() rethrows for callers that await it. The button has no such caller, so the
    // exception stops here instead of reaching launchDetached.
    try {
        co_await viewer->onDownload();
    } catch (...) {
    }
}

} // namespace

// Busy from construction to destruction; the three actions are disabled meanwhile.
class SingleImageViewerWidget::BusyGuard final {
public:
    explicit BusyGuard(SingleImageViewerWidget *viewer) : m_viewer(viewer) { m_viewer->setBusy(true); }
    ~BusyGuard()
    {
        // The guard lives in a coroutine's frame and may be destroyed after the viewer, hence the
        // QPointer and this check.
        if (m_viewer)
            m_viewer->setBusy(false);
    }
    BusyGuard(const BusyGuard &) = delete;
    BusyGuard &operator=(const BusyGuard &) = delete;

private:
    QPointer<SingleImageViewerWidget> m_viewer;
};

SingleImageViewerWidget::SingleImageViewerWidget(SingleImageViewerArgs args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args))
{
    setObjectName(QStringLiteral("SingleImageViewerWidget"));
    // Escape arrives through keyPressEvent, which needs the viewer to be able to hold the keyboard
    // focus that open() gives it.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    const AppColors &colors = styles().colors();
    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("SingleImageViewerToolbar"));
    m_toolbar->setAttribute(Qt::WA_StyledBackground, true);
    m_toolbar->setStyleSheet(QStringLiteral("#SingleImageViewerToolbar { background: %1; border-radius: 10px; }"
                                            "QToolButton { color: %2; }")
                                 .arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.35)),
                                      AppColors::toCss(colors.lightTextColor)));
    VDShadowStyle{16, 2, 0.25}.apply(m_toolbar);
    auto *row = new QHBoxLayout(m_toolbar);
    row->setContentsMargins(8, 4, 8, 4);
    m_zoomButton = toolButton(styles().icons().search, QString(), m_toolbar);
    m_zoomButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Right-to-left order puts the icon after the percentage, and the fixed width keeps the
    // toolbar from shifting as the number changes.
    m_zoomButton->setLayoutDirection(Qt::RightToLeft);
    m_zoomButton->setFixedWidth(zoomButtonWidth);
    m_shareButton = toolButton(styles().icons().share, Tr::constantShare(), m_toolbar);
    m_downloadButton = toolButton(styles().icons().download, Tr::buttonDownload(), m_toolbar);
    m_copyButton = toolButton(styles().icons().copy, Tr::buttonCopy(), m_toolbar);
    m_closeButton = toolButton(styles().icons().close, Tr::buttonTooltipCloseWithEsc(), m_toolbar);
    for (QToolButton *b : {m_zoomButton, m_shareButton, m_downloadButton, m_copyButton, m_closeButton})
        row->addWidget(b);
    connect(m_zoomButton, &QToolButton::clicked, this, &SingleImageViewerWidget::showZoomOptions);
    connect(m_shareButton, &QToolButton::clicked, this, [this] {
        launchDetached(onShare(), QStringLiteral("single_image_viewer_widget"), QStringLiteral("onShare"));
    });
    connect(m_copyButton, &QToolButton::clicked, this, [this] {
        launchDetached(onCopyImage(), QStringLiteral("single_image_viewer_widget"), QStringLiteral("onCopyImage"));
    });
    connect(m_downloadButton, &QToolButton::clicked, this, [this] {
        launchDetached(downloadFromButton(this), QStringLiteral("single_image_viewer_widget"),
                       QStringLiteral("downloadFromButton"));
    });
    connect(m_closeButton, &QToolButton::clicked, this, &SingleImageViewerWidget::closeRequested);
    updateZoomLabel();
    // Busy is set before loading starts, and the timer in loadImage() lifts it. Both this call and
    // updateZoomLabel() need the buttons to exist already.
    setBusy(true);
    if (parent)
        parent->installEventFilter(this);
    // A QCoro task starts running at once, so the source is chosen and a local picture decoded
    // before the constructor returns. This therefore has to stay after the toolbar setup.
    launchDetached(loadImage(), QStringLiteral("single_image_viewer_widget"), QStringLiteral("loadImage"));
}

SingleImageViewerWidget::~SingleImageViewerWidget() = default;

QCoro::Task<void> SingleImageViewerWidget::open(QWidget *context, SingleImageViewerArgs args)
{
    // Without a context the active window is used; with neither, the call ends and nothing is
    // shown.
    QWidget *window = context ? context->window() : QApplication::activeWindow();
    if (!window)
        co_return;
    auto *viewer = new SingleImageViewerWidget(std::move(args), window);
    // Taken while the viewer is still hidden, so the viewer does not appear in its own backdrop.
    viewer->m_backdrop = BackdropBlur::snapshot(window, backdropSigma, viewer);
    viewer->setGeometry(window->rect());
    viewer->show();
    viewer->raise();
    viewer->setFocus();
    QPointer guard(viewer);
    // The signal is emitted from the viewer's own event handlers, so deletion has to wait until
    // they have returned.
    connect(viewer, &SingleImageViewerWidget::closeRequested, viewer, &QObject::deleteLater);
    co_await qCoro(viewer, &SingleImageViewerWidget::closeRequested);
}

QListWidget *SingleImageViewerWidget::zoomOptions() const
{
    return m_zoomOptions.data();
}

QList<qreal> SingleImageViewerWidget::zoomLevels()
{
    return {1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 2.75, 3.0, 3.25, 3.5, 3.75, 4.0, 4.5, 5.0};
}

QString SingleImageViewerWidget::imageFileName()
{
    // Microseconds since the epoch give successive files different names without looking at the
    // folder.
    const auto now =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch());
    return QStringLiteral("image_%1.png").arg(qint64(now.count()));
}

QCoro::Task<void> SingleImageViewerWidget::loadImage()
{
    QPointer self(this);
    const QString path = m_args.imagePath.trimmed();
    // The first source that applies wins: embedded bytes, then an existing local file, then an
    // http or https address. Embedded bytes that cannot be decoded do not fall back to the path.
    // When nothing applies the picture stays null, and the three actions later fail for want of
    // bytes.
    if (!m_args.imageBytes.isEmpty()) {
        m_image = QImage::fromData(m_args.imageBytes);
        // Copy, share and download hand over PNG, whatever the embedded format was.
        m_bytes = m_image.isNull() ? std::nullopt : std::optional(pngBytes(m_image));
    } else if (!path.isEmpty() && QFileInfo(path).isFile()) {
        m_image = QImage(path);
        m_bytes = m_image.isNull() ? std::nullopt : std::optional(pngBytes(m_image));
    } else if (const QUrl url(path);
               !path.isEmpty() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))) {
        m_bytesTask = SharedTask::start([this, self, url]() -> QCoro::Task<void> {
            const std::optional<QImage> fetched = co_await NetworkImageCache::instance().image(url);
            // The viewer may have been closed during the fetch, so no member may be used before
            // this check.
            if (!self)
                co_return;
            if (fetched && !fetched->isNull()) {
                m_image = *fetched;
                m_bytes = pngBytes(m_image);
            }
            update();
        });
    }
    update();
    // Busy until the frame after the source has been chosen.
    QTimer::singleShot(0, this, [this] {
        setBusy(false);
        Q_EMIT loaded();
    });
    co_return;
}

QCoro::Task<std::optional<QByteArray>> SingleImageViewerWidget::imageBytes()
{
    QPointer self(this);
    // Waits just for a fetch still under way; local sources never create the task. The wait can
    // outlast the viewer, so self is tested before m_bytes is read.
    if (m_bytesTask && !m_bytesTask->isFinished()) {
        co_await SharedTask::wait(m_bytesTask);
        if (!self)
            co_return std::nullopt;
    }
    if (!m_bytes || m_bytes->isEmpty())
        co_return std::nullopt;
    co_return m_bytes;
}

void SingleImageViewerWidget::setBusy(bool busy)
{
    m_isBusy = busy;
    // Zoom and close are left out, so the viewer can still be closed while an action is running.
    for (QToolButton *b : {m_shareButton, m_downloadButton, m_copyButton})
        b->setEnabled(!busy);
}

QRectF SingleImageViewerWidget::imageRect() const
{
    // The result is in unzoomed widget coordinates; m_matrix is applied by the callers. A 1040 by
    // 640 viewer leaves an area of 1000 by 600, where a 2000 by 1000 picture becomes 1000 by 500
    // with its corner at (20, 70). Smaller pictures are enlarged to fit as well, unless a positive
    // width or height in the arguments limits the box.
    const QRectF area = QRectF(rect()).adjusted(imageMargin, imageMargin, -imageMargin, -imageMargin);
    if (m_image.isNull() || area.isEmpty())
        return {};
    QSizeF box = area.size();
    if (m_args.width && *m_args.width > 0)
        box.setWidth(std::min(box.width(), *m_args.width));
    if (m_args.height && *m_args.height > 0)
        box.setHeight(std::min(box.height(), *m_args.height));
    const QSizeF fitted = QSizeF(m_image.size()).scaled(box, Qt::KeepAspectRatio);
    QRectF out(QPointF(), fitted);
    out.moveCenter(area.center());
    return out;
}

void SingleImageViewerWidget::onScale(qreal scale)
{
    const qreal w = width();
    const qreal h = height();
    // Points are scaled first and then shifted, which keeps the centre in place: at width 800 and
    // scale 2, x = 400 goes to 800 - 400 = 400. The matrix is built afresh, so earlier panning is
    // dropped.
    m_matrix = QTransform().translate(-w / 2 * (scale - 1), -h / 2 * (scale - 1)).scale(scale, scale);
    m_currScale = scale;
    m_isZoomed = !m_isZoomed;
    updateZoomLabel();
    updateCursor();
    update();
}

void SingleImageViewerWidget::onDoubleTapDown(const QPointF &point)
{
    // The pointer position is taken back to unzoomed coordinates, because the new matrix replaces
    // the old one. It maps p to p * scale - p * (scale - 1) = p, so p is its fixed point; at scale
    // 1 it is the identity.
    const QPointF p = m_matrix.inverted().map(point);
    const qreal scale = m_isZoomed ? 1.0 : doubleTapScale;
    m_currScale = scale;
    m_matrix = QTransform().translate(-p.x() * (scale - 1), -p.y() * (scale - 1)).scale(scale, scale);
    m_isZoomed = !m_isZoomed;
    updateZoomLabel();
    updateCursor();
    update();
}

void SingleImageViewerWidget::onGestureUpdate(qreal factor, const QPointF &point)
{
    // Clamping comes before the matrix is built, so repeated wheel steps cannot leave the allowed
    // range.
    const qreal scale = std::clamp(m_currScale * factor, minScale, maxScale);
    const QPointF scene = m_matrix.inverted().map(point);
    // Keeps the picture point under the pointer where it is. With the pointer at 300 over picture
    // point 200 and a new scale of 2, the shift is 300 - 400 = -100, and 200 * 2 - 100 is 300
    // again.
    m_matrix = QTransform().translate(point.x() - scene.x() * scale, point.y() - scene.y() * scale).scale(scale, scale);
    m_currScale = std::max(std::abs(m_matrix.m11()), std::abs(m_matrix.m22()));
    m_isZoomed = m_currScale > doubleTapScale;
    updateZoomLabel();
    updateCursor();
    update();
}

void SingleImageViewerWidget::updateZoomLabel()
{
    m_zoomButton->setText(percent(m_currScale));
}

void SingleImageViewerWidget::updateCursor()
{
    setCursor(m_currScale > doubleTapScale ? Qt::ArrowCursor : Qt::CrossCursor);
}

void SingleImageViewerWidget::showZoomOptions()
{
    if (m_zoomOptions)
        return;
    m_zoomOptions = new QListWidget(this);
    m_zoomOptions->setObjectName(QStringLiteral("ZoomOptions"));
    for (const qreal level : zoomLevels()) {
        auto *item = new QListWidgetItem(QStringLiteral("  %1   ").arg(percent(level)), m_zoomOptions);
        item->setData(Qt::UserRole, level);
    }
    connect(m_zoomOptions, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The level is read before the list is dismissed, since the item belongs to the list.
        const qreal level = item->data(Qt::UserRole).toReal();
        hideZoomOptions();
        onScale(level);
    });
    const QRect button(m_zoomButton->mapTo(this, QPoint(0, 0)), m_zoomButton->size());
    const int rowHeight = m_zoomOptions->sizeHintForRow(0);
    const int wanted = rowHeight * m_zoomOptions->count() + 2 * m_zoomOptions->frameWidth();
    // The list may use the viewer's height less 100, but at least one row. Fifteen rows of 30 with
    // a frame of 1 want 452: a viewer 700 high shows them whole, one 400 high cuts the list to 300
    // and it scrolls.
    const int h = std::min(wanted, std::max(rowHeight, height() - 100));
    const int w = std::max(button.width(), m_zoomOptions->sizeHintForColumn(0) + 24);
    const bool rtl = AppLocalizations::textDirectionFor(AppLocalizations::currentLanguageCode()) == Qt::RightToLeft;
    // In right-to-left languages the right edges line up. QRect::right() is left + width - 1,
    // hence the + 1: a button from 100 to 209 and a list 150 wide give x = 60.
    const int x = rtl ? button.right() - w + 1 : button.left();
    m_zoomOptions->setGeometry(x, button.bottom() + zoomListGap, w, h);
    m_zoomOptions->show();
    m_zoomOptions->raise();
}

void SingleImageViewerWidget::hideZoomOptions()
{
    if (m_zoomOptions)
        m_zoomOptions->deleteLater();
    m_zoomOptions = nullptr;
}

QCoro::Task<void> SingleImageViewerWidget::onCopyImage()
{
    co_await withImageBytes(Tr::constantFailedToCopy(), &copyImageBytes);
}

QCoro::Task<void> SingleImageViewerWidget::onShare()
{
    co_await withImageBytes(Tr::constantFailedToShareImage(), &shareImageBytes);
}

QCoro::Task<void> SingleImageViewerWidget::withImageBytes(QString failed, QCoro::Task<void> (*use)(QByteArray))
{
    // After the wait the viewer may be gone, so the rest uses the parameters and local values and
    // no members. The action is a plain function that receives its bytes by value, so it does not
    // depend on the viewer either.
    BusyGuard busy(this);
    try {
        const std::optional<QByteArray> bytes = co_await imageBytes();
        if (!bytes)
            throw AppUnknownException(failed, 0, QStringLiteral("no image bytes"));
        co_await use(*bytes);
    } catch (...) {
        reportUnexpectedError(std::current_exception());
        notify(NotificationType::error, failed);
    }
}

QCoro::Task<QString> SingleImageViewerWidget::onDownload()
{
    QPointer self(this);
    BusyGuard busy(this);
    try {
        const std::optional<QString> folder = FileOperations::getFileDownloadsDirectory();
        const std::optional<QByteArray> bytes = co_await imageBytes();
        if (!bytes)
            throw AppUnknownException(Tr::constantDownloadFailed(), 0, QStringLiteral("no image bytes"));
        if (!folder || folder->isEmpty())
            throw AppHttpException(Tr::constantDownloadFailed(), 404, Tr::constantUnableToFindTheDownloadsFolder());
        // The result is not checked, as a folder that could not be made shows up when the file is
        // opened below.
        QDir().mkpath(*folder);
        const QString path = QDir(*folder).filePath(imageFileName());
        QFile file(path);
        // A short write counts as a failure too, so a full disk is not announced as a finished
        // download.
        if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
            throw AppUnknownException(Tr::constantDownloadFailed(), 0, file.errorString());
        file.close();
        // The path is captured by value, so the notification's action still works after the viewer
        // has closed.
        showDownloadComplete([path] {
            QTimer::singleShot(0, [path] {
                try {
                    FileOperations::open({path});
                } catch (const AppException &e) {
                    notify(NotificationType::error, e.message());
                }
            });
        });
        co_return path;
    } catch (const AppException &e) {
        notify(NotificationType::error, e.message());
        throw;
    } catch (...) {
        reportUnexpectedError(std::current_exception());
        throw;
    }
}

void SingleImageViewerWidget::placeToolbar()
{
    // The toolbar takes its final size first, as centring depends on it: 300 wide in a 1000 wide
    // viewer puts it at x = 350.
    m_toolbar->adjustSize();
    m_toolbar->move((width() - m_toolbar->width()) / 2, toolbarTop);
    m_toolbar->raise();
}

void SingleImageViewerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The backdrop is drawn before the transform is set, so it stays still while the picture is
    // zoomed and panned.
    BackdropBlur::paint(painter, rect(), m_backdrop, AppColors::withOpacity(styles().colors().textColor, 0.6));
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(m_matrix);
    painter.drawImage(imageRect(), m_image);
}

void SingleImageViewerWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeToolbar();
}

void SingleImageViewerWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_zoomOptions && !m_zoomOptions->geometry().contains(event->position().toPoint())) {
        hideZoomOptions();
        return;
    }
    m_dragFrom = event->position();
    m_dragging = false;
}

void SingleImageViewerWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPointF delta = event->position() - m_dragFrom;
    // Movement under 4 pixels still counts as a click. The start point is kept until then, so two
    // moves of 2 add up and the drag begins with the full 4.
    if (!m_dragging && delta.manhattanLength() < 4)
        return;
    m_dragging = true;
    m_dragFrom = event->position();
    // Multiplying on the right shifts after scaling, so the picture follows the pointer pixel for
    // pixel at any zoom.
    m_matrix = m_matrix * QTransform::fromTranslate(delta.x(), delta.y());
    update();
}

void SingleImageViewerWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging || event->button() != Qt::LeftButton)
        return;
    // The test uses the picture as zoomed and panned. Without a picture the rectangle is empty, so
    // a left click anywhere on the viewer counts as outside and closes it.
    const QRectF shown = m_matrix.mapRect(imageRect());
    if (!shown.contains(event->position()))
        Q_EMIT closeRequested();
}

void SingleImageViewerWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_matrix.mapRect(imageRect()).contains(event->position()))
        onDoubleTapDown(event->position());
}

void SingleImageViewerWidget::wheelEvent(QWheelEvent *event)
{
    // One ordinary wheel notch is 120 units and zooms by 1.1; a finer movement of 30 gives 1.1 to
    // the power 0.25, about 1.024. Purely horizontal scrolling has no steps and is ignored.
    const qreal steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    onGestureUpdate(std::pow(1.1, steps), event->position());
}

bool SingleImageViewerWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void SingleImageViewerWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape works in two stages: it dismisses an open zoom list first, and the next press
        // closes the viewer.
        if (m_zoomOptions)
            hideZoomOptions();
        else
            Q_EMIT closeRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}
