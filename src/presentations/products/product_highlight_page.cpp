/*
 * Builds the page of one product or partner product handed over in a QVariant: an app bar above a
 * scrolled body with header, data panel, videos and highlights. The constructor first copies the
 * product into members, since the builders of bar and header read them, and opens the download
 * queue that the destructor may release. Afterwards scrolling, resizing and reactive watches
 * adjust what is there: onScrolled and the favourite watch both lead to updateActions, which sets
 * the app bar's buttons. The back button, Escape and, from within the gallery section, the gallery
 * button leave through maybePop.
 */
#include "product_highlight_page.h"

#include "l10n/text_accessors.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/plain_label.h"
#include "widgets/custom/vd_selection_area.h"

#include "core/detached_task.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "presentations/root/root_routes.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/downloader_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "functions/text_conversions.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/product_datasheet_download_button.h"
#include "presentations/products/product_details_widget.h"
#include "presentations/products/product_related_videos_row_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/product_image_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/products/guides_navigation_function.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/products/product_highlights_text.h"
#include "widgets/products/product_highlights_view.h"
#include "widgets/products/product_tile_actions.h"
#include "widgets/products/product_tile_style.h"
#include "widgets/products/single_image_viewer_widget.h"
#include "widgets/shared/app_bar_back_button.h"
#include "widgets/base/error_image.h"
#include "widgets/shared/centered_flow_layout.h"
#include "presentations/products/products_style.h"
#include "widgets/base/shared/vd_value.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// Runs an action when the watched component is clicked.
class ClickFilter final : public QObject {
public:
    // The watched widget is the parent, so the filter is deleted together with it and the caller
    // need not keep the pointer.
    ClickFilter(QWidget *watched, std::function<void()> onClick) : QObject(watched), m_onClick(std::move(onClick))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            auto *widget = static_cast<QWidget *>(watched);
            // The release counts as a click only with the left button and inside the widget, so
            // dragging off before letting go cancels it. Returning true keeps the widget itself
            // from receiving that release.
            if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
                m_onClick();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};

QLabel *text(const QString &value, int size, int weight, const QColor &color, QWidget *parent)
{
    auto *label = PlainLabel::make(value, parent);
    label->setFont(ProductTileStyle::tileFont(size, weight));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(color)));
    return label;
}

// A row of the header's buttons in the text column, wrapping onto further rows where the column
// is too narrow for them.
CenteredFlowLayout *headerButtonsRow(QWidget *box, QVBoxLayout *into)
{
    // The flow layout needs a widget of its own to wrap in. The holder goes into the column, and
    // the caller fills the returned layout.
    auto *holder = new QWidget(box);
    auto *row = new CenteredFlowLayout(14, 10, holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setRowAlignment(Qt::AlignLeading);
    into->addWidget(holder);
    return row;
}

// A document the product has, as the header's documents row and the scrolled app bar offer it.
struct DocumentAction {
    QString glyph;
    QString caption;
    std::function<void()> onPressed;
};

// The datasheet, the CLI guide and the GUI guide, in this order, each only where the product has
// it; pressed, one opens over `context`.
QList<DocumentAction> documentActions(QWidget *context, const ProductLocalModelV2 &product)
{
    using Opener = QCoro::Task<void> (*)(QWidget *, QString, QString);
    // One row of the table below: whether the product has the document, how its button looks,
    // which coroutine opens it and the name that the detached task is launched under.
    struct Document {
        bool present;
        QString glyph;
        QString caption;
        Opener open;
        QString task;
    };
    const AppIcons &icons = styles().icons();
    const Document documents[] = {
        {product.hasDatasheet, icons.document.glyph(), Tr::buttonDatasheet(), &onTapDatasheet,
         QStringLiteral("onTapDatasheet")},
        {product.hasCLI, icons.guide.glyph(), Tr::buttonCLIGuide(), &onTapCLIGuide, QStringLiteral("onTapCLIGuide")},
        {product.hasGUI, icons.book.glyph(), Tr::buttonGUIGuide(), &onTapGUIGuide, QStringLiteral("onTapGUIGuide")},
    };
    QList<DocumentAction> actions;
    for (const Document &document : documents) {
        if (!document.present)
            continue;
        // The row and the product are captured by value because the table is local and the action
        // runs much later. The context is a bare pointer, so an action must not outlive it; here
        // the buttons that hold the actions are children of the page passed as context.
        actions.append({document.glyph, document.caption, [context, document, product] {
                            launchDetached(document.open(context, product.modelId, product.partcode),
                                           QStringLiteral("product_highlight_page"), document.task);
                        }});
    }
    return actions;
}
} // namespace

ProductHighlightPage::ProductHighlightPage(const QVariant &argument, QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The exact type is compared, so at most one of the two members is filled. With an argument of
    // another type both stay empty, and the page is built without product data.
    if (argument.metaType() == QMetaType::fromType<ProductLocalModelV2>())
        m_product = argument.value<ProductLocalModelV2>();
    else if (argument.metaType() == QMetaType::fromType<PartnerProductLocalModel>())
        m_partner = argument.value<PartnerProductLocalModel>();
    if (m_product) {
        m_modelId = m_product->modelId;
        m_partcode = m_product->partcode;
        m_subtitle = ProductHighlightsText::description(*m_product);
        // The series is preferred as the key for related videos; a product without a filter, or
        // whose filter has no series, falls back to its subSubCategory.
        m_videosKey =
            m_product->filter && m_product->filter->series ? m_product->filter->series : m_product->subSubCategory;
    } else if (m_partner) {
        m_modelId = m_partner->modelId;
        m_partcode = m_partner->partcode;
        m_subtitle = TextConversions::presentText(m_partner->onelineDescription);
        m_videosKey = m_partner->series ? m_partner->series : m_partner->type;
    }
    // The lower-cased part code names the download queue, so ABC-1 and abc-1 share one. The
    // destructor looks the queue up by this same tag.
    m_downloadTag = m_partcode.toLower();
    // A product without part code has no download queue of its own.
    if (!m_downloadTag.isEmpty())
        DownloaderController::instance(m_downloadTag);

    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    column->addWidget(appBar());
    column->addWidget(new VDHorizontalDividerWidget(this));

    // Created before the body's parts because the highlights view further down takes the scroll
    // area as an argument.
    m_scroll = BareScrollArea::make(this, BareScrollArea::Trait::noSideways);
    auto *body = new QWidget;
    auto *content = new QVBoxLayout(body);
    content->setContentsMargins(ProductsStyle::defaults().highlightPadding);
    content->setSpacing(0);
    content->addWidget(header());
    // The login is checked once, while the page is built: a login made while the page is open does
    // not add the panel.
    if (AuthController::instance().isLoggedIn()) {
        m_panel = new ProductDetailsWidget(m_product, m_partner, body);
        content->addWidget(m_panel);
        // The data panel is hidden while presentation mode is on and comes back when it is
        // switched off.
        Reactive::watch<bool>(
            this, [] { return SettingsController::instance().presentationMode(); },
            [this](bool presenting) { m_panel->setVisible(!presenting); });
    }
    // An empty part code is passed as no value, so that the row can tell a missing code from a
    // real one.
    m_videos = new ProductRelatedVideosRowWidget(m_partcode.isEmpty() ? std::nullopt : std::optional(m_partcode),
                                                 m_videosKey, body);
    content->addWidget(m_videos);
    // The row follows the gallery controller's list of videos and is hidden while that list is
    // empty.
    Reactive::watch<bool>(
        this, [] { return !GalleryController::instance().videosList().isEmpty(); },
        [this](bool any) { m_videos->setVisible(any); });
    if (m_product) {
        m_highlights = new ProductHighlightsView(*m_product, m_scroll, body);
        content->addWidget(m_highlights);
    }
    content->addStretch(1);
    // Every text of the page can be selected and copied.
    m_scroll->setWidget(new VDSelectionArea(body));
    column->addWidget(m_scroll, 1);
    // The zero timer lets the scroll bar finish its own change before buttons are shown or hidden.
    // onScrolled then reads the bar's current value, so several changes in a row all end with the
    // latest one.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { QTimer::singleShot(0, this, [this] { onScrolled(); }); });

    // The button is a child of the page but in no layout, so it floats over the scroll area;
    // resizeEvent gives it its place.
    m_toTop = new QPushButton(this);
    m_toTop->setObjectName(QStringLiteral("scrollToTop"));
    m_toTop->setCursor(Qt::PointingHandCursor);
    const int toTop = ProductsStyle::defaults().toTopButton;
    m_toTop->setFixedSize(toTop, toTop);
    m_toTop->setFont(AppFonts::iconFont(AppTypeScale::appBarTitle));
    m_toTop->setText(styles().icons().arrowUp.glyph());
    // The arguments are matched by number, not by position in the text: %4 is the font size rule
    // and %5 the radius, half the button's side, which makes it a circle.
    m_toTop->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border-radius: %5px; font-family: \"%3\"; %4 }")
            .arg(AppColors::toCss(styles().colors().accentColor), AppColors::toCss(styles().colors().white),
                 AppFonts::iconFamily(), AppTypeScale::fontSizeCss(AppTypeScale::appBarTitle),
                 QString::number(toTop / 2)));
    m_toTop->hide();
    connect(m_toTop, &QPushButton::clicked, this, [this] {
        // No start value is set, so the animation begins at the bar's present position. It deletes
        // itself when it has finished.
        auto *animation = new QPropertyAnimation(m_scroll->verticalScrollBar(), "value", this);
        animation->setDuration(500);
        animation->setEndValue(0);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
    // Brings the buttons into their first state; until the page is scrolled past the threshold,
    // onScrolled finds no change and does not call this.
    updateActions();
    // Focus is asked for once the event loop runs, after the constructor's caller has had the
    // chance to place the page. With the focus here, Escape reaches keyPressEvent.
    QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
}

ProductHighlightPage::~ProductHighlightPage()
{
    // A download in progress keeps its queue: it goes on, and a reopened page shows it.
    if (m_downloadTag.isEmpty())
        return;
    // find is used rather than instance, as the queue may already be gone and should not be
    // created just to be removed.
    if (auto *queue = ControllerRegistry::find<DownloaderController>(m_downloadTag); queue && !queue->isDownloading())
        ControllerRegistry::remove<DownloaderController>(m_downloadTag);
}

// Fills the bar from start to end: back button, stretch, Copy, then for a full product the
// download, the actions shown after scrolling, Add to quote and Like. appBarActions lists them in
// this same order.
QWidget *ProductHighlightPage::appBar()
{
    const AppColors &colors = styles().colors();
    const AppIcons &icons = styles().icons();
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(ProductsStyle::defaults().highlightBarPadding);
    row->setSpacing(ProductsStyle::defaults().highlightBarGap);
    row->addWidget(new AppBarBackButton(
        m_partcode.isEmpty() ? Tr::buttonBack() : m_partcode, [this] { maybePop(); }, 1.0, bar));
    row->addStretch(1);
    const int size = ProductTileStyle::actionIconSize;
    // Without a part code the copied text goes under the plain title Product.
    const QString copyTitle = m_partcode.isEmpty() ? QStringLiteral("Product") : m_partcode;
    const QString copyText = m_subtitle.value_or(QString());
    m_copy = new ProductActionIconButton(
        icons.copy.glyph(), colors.mutedTextColor, Tr::buttonCopy(),
        [copyTitle, copyText] { ProductTileActions::copy(copyTitle, copyText); }, size, bar);
    row->addWidget(m_copy);
    // A partner product's Edit is the one of its data panel; the app bar offers only Copy.
    if (m_product) {
        // The callbacks below capture this copy, so each holds its own product data and does not
        // reach into the member.
        const ProductLocalModelV2 product = *m_product;
        if (product.hasDatasheet) {
            m_download = new ProductDatasheetDownloadButton(product, bar);
            row->addWidget(m_download);
        }
        // Adds a button that is shown only once the page is scrolled: updateActions toggles
        // whatever is in m_scrolledActions. The lambda captures locals by reference and must not
        // be kept beyond this function.
        auto scrolled = [&](const QString &glyph, const QString &tooltip, std::function<void()> onPressed) {
            auto *button =
                new ProductActionIconButton(glyph, colors.mutedTextColor, tooltip, std::move(onPressed), size, bar);
            m_scrolledActions.append(button);
            row->addWidget(button);
        };
        for (const DocumentAction &action : documentActions(this, product))
            scrolled(action.glyph, action.caption, action.onPressed);
        scrolled(icons.share.glyph(), Tr::constantShare(),
                 [this, product] { ProductTileActions::share(this, product); });
        m_quote = new ProductActionIconButton(
            icons.addToQuote.glyph(), colors.mutedTextColor,
            Tr::constantAdd() + QLatin1Char(' ') + m_partcode + QLatin1Char(' ') + Tr::constantToQuote(),
            [this, product] { ProductTileActions::addToQuote(this, product); }, size, bar);
        row->addWidget(m_quote);
        m_like = new ProductActionIconButton(
            icons.heart.glyph(), colors.mutedTextColor, Tr::buttonLike(),
            [product] {
                // Whether the product is a favourite is asked at the moment of the click, so the
                // toggle starts from the current state and not from the one at building time.
                ProductTileActions::toggleFavorite(product, ProductTileActions::isFavorite(product.modelId), false);
            },
            size, bar);
        row->addWidget(m_like);
        // When the key for this product changes, updateActions refreshes the quote button and the
        // heart, including after a change made elsewhere.
        Reactive::watch<int>(
            this, [product] { return ProductTileActions::actionsKey(product.modelId, false); },
            [this](int) { updateActions(); }, false);
    }
    return bar;
}

VDTextButton *ProductHighlightPage::headerButtonFor(const QString &glyph, const QString &caption,
                                                    std::function<void()> onPressed, QWidget *parent)
{
    auto *button = new VDSecondaryTextButton(caption, parent);
    button->setIconGlyph(glyph);
    button->setIconSize(ProductsStyle::defaults().highlightButtonIcon);
    button->setFontSize(AppTypeScale::bodyLarge);
    button->setOnPressed(std::move(onPressed));
    // Recorded under its caption so that headerButton can find it later.
    m_headerButtons.append({caption, button});
    return button;
}

QWidget *ProductHighlightPage::header()
{
    const AppColors &colors = styles().colors();
    auto *box = new QWidget(this);
    // Starts with the image beside the text; resizeEvent turns the direction to top-to-bottom when
    // the page is narrow.
    m_headerLayout = new QBoxLayout(QBoxLayout::LeftToRight, box);
    m_headerLayout->setContentsMargins(0, 0, 0, 0);
    m_headerLayout->setSpacing(ProductsStyle::defaults().highlightHeaderGap);
    m_headerLayout->addWidget(headerImage(box), 0, Qt::AlignTop);

    auto *textColumn = new QVBoxLayout;
    textColumn->setSpacing(0);
    textColumn->addWidget(text(m_partcode, 26, 500, colors.textColor, box));
    if (m_subtitle) {
        textColumn->addSpacing(ProductsStyle::defaults().subtitleGap);
        textColumn->addWidget(text(*m_subtitle, 18, 400, colors.mutedTextColor, box));
    }
    textColumn->addSpacing(ProductsStyle::defaults().headerButtonsGap);
    if (m_product && (m_product->hasDatasheet || m_product->hasCLI || m_product->hasGUI))
        addDocumentButtons(textColumn, box);
    textColumn->addSpacing(ProductsStyle::defaults().showcaseGap);
    addShowcaseButtons(textColumn, box);
    textColumn->addStretch(1);
    m_headerLayout->addLayout(textColumn, 1);
    return box;
}

QWidget *ProductHighlightPage::headerImage(QWidget *box)
{
    QWidget *image = nullptr;
    if (m_product) {
        ProductImageParams params;
        params.width = ProductsStyle::defaults().highlightImageWidth;
        params.cornerRadius = ProductsStyle::defaults().highlightImageRadius;
        params.errorImageSize = ProductsStyle::defaults().highlightErrorImage;
        params.errorTextSize = AppTypeScale::sectionTitle;
        auto *picture = new ProductImageWidget(*m_product, params, box);
        picture->setCursor(Qt::PointingHandCursor);
        // The saved image is preferred, and a missing or blank path falls back to the web address:
        // a path of two spaces trims to nothing and selects webImageUrl. The saved path is
        // dereferenced only where it holds text.
        const QString source = m_product->savedImagePath.value_or(QString()).trimmed().isEmpty()
                                   ? m_product->webImageUrl.trimmed()
                                   : m_product->savedImagePath->trimmed();
        // Opens the image in the viewer; with neither a saved path nor a web address the click
        // does nothing.
        new ClickFilter(picture, [this, source] {
            if (source.isEmpty())
                return;
            SingleImageViewerArgs args;
            args.imagePath = source;
            SingleImageViewerWidget::open(this, args);
        });
        image = picture;
    } else {
        // Without a full product, as for a partner product, the header shows a fixed placeholder
        // picture that cannot be clicked.
        ErrorImageOptions options;
        options.imageSize = ProductsStyle::defaults().highlightNoImage;
        options.onlyImage = true;
        image = errorImage(300, 460, options, box);
    }
    return image;
}

// Requires m_product, which is dereferenced here. header() calls it only when the product has at
// least one document, so the caption does not stand over an empty row.
void ProductHighlightPage::addDocumentButtons(QVBoxLayout *textColumn, QWidget *box)
{
    textColumn->addWidget(
        text(Tr::downloadsPageButtonTextDocumentation(), 14, 500, styles().colors().darkBlueColor, box));
    textColumn->addSpacing(ProductsStyle::defaults().buttonsCaptionGap);
    CenteredFlowLayout *row = headerButtonsRow(box, textColumn);
    for (const DocumentAction &action : documentActions(this, *m_product))
        row->addWidget(headerButtonFor(action.glyph, action.caption, action.onPressed, box));
}

void ProductHighlightPage::addShowcaseButtons(QVBoxLayout *textColumn, QWidget *box)
{
    const AppIcons &icons = styles().icons();
    textColumn->addWidget(text(Tr::constantShowcase(), 14, 500, styles().colors().darkBlueColor, box));
    textColumn->addSpacing(ProductsStyle::defaults().buttonsCaptionGap);
    CenteredFlowLayout *showcase = headerButtonsRow(box, textColumn);
    // The gallery button is offered for partner products too, whereas sharing needs the full
    // product.
    showcase->addWidget(headerButtonFor(
        icons.gallery.glyph(), Tr::sidebarTileGallery(), [this] { openGallery(); }, box));
    if (m_product) {
        const ProductLocalModelV2 product = *m_product;
        VDTextButton *share = headerButtonFor(
            icons.share.glyph(), Tr::constantShare(), [this, product] { ProductTileActions::share(this, product); },
            box);
        // Without document details (none stored, or the stored "null") there is nothing to share.
        share->setEnabled(TextConversions::presentText(product.documentDetails).has_value());
        showcase->addWidget(share);
    }
}

// Returns the tooltips of the buttons not hidden. isHidden is asked instead of isVisible because
// the latter is false for every child until the page itself is on screen.
QStringList ProductHighlightPage::appBarActions() const
{
    QStringList shown;
    auto add = [&shown](const QWidget *w) {
        if (w && !w->isHidden())
            shown.append(w->toolTip());
    };
    add(m_copy);
    // The download widget carries its tooltip on an inner button, so the helper above would read
    // the wrong one.
    if (m_download && !m_download->isHidden())
        shown.append(m_download->button()->toolTip());
    for (const ProductActionIconButton *b : m_scrolledActions)
        add(b);
    add(m_quote);
    add(m_like);
    return shown;
}

QWidget *ProductHighlightPage::headerButton(const QString &caption) const
{
    // The captions are the translated texts from when the buttons were built; an unknown caption
    // gives null.
    for (const auto &entry : m_headerButtons) {
        if (entry.first == caption)
            return entry.second;
    }
    return nullptr;
}

void ProductHighlightPage::maybePop()
{
    // The nearest navigator above decides, and the search ends there. It pops only if this page is
    // its current one, so a second Escape or a late click does not close another page. Outside a
    // navigator nothing happens.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<VDNavigator *>(w)) {
            if (navigator->currentPage() == this)
                navigator->pop();
            return;
        }
    }
}

void ProductHighlightPage::openGallery()
{
    // Copied first, because leaving the page below may delete it along with its members.
    const QString partcode = m_partcode;
    RootController &root = RootController::instance();
    // In the gallery section the page lies over the gallery, so closing it is enough; from
    // elsewhere the section has to be switched.
    if (root.sideBarEnum() == SideBarEnum::gallery)
        maybePop();
    else
        RootRoutes::goToSection(SideBarEnum::gallery);
    // This page may be gone now: only locals from here on.
    GalleryController::instance().setTabIndex(3);
    FiltersController &gallery = FiltersController::instance(QStringLiteral("gallery"));
    // The filters are cleared before the search text is set, so that the part code is the one
    // condition left in the gallery.
    gallery.clearFilters();
    gallery.setSearchText(partcode);
}

// Applies two separate limits to the scroll offset: one for the button back to the top and one for
// the app bar's extra actions.
void ProductHighlightPage::onScrolled()
{
    const int offset = m_scroll->verticalScrollBar()->value();
    // The button appears from an offset of 100 on; at 99 it is still hidden.
    m_toTop->setVisible(offset >= 100);
    const bool past = offset > appBarScrollThreshold;
    // Goes on only when the threshold has been crossed in either direction, so that updateActions
    // does not run for every step of scrolling.
    if (!VDValue::replaced(m_scrolledPast, past))
        return;
    updateActions();
}

// Can be called at any time after the app bar is built: it derives everything from the present
// state. For a partner product the list is empty and the quote and like buttons are null, so it
// changes nothing.
void ProductHighlightPage::updateActions()
{
    for (ProductActionIconButton *button : std::as_const(m_scrolledActions))
        button->setVisible(m_scrolledPast);
    // The quote button depends on the user's access level and not on the scrolling.
    if (m_quote)
        m_quote->setVisible(AuthController::instance().accessLevel().quoteTool);
    if (m_like) {
        // The heart and its tooltip change together, so a favourite offers Unlike and any other
        // product Like.
        const bool favorite = ProductTileActions::isFavorite(m_modelId);
        m_like->setHeart(favorite, styles().colors().mutedTextColor);
        m_like->setToolTip(PlainLabel::toolTip(favorite ? Tr::constantUnlike() : Tr::buttonLike()));
    }
}

void ProductHighlightPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Chooses between image beside text and image above text by the width left inside the body's
    // padding; a width equal to the limit still counts as wide.
    if (m_headerLayout)
        // The page's new width: the scroll area's viewport follows only after this event.
        m_headerLayout->setDirection(event->size().width() - ProductsStyle::defaults().highlightPadding.left()
                                                 - ProductsStyle::defaults().highlightPadding.right()
                                             >= ProductsStyle::defaults().wideHeaderFrom
                                         ? QBoxLayout::LeftToRight
                                         : QBoxLayout::TopToBottom);
    if (m_toTop) {
        // Keeps the button 24 from the end side and 34 from the bottom. On a page of 1000 by 800,
        // a button of 40 lands at x = 1000 - 24 - 40 = 936 and y = 800 - 24 - 40 - 10 = 726; in a
        // right-to-left layout x is 24.
        const int shift = layoutDirection() == Qt::RightToLeft ? 24 : width() - 24 - m_toTop->width();
        m_toTop->move(shift, height() - 24 - m_toTop->height() - 10);
        // Raised so that the scroll area, a sibling covering the same place, does not hide it.
        m_toTop->raise();
    }
}

void ProductHighlightPage::keyPressEvent(QKeyEvent *event)
{
    // Plain Escape closes the page; with a modifier held, it goes on to the base class like any
    // other key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        maybePop();
        return;
    }
    QWidget::keyPressEvent(event);
}
