/*
 * Shows a picture at a fixed width, taken from a saved file or else a web address, with a logo or
 * a placeholder child standing in until it arrives. The constructor either settles on the
 * placeholder at once or starts load(), a coroutine that ends in showPicture() or
 * showPlaceholder(true) unless the widget is destroyed first. Both record the outcome in m_shown
 * and emit settled(). While a placeholder child exists the widget paints nothing itself, so
 * showPicture() deletes it before m_fade drives the cross-fade from logo to picture.
 */
#include "product_image_widget.h"

#include "core/app_workers.h"
#include "widgets/base/plain_label.h"
#include "constants/app_logo.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "l10n/text_accessors.h"
#include "platform/network_image_cache.h"
#include "widgets/base/error_image.h"
#include "constants/app_spacing.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVariantAnimation>

#include <QCoroFuture>

namespace {
constexpr int fadeMs = 300;
constexpr int tooltipBelowCentre = 60;

// Called through AppWorkers::run, so it returns a QImage, which unlike a QPixmap may be used
// outside the GUI thread. A file that cannot be decoded gives a null image.
QImage readPicture(const QString &path)
{
    QImageReader reader(path);
    return reader.read();
}
} // namespace

ProductImageWidget::ProductImageWidget(const ProductLocalModelV2 &product, ProductImageParams params, QWidget *parent)
    : QWidget(parent), m_savedPath(product.savedImagePath.value_or(QString())), m_webImageUrl(product.webImageUrl),
      m_params(std::move(params)), m_fadeIn(new QVariantAnimation(this))
{
    setFixedWidth(qRound(m_params.width));
    if (m_params.height)
        setFixedHeight(qRound(*m_params.height));
    m_fadeIn->setDuration(fadeMs);
    m_fadeIn->setStartValue(0.0);
    m_fadeIn->setEndValue(1.0);
    connect(m_fadeIn, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_fade = v.toReal();
        update();
    });
    // A saved path counts here even when its file is gone; load() checks that. With neither
    // source, settled() is emitted during construction, before a caller can connect, so the result
    // has to be read from shown().
    const bool hasImage = !m_webImageUrl.trimmed().isEmpty() || product.savedImagePath.has_value();
    if (!hasImage) {
        showPlaceholder(true);
        return;
    }
    load();
}

// Without a set height, a 400 by 300 picture at width 100 gives 75; until a picture is there the
// box is square.
qreal ProductImageWidget::boxHeight() const
{
    if (m_params.height)
        return *m_params.height;
    if (!m_picture.isNull() && m_picture.width() > 0)
        return m_params.width * m_picture.height() / m_picture.width();
    return m_params.width;
}

QSize ProductImageWidget::sizeHint() const
{
    return {qRound(m_params.width), qRound(boxHeight())};
}

QCoro::Task<void> ProductImageWidget::load()
{
    // The widget can be destroyed while the coroutine is suspended, so this guard is tested after
    // each co_await before a member is touched.
    QPointer<ProductImageWidget> self(this);
    // The logo while loading; without one the placeholder stands in, without its tooltip.
    m_logo = AppLogo::image(QSize(qRound(m_params.width), qRound(boxHeight())), devicePixelRatioF());
    if (m_logo.isNull())
        showPlaceholder(false);
    else
        update();
    if (!m_savedPath.isEmpty() && QFile::exists(m_savedPath)) {
        auto reading = AppWorkers::run(readPicture, m_savedPath);
        const QImage local = co_await reading;
        if (!self)
            co_return;
        if (!local.isNull()) {
            showPicture(local, Shown::localFile);
            co_return;
        }
        // A file that does not decode: the web picture of the same product.
    }
    const QUrl address(m_webImageUrl.trimmed());
    const std::optional<QImage> web = co_await NetworkImageCache::instance().image(address);
    if (!self)
        co_return;
    if (web)
        showPicture(*web, Shown::network);
    else
        showPlaceholder(true);
}

void ProductImageWidget::showPicture(const QImage &picture, Shown source)
{
    delete m_placeholder;
    m_placeholder = nullptr;
    m_tooltip = false;
    m_picture = picture;
    m_shown = source;
    // Has to follow the assignment of m_picture, because boxHeight() takes the proportions from
    // it.
    if (!m_params.height) {
        setFixedHeight(qRound(boxHeight()));
        updateGeometry();
    }
    m_fade = 0;
    m_fadeIn->start();
    Q_EMIT settled();
}

void ProductImageWidget::showPlaceholder(bool withTooltip)
{
    const bool settledNow = withTooltip;
    m_tooltip = withTooltip;
    if (!m_placeholder) {
        ErrorImageOptions options;
        options.onlyImage = m_params.onlyImage;
        if (m_params.errorImageSize)
            options.imageSize = *m_params.errorImageSize;
        if (m_params.errorTextSize)
            options.textSize = *m_params.errorTextSize;
        const qreal height = m_params.height.value_or(m_params.width);
        auto *holder = new QWidget(this);
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(0, AppSpacing::inlineGap, 0, 0);
        column->addWidget(errorImage(height, m_params.width, options, holder));
        // Lets hovering reach this widget, whose event() answers with the tooltip.
        holder->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_placeholder = holder;
        if (!m_params.height)
            setFixedHeight(qRound(height + 4));
        holder->setGeometry(rect());
        holder->show();
    }
    if (settledNow) {
        m_shown = Shown::placeholder;
        Q_EMIT settled();
    }
    update();
}

QString ProductImageWidget::placeholderTooltip() const
{
    return m_placeholder && m_tooltip ? Tr::constantImageNotFound() : QString();
}

bool ProductImageWidget::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const QString tip = placeholderTooltip();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            // An ignored help event is passed on to the parent widget, which may have a tooltip of
            // its own.
            event->ignore();
            return true;
        }
        PlainLabel::showToolTip(mapToGlobal(rect().center() + QPoint(0, tooltipBelowCentre)), tip, this);
        return true;
    }
    // The holder sits in no layout, so it has to follow the size by hand.
    if (event->type() == QEvent::Resize && m_placeholder)
        m_placeholder->setGeometry(rect());
    return QWidget::event(event);
}

// Centres the scaled picture, so what overflows is cut equally on both sides. A 100 by 50 picture
// in an 80 by 80 box becomes 160 by 80 at x -40 with cover, and 80 by 40 at y 20 with fitWidth or
// scaleDown; scaleDown never enlarges. Empty sizes return early, which also keeps the divisions
// from a zero divisor.
QRectF ProductImageWidget::pictureRect(const QSizeF &picture, const QSizeF &box, ProductImageFit fit)
{
    if (picture.isEmpty() || box.isEmpty())
        return {};
    QSizeF size;
    switch (fit) {
    case ProductImageFit::cover: size = picture.scaled(box, Qt::KeepAspectRatioByExpanding); break;
    case ProductImageFit::fitWidth: size = QSizeF(box.width(), box.width() * picture.height() / picture.width()); break;
    case ProductImageFit::fitHeight:
        size = QSizeF(box.height() * picture.width() / picture.height(), box.height());
        break;
    case ProductImageFit::scaleDown:
        size = picture.width() <= box.width() && picture.height() <= box.height()
                   ? picture
                   : picture.scaled(box, Qt::KeepAspectRatio);
        break;
    }
    return QRectF(QPointF((box.width() - size.width()) / 2.0, (box.height() - size.height()) / 2.0), size);
}

void ProductImageWidget::paintEvent(QPaintEvent *)
{
    if (m_placeholder)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_params.cornerRadius, m_params.cornerRadius);
    painter.setClipPath(clip);
    const QSizeF box = size();
    // Never mirrored for right-to-left languages.
    if (!m_logo.isNull() && (m_picture.isNull() || m_fade < 1.0)) {
        // At a fade of 0.3 the logo is drawn at 0.7 and the picture over it at 0.3.
        painter.setOpacity(m_picture.isNull() ? 1.0 : 1.0 - m_fade);
        painter.drawImage(
            pictureRect(QSizeF(m_logo.size()) / m_logo.devicePixelRatio(), box, ProductImageFit::scaleDown), m_logo);
    }
    if (!m_picture.isNull()) {
        painter.setOpacity(m_fade);
        painter.drawImage(pictureRect(m_picture.size(), box, m_params.fit), m_picture);
    }
}
