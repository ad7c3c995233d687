/*
 * Finds the gallery videos that belong to a product and shows them as picture tiles, first as a
 * short section on the product page and then, on request, as a searchable dialog. The section
 * watches the gallery controller: a new list is filtered once into m_videos, and rebuild() lays
 * out as many of those as two rows hold. Resizing reuses the filtered list and rebuilds when the
 * column count changes. The dialog gets its own copy of the matches and filters it again by the
 * typed search. Both build their tiles through tilesGrid() and count columns through columnsIn(),
 * so tile width and wrapping agree. A tile fetches its picture in the background, plays its video
 * on a click and offers the browser from its menu.
 */
#include "product_related_videos_row_widget.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/gallery_controller.h"
#include "controllers/root_controller.h"
#include "core/env.h"
#include "core/reactive.h"
#include "core/web_address.h"
#include "data/models/general/notification_model.h"
#include "functions/build_highlighted_text.h"
#include "functions/show_notification.h"
#include "functions/string_advanced_contains.h"
#include "l10n/text_accessors.h"
#include "platform/desktop_launcher.h"
#include "platform/network_image_cache.h"
#include "presentations/gallery/gallery_style.h"
#include "presentations/products/products_style.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/error_image.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/plain_label.h"
#include "widgets/base/shared/vd_layout_items.h"
#include "widgets/base/shared/vd_popup_box.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_shadow_style.h"
#include "widgets/custom/youtube_video_player_widget.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/shared/pop_up_tile.h"

#include <QFile>
#include <QGraphicsEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

// The id is percent-encoded so that a character such as "/" or "?" in it stays inside its one path
// segment and can't change the rest of the address.
QString videoThumbnailAddress(const QString &videoId)
{
    return WebAddress::join(Env::value(QStringLiteral("VTX_VIDEO_THUMBNAIL_BASE_URL")),
                            QString::fromUtf8(QUrl::toPercentEncoding(videoId)) + QStringLiteral("/hqdefault.jpg"));
}

// The needle must already be in lower case, since the title and description alone are lowered
// here. A missing title or description counts as empty text.
bool mentions(const GalleryVideoLocalModelV2 &video, const QString &needle)
{
    return video.title.value_or(QString()).toLower().contains(needle)
           || video.description.value_or(QString()).toLower().contains(needle);
}

// The thumbnail: the stored file, else the video service's picture, else the placeholder.
class VideoThumbnail final : public QWidget {
public:
    VideoThumbnail(const GalleryVideoLocalModelV2 &video, QWidget *parent) : QWidget(parent)
    {
        setFixedSize(ProductRelatedVideoTile::tileWidth(), ProductsStyle::defaults().videoThumbnailHeight);
        // Makes Qt repaint the widget when the pointer enters or leaves. paintEvent() draws its
        // hover look from underMouse() and would otherwise keep the old one.
        setAttribute(Qt::WA_Hover);
        const QString path = video.thumbnails.value_or(QString());
        if (!path.isEmpty() && QFile::exists(path))
            m_image = QImage(path);
        // A null image covers three cases alike: no stored path, a path whose file is gone, and a
        // file that can't be decoded. The task load() returns is dropped; the coroutine goes on by
        // itself and updates the widget when it is done.
        if (m_image.isNull())
            load(video.videoId);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_image.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 14, 14);
        painter.setClipPath(clip);
        // Scales the picture to cover the whole widget and centres it, so the overhang is cut by
        // the clip. A 400x300 picture in a 200x100 widget becomes 200x150 and is drawn from y =
        // -25, losing 25 at the top and 25 at the bottom.
        const QSizeF picture = m_image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(QPointF((width() - picture.width()) / 2, (height() - picture.height()) / 2), picture),
                          m_image);
        // Under the pointer the picture is tinted and the play logo is laid on its middle. Half
        // the logo's height is rounded up, so an odd height of 25 places it 13 above the centre.
        if (underMouse()) {
            painter.fillRect(rect(), AppColors::withOpacity(styles().colors().textColor, 0.26));
            const QSize box = ProductsStyle::defaults().videoPlayLogo;
            const QPixmap logo = styles().icons().youtube.pixmap(box.width(), QColor());
            painter.drawPixmap(QRect(QPoint(width() / 2 - box.width() / 2, height() / 2 - (box.height() + 1) / 2), box),
                               logo);
        }
    }

private:
    // Takes the id by value because the coroutine runs on after the constructor has returned, when
    // a reference to the caller's video could be dangling.
    QCoro::Task<void> load(QString videoId)
    {
        // The tile can be deleted while the picture is being fetched, for instance by a rebuild.
        // The guard is checked after the wait, before any member is touched.
        QPointer<VideoThumbnail> self(this);
        const std::optional<QImage> image =
            co_await NetworkImageCache::instance().image(QUrl(videoThumbnailAddress(videoId)));
        if (!self)
            co_return;
        if (image && !image->isNull()) {
            m_image = *image;
            update();
            co_return;
        }
        // No picture came, so a placeholder child of the same size covers the widget, whose own
        // paintEvent() draws nothing for a null image. The child may be added after the parent is
        // already on screen, and Qt doesn't show such a child by itself, hence the show().
        ErrorImageOptions options;
        auto *placeholder = errorImage(height(), width(), options, this);
        placeholder->show();
    }

    QImage m_image;
};

// Fills the grid row by row: with 3 columns, the video at index 4 goes to row 1, column 1. columns
// must be at least 1, as it is the divisor; columnsIn() gives both callers such a value. The
// parent owns the layout and the tiles.
QGridLayout *tilesGrid(const QList<GalleryVideoLocalModelV2> &videos, int columns, const QString &search,
                       QWidget *parent)
{
    auto *grid = new QGridLayout(parent);
    grid->setSpacing(ProductsStyle::defaults().videosGridGap);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < videos.size(); ++i)
        grid->addWidget(new ProductRelatedVideoTile(videos.at(i), search, parent), i / columns, i % columns,
                        Qt::AlignTop);
    // The empty column after the last one takes up the spare width, so the tiles stay together at
    // the leading edge instead of spreading out.
    grid->setColumnStretch(columns, 1);
    return grid;
}
} // namespace

// The thumbnail, the tile and columnsIn() all take their width from here, so the column count
// matches what is really laid out.
int ProductRelatedVideoTile::tileWidth()
{
    return int(std::lround(ProductsStyle::defaults().videoThumbnailWidth()));
}

ProductRelatedVideoTile::ProductRelatedVideoTile(const GalleryVideoLocalModelV2 &video, const QString &search,
                                                 QWidget *parent)
    : QWidget(parent), m_video(video)
{
    const AppColors &colors = styles().colors();
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(tileWidth());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ProductsStyle::defaults().videoTileGap);
    column->addWidget(new VideoThumbnail(video, this));
    auto *row = new QHBoxLayout;
    row->setSpacing(ProductsStyle::defaults().videoTitleGap);
    auto *title = PlainLabel::make(this);
    title->setTextFormat(Qt::RichText);
    title->setTextInteractionFlags(Qt::NoTextInteraction); // a press on the title plays the video
    title->setWordWrap(true);
    title->setFont(ProductTileStyle::tileFont(AppTypeScale::body));
    const GalleryStyle &gallery = GalleryStyle::defaults();
    // Caps the wrapped title at the style's number of lines plus a little slack, so a long title
    // can't stretch its grid row; the tooltip carries the full text.
    title->setMaximumHeight(QFontMetrics(title->font()).lineSpacing() * gallery.videoTitleLines
                            + gallery.videoTitleSlack);
    title->setText(highlightedTextHtml(buildHighlightedText(video.title.value_or(QString()), search)));
    title->setToolTip(PlainLabel::toolTip(video.title.value_or(QString())));
    row->addWidget(title, 1);
    // Uses the glyph of the other menu icon when the first one has none.
    m_more = new ProductActionIconButton(
        styles().icons().more.glyph().isEmpty() ? styles().icons().moreMenu.glyph() : styles().icons().more.glyph(),
        AppColors::withOpacity(colors.textColor, 0.75), QString(), [this] { openMenu(); }, 20, this);
    row->addWidget(m_more, 0, Qt::AlignTop);
    column->addLayout(row);
}

// A rebuild can delete the tile while its menu is open, so the menu is dismissed with the tile
// that anchors it.
ProductRelatedVideoTile::~ProductRelatedVideoTile()
{
    VDPopupBox::dismiss(m_menu);
}

void ProductRelatedVideoTile::openMenu()
{
    // While a menu exists, another press does nothing. m_menu is a QPointer and turns null when
    // the popup is destroyed, which lets the next press open a new one.
    if (m_menu)
        return;
    const ProductsStyle &style = ProductsStyle::defaults();
    m_menu = new VDPopupBox(m_more, style.videoMenu, VDPopupBox::below(4));
    PopUpTile::Options options;
    options.title = Tr::constantOpenInBrowser();
    options.fontSize = AppTypeScale::bodyLarge;
    // The row's callback holds its own copy of the video and a guarded pointer to the tile, so it
    // can still open the address if the tile has gone by then.
    const GalleryVideoLocalModelV2 video = m_video;
    QPointer<ProductRelatedVideoTile> self(this);
    m_menu->setRows({new PopUpTile(
        [self, video](const QVariant &) {
            if (self)
                VDPopupBox::dismiss(self->m_menu);
            openInBrowser(video);
        },
        options)});
    connect(m_menu, &VDPopupBox::outsidePressed, this, [this] { VDPopupBox::dismiss(m_menu); });
    m_menu->reposition();
    m_menu->show();
}

// An address that is missing, isn't a web address or has no program to open it is passed over
// silently. The user is notified when the launch itself was tried and failed.
void ProductRelatedVideoTile::openInBrowser(const GalleryVideoLocalModelV2 &video)
{
    const QUrl url(video.videoUrl.value_or(QString()).trimmed());
    if (!isWebAddress(url) || !DesktopLauncher::canLaunch(url))
        return;
    if (!DesktopLauncher::launch(url))
        showNotification(
            NotificationModel(NotificationType::error, {.body = Tr::messageBannerUnableToLaunchTheVideo()}));
}

// Plays on release rather than on press, and the release must be inside the tile, so dragging off
// it before letting go cancels the click.
void ProductRelatedVideoTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    YoutubeVideoPlayerWidget::open(this, m_video.thumbnails.value_or(QString()), m_video.videoId,
                                   m_video.title.value_or(QString()));
}

ProductRelatedVideosRowWidget::ProductRelatedVideosRowWidget(std::optional<QString> partcode,
                                                             std::optional<QString> key, QWidget *parent)
    : QWidget(parent), m_partcode(std::move(partcode)), m_key(std::move(key))
{
    setFocusPolicy(Qt::NoFocus);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The layout above has to exist before rebuild() runs, because rebuild() adds its content
    // through layout(). The filtered list is kept in m_videos so that later rebuilds on resize
    // needn't search the gallery again.
    Reactive::watch<QList<GalleryVideoLocalModelV2>>(
        this, [] { return GalleryController::instance().videosList(); },
        [this](const QList<GalleryVideoLocalModelV2> &all) {
            m_videos = loadVideos(all, m_partcode, m_key);
            rebuild();
        });
}

// Makes one pass per needle, so part code matches come before key matches whatever their order in
// the gallery. With part code "AB-1" and key "AB", the videos "AB-2" and "AB-1" come out as
// "AB-1", "AB-2". The ids in taken keep a video that matches both from appearing twice.
QList<GalleryVideoLocalModelV2> ProductRelatedVideosRowWidget::loadVideos(const QList<GalleryVideoLocalModelV2> &videos,
                                                                          const std::optional<QString> &partcode,
                                                                          const std::optional<QString> &key)
{
    QList<GalleryVideoLocalModelV2> found;
    QSet<QString> taken;
    auto collect = [&](const std::optional<QString> &needle) {
        // An empty needle is contained in any text and would bring in the whole gallery.
        if (!needle || needle->isEmpty())
            return;
        const QString lower = needle->toLower();
        for (const GalleryVideoLocalModelV2 &video : videos) {
            if (!taken.contains(video.videoId) && mentions(video, lower)) {
                taken.insert(video.videoId);
                found.append(video);
            }
        }
    };
    collect(partcode);
    collect(key);
    return found;
}

// The width of one place is 155 * 16 / 9, about 275.6, or about 344.4 in the products section. A
// 1400 wide window thus gives 5 per row, or 4 in that section. The fraction is dropped, and a very
// narrow window still gives 1.
int ProductRelatedVideosRowWidget::perRow(int windowWidth, bool productsSection)
{
    const double f = productsSection ? 1.25 : 1.0;
    return std::max(1, int(windowWidth / (155.0 * f * 16 / 9)));
}

// Unlike openInBrowser(), this also notifies the user when the configured address is missing or
// isn't a web address, so a press on the button gets an answer.
void ProductRelatedVideosRowWidget::openChannel()
{
    const QUrl url(Env::value(QStringLiteral("VTX_VIDEO_CHANNEL_URL")).trimmed());
    if (!isWebAddress(url) || !DesktopLauncher::launch(url))
        showNotification(
            NotificationModel(NotificationType::error, {.body = Tr::messageBannerUnableToLaunchYoutube()}));
}

// n tiles with 20 between neighbours need n * tile + (n - 1) * 20, hence the 20 added to both
// sides of the division. With tiles of 280, a width of 880 holds 3 and 879 holds 2. The 20 has to
// agree with videosGridGap, the spacing tilesGrid() sets. count must be at least 1, or the clamp's
// bounds would cross.
int ProductRelatedVideosRowWidget::columnsIn(int width, int count)
{
    // Without a width there is nothing to measure yet, so the full count is assumed; a later
    // resize corrects it.
    if (width <= 0)
        return count;
    return std::clamp((width + 20) / (ProductRelatedVideoTile::tileWidth() + 20), 1, count);
}

void ProductRelatedVideosRowWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int count = perRow(window()->width(), RootController::instance().sideBarEnum() == SideBarEnum::products);
    // A rebuild recreates the tiles and makes them load their pictures again, so it runs just when
    // one of the two counts has changed, not on each pixel of a drag.
    if (count != m_perRow || columnsIn(width(), count) != m_columns)
        rebuild();
}

void ProductRelatedVideosRowWidget::rebuild()
{
    if (m_content) {
        VDLayoutItems::hideThenDeleteLater(m_content);
    }
    m_content = nullptr;
    // The button was a child of the old content, so its pointer is cleared together with
    // m_content.
    m_viewAll = nullptr;
    m_shown = 0;
    // Both counts are stored before the return for an empty list. Otherwise resizeEvent() would
    // keep seeing a difference and rebuild an empty section again and again.
    m_perRow = perRow(window()->width(), RootController::instance().sideBarEnum() == SideBarEnum::products);
    m_columns = columnsIn(width(), m_perRow);
    if (m_videos.isEmpty()) {
        // Without videos the section takes no height on the page.
        setFixedHeight(0);
        return;
    }
    // setFixedHeight(0) set the minimum and the maximum, so both are released here; otherwise
    // videos arriving after an empty list would stay in a section of height 0.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    const AppColors &colors = styles().colors();
    m_content = new QWidget(this);
    // The tiles' width must not hold the section wide: a narrower section lays out fewer columns.
    m_content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(ProductsStyle::defaults().videosPadding);
    column->setSpacing(ProductsStyle::defaults().videosGap);
    auto *header = new QHBoxLayout;
    header->setSpacing(ProductsStyle::defaults().videosHeaderGap);
    auto *title = PlainLabel::make(Tr::constantVideos(), m_content);
    title->setFont(ProductTileStyle::tileFont(AppTypeScale::panelTitle, 500));
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.darkBlueColor)));
    header->addWidget(title);
    auto *channel = new QPushButton(m_content);
    channel->setObjectName(QStringLiteral("channelButton"));
    channel->setFlat(true);
    channel->setCursor(Qt::PointingHandCursor);
    channel->setIcon(QIcon(styles().icons().youtube.pixmap(ProductsStyle::defaults().channelIconWidth, QColor())));
    channel->setIconSize(
        QSize(ProductsStyle::defaults().channelIconWidth, ProductsStyle::defaults().channelIconHeight));
    channel->setToolTip(Tr::buttonYoutube());
    connect(channel, &QPushButton::clicked, this, [] { openChannel(); });
    header->addWidget(channel);
    header->addStretch(1);
    // At most two rows of the columns laid out (fewer than the per-row count in a narrow section).
    const int shownMost = 2 * std::min(m_columns, m_perRow);
    // With 3 columns in a section whose window allows 5, shownMost is 6: a seventh video brings
    // the button, while six fit without it.
    if (m_videos.size() > shownMost) {
        auto *viewAll = new VDPrimaryTextButton(Tr::buttonViewAll(), m_content);
        viewAll->setFontSize(AppTypeScale::control);
        // The arrow points in the reading direction, so it is mirrored in right-to-left layouts.
        viewAll->setIconGlyph(layoutDirection() == Qt::RightToLeft ? styles().icons().arrowLeft.glyph()
                                                                   : styles().icons().arrowRight.glyph());
        viewAll->setOnPressed([this] { openViewAll(); });
        header->addWidget(viewAll);
        m_viewAll = viewAll;
    }
    column->addLayout(header);
    m_shown = int(std::min<qsizetype>(m_videos.size(), shownMost));
    auto *tiles = new QWidget(m_content);
    tilesGrid(m_videos.mid(0, m_shown), m_columns, QString(), tiles);
    column->addWidget(tiles);
    layout()->addWidget(m_content);
}

// Hands over all the matches, not just the tiles shown in the section. The title is led by the key
// and falls back to the part code when the key is missing or empty.
void ProductRelatedVideosRowWidget::openViewAll()
{
    const QString title = (m_key && !m_key->isEmpty() ? *m_key : m_partcode.value_or(QString())) + QLatin1Char(' ')
                          + Tr::constantVideos();
    auto *dialog = new ProductRelatedVideosDialog(m_videos, title, window());
    // open() returns at once, so the dialog lives on the heap and deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

ProductRelatedVideosDialog::ProductRelatedVideosDialog(QList<GalleryVideoLocalModelV2> videos, const QString &title,
                                                       QWidget *parent)
    : QDialog(parent), m_videos(std::move(videos)), m_shown(m_videos)
{
    setObjectName(QStringLiteral("relatedVideosDialog"));
    setModal(true);
    if (parent) {
        const QSize window = parent->size();
        // Sized from the parent with a lower limit: a 1000x800 window gives 850x700, while 700x500
        // gives 650x500, since 595 and 437 are below the limits. This comes before rebuild(),
        // which counts columns from width().
        resize(std::max(int(0.85 * window.width()), 650), std::max(int(0.875 * window.height()), 500));
    }
    const ProductsStyle &sizes = ProductsStyle::defaults();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(sizes.videosDialogPadding);
    // The header stands on the page background so that, raised, its shadow falls on the grid
    // scrolled under it.
    m_header = new QWidget(this);
    m_header->setAutoFillBackground(true);
    auto *header = new QHBoxLayout(m_header);
    header->setContentsMargins({});
    auto *label = PlainLabel::make(title, this);
    label->setFont(ProductTileStyle::tileFont(AppTypeScale::heroTitle, 500));
    header->addWidget(label, 1);
    header->addSpacing(sizes.videosSearchGap);
    m_field = new textfields::VDTextField(1, this);
    m_field->setFixedWidth(sizes.videosSearchWidth);
    m_field->setHintText(Tr::textFieldHintTextSearch());
    connect(m_field, &textfields::VDTextField::changed, this, [this](const QString &text) { setSearch(text); });
    header->addWidget(m_field);
    header->addSpacing(sizes.videosCloseGap);
    auto *close = new ProductActionIconButton(
        styles().icons().close.glyph(), styles().colors().textColor, QString(), [this] { reject(); }, 28, this);
    header->addWidget(close);
    column->addWidget(m_header);
    VDShadowStyle::raised(sizes.videosHeaderElevation).apply(m_header);
    // apply() has to come first, as it installs the effect used here. The header starts flat, and
    // the scroll handler below switches the same effect on and off.
    m_header->graphicsEffect()->setEnabled(false);
    m_scroll = BareScrollArea::make(this);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        m_header->graphicsEffect()->setEnabled(value >= ProductsStyle::defaults().videosHeaderRaisedFrom);
    });
    column->addWidget(m_scroll, 1);
    // The scroll area was created after the header and would be painted over its shadow; raising
    // the header puts it on top.
    m_header->raise();
    rebuild();
}

bool ProductRelatedVideosDialog::isHeaderRaised() const
{
    return m_header->graphicsEffect()->isEnabled();
}

// The text is trimmed before it is compared, so typing a space after a word doesn't rebuild the
// grid.
void ProductRelatedVideosDialog::setSearch(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (!VDValue::replaced(m_search, trimmed))
        return;
    rebuild();
}

void ProductRelatedVideosDialog::rebuild()
{
    m_shown.clear();
    for (const GalleryVideoLocalModelV2 &video : std::as_const(m_videos)) {
        // An empty search keeps all videos; otherwise a match in either the title or the
        // description is enough.
        if (m_search.isEmpty() || StringAdvancedContains::containsQuery(video.title.value_or(QString()), m_search)
            || StringAdvancedContains::containsQuery(video.description.value_or(QString()), m_search))
            m_shown.append(video);
    }
    // The earlier empty view belongs to the content that setWidget() deletes below, so its pointer
    // must not be kept.
    m_empty = nullptr;
    auto *content = new QWidget;
    if (m_shown.isEmpty()) {
        auto *column = new QVBoxLayout(content);
        NoResultFoundWidget::Options options;
        // With no search the list itself is empty and the message says so; with one, the view
        // names the term that found nothing.
        if (m_search.isEmpty())
            options.message = Tr::noResultFoundNoProductsAvailableCustom(Tr::constantVideos());
        else
            options.searchTerms = QStringList{m_search};
        m_empty = new NoResultFoundWidget(options, content);
        column->addWidget(m_empty);
    } else {
        // The upper limit ignores the gaps and columnsIn() then allows for them. With pictures 280
        // wide and a dialog of 1172, 1120 is left: the limit is 4, but 1140 / 300 gives 3 columns.
        // The max() keeps the limit at 1 or more, as columnsIn() requires.
        const int columns = ProductRelatedVideosRowWidget::columnsIn(
            width() - 52, std::max(1, int((width() - 52) / ProductsStyle::defaults().videoThumbnailWidth())));
        tilesGrid(m_shown, columns, m_search, content);
    }
    // The scroll area deletes its previous content here and takes ownership of the new one, which
    // was created without a parent. It comes last so that the content already has its layout and
    // can be sized from it.
    m_scroll->setWidget(content);
}
