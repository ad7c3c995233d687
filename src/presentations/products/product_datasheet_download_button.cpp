/*
 * Downloads one product's datasheet and draws the progress as a ring around an icon button. The
 * button and the download flow share a DownloaderController, looked up by the tag made from the
 * part code. attach() subscribes to three of its properties, follow() copies their values into
 * members, and paintEvent() draws from those copies. The flow is a static coroutine that holds no
 * reference to the button. After a finished download and a delay it removes the idle queue, and
 * attach() then subscribes to a new one.
 */
#include "product_datasheet_download_button.h"

#include "core/detached_task.h"

#include "constants/app_styles.h"
#include "presentations/products/products_style.h"
#include "controllers/catalog/stored_guides.h"
#include "controllers/catalog/downloader_controller.h"
#include "controllers/products_controller.h"
#include "core/app_exception.h"
#include "core/env.h"
#include "core/failure_report.h"
#include "core/web_address.h"
#include "data/models/general/notification_model.h"
#include "data/models/local/catalog/datasheet_local_model_v2.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "widgets/products/product_action_icon_button.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
void showError(const QString &message)
{
    showNotification(NotificationModel(NotificationType::error, {.body = message}));
}
} // namespace

ProductDatasheetDownloadButton::ProductDatasheetDownloadButton(const ProductLocalModelV2 &product, QWidget *parent)
    : QWidget(parent), m_product(product)
{
    setFixedSize(ProductsStyle::defaults().datasheetRing, ProductsStyle::defaults().datasheetRing);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new ProductActionIconButton(
        QString(), QColor(), QString(),
        [this] {
            // The same button starts and cancels. m_controller is null between the end of one
            // queue and the next attach().
            if (m_downloading && m_controller) {
                m_controller->cancelDownload();
                return;
            }
            launchDetached(onTapDatasheetDownload(m_product), QStringLiteral("product_datasheet_download_button"),
                           QStringLiteral("onTapDatasheetDownload"));
        },
        26, this);
    layout->addWidget(m_button, 0, Qt::AlignCenter);
    attach();
}

void ProductDatasheetDownloadButton::attach()
{
    // The queue is dropped a while after a finished download; the button then follows the new one.
    m_controller = &DownloaderController::instance(tagOf(m_product.partcode));
    connect(m_controller, &QObject::destroyed, this, [this] {
        m_controller = nullptr;
        // Attaching waits for the event loop, so instance() is not asked while the old queue is
        // still being destroyed. The inner check prevents a second attach if a queue has been set
        // by then.
        QTimer::singleShot(0, this, [this] {
            if (!m_controller)
                attach();
        });
    });
    // A QPropertyNotifier ends its subscription when it is destroyed or assigned over, so the
    // three are kept as members and a new attach() replaces them.
    m_downloadingNotifier = m_controller->bindableIsDownloading().addNotifier([this] { follow(); });
    m_loadingNotifier = m_controller->bindableIsLoading().addNotifier([this] { follow(); });
    m_progressNotifier = m_controller->bindableTotalProgress().addNotifier([this] { follow(); });
    // addNotifier() reports later changes only, so the current state is read once here.
    follow();
}

// Returned by reference, so a caller can change the one delay that all downloads share.
std::chrono::milliseconds &ProductDatasheetDownloadButton::releaseDelay()
{
    static std::chrono::milliseconds delay{2000};
    return delay;
}

// Without a queue the last state stays on the button until attach() runs again.
void ProductDatasheetDownloadButton::follow()
{
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    if (!m_controller)
        return;
    m_downloading = m_controller->isDownloading();
    m_loading = m_controller->isLoading();
    m_progress = m_controller->totalProgress();
    if (m_downloading) {
        m_button->setGlyph(icons.close.glyph(), colors.errorColor);
        m_button->setToolTip(Tr::buttonTooltipCancelDownload());
    } else {
        m_button->setGlyph(icons.download.glyph(), colors.mutedTextColor);
        m_button->setToolTip(Tr::buttonTooltipDownloadDataSheet());
    }
    update();
}

void ProductDatasheetDownloadButton::paintEvent(QPaintEvent *)
{
    if (!m_downloading)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(styles().colors().accentColor);
    const qreal stroke = ProductsStyle::defaults().datasheetRingStroke;
    pen.setWidthF(stroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The pen is centred on its path. With a stroke of 2 the path lies 2 inside the edge and the
    // paint covers 1 to 3, so nothing is clipped.
    const QRectF ring = QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke);
    if (m_loading) {
        // Preparing: a quarter arc without a value.
        painter.drawArc(ring, 90 * 16, -90 * 16);
        return;
    }
    // Qt counts arcs in sixteenths of a degree, from three o'clock, with negative spans running
    // clockwise. The ring starts at the top, and a progress of 0.25 gives a span of -1440, a
    // quarter turn.
    painter.drawArc(ring, 90 * 16, int(-360 * 16 * std::clamp(m_progress, 0.0, 1.0)));
}

// The product is taken by value because the coroutine still reads it after its suspensions, when
// the caller's copy may be gone.
QCoro::Task<void> ProductDatasheetDownloadButton::onTapDatasheetDownload(ProductLocalModelV2 product)
{
    const QString tag = tagOf(product.partcode);
    DownloaderController &controller = DownloaderController::instance(tag);
    QPointer<DownloaderController> queue(&controller);
    try {
        // Only the product's own record is read: another product's damaged record stops nothing.
        const std::optional<QString> pdf = co_await StoredGuides::datasheetPdf(product.modelId);
        const QString location = pdf.value_or(QString()).trimmed();
        if (location.isEmpty()) {
            showError(Tr::messageBannerSomethingWentWrong());
            co_return;
        }
        // The queue may have been destroyed while the record was read; the flow then ends without
        // a message.
        if (!queue)
            co_return;
        const QString address = WebAddress::join(Env::value(QStringLiteral("VTX_WEB_BASE_URL")), location);
        if (!queue->addFilesForDownload({address})) {
            showError(Tr::messageBannerSomethingWentWrong());
            co_return;
        }
        const QStringList saved = co_await queue->startDownload();
        showDownloadComplete(
            [saved] {
                // This runs when the user opens the file, outside the coroutine's own try block,
                // so it needs its own handler.
                try {
                    FileOperations::open(saved);
                } catch (const AppException &failure) {
                    showError(failure.message());
                }
            },
            product.partcode + QLatin1Char(' ') + Tr::buttonDatasheet() + QLatin1Char(' ')
                + Tr::messageBannerDownloadComplete());
        co_await QCoro::sleepFor(releaseDelay());
        // The queue is dropped only if it still exists, no new download began during the delay,
        // and the tag is still registered.
        if (queue && !queue->isDownloading() && ControllerRegistry::isRegistered<DownloaderController>(tag))
            ControllerRegistry::remove<DownloaderController>(tag);
    } catch (const AppException &failure) {
        // An AppException brings its own message for the user; anything else is reported and shown
        // as a general error.
        showError(failure.message());
    } catch (...) {
        reportUnexpectedError(std::current_exception(), QStringLiteral("product page"),
                              QStringLiteral("datasheet download"));
        showError(Tr::messageBannerSomethingWentWrong());
    }
}
