/*
 * Shows one gallery image as a tile with a hover caption, a heart badge, a selection mark and a
 * menu, and turns clicks into the carousel, a like, a selection change or a retry. The picture
 * comes from the saved file if it can be read, else from the network, and otherwise an error view
 * takes its place until a click fetches it again. The selection lives in the gallery controller,
 * so tiles that take part in it watch it there. A list change can delete the tile while it waits
 * for something, so its coroutines hold a guarded pointer and check it before touching members
 * again.
 */
#include "gallery_image_tile.h"

#include "constants/app_styles.h"
#include "controllers/catalog/downloader_controller.h"
#include "controllers/gallery/gallery_page_filters.h"
#include "controllers/gallery_controller.h"
#include "controllers/products_controller.h"
#include "core/app_exception.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "core/reactive.h"
#include "core/web_address.h"
#include "data/models/general/notification_model.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "platform/network_image_cache.h"
#include "platform/system_share_sheet.h"
#include "presentations/gallery/gallery_heart_burst.h"
#include "presentations/gallery/gallery_image_actions.h"
#include "presentations/gallery/gallery_image_tile_loader.h"
#include "presentations/gallery/gallery_images_carousel.h"
#include "presentations/gallery/gallery_page.h"
#include "presentations/gallery/gallery_style.h"
#include "presentations/navigation/vd_navigator.h"
#include "widgets/base/error_image.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_tile_style.h"

#include <QApplication>
#include <QClipboard>
#include <QEasingCurve>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QUrl>

namespace {

// Stands in for a picture whose size is not known yet, taken from the placeholder's box so that
// the tile has the same shape as its loader.
qreal galleryDefaultRatio(GalleryTabType tab)
{
    const QSize box = GalleryStyle::loaderSize(GalleryStyle::defaults().imageTileSize, tab);
    return qreal(box.width()) / qreal(box.height());
}

// Lowers everything after the first letter: "ridge BOARD" becomes "Ridge board".
QString galleryCapitalised(const QString &text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

} // namespace

// m_isFav is read from the member because the parameter has been moved from by then; this relies
// on m_image being declared ahead of m_isFav. The children are created before the picture is
// loaded, since a failing load already uses the menu.
BuildGalleryImageTile::BuildGalleryImageTile(double size, int index, GalleryTabType tabType,
                                             QList<GalleryImageLocalModelV2> images, GalleryImageLocalModelV2 image,
                                             bool selectionEnabled, QWidget *parent)
    : QWidget(parent), m_size(size), m_index(index), m_tabType(tabType), m_images(std::move(images)),
      m_image(std::move(image)), m_selectionEnabled(selectionEnabled), m_isFav(m_image.localIsFavorite)
{
    setObjectName(QStringLiteral("BuildGalleryImageTile"));
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);

    // The controller links the menu with the button that opens it, so it is created before both.
    m_dropDownController = new VDDropDownController(this);
    m_menu = new VDDropdownWidget(nullptr, this);
    m_menu->setController(m_dropDownController);
    m_menu->setEntries(buildEntries());
    // While the menu is open the pointer may be outside the tile; this flag keeps the shade, the
    // caption and the button visible until it closes.
    connect(m_menu, &VDDropdownWidget::visibilityChanged, this, [this](bool visible, bool) {
        m_menuOpen = visible;
        updateOverlay();
    });

    m_more = new ProductActionIconButton(
        styles().icons().moreMenu.glyph(), styles().colors().white, QString(),
        [this] { m_dropDownController->show(m_more); }, 20, this);
    m_more->setObjectName(QStringLiteral("galleryTileMore"));
    m_more->hide();

    // Delays the action of a single click by the platform's double-click time, so that a double
    // click can still cancel it.
    m_singleClick = new QTimer(this);
    m_singleClick->setSingleShot(true);
    m_singleClick->setInterval(QApplication::doubleClickInterval());
    connect(m_singleClick, &QTimer::timeout, this, &BuildGalleryImageTile::onImageTapped);

    m_burst = new GalleryHeartBurst(GalleryStyle::defaults().burstHeart, this);

    // Each participating tile has to follow the whole selection, not just its own entry: the first
    // image selected anywhere makes the marks appear on all of them, and the last one removed
    // takes them away.
    if (m_selectionEnabled)
        Reactive::watch<QStringList>(
            this,
            [] {
                QStringList ids;
                for (const auto &selected : GalleryController::instance().selectedImages())
                    ids << selected.imgId;
                return ids;
            },
            [this](const QStringList &) { updateOverlay(); });
    // Comes last because an image with neither a file nor an address can reach showError() without
    // any wait, and that raises m_menu.
    loadPicture();
}

BuildGalleryImageTile::~BuildGalleryImageTile() = default;

// With the favourites switch on, an image that fails the favourites test is hidden. The mark is
// read from the entry passed in, not looked up in the lists.
bool BuildGalleryImageTile::isHidden(const GalleryImageLocalModelV2 &image)
{
    return !GalleryPageFilters::passesFavourites(image, GalleryController::instance().showFavoritesOnly());
}

// Gives width divided by height, from the controller's cache or else from the file. A missing or
// unreadable file gives no value and nothing is cached, so a later call measures a file that has
// arrived since.
std::optional<double> BuildGalleryImageTile::aspectRatioOf(const GalleryImageLocalModelV2 &image)
{
    GalleryController &gallery = GalleryController::instance();
    if (const std::optional<double> cached = gallery.imageAspectRatio(image.imgId))
        return cached;
    const QString path = image.savedImageUrl.value_or(QString());
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    // QImageReader can usually tell the size from the file's header, without decoding the picture.
    const QSize size = QImageReader(path).size();
    // Keeps an unknown size or a zero height out of the division and out of the cache.
    if (!size.isValid() || size.height() <= 0)
        return std::nullopt;
    const double ratio = double(size.width()) / double(size.height());
    gallery.setImageAspectRatio(image.imgId, ratio);
    return ratio;
}

// A width of 200 with a ratio of 1.6 gives 125. A shown image gets at least 1, so 0 stands for a
// hidden image alone.
int BuildGalleryImageTile::heightFor(const GalleryImageLocalModelV2 &image, GalleryTabType tabType, int width)
{
    if (isHidden(image))
        return 0;
    const double ratio = aspectRatioOf(image).value_or(galleryDefaultRatio(tabType));
    return qMax(1, int(width / ratio));
}

// The first filled field of the three is shown in capitals. The category is used after them and
// keeps lower case behind its first letter.
QString BuildGalleryImageTile::captionOf(const GalleryImageLocalModelV2 &image)
{
    for (const std::optional<QString> &field : {image.partCode, image.series, image.fileTitle})
        if (field && !field->isEmpty())
            return field->toUpper();
    if (image.category)
        return galleryCapitalised(*image.category);
    return Tr::sidebarTileProducts();
}

// A case-sensitive search for a part of the text, so "pptx" matches as well and "PPT" does not. An
// unset type counts as no match.
bool BuildGalleryImageTile::isPpt() const
{
    return m_image.imgType.value_or(QString()).contains(QLatin1String("ppt"));
}

bool BuildGalleryImageTile::isBursting() const
{
    return m_burst->isShown();
}

// One selected image is enough to put the participating tiles into selection mode, in which a
// click selects instead of opening.
bool BuildGalleryImageTile::isSelectionShown() const
{
    return m_selectionEnabled && !GalleryController::instance().selectedImages().isEmpty();
}

// Compared by id, because the selection holds copies whose other fields may differ from this
// tile's image.
bool BuildGalleryImageTile::isSelected() const
{
    for (const auto &selected : GalleryController::instance().selectedImages())
        if (selected.imgId == m_image.imgId)
            return true;
    return false;
}

// Uses the same calculation as the Home view's fixed size, so a layout that follows the hint
// arrives at the same height.
QSize BuildGalleryImageTile::sizeHint() const
{
    return {int(m_size), heightFor(m_image, m_tabType, int(m_size))};
}

QList<GalleryDownloadEntry> BuildGalleryImageTile::downloadList() const
{
    return GalleryDownloads::tileEntries(m_image);
}

// The labels follow the order in which buildEntries() adds its rows, so a row added or moved there
// needs the same change here.
QStringList BuildGalleryImageTile::menuLabels() const
{
    QStringList labels{Tr::constantSelect(), isFavourite() ? Tr::constantUnlike() : Tr::buttonLike(), Tr::buttonCopy(),
                       Tr::constantShare()};
    if (isPpt())
        labels << Tr::buttonTooltipOpenPPT();
    if (m_image.modelId && ProductsController::instance().products().contains(*m_image.modelId))
        labels << Tr::constantHighlights();
    labels << Tr::buttonDownload();
    return labels;
}

// The rows reflect the tile's state at this moment. A changed mark does not alter them by itself,
// which is why toggleFav() builds them anew.
VDDropDownEntries BuildGalleryImageTile::buildEntries()
{
    const AppIcons &icons = styles().icons();
    const AppColors &colors = styles().colors();
    // An invalid colour, the default, selects the normal text colour. The action is moved into the
    // tile data, and the value that a tap passes along is ignored.
    const auto entry = [&colors](const QString &glyph, const QString &title, Qt::Key key, std::function<void()> act,
                                 QColor iconColor = QColor()) {
        VDDropDownTileDataEntity data;
        data.iconGlyph = glyph;
        data.title = title;
        data.iconColor = iconColor.isValid() ? iconColor : colors.textColor;
        // The shortcut is a bare key without a modifier, and the keys of one menu must differ from
        // each other.
        data.shortcut = QKeyCombination(key);
        data.onTap = [act = std::move(act)](const QVariant &) { act(); };
        return VDDropDownTileEntity(data);
    };
    VDDropDownEntries entries;
    entries << entry(icons.tickCircle.glyph(), Tr::constantSelect(), Qt::Key_S, [this] { onSelectAndUnselect(); });
    if (isFavourite())
        entries << entry(
            icons.heartFilled.glyph(), Tr::constantUnlike(), Qt::Key_B, [this] { toggleFav(m_image); },
            colors.errorColor);
    else
        entries << entry(icons.heart.glyph(), Tr::buttonLike(), Qt::Key_B, [this] { toggleFav(m_image); });
    entries << entry(icons.copy.glyph(), Tr::buttonCopy(), Qt::Key_C, [this] { onCopy(); });
    entries << entry(icons.share.glyph(), Tr::constantShare(), Qt::Key_H, [this] { onShare(); });
    if (isPpt())
        entries << entry(icons.presentation.glyph(), Tr::buttonTooltipOpenPPT(), Qt::Key_O, [this] { onOpenPPT(); });
    // The product is copied into the action, so the highlights open with the product as it was
    // when the menu was built.
    if (m_image.modelId) {
        if (const std::optional<ProductLocalModelV2> product =
                ProductsController::instance().products().value(*m_image.modelId))
            entries << entry(icons.guide.glyph(), Tr::constantHighlights(), Qt::Key_P, [product = *product] {
                // The navigator is looked up at the tap, not when the menu is built, and the tap
                // has no effect if there is none.
                if (VDNavigator *navigator = GalleryPage::navigatorKey().navigator())
                    navigator->pushNamed(QString::fromLatin1(GalleryPage::highlightRoute),
                                         QVariant::fromValue(product));
            });
    }
    // The entries are worked out at the tap, from the image as the tile holds it then.
    entries << entry(icons.download.glyph(), Tr::buttonDownload(), Qt::Key_D, [this] { onDownload(downloadList()); });
    return entries;
}

// --- Picture --------------------------------------------------------------------------------

void BuildGalleryImageTile::loadPicture()
{
    // Marks network loads still waiting as outdated. If load 3 is waiting and this makes it 4,
    // load 3 finds the difference when it resumes and leaves without touching the tile.
    ++m_pictureRequest;
    const QString path = m_image.savedImageUrl.value_or(QString());
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        // Existing is not enough: a file that cannot be decoded gives a null image and falls
        // through to the network.
        QImage picture(path);
        if (!picture.isNull()) {
            m_picture = picture;
            update();
            return;
        }
    }
    launchDetached(loadNetworkPicture(), QStringLiteral("gallery_image_tile"), QStringLiteral("network picture"));
}

// Without an address the wait is skipped and the tile goes straight to the error view.
QCoro::Task<void> BuildGalleryImageTile::loadNetworkPicture()
{
    QPointer<BuildGalleryImageTile> self(this);
    // Remembered before the wait, to be compared afterwards with whatever the member has become.
    const quint64 request = m_pictureRequest;
    const QString url = m_image.imgUrl.value_or(QString()).trimmed();
    std::optional<QImage> picture;
    if (!url.isEmpty()) {
        // The loader is a child laid over the whole tile; resizeEvent() keeps it that size while
        // the load runs.
        m_loader = new GalleryImageTileLoader(m_size, m_tabType, this);
        m_loader->setGeometry(rect());
        m_loader->show();
        const QUrl address(WebAddress::of(url));
        picture = co_await NetworkImageCache::instance().image(address);
        // The first thing after the wait must be this test, pointer before member: the tile may
        // have been deleted, or a newer load may have taken over.
        if (!self || self->m_pictureRequest != request)
            co_return;
        if (m_loader)
            m_loader->deleteLater();
    }
    if (picture && !picture->isNull()) {
        m_picture = *picture;
        update();
        co_return;
    }
    showError();
}

// Runs twice for a new failure. The first pass builds the view with m_error still false and
// schedules a second, which sets the flag and replaces the view; finding the flag set, that pass
// schedules nothing more. After a failed reload the flag is already set and one pass is enough.
void BuildGalleryImageTile::showError()
{
    if (m_errorView)
        m_errorView->deleteLater();
    ErrorImageOptions options;
    options.error = m_error;
    m_errorView = errorImage(m_size, m_size, options, this);
    // Lets clicks through to the tile, whose handler starts the retry.
    m_errorView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_errorView->setGeometry(rect());
    m_errorView->show();
    // A newly shown child lies on top of its siblings, so the menu has to be lifted above it
    // again.
    m_menu->raise();
    if (!m_error) {
        // With the tile as the timer's context, the call is dropped if the tile is deleted first.
        QTimer::singleShot(0, this, [this] {
            m_error = true;
            showError();
        });
    }
}

// m_fetching is set for the length of the wait. It makes paintEvent() fill the tile with the
// loader colour and keeps onImageTapped() from starting a second reload.
QCoro::Task<void> BuildGalleryImageTile::reloadPicture()
{
    QPointer<BuildGalleryImageTile> self(this);
    m_fetching = true;
    update();
    const bool reloaded = co_await GalleryImageActions::reloadPicture(m_image, QStringLiteral("gallery_image_tile"));
    if (!self)
        co_return;
    m_fetching = false;
    // Cleared before loadPicture() on success, since the flag also decides how clicks are handled
    // and what is painted.
    m_error = !reloaded;
    if (!reloaded) {
        showError();
        update();
        co_return;
    }
    if (m_errorView)
        m_errorView->deleteLater();
    loadPicture();
}

// --- Pointer --------------------------------------------------------------------------------

void BuildGalleryImageTile::mousePressEvent(QMouseEvent *event)
{
    // Remembers a left press so that a release counts as a click just when it began here.
    // Accepting the event keeps it from going on to the parent.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

// A click needs a left press on this tile and a release inside its bounds; dragging off the tile
// cancels it.
void BuildGalleryImageTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    m_pressed = false;
    // Neither a selection change nor a retry has a double-click meaning, so both act at once
    // instead of waiting for the timer.
    if (isSelectionShown()) {
        onSelectAndUnselect();
        return;
    }
    if (m_error) {
        onImageTapped();
        return;
    }
    // Opening waits: if a second click follows in time, mouseDoubleClickEvent() stops the timer
    // and the carousel stays closed.
    m_singleClick->start();
}

// Qt sends press, release, double click, release. The first release started the timer, which is
// stopped here, and clearing m_pressed makes the second release do nothing.
void BuildGalleryImageTile::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || isSelectionShown())
        return;
    m_singleClick->stop();
    m_pressed = false;
    onImageDoubleTapped();
}

void BuildGalleryImageTile::resizeEvent(QResizeEvent *)
{
    m_menu->setGeometry(rect());
    if (m_errorView)
        m_errorView->setGeometry(rect());
    if (m_loader)
        m_loader->setGeometry(rect());
    const QSize more = m_more->sizeHint();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Sits 6 pixels from the bottom trailing corner: in a tile 200 wide a button 24 wide starts at
    // 170, or at 6 when the layout runs right to left.
    m_more->move(rtl ? 6 : width() - more.width() - 6, height() - more.height() - 6);
}

// Brings the button and the menu in line with hover, menu, error and selection, so it has to run
// after a change of any of these. Selection mode switches the menu off and hides its button.
void BuildGalleryImageTile::updateOverlay()
{
    const bool selection = isSelectionShown();
    m_menu->setMenuEnabled(!selection);
    m_more->setVisible(!selection && !m_error && (m_hover->isOn() || m_menuOpen));
    m_more->setActive(m_menuOpen);
    m_more->raise();
    update();
}

// Painted from back to front: picture, shade with caption, badges, burst. The rounded clip set
// first applies to all of them.
void BuildGalleryImageTile::paintEvent(QPaintEvent *)
{
    const AppColors &colors = styles().colors();
    const GalleryStyle &style = GalleryStyle::defaults();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), style.cornerRadius, style.cornerRadius);
    painter.setClipPath(clip);
    if (!m_picture.isNull()) {
        // Scales the picture to cover the tile and centres it, leaving the overhang to the clip. A
        // 400 by 400 picture in a tile of 200 by 100 becomes 200 by 200 and is drawn from y = -50.
        const QSizeF picture = QSizeF(m_picture.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(QPointF((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture),
                          m_picture);
    }
    // An error without a running fetch gets no fill here, as the error view already covers the
    // tile.
    if (m_error && m_fetching) {
        painter.fillRect(rect(), colors.loaderBaseColor);
    } else if (!m_error) {
        if (m_hover->isOn() || m_menuOpen) {
            // The gradient starts at the bottom edge, so the dark end lies behind the white
            // caption.
            QLinearGradient shade(0, height(), 0, 0);
            shade.setColorAt(0, AppColors::withOpacity(colors.black, 0.7));
            shade.setColorAt(1, AppColors::withOpacity(colors.black, 0.1));
            painter.fillRect(rect(), shade);
            painter.setPen(colors.white);
            QFont font = ProductTileStyle::tileFont(14, 600);
            painter.setFont(font);
            const int inset = style.tileCaptionInset;
            // Reserves the button's width plus one inset, so a long caption is cut short before it
            // reaches the button.
            const int moreWidth = m_more->sizeHint().width() + inset;
            const QRect captionRect = rect().adjusted(inset, 0, -moreWidth, -inset);
            painter.drawText(captionRect, Qt::AlignBottom | Qt::AlignLeading | Qt::TextSingleLine,
                             painter.fontMetrics().elidedText(captionOf(m_image), Qt::ElideRight, captionRect.width()));
        } else {
            painter.fillRect(rect(), AppColors::withOpacity(colors.black, 0.05));
        }
    }
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    if (isFavourite()) {
        const int side = style.heartBadge;
        // The heart takes the top trailing corner and the selection mark the top leading one, so
        // both can be seen together; a right-to-left layout swaps them.
        const QRect badge(rtl ? 8 : width() - side - 8, 8, side, side);
        painter.setPen(QPen(colors.white, 1));
        painter.setBrush(AppColors::withOpacity(colors.black, 0.35));
        painter.drawEllipse(badge);
        painter.setPen(colors.errorColor);
        const int inset = style.heartBadgeInset;
        // The pixmap is requested at the size of the inner area, so it needs no scaling: a badge
        // of 24 with an inset of 4 leaves 16.
        painter.drawPixmap(badge.adjusted(inset, inset, -inset, -inset),
                           styles().icons().heartFilled.pixmap(side - 2 * inset, colors.errorColor));
    }
    if (isSelectionShown()) {
        const int side = style.selectionMark;
        const QRect mark(rtl ? width() - side - 8 : 8, 8, side, side);
        painter.setPen(QPen(colors.white, 1));
        painter.setBrush(AppColors::withOpacity(colors.black, 0.6));
        painter.drawEllipse(mark);
        // The circle is drawn on each participating tile during selection, and the tick marks
        // those that belong to it.
        if (isSelected())
            painter.drawPixmap(mark.adjusted(style.selectionMarkInset, style.selectionMarkInset,
                                             -style.selectionMarkInset, -style.selectionMarkInset),
                               styles().icons().tickCircle.pixmap(side - 2 * style.selectionMarkInset, colors.white));
    }
    // Drawn last so that the burst covers the badges and the caption.
    m_burst->paint(painter);
}

// --- Actions --------------------------------------------------------------------------------

void BuildGalleryImageTile::onImageTapped()
{
    // On a failed tile a click means retry, and further clicks are ignored while the fetch runs.
    if (m_error) {
        if (!m_fetching)
            launchDetached(reloadPicture(), QStringLiteral("gallery_image_tile"), QStringLiteral("reload"));
        return;
    }
    launchDetached(openCarousel(), QStringLiteral("gallery_image_tile"), QStringLiteral("carousel"));
}

QCoro::Task<void> BuildGalleryImageTile::openCarousel()
{
    // The carousel acts on its images by id through the gallery controller: a like rebuilds the
    // tab and with it this tile, while the carousel stays open.
    std::optional<GalleryImageLocalModelV2> presentation;
    // Handed over just for presentations; for other images it stays empty.
    if (isPpt())
        presentation = m_image;
    // Nothing after this wait uses the tile, so the coroutine may outlast it.
    co_await showImagesCarousel(this, m_index, m_images, std::move(presentation));
}

// A double click can like but not unlike: on an image already liked it does nothing, so no burst
// plays for a mark being removed.
void BuildGalleryImageTile::onImageDoubleTapped()
{
    if (m_error || isFavourite())
        return;
    m_burst->play();
    toggleFav(m_image);
}

// Edits a copy of the selection and writes it back whole through the setter, which lets the
// watching tiles notice the change. The entry is found by id, so a differing copy of the same
// image is removed rather than added twice.
void BuildGalleryImageTile::onSelectAndUnselect()
{
    GalleryController &gallery = GalleryController::instance();
    QList<GalleryImageLocalModelV2> selected = gallery.selectedImages();
    const auto found = std::find_if(selected.begin(), selected.end(), [this](const GalleryImageLocalModelV2 &entry) {
        return entry.imgId == m_image.imgId;
    });
    if (found != selected.end())
        selected.erase(found);
    else
        selected.append(m_image);
    gallery.setSelectedImages(selected);
}

// The same function shows the new mark at once and, if the store fails, the earlier one. For an
// image with no mark it first shows true; after a failure it restores the unset mark and the
// signal reports false.
void BuildGalleryImageTile::toggleFav(GalleryImageLocalModelV2 image)
{
    QPointer<BuildGalleryImageTile> self(this);
    const QString id = image.imgId;
    const auto show = [self, id](std::optional<bool> mark) {
        // A failure can arrive much later, when the tile has been deleted or holds another image;
        // the mark then belongs to nothing shown here.
        if (!self || id != self->m_image.imgId)
            return;
        self->m_image.localIsFavorite = mark;
        self->m_isFav = mark;
        // The like row's text, icon and colour are fixed when the entries are built, so a new mark
        // needs new entries.
        self->m_menu->setEntries(self->buildEntries());
        self->update();
        Q_EMIT self->favouriteChanged(mark.value_or(false));
    };
    show(GalleryImageActions::toggleFavourite(image, show));
}

// Passing false picks the name made from the part code, series or category instead of the one
// taken from the address.
void BuildGalleryImageTile::onCopy()
{
    GalleryImageActions::copyFiles({m_image}, false);
}

void BuildGalleryImageTile::onShare()
{
    GalleryImageActions::shareFiles({m_image});
}

void BuildGalleryImageTile::onOpenPPT()
{
    GalleryImageActions::openPresentation(m_image);
}

void BuildGalleryImageTile::onDownload(QList<GalleryDownloadEntry> entries)
{
    GalleryImageActions::download(std::move(entries));
}
