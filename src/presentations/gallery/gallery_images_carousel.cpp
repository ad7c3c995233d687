#include "gallery_images_carousel.h"

#include "constants/app_styles.h"
#include "controllers/catalog/downloader_controller.h"
#include "controllers/gallery_controller.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/reactive.h"
#include "core/web_address.h"
#include "l10n/text_accessors.h"
#include "platform/network_image_cache.h"
#include "presentations/gallery/gallery_image_actions.h"
#include "widgets/base/error_image.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_tile_style.h"

#include <QApplication>
#include <QCoroSignal>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString carouselTooltip(const QString &label, const QString &letter)
{
    return label + QStringLiteral(" (") + styles().shortcuts().generateShortcut(letter, false, true, false)
           + QLatin1Char(')');
}

} // namespace

GalleryImagesCarouselWidget::GalleryImagesCarouselWidget(int initialIndex, QList<GalleryImageLocalModelV2> images,
                                                         GalleryCarouselActions actions, QWidget *parent)
    : QWidget(parent), m_currentIndex(std::clamp(initialIndex, 0, std::max(0, int(images.size()) - 1))),
      m_images(std::move(images)), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("GalleryImagesCarouselWidget"));
    setFocusPolicy(Qt::StrongFocus);
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    const QColor light = colors.lightTextColor;

    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("galleryCarouselBar"));
    auto *row = new QHBoxLayout(m_bar);
    row->setContentsMargins(20, 0, 10, 0);
    row->setSpacing(8);
    m_name = new QLabel(m_bar);
    m_name->setObjectName(QStringLiteral("galleryCarouselName"));
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_name->setFont(ProductTileStyle::tileFont(20, 500));
    m_name->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(light)));
    auto *dot = new QLabel(QStringLiteral("•"), m_bar);
    dot->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(light)));
    m_type = new QLabel(m_bar);
    m_type->setObjectName(QStringLiteral("galleryCarouselType"));
    m_type->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_type->setFont(ProductTileStyle::tileFont(18));
    m_type->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(light)));
    row->addWidget(m_name);
    row->addWidget(dot);
    row->addWidget(m_type);
    row->addStretch(1);
    const auto button = [this, row, light](const QString &glyph, const QString &tooltip, std::function<void()> act,
                                           int size) {
        auto *b = new ProductActionIconButton(glyph, light, tooltip, std::move(act), size, m_bar);
        row->addWidget(b);
        return b;
    };
    button(icons.copy.glyph(), carouselTooltip(Tr::buttonCopy(), QStringLiteral("c")), [this] { copyImage(); }, 30)
        ->setObjectName(QStringLiteral("galleryCarouselCopy"));
    button(icons.share.glyph(), carouselTooltip(Tr::constantShare(), QStringLiteral("h")), [this] { shareImage(); }, 30)
        ->setObjectName(QStringLiteral("galleryCarouselShare"));
    m_like = button(icons.heart.glyph(), QString(), [this] { likeUnlikePressed(); }, 34);
    m_like->setObjectName(QStringLiteral("galleryCarouselLike"));
    if (m_actions.onOpenPPT)
        button(icons.presentation.glyph(), carouselTooltip(Tr::buttonTooltipOpenPPT(), QStringLiteral("o")),
               [this] { m_actions.onOpenPPT(); }, 34)
            ->setObjectName(QStringLiteral("galleryCarouselOpenPpt"));
    m_download = button(icons.download.glyph(), QString(), [this] {
        if (!GalleryDownloads::downloader().isDownloading())
            downloadPressed();
    }, 34);
    m_download->setObjectName(QStringLiteral("galleryCarouselDownload"));
    button(icons.close.glyph(), Tr::buttonTooltipCloseWithEsc(), [this] { closeCarousel(); }, 34)
        ->setObjectName(QStringLiteral("galleryCarouselClose"));

    auto *previous = new ProductActionIconButton(icons.chevronLeft.glyph(), light, Tr::buttonPrevious(),
                                                 [this] { previousImage(); }, 50, this);
    previous->setObjectName(QStringLiteral("galleryCarouselPrevious"));
    auto *next = new ProductActionIconButton(icons.chevronRight.glyph(), light, Tr::buttonNext(),
                                             [this] { nextImage(); }, 50, this);
    next->setObjectName(QStringLiteral("galleryCarouselNext"));

    const auto shortcut = [this](QKeySequence keys, std::function<void()> act, bool autoRepeat = false) {
        auto *s = new QShortcut(keys, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        s->setAutoRepeat(autoRepeat);
        connect(s, &QShortcut::activated, this, std::move(act));
    };
    const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
    shortcut(QKeySequence(Qt::Key_Left), [this, rtl] { rtl ? nextImage() : previousImage(); }, true);
    shortcut(QKeySequence(Qt::Key_Right), [this, rtl] { rtl ? previousImage() : nextImage(); }, true);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyImage(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_H), [this] { shareImage(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_B), [this] { likeUnlikePressed(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { downloadPressed(); });
    if (m_actions.onOpenPPT)
        shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { m_actions.onOpenPPT(); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { closeCarousel(); });

    Reactive::watch<bool>(
        this, [] { return GalleryDownloads::downloader().isDownloading(); },
        [this](bool) { refreshButtons(); });
    showImage(true);
}

GalleryImagesCarouselWidget::~GalleryImagesCarouselWidget() = default;

QString GalleryImagesCarouselWidget::steppedName(const GalleryImageLocalModelV2 &image)
{
    if (image.partCode && !image.partCode->isEmpty())
        return *image.partCode;
    for (const std::optional<QString> &field : {image.series, image.category})
        if (field && !field->isEmpty())
            return field->toUpper();
    return Tr::sidebarTileProducts();
}

QString GalleryImagesCarouselWidget::openingName(const GalleryImageLocalModelV2 &image)
{
    if (image.fileTitle && !image.fileTitle->isEmpty())
        return *image.fileTitle;
    return steppedName(image);
}

QString GalleryImagesCarouselWidget::nameLabel() const
{
    return m_name->text();
}

QString GalleryImagesCarouselWidget::typeLabel() const
{
    return m_type->text();
}

bool GalleryImagesCarouselWidget::likeShowsUnlike() const
{
    return m_like->toolTip().startsWith(Tr::constantUnlike());
}

void GalleryImagesCarouselWidget::showImage(bool opening)
{
    if (m_images.isEmpty())
        return;
    const GalleryImageLocalModelV2 &image = m_images.at(m_currentIndex);
    m_name->setText(opening ? openingName(image) : steppedName(image));
    m_type->setText(image.category && !image.category->isEmpty() ? *image.category : QStringLiteral("Other"));
    const quint64 request = ++m_request;
    m_error = false;
    m_fetching = false;
    if (m_errorView)
        m_errorView->deleteLater();
    m_picture = QImage();
    const QString path = image.savedImageUrl.value_or(QString());
    if (!path.isEmpty() && QFileInfo(path).isFile())
        m_picture = QImage(path);
    if (m_picture.isNull())
        launchDetached(loadNetworkPicture(request, image.imgUrl.value_or(QString()).trimmed()),
                       QStringLiteral("gallery_carousel"), QStringLiteral("picture"));
    refreshButtons();
    update();
}

QCoro::Task<void> GalleryImagesCarouselWidget::loadNetworkPicture(quint64 request, QString url)
{
    QPointer<GalleryImagesCarouselWidget> self(this);
    std::optional<QImage> picture;
    if (!url.isEmpty()) {
        const QUrl address(WebAddress::of(url));
        picture = co_await NetworkImageCache::instance().image(address);
    }
    if (!self || self->m_request != request)
        co_return;
    if (picture && !picture->isNull()) {
        m_picture = *picture;
        update();
        co_return;
    }
    m_error = true;
    ErrorImageOptions options;
    options.error = true;
    const QRect area = pictureRect();
    m_errorView = errorImage(area.height(), area.width(), options, this);
    m_errorView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_errorView->setGeometry(area);
    m_errorView->show();
}

QCoro::Task<void> GalleryImagesCarouselWidget::reloadPicture()
{
    QPointer<GalleryImagesCarouselWidget> self(this);
    m_fetching = true;
    update();
    try {
        co_await GalleryController::instance().reloadGalleryImage(m_images.at(m_currentIndex));
    } catch (...) {
        reportUnexpectedError(std::current_exception(), QStringLiteral("gallery_carousel"), QStringLiteral("reload"));
        co_return;
    }
    if (!self)
        co_return;
    showImage(false);
}

void GalleryImagesCarouselWidget::refreshButtons()
{
    if (m_images.isEmpty())
        return;
    const AppColors &colors = styles().colors();
    const bool favourite = m_images.at(m_currentIndex).localIsFavorite == true;
    m_like->setGlyph(favourite ? styles().icons().heartFilled.glyph() : styles().icons().heart.glyph(),
                     favourite ? colors.errorColor : colors.lightTextColor);
    m_like->setToolTip(carouselTooltip(favourite ? Tr::constantUnlike() : Tr::buttonLike(), QStringLiteral("b")));
    const bool downloading = GalleryDownloads::downloader().isDownloading();
    m_download->setGlyph(styles().icons().download.glyph(), downloading ? colors.successColor : colors.lightTextColor);
    m_download->setToolTip(
        carouselTooltip(downloading ? Tr::buttonTooltipDownloading() : Tr::buttonDownload(), QStringLiteral("d")));
}

void GalleryImagesCarouselWidget::nextImage()
{
    if (m_currentIndex < m_images.size() - 1)
        ++m_currentIndex;
    showImage(false);
}

void GalleryImagesCarouselWidget::previousImage()
{
    if (m_currentIndex > 0)
        --m_currentIndex;
    showImage(false);
}

void GalleryImagesCarouselWidget::likeUnlikePressed()
{
    if (m_images.isEmpty())
        return;
    GalleryImageLocalModelV2 &image = m_images[m_currentIndex];
    if (m_actions.onLike)
        m_actions.onLike(image);
    image.localIsFavorite = image.localIsFavorite != true;
    refreshButtons();
}

void GalleryImagesCarouselWidget::downloadPressed()
{
    if (!m_images.isEmpty() && m_actions.onDownload)
        m_actions.onDownload(GalleryDownloads::tileEntries(m_images.at(m_currentIndex)));
}

void GalleryImagesCarouselWidget::copyImage()
{
    if (!m_images.isEmpty())
        GalleryImageActions::copyFiles({m_images.at(m_currentIndex)}, false);
}

void GalleryImagesCarouselWidget::shareImage()
{
    if (!m_images.isEmpty())
        GalleryImageActions::shareFiles({m_images.at(m_currentIndex)});
}

void GalleryImagesCarouselWidget::closeCarousel()
{
    Q_EMIT closed();
}

QRect GalleryImagesCarouselWidget::pictureRect() const
{
    const int top = 60;
    return QRect(0, top, width(), qMax(0, height() - top));
}

void GalleryImagesCarouselWidget::resizeEvent(QResizeEvent *)
{
    m_bar->setGeometry(0, 0, width(), 60);
    const QRect area = pictureRect();
    if (auto *previous = findChild<ProductActionIconButton *>(QStringLiteral("galleryCarouselPrevious"))) {
        const QSize s = previous->sizeHint();
        previous->move(10, area.center().y() - s.height() / 2);
    }
    if (auto *next = findChild<ProductActionIconButton *>(QStringLiteral("galleryCarouselNext"))) {
        const QSize s = next->sizeHint();
        next->move(width() - s.width() - 10, area.center().y() - s.height() / 2);
    }
    if (m_errorView)
        m_errorView->setGeometry(area);
    if (!m_images.isEmpty())
        m_name->setText(openingName(m_images.at(m_currentIndex)));
}

void GalleryImagesCarouselWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::withOpacity(styles().colors().black, 0.85));
    const QRect area = pictureRect();
    if (m_error && m_fetching) {
        painter.fillRect(area, styles().colors().loaderBaseColor);
        return;
    }
    if (m_picture.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QSizeF shown = m_picture.size();
    if (shown.width() > area.width() || shown.height() > area.height())
        shown = shown.scaled(area.size(), Qt::KeepAspectRatio);
    const QPointF origin(area.x() + (area.width() - shown.width()) / 2, area.y() + (area.height() - shown.height()) / 2);
    painter.drawImage(QRectF(origin, shown), m_picture);
}

void GalleryImagesCarouselWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_error && !m_fetching && pictureRect().contains(event->position().toPoint()))
        launchDetached(reloadPicture(), QStringLiteral("gallery_carousel"), QStringLiteral("reload"));
}

void GalleryImagesCarouselWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_error || m_images.isEmpty())
        return;
    if (m_images.at(m_currentIndex).localIsFavorite == true)
        return;
    likeUnlikePressed();
}

QCoro::Task<void> showImagesCarousel(QWidget *context, int initialIndex, QList<GalleryImageLocalModelV2> images,
                                     GalleryCarouselActions actions)
{
    QWidget *window = context ? context->window() : QApplication::activeWindow();
    if (!window || images.isEmpty())
        co_return;
    auto *carousel = new GalleryImagesCarouselWidget(initialIndex, std::move(images), std::move(actions), window);
    carousel->setGeometry(window->rect());
    carousel->show();
    carousel->raise();
    carousel->setFocus();
    QObject::connect(carousel, &GalleryImagesCarouselWidget::closed, carousel, &QObject::deleteLater);
    co_await qCoro(carousel, &GalleryImagesCarouselWidget::closed);
}
