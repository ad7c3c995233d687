/*
 * Shows a catalog node's image, starting from the app logo and ending in either the loaded picture
 * or a placeholder. The constructor fixes the size and derives the address; an empty one leads
 * straight to the placeholder, any other starts a coroutine on the image cache. m_shown holds the
 * state that paintEvent draws from, and settled is emitted once the final state is reached.
 */
#include "catalog_node_image_widget.h"

#include "core/web_address.h"
#include "l10n/text_accessors.h"
#include "platform/network_image_cache.h"
#include "widgets/base/product_image_widget.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/base/error_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

CatalogNodeImageWidget::CatalogNodeImageWidget(const ProductSidebarTileDataEntity &node, bool large, QWidget *parent)
    : QWidget(parent), m_large(large), m_logo(QStringLiteral(":/assets/images/logo.png"))
{
    using namespace ProductTileStyle;
    if (large)
        setFixedHeight(cardImageHeight);
    else
        setFixedSize(cardListImageSide, cardListImageSide);
    const QString address = imageAddress(node);
    if (address.isEmpty()) {
        // Here settled is emitted inside the constructor, before a caller can connect to it, so
        // callers should check shown() first.
        showPlaceholder();
        return;
    }
    load(address);
}

QString CatalogNodeImageWidget::imageAddress(const ProductSidebarTileDataEntity &node)
{
    const QString url = node.imageUrl.value_or(QString()).trimmed();
    if (url.isEmpty())
        return {};
    // The menu sends locations on the web server ("media/menu/x.png"); an absolute http(s) address
    // is kept as it is.
    const QString scheme = QUrl(url).scheme().toLower();
    const QString absolute =
        scheme == QLatin1String("http") || scheme == QLatin1String("https") ? url : WebAddress::of(url);
    const QString stamp = node.lastModified ? node.lastModified->toString(Qt::ISODateWithMs) : QStringLiteral("null");
    // The stamp makes a modified node miss the cached picture. Machine name "ABC" without a time
    // gives "?v=abc_null".
    return absolute + QStringLiteral("?v=") + node.machineName.toLower() + QLatin1Char('_') + stamp;
}

QCoro::Task<void> CatalogNodeImageWidget::load(QString address)
{
    QPointer<CatalogNodeImageWidget> self(this);
    const std::optional<QImage> image = co_await NetworkImageCache::instance().image(QUrl(address));
    // The card may be deleted while the image loads.
    if (!self)
        co_return;
    if (!image || image->isNull()) {
        showPlaceholder();
        co_return;
    }
    m_picture = *image;
    m_shown = Shown::picture;
    update();
    emit settled();
}

void CatalogNodeImageWidget::showPlaceholder()
{
    ErrorImageOptions options;
    options.onlyImage = true;
    options.imageSize = m_large ? 110 : 60;
    m_placeholder = m_large ? errorImage(ProductTileStyle::cardImageHeight, ProductTileStyle::cardWidth, options, this)
                            : errorImage(60, 60, options, this);
    m_placeholder->setToolTip(Tr::constantImageNotFound());
    // The layout is created here, so this may run only once per widget: the constructor either
    // calls it or starts load, which calls it at most once.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_placeholder, 0, Qt::AlignCenter);
    m_shown = Shown::placeholder;
    emit settled();
}

void CatalogNodeImageWidget::paintEvent(QPaintEvent *)
{
    // The placeholder is a child widget and paints itself; drawing here would put the logo behind
    // it.
    if (m_shown == Shown::placeholder)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_large ? 0 : 6, m_large ? 0 : 6);
    painter.setClipPath(clip);
    const QImage &shown = m_shown == Shown::picture ? m_picture : m_logo;
    if (shown.isNull())
        return;
    const QRectF target = ProductImageWidget::pictureRect(QSizeF(shown.size()), QSizeF(size()),
                                                          m_shown == Shown::picture ? ProductImageFit::scaleDown
                                                                                    : ProductImageFit::scaleDown);
    painter.drawImage(target, shown);
}
