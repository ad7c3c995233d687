/*
 * Shows the state of the software download queue as a ring around a cancel button, and takes up no
 * width while the queue is idle. Notifiers on the queue's properties lead to follow(), which
 * refreshes the tooltip, runs or stops the spin timer and animates the share shown when a run
 * starts or ends. The animation's steps go through setShown(), which sets the width and the
 * button's visibility. Painting reads the progress straight from the queue.
 */
#include "software_downloads_icon.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/catalog/downloader_controller.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/software_download_action.h"

#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

namespace {
constexpr int kIconSideMargin = 4;
constexpr int kIconTopMargin = 8;
} // namespace

SoftwareDownloadsIcon::SoftwareDownloadsIcon(QWidget *parent)
    : QWidget(parent), m_animation(new QVariantAnimation(this)), m_spinTimer(new QTimer(this))
{
    DownloaderController &queue = DownloaderController::instance(QString::fromLatin1(SoftwareDownloadAction::queueTag));
    m_queue = &queue;
    m_cancel = new ProductActionIconButton(
        styles().icons().close.glyph(), styles().colors().errorColor, QString(),
        [this] {
            if (m_queue)
                m_queue->cancelDownload();
        },
        28, this);
    m_cancel->setObjectName(QStringLiteral("softwareDownloadCancel"));
    m_cancel->setFixedSize(ringSide, ringSide);
    m_cancel->move(kIconSideMargin, kIconTopMargin);
    m_animation->setDuration(300);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { setShown(v.toDouble()); });
    m_spinTimer->setInterval(40);
    connect(m_spinTimer, &QTimer::timeout, this, [this] {
        // Twelve degrees every 40 ms make a full turn in 30 ticks, or 1.2 seconds.
        m_spin = (m_spin + 12) % 360;
        update();
    });
    // The notifiers are kept as members because a QPropertyNotifier stops notifying once it is
    // destroyed.
    m_downloading = queue.bindableIsDownloading().addNotifier([this] { follow(); });
    m_loading = queue.bindableIsLoading().addNotifier([this] { follow(); });
    m_progress = queue.bindableTotalProgress().addNotifier([this] { follow(); });
    m_files = queue.bindableFilesCount().addNotifier([this] { follow(); });
    // An icon made while a run is in progress starts fully shown.
    m_visibleTarget = queue.isDownloading();
    setShown(m_visibleTarget ? 1.0 : 0.0);
    // The target is already set above, so this call brings the tooltip and the spin timer up to
    // date without starting an animation.
    follow();
}

QString SoftwareDownloadsIcon::tooltipFor(double totalProgress, int filesLeft)
{
    // The percentage is cut, not rounded: 0.999 reads 99%, so 100% appears only at the full total.
    return QStringLiteral("%1% • %2 left").arg(int(totalProgress * 100)).arg(filesLeft);
}

QSize SoftwareDownloadsIcon::sizeHint() const
{
    // The same width formula as in setShown(), so the two must change together: half shown gives
    // 48 * 0.5 = 24 pixels.
    return {int((ringSide + 2 * kIconSideMargin) * m_shown), ringSide + kIconTopMargin};
}

void SoftwareDownloadsIcon::setShown(double shown)
{
    m_shown = shown;
    setFixedWidth(int((ringSide + 2 * kIconSideMargin) * shown));
    m_cancel->setVisible(shown > 0.0);
    updateGeometry();
    update();
}

void SoftwareDownloadsIcon::follow()
{
    if (!m_queue)
        return;
    const bool downloading = m_queue->isDownloading();
    m_cancel->setToolTip(PlainLabel::toolTip(tooltipFor(m_queue->totalProgress(), m_queue->filesCount())));
    if (downloading && m_queue->isLoading()) {
        if (!m_spinTimer->isActive())
            m_spinTimer->start();
    } else {
        m_spinTimer->stop();
    }
    // Compared with the target and not with the share shown, so progress notices in the middle of
    // a run don't restart the animation.
    if (downloading != m_visibleTarget) {
        m_visibleTarget = downloading;
        m_animation->stop();
        // A run that ends while the icon is still growing shrinks from the share reached so far.
        m_animation->setStartValue(m_shown);
        m_animation->setEndValue(downloading ? 1.0 : 0.0);
        m_animation->start();
    }
    update();
}

void SoftwareDownloadsIcon::paintEvent(QPaintEvent *)
{
    if (m_shown <= 0 || !m_queue)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(styles().colors().accentColor);
    pen.setWidthF(2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The pen is 2 wide and centred on its line, so an inset of 1 keeps the stroke inside the
    // ring's square.
    const QRectF ring = QRectF(kIconSideMargin, kIconTopMargin, ringSide, ringSide).adjusted(1, 1, -1, -1);
    if (m_queue->isLoading()) {
        // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock: 90 is the
        // top and a negative span runs clockwise. The arc covers 100 degrees.
        painter.drawArc(ring, (90 - m_spin) * 16, -100 * 16);
        return;
    }
    // Starts at the top and fills clockwise: a progress of 0.25 spans -1440 sixteenths, a quarter
    // turn.
    painter.drawArc(ring, 90 * 16, int(-360 * 16 * std::clamp(m_queue->totalProgress(), 0.0, 1.0)));
}
