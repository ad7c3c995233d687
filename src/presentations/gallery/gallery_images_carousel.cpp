/*
 * Lays a viewer over a whole window that shows a list of images one at a time on a horizontal
 * strip, above a blurred and veiled picture of that window. The constructor builds the bar, the
 * strip, the menu and the keys; showImagesCarousel() opens it and resumes its caller once closed()
 * is emitted. m_currentIndex is the shared state: it picks the labels, the heart, the pictures to
 * load and the strip's position. Steps change the index and then move the strip, while other
 * scrolling reaches the index through onScrolled(). m_placing mutes onScrolled() when the strip is
 * set in place by code.
 */
#include "gallery_images_carousel.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "controllers/catalog/downloader_controller.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "presentations/gallery/carousel_image_widget.h"
#include "presentations/gallery/gallery_image_actions.h"
#include "presentations/gallery/gallery_style.h"
#include "widgets/base/backdrop_blur.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/base/widget_shortcut.h"
#include "widgets/shared/shortcut_caption.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QApplication>
#include <QCoroSignal>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

namespace {

// The veil over the window's blurred picture.
constexpr qreal kCarouselVeilOpacity = 0.6;

// Runs an action of the menu right after the event that chose it.
std::function<void(const QVariant &)> deferred(QPointer<GalleryImagesCarouselWidget> carousel,
                                               void (GalleryImagesCarouselWidget::*action)())
{
    // The zero timer lets the menu finish its own event before the action runs, which may close or
    // cover things. The carousel is the timer's context and is checked again through the QPointer,
    // so an action chosen just before the carousel is destroyed is dropped.
    return [carousel, action](const QVariant &) {
        QTimer::singleShot(0, carousel, [carousel, action] {
            if (carousel)
                (carousel->*action)();
        });
    };
}

} // namespace

// The index is clamped into the list: 7 with three images becomes 2, and an empty list gives 0, so
// methods that read m_images.at() must test for an empty list first. Members are initialised in
// the order they are declared, so m_currentIndex has to be declared before m_images, because it
// reads the size of the list that is then moved away.
GalleryImagesCarouselWidget::GalleryImagesCarouselWidget(int initialIndex, QList<GalleryImageLocalModelV2> images,
                                                         std::optional<GalleryImageLocalModelV2> presentation,
                                                         QWidget *parent)
    : QWidget(parent), m_currentIndex(std::clamp(initialIndex, 0, std::max(0, int(images.size()) - 1))),
      m_images(std::move(images)), m_presentation(std::move(presentation))
{
    setObjectName(QStringLiteral("GalleryImagesCarouselWidget"));
    setFocusPolicy(Qt::StrongFocus);

    // The body: the bar over the strip, wrapped by the menu that opens anywhere in it.
    m_content = new QWidget();
    m_content->setObjectName(QStringLiteral("galleryCarouselBody"));
    auto *column = VDLayoutItems::tight(new QVBoxLayout(m_content));
    buildBar(m_content);
    column->addWidget(m_bar);
    buildStrip(m_content);
    // Stretch 1 gives the strip the height that the fixed-height bar leaves.
    column->addWidget(m_strip, 1);
    m_menu = new VDDropdownWidget(m_content, this);
    m_menu->setObjectName(QStringLiteral("galleryCarouselMenu"));
    m_menu->setContext(m_content);
    const AppIcons &icons = styles().icons();
    const QColor iconColor = styles().colors().textColor;
    // Holds iconColor by reference, so this helper must not be kept beyond the constructor. The
    // menu's keys are plain letters, while bindKeys() binds the same letters with Ctrl.
    const auto entry = [&iconColor](const QString &glyph, const QString &title, Qt::Key key,
                                    std::function<void(const QVariant &)> act) {
        VDDropDownTileDataEntity data;
        data.iconGlyph = glyph;
        data.title = title;
        data.iconColor = iconColor;
        data.shortcut = QKeyCombination(key);
        data.onTap = std::move(act);
        return VDDropDownTileEntity(data);
    };
    QPointer<GalleryImagesCarouselWidget> self(this);
    m_menu->setEntries({entry(icons.download.glyph(), Tr::buttonDownload(), Qt::Key_D,
                              deferred(self, &GalleryImagesCarouselWidget::downloadPressed)),
                        entry(icons.copy.glyph(), Tr::buttonCopy(), Qt::Key_C,
                              deferred(self, &GalleryImagesCarouselWidget::copyImage)),
                        entry(icons.share.glyph(), Tr::constantShare(), Qt::Key_H,
                              deferred(self, &GalleryImagesCarouselWidget::shareImage))});

    // Previous and Next over the strip's edges, shown at the ends too.
    const QColor light = styles().colors().lightTextColor;
    // Both arrows are children of the body but in no layout; layoutStrip() places them whenever
    // the strip's viewport changes size.
    m_previous = new ProductActionIconButton(
        icons.chevronLeft.glyph(), light, Tr::buttonPrevious(), [this] { previousImage(); }, 50, m_content);
    m_previous->setObjectName(QStringLiteral("galleryCarouselPrevious"));
    m_next = new ProductActionIconButton(
        icons.chevronRight.glyph(), light, Tr::buttonNext(), [this] { nextImage(); }, 50, m_content);
    m_next->setObjectName(QStringLiteral("galleryCarouselNext"));

    bindKeys();
    // Downloads can start or end outside this widget, so the button's colour and tooltip follow
    // the shared downloader and not just clicks made here.
    Reactive::watch<bool>(
        this, [] { return GalleryDownloads::downloader().isDownloading(); }, [this](bool) { refreshButtons(); });
    // These two come after buildBar() and buildStrip() because they use the labels, the heart, the
    // download button and the image widgets made there.
    setLabels(true);
    refreshButtons();
}

GalleryImagesCarouselWidget::~GalleryImagesCarouselWidget() = default;

// Builds one row: name, dot and type on the left, a stretch, then the buttons on the right in the
// order they are added. It reads m_presentation, which must be set by then, to decide whether the
// button that opens the presentation exists at all.
void GalleryImagesCarouselWidget::buildBar(QWidget *content)
{
    const AppIcons &icons = styles().icons();
    const QColor light = styles().colors().lightTextColor;
    m_bar = new QWidget(content);
    m_bar->setObjectName(QStringLiteral("galleryCarouselBar"));
    m_bar->setFixedHeight(GalleryStyle::defaults().carouselBarHeight);
    auto *row = new QHBoxLayout(m_bar);
    row->setContentsMargins(GalleryStyle::defaults().carouselBarPadding);
    row->setSpacing(GalleryStyle::defaults().carouselBarGap);
    m_name = PlainLabel::make(m_bar);
    m_name->setObjectName(QStringLiteral("galleryCarouselName"));
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_name->setFont(ProductTileStyle::tileFont(20, 500));
    m_name->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(light)));
    auto *dot = PlainLabel::make(QStringLiteral("•"), m_bar);
    dot->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(light)));
    m_type = PlainLabel::make(m_bar);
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
    button(
        icons.copy.glyph(), ShortcutCaption::of(Tr::buttonCopy(), QStringLiteral("c")), [this] { copyImage(); }, 30)
        ->setObjectName(QStringLiteral("galleryCarouselCopy"));
    button(
        icons.share.glyph(), ShortcutCaption::of(Tr::constantShare(), QStringLiteral("h")), [this] { shareImage(); },
        30)
        ->setObjectName(QStringLiteral("galleryCarouselShare"));
    // The tooltip starts empty because it depends on the favourite mark; refreshButtons() fills it
    // in, and does the same for the download button.
    m_like = button(
        icons.heart.glyph(), QString(), [this] { likeUnlikePressed(); }, 34);
    m_like->setObjectName(QStringLiteral("galleryCarouselLike"));
    if (m_presentation)
        button(
            icons.presentation.glyph(), ShortcutCaption::of(Tr::buttonTooltipOpenPPT(), QStringLiteral("o")),
            [this] { openPresentation(); }, 34)
            ->setObjectName(QStringLiteral("galleryCarouselOpenPpt"));
    // The Download button sits in the ring that follows the gallery's downloader.
    auto *downloadSlot = new QWidget(m_bar);
    // Ring and button share cell 0,0 of the grid, so they overlap with their centres aligned. The
    // button is created second and so lies over the ring and gets the clicks.
    auto *slotGrid = new QGridLayout(downloadSlot);
    slotGrid->setContentsMargins(0, 0, 0, 0);
    const GalleryStyle &style = GalleryStyle::defaults();
    m_downloadRing = new VDCircularProgressIndicator(style.carouselDownloadRing, style.carouselDownloadRingStroke,
                                                     styles().colors().accentColor, downloadSlot);
    m_downloadRing->setProgress(0.0);
    m_downloadRing->setObjectName(QStringLiteral("galleryCarouselDownloadRing"));
    slotGrid->addWidget(m_downloadRing, 0, 0, Qt::AlignCenter);
    m_download = new ProductActionIconButton(
        icons.download.glyph(), light, QString(),
        [this] {
            // A click while a download is running does nothing; the button stays enabled and its
            // tooltip tells the state.
            if (!GalleryDownloads::downloader().isDownloading())
                downloadPressed();
        },
        34, downloadSlot);
    m_download->setObjectName(QStringLiteral("galleryCarouselDownload"));
    slotGrid->addWidget(m_download, 0, 0, Qt::AlignCenter);
    row->addWidget(downloadSlot);
    Reactive::watch<std::pair<bool, double>>(
        this,
        [] {
            const DownloaderController &queue = GalleryDownloads::downloader();
            return std::pair<bool, double>(queue.isLoading(), queue.totalProgress());
        },
        [this](const std::pair<bool, double> &state) {
            // The ring gets no value while the queue is loading and the total progress otherwise:
            // (true, 0.4) passes nullopt, (false, 0.4) passes 0.4.
            m_downloadRing->setProgress(state.first ? std::nullopt : std::optional<qreal>(state.second));
        });
    button(
        icons.close.glyph(), Tr::buttonTooltipCloseWithEsc(), [this] { closeCarousel(); }, 34)
        ->setObjectName(QStringLiteral("galleryCarouselClose"));
}

// Puts one widget per image side by side in a row inside a scroll area. The scroll bars are
// hidden, yet the horizontal one still holds the strip's position, which the animation and
// onScrolled() work with. The sizes are left to layoutStrip().
void GalleryImagesCarouselWidget::buildStrip(QWidget *content)
{
    m_strip = new QScrollArea(content);
    m_strip->setObjectName(QStringLiteral("galleryCarouselStrip"));
    m_strip->setFrameShape(QFrame::NoFrame);
    m_strip->setFocusPolicy(Qt::NoFocus);
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row keeps the size that layoutStrip() gives it; the scroll area must not fit it to the
    // viewport, since the row is as wide as its images together.
    m_strip->setWidgetResizable(false);
    m_strip->viewport()->setAutoFillBackground(false);
    // eventFilter() needs the viewport's resize events to lay out the strip and its wheel events
    // to step.
    m_strip->viewport()->installEventFilter(this);
    auto *row = new QWidget();
    auto *layout = VDLayoutItems::tight(new QHBoxLayout(row));
    QPointer<GalleryImagesCarouselWidget> self(this);
    for (const GalleryImageLocalModelV2 &image : std::as_const(m_images)) {
        auto *item = new CarouselImageWidget(
            image, [](const GalleryImageLocalModelV2 &liked) { GalleryImageActions::toggleFavourite(liked); },
            [self] {
                if (self)
                    self->refreshButtons();
            },
            row);
        // Appended in the order of m_images, so one index serves both lists; refreshButtons() and
        // loadNear() rely on that.
        m_imageWidgets << item;
        layout->addWidget(item);
    }
    m_strip->setWidget(row);
    // The strip is see-through: the veiled window shows around the pictures.
    row->setAutoFillBackground(false);
    // Animating the bar's value emits valueChanged on the way, so onScrolled() also runs during an
    // animated step.
    m_step = new QPropertyAnimation(m_strip->horizontalScrollBar(), "value", this);
    m_step->setDuration(GalleryStyle::defaults().carouselStepMs);
    m_step->setEasingCurve(QEasingCurve::InQuad);
    connect(m_strip->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GalleryImagesCarouselWidget::onScrolled);
}

// Arrow keys repeat while held, so the user can run through the images. The other keys act once
// per press; with repeat on, holding Ctrl+B would flip the favourite mark back and forth.
void GalleryImagesCarouselWidget::bindKeys()
{
    const auto shortcut = [this](QKeySequence keys, std::function<void()> act, bool autoRepeat = false) {
        WidgetShortcut::add(this, keys, std::move(act))->setAutoRepeat(autoRepeat);
    };
    // In a right-to-left layout the arrows swap, so Left goes to the next image. The direction is
    // read once, when the carousel is built.
    const bool rtl = QApplication::layoutDirection() == Qt::RightToLeft;
    shortcut(
        QKeySequence(Qt::Key_Left), [this, rtl] { rtl ? nextImage() : previousImage(); }, true);
    shortcut(
        QKeySequence(Qt::Key_Right), [this, rtl] { rtl ? previousImage() : nextImage(); }, true);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyImage(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_H), [this] { shareImage(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_B), [this] { likeUnlikePressed(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { downloadPressed(); });
    if (m_presentation)
        shortcut(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { openPresentation(); });
    shortcut(QKeySequence(Qt::Key_Escape), [this] { closeCarousel(); });
}

// Takes the first field that is present and not empty: part code, series, category, then the
// general products title. The part code is returned as it stands while series and category are put
// in capitals, so part code "ab-12" stays "ab-12" and series "door" gives "DOOR".
QString GalleryImagesCarouselWidget::steppedName(const GalleryImageLocalModelV2 &image)
{
    if (image.partCode && !image.partCode->isEmpty())
        return *image.partCode;
    for (const std::optional<QString> &field : {image.series, image.category})
        if (field && !field->isEmpty())
            return field->toUpper();
    return Tr::sidebarTileProducts();
}

// Prefers the file title, unchanged, and otherwise falls back to the order of steppedName().
// setLabels() uses it when the carousel opens and after a new layout.
QString GalleryImagesCarouselWidget::openingName(const GalleryImageLocalModelV2 &image)
{
    if (image.fileTitle && !image.fileTitle->isEmpty())
        return *image.fileTitle;
    return steppedName(image);
}

// Keeps the sharp picture next to the blurred one, so that resizeEvent() can scale and blur from
// the original again and blur does not build up over several resizes.
void GalleryImagesCarouselWidget::setBackdrop(const QImage &window)
{
    m_backdrop = window;
    m_blurredBackdrop = BackdropBlur::blurred(window, GalleryStyle::defaults().carouselBlurRadius);
    update();
}

QString GalleryImagesCarouselWidget::nameLabel() const
{
    return m_name->text();
}

QString GalleryImagesCarouselWidget::typeLabel() const
{
    return m_type->text();
}

// Reads the state back from the tooltip that refreshButtons() set last, so it depends on that text
// starting with the unlike label.
bool GalleryImagesCarouselWidget::likeShowsUnlike() const
{
    return m_like->toolTip().startsWith(Tr::constantUnlike());
}

bool GalleryImagesCarouselWidget::isStepping() const
{
    return m_step->state() == QAbstractAnimation::Running;
}

// At least 1, because onScrolled() divides by it and the viewport may still have no width.
int GalleryImagesCarouselWidget::stripWidth() const
{
    return qMax(1, m_strip->viewport()->width());
}

// Writes the name and type of the image on show. A missing or empty category is shown as "Other";
// an empty image list leaves the labels as they are.
void GalleryImagesCarouselWidget::setLabels(bool opening)
{
    if (m_images.isEmpty())
        return;
    const GalleryImageLocalModelV2 &image = m_images.at(m_currentIndex);
    m_name->setText(opening ? openingName(image) : steppedName(image));
    m_type->setText(image.category && !image.category->isEmpty() ? *image.category : QStringLiteral("Other"));
}

// Brings the strip to the current image, whose left edge lies at index times strip width: index 2
// at a width of 800 gives 1600. A hidden carousel jumps there even when an animation is asked for.
void GalleryImagesCarouselWidget::scrollToCurrent(bool animated)
{
    const int target = m_currentIndex * stripWidth();
    QScrollBar *bar = m_strip->horizontalScrollBar();
    // Ends a step still under way, which would otherwise go on writing its own values to the bar.
    m_step->stop();
    if (!animated || !isVisible()) {
        // The bar emits valueChanged from within setValue(), so the flag must be up before the
        // call; it drops back when this block is left.
        const QScopedValueRollback placing(m_placing, true);
        bar->setValue(target);
        return;
    }
    // Starts from where the strip is now, so a step that interrupts another carries on without a
    // jump.
    m_step->setStartValue(bar->value());
    m_step->setEndValue(target);
    m_step->start();
}

void GalleryImagesCarouselWidget::onScrolled(int value)
{
    // Whatever moved the strip, the image nearest to its position is the one on show.
    if (m_images.isEmpty() || m_placing)
        return;
    // Rounding changes the image at the halfway point: at a width of 800, value 1300 is 1.625 and
    // gives index 2, while 1100 is 1.375 and gives 1. The clamp keeps the result inside the list.
    const int index = std::clamp(int(std::lround(double(value) / stripWidth())), 0, int(m_images.size()) - 1);
    if (!VDValue::replaced(m_currentIndex, index))
        return;
    // After a move the name follows steppedName(), even when the strip returns to the image it
    // opened with.
    setLabels(false);
    refreshButtons();
    loadNear();
}

// Neighbours outside the list are skipped, so at index 0 just images 0 and 1 are asked. Stepping
// back and forth asks the same widget again, so its load() has to cope with repeated calls.
void GalleryImagesCarouselWidget::loadNear()
{
    // The image on show and its neighbours look for their pictures; the others wait.
    for (int i = m_currentIndex - 1; i <= m_currentIndex + 1; ++i)
        if (i >= 0 && i < m_imageWidgets.size())
            m_imageWidgets.at(i)->load();
}

// Brings the heart and the download button in line with the image on show and the downloader. It
// runs after each change of index, after a favourite is toggled and when the downloader starts or
// stops, so it must stay free of side effects that should happen once.
void GalleryImagesCarouselWidget::refreshButtons()
{
    if (m_images.isEmpty())
        return;
    const AppColors &colors = styles().colors();
    // The heart shows the mark the gallery holds for the image on show, whoever changed it.
    const bool favourite = GalleryImageActions::isFavourite(m_images.at(m_currentIndex));
    // The mark is also written into the carousel's own copy of the image, so that the actions
    // which are handed this copy later carry the current mark.
    m_images[m_currentIndex].localIsFavorite = favourite;
    m_imageWidgets.at(m_currentIndex)->setFavourite(favourite);
    m_like->setHeart(favourite, colors.lightTextColor);
    m_like->setToolTip(PlainLabel::toolTip(
        ShortcutCaption::of(favourite ? Tr::constantUnlike() : Tr::buttonLike(), QStringLiteral("b"))));
    const bool downloading = GalleryDownloads::downloader().isDownloading();
    m_download->setGlyph(styles().icons().download.glyph(), downloading ? colors.successColor : colors.lightTextColor);
    m_download->setToolTip(PlainLabel::toolTip(
        ShortcutCaption::of(downloading ? Tr::buttonTooltipDownloading() : Tr::buttonDownload(), QStringLiteral("d"))));
}

// The check also covers an empty list, where the size less one is -1 and index 0 is already beyond
// it.
void GalleryImagesCarouselWidget::nextImage()
{
    // At the last image (the only one of a group of one) there is nothing to step to, and
    // nothing on screen changes.
    if (m_currentIndex >= m_images.size() - 1)
        return;
    // The index changes first because the calls below read it: labels, buttons and pictures are
    // set for the new image before the strip starts to move, and scrollToCurrent() takes its
    // target from it.
    ++m_currentIndex;
    setLabels(false);
    refreshButtons();
    loadNear();
    scrollToCurrent(true);
}

void GalleryImagesCarouselWidget::previousImage()
{
    if (m_currentIndex <= 0)
        return;
    // Same order as in nextImage(): the index first, then what is shown for it, then the strip.
    --m_currentIndex;
    setLabels(false);
    refreshButtons();
    loadNear();
    scrollToCurrent(true);
}

// Refreshes twice: at once, to show whatever mark is held right after the call, and again from the
// callback with the outcome. The callback may come after the carousel is closed, so it holds a
// QPointer and not a bare this.
void GalleryImagesCarouselWidget::likeUnlikePressed()
{
    if (m_images.isEmpty())
        return;
    QPointer<GalleryImagesCarouselWidget> self(this);
    GalleryImageActions::toggleFavourite(m_images.at(m_currentIndex), [self](std::optional<bool>) {
        if (self)
            self->refreshButtons();
    });
    refreshButtons();
}

void GalleryImagesCarouselWidget::downloadPressed()
{
    if (!m_images.isEmpty())
        GalleryImageActions::download(GalleryDownloads::tileEntries(m_images.at(m_currentIndex)));
}

void GalleryImagesCarouselWidget::openPresentation()
{
    if (m_presentation)
        GalleryImageActions::openPresentation(*m_presentation);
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

// Just announces the wish to close. showImagesCarousel() has tied the signal to deleteLater() and
// waits for it, so another owner of this widget would have to remove it itself.
void GalleryImagesCarouselWidget::closeCarousel()
{
    Q_EMIT closed();
}

void GalleryImagesCarouselWidget::resizeEvent(QResizeEvent *)
{
    // The menu wraps the whole body but sits in no layout, so its geometry is set by hand here;
    // the strip's own layout follows from the viewport's resize.
    m_menu->setGeometry(rect());
    // The picture's size is in device pixels, so it is divided by the pixel ratio before
    // comparing: 2400 by 1600 at ratio 2 matches a widget of 1200 by 800 and needs no new blur. At
    // another size the sharp picture is stretched to fit and blurred afresh.
    if (!m_backdrop.isNull() && m_backdrop.size() / m_backdrop.devicePixelRatio() != size())
        m_blurredBackdrop = BackdropBlur::blurred(m_backdrop.scaled(size() * m_backdrop.devicePixelRatio()),
                                                  GalleryStyle::defaults().carouselBlurRadius);
}

// Called by eventFilter() when the viewport is resized. It gives the images and the row their
// sizes, puts the strip back on the current image and places the arrows. The index stays the same
// throughout; just the scroll position is worked out anew.
void GalleryImagesCarouselWidget::layoutStrip()
{
    // One image per window width, the one on show in place; the name by the opening rule.
    const QSize item = m_strip->viewport()->size();
    for (CarouselImageWidget *image : std::as_const(m_imageWidgets))
        image->setFixedSize(item);
    // Three images at a viewport width of 800 make a row 2400 wide, with no gaps, which is what
    // index times width counts on.
    if (QWidget *row = m_strip->widget())
        row->resize(item.width() * int(m_imageWidgets.size()), item.height());
    // A running step aims at a position worked out for the old width, so it is stopped before the
    // new target is set.
    m_step->stop();
    // The strip's range changes under the image on show: that is no scroll to another image.
    const QScopedValueRollback placing(m_placing, true);
    const int target = m_currentIndex * stripWidth();
    QScrollBar *bar = m_strip->horizontalScrollBar();
    // With index 2 and a width of 800 the target is 1600; if the bar's maximum is still 800,
    // setValue() below stops at 800. The timer then repeats the placement, and m_placing keeps the
    // interim value from switching to image 1.
    if (bar->maximum() < target) {
        // The scroll range follows the row's new size once its resize has been delivered.
        QTimer::singleShot(0, this, [this] { scrollToCurrent(false); });
    }
    bar->setValue(target);
    setLabels(true);
    loadNear();
    const QRect strip = m_strip->geometry();
    const QSize button = m_previous->sizeHint();
    // The strip and the arrows share the body as parent, so the strip's geometry can be used
    // directly. Each arrow sits 10 pixels inside its edge at mid-height: a strip from 0 to 799 and
    // a button 50 wide put Next at x 739.
    m_previous->move(strip.left() + 10, strip.center().y() - button.height() / 2);
    m_next->move(strip.right() - button.width() - 10, strip.center().y() - button.height() / 2);
    // Keeps the arrows above the strip, which would otherwise be able to cover them and take their
    // clicks.
    m_previous->raise();
    m_next->raise();
}

// Watches the strip's viewport. A resize is handled here and still passed on, while a wheel event
// ends here.
bool GalleryImagesCarouselWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_strip->viewport() && event->type() == QEvent::Resize)
        layoutStrip();
    // The wheel steps one image at a time.
    if (watched == m_strip->viewport() && event->type() == QEvent::Wheel) {
        const QPoint delta = static_cast<QWheelEvent *>(event)->angleDelta();
        // The axis with the larger movement decides, and the vertical one wins a tie: (-30, 120)
        // gives 120 and goes to the previous image. One event makes one step, however large its
        // delta.
        const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
        if (step < 0)
            nextImage();
        else if (step > 0)
            previousImage();
        // Consumed even when the delta is zero, so the scroll area does not also scroll the strip
        // by itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The veil is drawn over the blurred picture; without a backdrop the veil alone is painted.
void GalleryImagesCarouselWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_blurredBackdrop.isNull())
        painter.drawImage(rect(), m_blurredBackdrop);
    painter.fillRect(rect(), AppColors::withOpacity(styles().colors().black, kCarouselVeilOpacity));
}

// Opens the carousel over the window of the context, or over the active window when there is no
// context. It returns at once when there is no window or no image; otherwise the caller's co_await
// lasts until the carousel is closed.
QCoro::Task<void> showImagesCarousel(QWidget *context, int initialIndex, QList<GalleryImageLocalModelV2> images,
                                     std::optional<GalleryImageLocalModelV2> presentation)
{
    QWidget *window = context ? context->window() : QApplication::activeWindow();
    if (!window || images.isEmpty())
        co_return;
    // Taken before the carousel exists, since the carousel becomes a child of this window and
    // would otherwise be part of the picture.
    const QImage behind = window->grab().toImage();
    auto *carousel = new GalleryImagesCarouselWidget(initialIndex, std::move(images), std::move(presentation), window);
    // The backdrop is set before the geometry, so the first resize finds a picture to compare with
    // the new size.
    carousel->setBackdrop(behind);
    carousel->setGeometry(window->rect());
    carousel->show();
    carousel->raise();
    carousel->setFocus();
    // closed() is emitted from inside the carousel's own button or key handler, so the deletion
    // waits for the event loop. The connection is made before the wait below, which suspends this
    // function.
    QObject::connect(carousel, &GalleryImagesCarouselWidget::closed, carousel, &QObject::deleteLater);
    co_await qCoro(carousel, &GalleryImagesCarouselWidget::closed);
}
