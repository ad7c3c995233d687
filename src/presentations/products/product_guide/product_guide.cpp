/*
 * Shows a product's guide as HTML sections read from local files, with a side bar, a stepper, a
 * text search and, for a datasheet, a download. selectSection moves the index, loadSection reads
 * the text in a worker into m_originalHtml, and runSearch has a marked copy made from it for the
 * viewer. Loads and searches are coroutines with a request counter for each kind, so a worker's
 * result is dropped once a newer request has started. When the viewer reports a finished build,
 * onViewBuilt restores the current hit. A page without files has no viewer and no content stack.
 */
#include "product_guide.h"

#include "core/app_workers.h"
#include "core/detached_task.h"
#include "presentations/products/catalog_page_parts.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/plain_label.h"

#include "constants/app_styles.h"
#include "constants/guide_colors.h"
#include "controllers/catalog/downloader_controller.h"
#include "controllers/catalog/stored_guides.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "core/reactive.h"
#include "core/local_data_folder.h"
#include "core/web_address.h"
#include "data/models/general/notification_model.h"
#include "functions/file_operations.h"
#include "functions/guide_markup.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/products/product_guide/guide_search_bar.h"
#include "presentations/products/product_guide/product_guide_loading_widget.h"
#include "presentations/products/product_guide/product_guide_side_bar_tile.h"
#include "presentations/root/root_routes.h"
#include "widgets/custom/vd_selection_area.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/vd_circular_progress_indicator.h"
#include "widgets/products/guide_workers.h"
#include "widgets/products/html_widget_viewer.h"
#include "widgets/products/single_image_viewer_widget.h"
#include "widgets/shared/app_bar_back_button.h"
#include "widgets/base/no_result_found_widget.h"
#include "presentations/products/product_guide/product_guide_style.h"
#include "widgets/base/widget_shortcut.h"
#include "widgets/shared/shortcut_caption.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/shared/card_ground.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <QCoroFuture>

namespace {

// One value for all guide pages. It is not a constant because setSearchWait replaces it.
std::chrono::milliseconds searchWait{1500};
constexpr int firstHitDelayMs = 50;

QLabel *label(const QString &text, int pixelSize, const QColor &color, int weight, QWidget *parent)
{
    auto *l = PlainLabel::make(text, parent);
    VDKitPalette::setPixelFont(l, pixelSize, QFont::Weight(weight));
    VDKitPalette::setTextColor(l, color);
    return l;
}

QFrame *line(QFrame::Shape shape, QWidget *parent)
{
    auto *l = new QFrame(parent);
    l->setFrameShape(shape);
    l->setFrameShadow(QFrame::Plain);
    // A plain frame is drawn in the palette's text colour, which is why the divider colour is set
    // as one.
    VDKitPalette::setTextColor(l, styles().colors().themeDividerColor);
    return l;
}

VDSecondaryTextButton *textButton(const QString &text, const QColor &foreground, const AppIcon *icon, QWidget *parent)
{
    auto *button = new VDSecondaryTextButton(text, parent);
    VDSecondaryTextButtonStyle style = VDSecondaryTextButtonStyle::defaults();
    style.foreground = foreground;
    button->setStyle(style);
    if (icon)
        button->setIconGlyph(icon->glyph());
    return button;
}

// An empty file gives an empty string, a file that can't be opened gives nullopt. loadSection
// relies on the difference to show an error instead of a blank section.
std::optional<QString> readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

} // namespace

// The initialisers build on each other: the type comes from the stored title and the first index
// from the type. m_args, m_type and m_selectedIndex must therefore stay declared in this order.
// Index -1 stands for the datasheet's overview of all its files, 0 for the first section.
ProductGuide::ProductGuide(ProductGuideArgs args, QWidget *parent)
    : QWidget(parent), m_args(std::move(args)), m_type(guideTypeOf(m_args.title)),
      m_selectedIndex(m_type == GuideType::datasheet ? -1 : 0), m_downloaderTag(downloaderTag(m_args.modelId))
{
    setObjectName(QStringLiteral("ProductGuide"));
    setFocusPolicy(Qt::StrongFocus);
    CardGround::fill(this, styles().colors().backgroundColor);
    // Both lists must stay parallel: a longer list is cut to the shorter.
    if (!m_args.contents.isEmpty()) {
        // Five titles with three files leave three of each. Without any titles the files are kept
        // as they are and the page gets no side bar.
        const qsizetype sections = std::min(m_args.contents.size(), m_args.htmlData.size());
        m_args.contents.resize(sections);
        m_args.htmlData.resize(sections);
    }

    // Must be set before the page is built, because buildDownloadArea captures this pointer for
    // its watch.
    if (m_type == GuideType::datasheet)
        m_downloader = &DownloaderController::instance(m_downloaderTag);

    m_searchField = new QLineEdit(this);
    m_searchDebounce.setSingleShot(true);
    connect(&m_searchDebounce, &QTimer::timeout, this,
            [this] { launchDetached(runSearch(), QStringLiteral("product_guide"), QStringLiteral("runSearch")); });
    connect(m_searchField, &QLineEdit::textChanged, this, [this] { textFieldListener(); });
    connect(m_searchField, &QLineEdit::selectionChanged, this, [this] {
        // A selection change alone restarts the wait only while a query is typed.
        if (!query().isEmpty() && m_searchDebounce.isActive())
            textFieldListener();
    });

    // The whole page is one text selection (the guide's own text selects in its viewer).
    CatalogPageParts::selectablePage(this, [this](QVBoxLayout *page) {
        buildHeader(page);
        buildBody(page);
    });

    // The bar is a child of the page but in no layout, so it floats over the content and
    // placeSearchBar has to position it.
    m_searchBar = new GuideSearchBar(m_searchField, this);
    m_searchBar->hide();
    connect(m_searchBar, &GuideSearchBar::closeRequested, this, [this] { handleEscape(); });
    connect(m_searchBar, &GuideSearchBar::previousRequested, this, &ProductGuide::previousSearchElement);
    connect(m_searchBar, &GuideSearchBar::nextRequested, this, &ProductGuide::nextSearchElement);

    WidgetShortcut::add(this, QKeySequence(Qt::Key_Escape), [this] { handleEscape(); });
    WidgetShortcut::add(this, QKeySequence(Qt::CTRL | Qt::Key_F), [this] { openSearch(); });
    WidgetShortcut::add(this, QKeySequence(Qt::Key_Up), [this] {
        if (!query().isEmpty())
            previousSearchElement();
    });
    WidgetShortcut::add(this, QKeySequence(Qt::Key_Down), [this] {
        if (!query().isEmpty())
            nextSearchElement();
    });

    updateSectionControls();
    // Without files buildBody makes no content stack, which loadSection uses unchecked.
    if (!m_args.htmlData.isEmpty())
        launchDetached(loadSection(m_selectedIndex), QStringLiteral("product_guide"), QStringLiteral("loadSection"));
    setFocus();
}

ProductGuide::~ProductGuide()
{
    m_searchDebounce.stop();
    // A running download outlives the page, so its controller stays registered. A later page for
    // the same model asks for it under the same tag.
    if (m_type == GuideType::datasheet && m_downloader && !m_downloader->isDownloading())
        ControllerRegistry::remove<DownloaderController>(m_downloaderTag);
}

// The first three letters decide, in any case: "CLI Guide" gives cli. Any other title, an empty
// one included, counts as a datasheet.
ProductGuide::GuideType ProductGuide::guideTypeOf(const QString &title)
{
    const QString lower = title.toLower();
    if (lower.startsWith(QLatin1String("gui")))
        return GuideType::gui;
    if (lower.startsWith(QLatin1String("cli")))
        return GuideType::cli;
    return GuideType::datasheet;
}

// The model id makes the tag: id 42 gives "guide_42". The constructor and the destructor must use
// the same tag, or the controller would not be found for removal.
QString ProductGuide::downloaderTag(const QString &modelId)
{
    return QStringLiteral("guide_") + modelId;
}

// Takes effect at the next start of the wait; a timer that is already running keeps its old
// interval.
void ProductGuide::setSearchWait(std::chrono::milliseconds wait)
{
    searchWait = wait;
}

QString ProductGuide::localizedTitle() const
{
    switch (m_type) {
    case GuideType::gui: return Tr::buttonGUIGuide();
    case GuideType::cli: return Tr::buttonCLIGuide();
    case GuideType::datasheet: break;
    }
    return Tr::buttonDatasheet();
}

// Joins the files into one HTML text, with a heading in the accent colour before each. It runs in
// a worker through loadSection, so it works on its arguments and must not touch the page's
// widgets.
QString ProductGuide::dataSheetOverview(const QStringList &titles, const QStringList &paths)
{
    const QColor accent = styles().colors().accentColor;
    const QString heading = QStringLiteral("<h1 style=\"font-weight: 400; color: rgba(%1, %2, %3, 1.0)\">")
                                .arg(accent.red())
                                .arg(accent.green())
                                .arg(accent.blue());
    QString out;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // A missing file is left out with its heading. The index still runs over the full list, so
        // later titles stay with their files. A file that exists but can't be read keeps its
        // heading, with no text below it.
        if (!QFileInfo::exists(paths[i]))
            continue;
        // value() gives an empty title where the list is shorter, as on a page without titles.
        // Escaping makes a character such as & in a title show as text instead of being read as
        // markup.
        out += heading + titles.value(i).toHtmlEscaped() + QLatin1String("</h1>");
        out += readText(paths[i]).value_or(QString());
    }
    return out;
}

void ProductGuide::buildHeader(QVBoxLayout *page)
{
    const AppColors &colors = styles().colors();
    auto *header = new QWidget(this);
    const ProductGuideStyle &style = ProductGuideStyle::defaults();
    header->setFixedHeight(style.headerHeight);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(style.headerPadding);
    row->setSpacing(style.headerGap);
    auto *back = new AppBarBackButton(
        Tr::buttonBack(), [this] { closePage(); }, 0.9, header);
    back->setToolTip(PlainLabel::toolTip(AppShortcuts::keyLabel(Qt::Key_Escape)));
    row->addWidget(back);
    row->addWidget(line(QFrame::VLine, header));
    row->addWidget(label(localizedTitle(), 22, colors.textColor, 600, header));
    row->addWidget(label(QStringLiteral("\u2022"), 14, colors.accentColor, 400, header));
    row->addWidget(label(m_args.partcode, 18, colors.textColor, 400, header));
    row->addStretch(1);

    // Built even for a page without sections, because updateSectionControls uses these widgets
    // unchecked and hides the whole group when it has nothing to step through.
    m_stepper = new QWidget(header);
    auto *stepper = new QHBoxLayout(m_stepper);
    stepper->setContentsMargins(0, 0, 0, 0);
    m_previousSection = textButton(Tr::buttonPrevious(), colors.textColor, &styles().icons().chevronLeft, m_stepper);
    m_nextSection = textButton(Tr::buttonNext(), colors.textColor, &styles().icons().chevronRight, m_stepper);
    m_sectionNumber = label(QString(), 20, colors.accentColor, 500, m_stepper);
    stepper->addWidget(m_previousSection);
    stepper->addWidget(m_sectionNumber);
    stepper->addWidget(m_nextSection);
    // The index is read at the moment of the click, and selectSection ignores a step out of range.
    connect(m_previousSection, &QAbstractButton::clicked, this, [this] { selectSection(m_selectedIndex - 1); });
    connect(m_nextSection, &QAbstractButton::clicked, this, [this] { selectSection(m_selectedIndex + 1); });
    row->addWidget(m_stepper);

    auto *search = new QToolButton(header);
    search->setObjectName(QStringLiteral("GuideSearchButton"));
    search->setIcon(styles().icons().search.icon(style.searchIcon, colors.textColor));
    search->setIconSize(QSize(style.searchIcon, style.searchIcon));
    search->setAutoRaise(true);
    search->setCursor(Qt::PointingHandCursor);
    search->setToolTip(PlainLabel::toolTip(ShortcutCaption::of(Tr::textFieldHintTextSearch(), QStringLiteral("f"))));
    connect(search, &QToolButton::clicked, this, &ProductGuide::toggleSearchBar);
    row->addWidget(search);
    if (m_type == GuideType::datasheet)
        row->addWidget(buildDownloadArea());
    page->addWidget(header);
    page->addWidget(line(QFrame::HLine, this));
}

// Called for datasheets only, as it needs m_downloader. It makes a stack that shows either the
// download button or the progress with its cancel button, switched by the controller's state, so a
// page opened during a running download can show it too.
QWidget *ProductGuide::buildDownloadArea()
{
    const AppColors &colors = styles().colors();
    m_downloadStack = new QStackedWidget(this);
    VDSecondaryTextButton *download =
        textButton(Tr::buttonDownload(), colors.successColor, &styles().icons().download, m_downloadStack);
    download->setOnPressed([this] {
        launchDetached(onTapDatasheetDownload(), QStringLiteral("product_guide"),
                       QStringLiteral("onTapDatasheetDownload"));
    });
    m_downloadButton = download;

    auto *running = new QWidget(m_downloadStack);
    auto *row = new QHBoxLayout(running);
    row->setContentsMargins(0, 0, 0, 0);
    auto *progress = new VDCircularProgressIndicator(30, 2.5, colors.successColor, running);
    progress->setObjectName(QStringLiteral("downloadProgress"));
    progress->setCenterDot(colors.accentColor, 6);
    progress->setAttribute(Qt::WA_TransparentForMouseEvents, false); // its tooltip tells the percentage
    VDSecondaryTextButton *cancel = textButton(Tr::buttonCancel(), colors.errorColor, &styles().icons().close, running);
    cancel->setOnPressed([this] {
        if (m_downloader)
            m_downloader->cancelDownload();
    });
    m_cancelButton = cancel;
    row->addWidget(progress);
    row->addWidget(m_cancelButton);
    // The order gives the page numbers used by the watch below: 0 is the download button, 1 the
    // running download.
    m_downloadStack->addWidget(m_downloadButton);
    m_downloadStack->addWidget(running);

    DownloaderController *downloader = m_downloader;
    Reactive::watch<std::tuple<bool, bool, double>>(
        this,
        [downloader] {
            return std::tuple(downloader->isDownloading(), downloader->isLoading(), downloader->totalProgress());
        },
        [this, progress](const std::tuple<bool, bool, double> &state) {
            const auto &[downloading, loading, total] = state;
            m_downloadStack->setCurrentIndex(downloading ? 1 : 0);
            // No value is passed while the controller is still loading, since there is no share to
            // show yet. Otherwise the total is a fraction, and the tooltip cuts it to a whole
            // percentage: 0.427 reads 42%, and 0.999 still reads 99%.
            progress->setProgress(loading ? std::nullopt : std::optional<qreal>(total));
            progress->setToolTip(PlainLabel::toolTip(loading ? QStringLiteral("Loading...")
                                                             : QStringLiteral("%1%").arg(int(total * 100))));
        });
    return m_downloadStack;
}

void ProductGuide::buildBody(QVBoxLayout *page)
{
    auto *body = new QWidget(this);
    auto *row = VDLayoutItems::tight(new QHBoxLayout(body));
    page->addWidget(body, 1);
    // The empty body still fills the space below the header. m_viewer, m_contentStack and the
    // pages in it are not created here, so code that can run without files has to check for them.
    if (m_args.htmlData.isEmpty())
        return;

    if (!m_args.contents.isEmpty()) {
        auto *scroll = BareScrollArea::make(body, BareScrollArea::Trait::noSideways);
        scroll->setFixedWidth(ProductGuideStyle::defaults().sideBarWidth);
        auto *list = new QWidget(scroll);
        auto *column = new QVBoxLayout(list);
        column->setContentsMargins(ProductGuideStyle::defaults().sideBarPadding);
        column->setSpacing(ProductGuideStyle::defaults().sideBarGap);
        const auto addTile = [&](const QString &title, int index) {
            auto *tile = new ProductGuideSideBarTile(title, index, list);
            // The index is captured by value because the connection outlives this function.
            // Loading another section switches to the loading page at once and so hides the
            // viewer; the scroll to the top thus serves a click on the section already shown,
            // which selectSection ignores.
            connect(tile, &QAbstractButton::clicked, this, [this, index] {
                selectSection(index);
                if (m_viewer && m_viewer->isVisible())
                    m_viewer->scrollToTop();
            });
            column->addWidget(tile);
            m_tiles << tile;
        };
        if (m_type == GuideType::datasheet)
            addTile(m_args.partcode + QLatin1Char(' ') + localizedTitle(), -1);
        for (qsizetype i = 0; i < m_args.contents.size(); ++i)
            addTile(m_args.contents[i], int(i));
        column->addStretch(1);
        scroll->setWidget(list);
        m_sideBar = scroll;
        row->addWidget(scroll);
        row->addWidget(line(QFrame::VLine, body));
    }

    m_contentStack = new QStackedWidget(body);
    // Added to the stack first, so this blank page shows until loadSection picks another one.
    m_emptyPage = new QWidget(m_contentStack);
    m_loadingPage = new ProductGuideLoadingWidget(std::nullopt, m_contentStack);
    m_messagePage = new QWidget(m_contentStack);
    // The page owns this layout; showMessage fetches it again through layout().
    new QVBoxLayout(m_messagePage);
    m_sectionPage = new QWidget(m_contentStack);
    auto *section = new QVBoxLayout(m_sectionPage);
    // A right-to-left layout mirrors the start and the end.
    section->setContentsMargins(ProductGuideStyle::defaults().sectionPadding);
    m_sectionTitle = label(QString(), 30, styles().colors().accentColor, 400, m_sectionPage);
    m_sectionTitle->setWordWrap(true);
    m_viewer = new HtmlWidgetViewer(m_sectionPage);
    m_viewer->setResourceFolder(QDir(LocalDataFolder::externalDirPath()).filePath(QStringLiteral("guides")));
    // Lets eventFilter see the arrow keys before the viewer does.
    m_viewer->installEventFilter(this);
    connect(m_viewer, &HtmlWidgetViewer::built, this, &ProductGuide::onViewBuilt);
    connect(m_viewer, &HtmlWidgetViewer::imageTapped, this, [this](const QString &source, qreal width, qreal height) {
        SingleImageViewerArgs args;
        // An image embedded in the guide carries its bytes in the address itself and is decoded.
        // Any other source is passed on as a path.
        if (source.startsWith(QLatin1String("data:")))
            args.imageBytes = FileOperations::decodeDataAddress(source);
        else
            args.imagePath = source;
        // A size of zero or less counts as unknown and leaves the argument unset.
        if (width > 0)
            args.width = width;
        if (height > 0)
            args.height = height;
        SingleImageViewerWidget::open(this, std::move(args));
    });
    section->addWidget(m_sectionTitle);
    section->addWidget(m_viewer, 1);
    for (QWidget *w : {m_emptyPage, m_loadingPage, m_messagePage, m_sectionPage})
        m_contentStack->addWidget(w);
    row->addWidget(m_contentStack, 1);
}

// Finds the first label with text below the message page, at any depth. Gives null on a page
// without files, or when no message has been shown.
QLabel *ProductGuide::messageLabel() const
{
    if (!m_messagePage)
        return nullptr;
    const auto labels = m_messagePage->findChildren<QLabel *>();
    for (QLabel *l : labels) {
        if (!l->text().isEmpty())
            return l;
    }
    return nullptr;
}

void ProductGuide::showMessage(Content content, const QString &message)
{
    m_content = content;
    QLayout *layout = m_messagePage->layout();
    // The former message is deleted at once, because messageLabel searches the page's children and
    // could otherwise still find its text.
    VDLayoutItems::clear(layout, VDLayoutItems::Widgets::deleteNow);
    NoResultFoundWidget::Options options;
    options.message = message;
    layout->addWidget(new NoResultFoundWidget(options, m_messagePage));
    m_contentStack->setCurrentWidget(m_messagePage);
    Q_EMIT contentSettled();
}

// The one way to change the section after construction. A datasheet with three files accepts -1 to
// 2, another guide 0 to 2. An index out of range or already selected is ignored, so a repeated
// click does not read the file again.
void ProductGuide::selectSection(int index)
{
    const int first = m_type == GuideType::datasheet ? -1 : 0;
    if (index < first || index >= m_args.htmlData.size() || index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    updateSectionControls();
    launchDetached(loadSection(index), QStringLiteral("product_guide"), QStringLiteral("loadSection"));
}

// Brings the tiles, the stepper and the number in line with m_selectedIndex, which must be set
// first. The number counts from 1: index 2 of five sections shows 3 with both buttons enabled,
// while index 4 disables the next one.
void ProductGuide::updateSectionControls()
{
    for (ProductGuideSideBarTile *tile : std::as_const(m_tiles))
        tile->setSelected(tile->index() == m_selectedIndex);
    const int count = int(m_args.htmlData.size());
    // The datasheet's overview has no section number, so the stepper is hidden there. Its previous
    // button stops at section 0; the way back to the overview is its side bar tile.
    m_stepper->setVisible(count > 0 && m_selectedIndex >= 0);
    m_previousSection->setEnabled(m_selectedIndex >= 1);
    m_nextSection->setEnabled(m_selectedIndex < count - 1);
    m_sectionNumber->setText(QString::number(m_selectedIndex + 1));
}

// Shows the loading page, reads the text in a worker and hands it to the viewer. Every path that
// is not overtaken ends in a section, a missing-file message or an error message.
QCoro::Task<void> ProductGuide::loadSection(int index)
{
    // Raising the counter makes an earlier load that is still waiting give up after its read.
    const quint64 request = ++m_sectionRequest;
    QPointer self(this);
    m_content = Content::loading;
    m_contentStack->setCurrentWidget(m_loadingPage);
    std::optional<QString> text;
    if (index < 0) {
        QFuture<QString> joining =
            AppWorkers::runOn(GuideWorkers::pool(), &ProductGuide::dataSheetOverview, m_args.contents, m_args.htmlData);
        text = co_await joining;
    } else {
        const QString path = m_args.htmlData.value(index);
        // Checked before the first wait, so no newer request can have come in between. The
        // overview needs no such check, as dataSheetOverview skips missing files.
        if (!QFileInfo::exists(path)) {
            showMessage(Content::missingFile, Tr::noResultFoundUnableToLoadTheFileOrFileMayNotExistsDoesNotExists());
            co_return;
        }
        QFuture<std::optional<QString>> reading = AppWorkers::runOn(GuideWorkers::pool(), readText, path);
        text = co_await reading;
    }
    // The page may have been deleted or moved to another section during the wait. The pointer is
    // tested first, because the counter belongs to the page.
    if (!self || request != m_sectionRequest)
        co_return;
    if (!text) {
        showMessage(Content::failed, Tr::messageBannerSomethingWentWrong());
        co_return;
    }
    // m_originalHtml stays free of search marks, so each search starts from the plain text.
    // m_htmlContent is the version on show and may carry marks later.
    m_originalHtml = *text;
    m_htmlContent = *text;
    m_sectionTitle->setVisible(index >= 0);
    m_sectionTitle->setText(index >= 0 ? m_args.contents.value(index) : QString());
    m_content = Content::section;
    m_contentStack->setCurrentWidget(m_sectionPage);
    showHtml();
    QTimer::singleShot(firstHitDelayMs, this, [this] { setCurrentHit(0); });
    // The text just read has no marks yet, so a typed query is searched again in the new section
    // after the usual wait.
    if (!query().isEmpty())
        textFieldListener();
}

void ProductGuide::showHtml()
{
    if (m_viewer)
        launchDetached(m_viewer->showMarkup(m_htmlContent, !query().isEmpty()), QStringLiteral("product_guide"),
                       QStringLiteral("showMarkup"));
}

// Runs when the viewer reports a build, after a section load as well as after a search. The new
// document is first told the current hit, then the page moves to the first hit if there is one.
void ProductGuide::onViewBuilt()
{
    m_viewer->setCurrentHit(m_currentHit);
    if (m_viewer->hitCount() > 0) {
        // The hits are counted again after the delay, because another document may have taken the
        // place of this one meanwhile.
        QTimer::singleShot(firstHitDelayMs, this, [this] {
            if (m_viewer->hitCount() > 0)
                jumpToNode(0);
        });
    }
    // A build that ends after the page has gone on to loading or to a message is not reported as
    // settled.
    if (m_content == Content::section)
        Q_EMIT contentSettled();
}

// Trimmed, so a field with nothing but spaces counts as no query.
QString ProductGuide::query() const
{
    return m_searchField->text().trimmed();
}

// Asks for isHidden rather than isVisible: the latter is also false while the page itself is not
// on show, although the bar is open.
bool ProductGuide::isSearchBarShown() const
{
    return m_searchBar && !m_searchBar->isHidden();
}

void ProductGuide::openSearch()
{
    if (isSearchBarShown())
        return;
    placeSearchBar();
    m_searchBar->show();
    m_searchBar->raise();
    // The focus waits until the click or key press that opened the bar has been handled. Gaining
    // it makes the bar select the old query, so typing replaces it.
    QTimer::singleShot(0, m_searchField, [field = m_searchField] { field->setFocus(); });
}

// Hiding the bar here keeps the query, its marks and the stepping with the arrow keys.
// handleEscape, in contrast, clears the query.
void ProductGuide::toggleSearchBar()
{
    if (isSearchBarShown()) {
        m_searchBar->hide();
        setFocus();
        return;
    }
    openSearch();
}

// The first press closes the search bar and drops the query, and the next one closes the page.
// Clearing a typed query reports a text change, which starts the wait; runSearch then finds the
// query empty and puts the plain text back.
void ProductGuide::handleEscape()
{
    if (!isSearchBarShown()) {
        closePage();
        return;
    }
    m_searchBar->hide();
    m_searchField->clear();
    setFocus();
    // If the field was already empty, no text change starts a wait and the busy state is ended
    // here. With a wait running, it is left on until runSearch ends it.
    QTimer::singleShot(0, this, [this] {
        if (!m_searchDebounce.isActive())
            setSearching(false);
    });
}

void ProductGuide::closePage()
{
    // Keeps a pending search from starting on a page that is about to go.
    m_searchDebounce.stop();
    if (m_searchBar)
        m_searchBar->hide();
    Q_EMIT closeRequested();
    VDNavigator *navigator = RootRoutes::rootNavigator().navigator();
    // Pops only when this page is the one on top, so that another page is not closed in its place.
    if (navigator && navigator->currentPage() == this)
        navigator->pop();
}

void ProductGuide::textFieldListener()
{
    if (!m_isSearching)
        setSearching(true);
    // Starting a running timer begins its interval again, so the search follows the last change:
    // with a wait of 1500 ms, keys at 0 and 1000 ms lead to one search at 2500 ms.
    m_searchDebounce.start(searchWait);
}

// Marks the query in the current section and shows the result, or puts the plain text back when
// the query is empty. A search overtaken while its worker runs returns without searchApplied, so a
// searchStarted need not be followed by one of its own.
QCoro::Task<void> ProductGuide::runSearch()
{
    const QString q = query();
    if (q.isEmpty()) {
        // The counter goes back to 0/0 at once, without waiting for the worker.
        m_totalHits = 0;
        setCurrentHit(0);
    }
    // A newer search makes this number stale, and the older one then drops its result instead of
    // overwriting the newer text.
    const quint64 request = ++m_searchRequest;
    QPointer self(this);
    Q_EMIT searchStarted();
    // The marking, the count and the view's markup are made in a worker from one parse of the
    // section; the view builds its document there too.
    std::optional<GuideMarkup::Renderable> shown;
    GuideMarkup::Renderable firstScreen;
    if (q.isEmpty()) {
        QFuture<GuideMarkup::SearchResult> searching =
            AppWorkers::runOn(GuideWorkers::pool(), &GuideMarkup::searchQuery, m_originalHtml, q);
        co_await searching;
        if (!self || request != m_searchRequest)
            co_return;
        m_htmlContent = m_originalHtml;
        m_totalHits = 0;
    } else {
        QFuture<GuideMarkup::SearchRendering> searching = AppWorkers::runOn(
            GuideWorkers::pool(), &GuideMarkup::searchAndRender, m_originalHtml, q, GuideColors::hitColor());
        GuideMarkup::SearchRendering found = co_await searching;
        if (!self || request != m_searchRequest)
            co_return;
        m_htmlContent = std::move(found.result.html);
        m_totalHits = found.result.count;
        shown = std::move(found.shown);
        firstScreen = std::move(found.firstScreen);
    }
    // Set directly and not through setCurrentHit, because the viewer still holds the former
    // document. onViewBuilt passes the index on once the new one is built.
    m_currentHit = 0;
    if (m_searchBar)
        m_searchBar->showHits(m_currentHit, m_totalHits);
    if (m_viewer) {
        // A rendering exists for a typed query only. The plain text of an empty query goes to the
        // viewer as markup without a search.
        if (shown)
            co_await m_viewer->showRenderable(std::move(*shown), std::move(firstScreen));
        else
            co_await m_viewer->showMarkup(m_htmlContent, false);
        // Showing the text is a second wait, in which the page can be deleted, so the pointer is
        // tested again before any member is used.
        if (!self)
            co_return;
    }
    // If the query changed while this search ran, the wait is active again and the busy line stays
    // on for the search to come.
    if (!m_searchDebounce.isActive())
        setSearching(false);
    Q_EMIT searchApplied();
}

void ProductGuide::setSearching(bool searching)
{
    m_isSearching = searching;
    if (m_searchBar)
        m_searchBar->setSearching(searching);
}

// Keeps the page, the counter and the viewer on the same hit. The index is not checked here:
// callers keep it between 0 and the last hit, and pass 0 when there are none.
void ProductGuide::setCurrentHit(int index)
{
    m_currentHit = index;
    if (m_searchBar)
        m_searchBar->showHits(m_currentHit, m_totalHits);
    if (m_viewer)
        m_viewer->setCurrentHit(index);
}

// Stops at the last hit instead of starting over: with three hits the index goes 0, 1, 2 and stays
// at 2. The jump is still made there, which brings the hit back into view after scrolling.
void ProductGuide::nextSearchElement()
{
    if (m_currentHit < m_totalHits - 1)
        setCurrentHit(m_currentHit + 1);
    // The viewer's own count is asked, since m_totalHits is set before the marked document has
    // been built.
    if (m_viewer && m_viewer->hitCount() > 0)
        jumpToNode(m_currentHit);
}

// The mirror of nextSearchElement: it stops at hit 0 and jumps to it again.
void ProductGuide::previousSearchElement()
{
    if (m_currentHit > 0)
        setCurrentHit(m_currentHit - 1);
    if (m_viewer && m_viewer->hitCount() > 0)
        jumpToNode(m_currentHit);
}

// Hit 0 is the one the page goes to by itself after a build, and the flag sets it apart from the
// later hits. Stepping back to it uses the same value.
void ProductGuide::jumpToNode(int index)
{
    if (m_viewer)
        m_viewer->jumpToHit(index, index != 0);
}

// Fetches the datasheet's address, downloads the file and offers to open it. The page can be
// closed at either wait, so what is needed later is copied into locals first and no member is used
// after a wait.
QCoro::Task<void> ProductGuide::onTapDatasheetDownload()
{
    QPointer self(this);
    const QString modelId = m_args.modelId;
    const QString partcode = m_args.partcode;
    // The guarded pointer turns null if the controller is deleted while the address is fetched,
    // which then ends in the error notification.
    QPointer<DownloaderController> downloader = m_downloader;
    const auto fail = [] {
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerSomethingWentWrong()}));
    };
    try {
        const std::optional<QString> pdf = co_await StoredGuides::datasheetPdf(modelId);
        if (!pdf || !downloader) {
            fail();
            co_return;
        }
        if (!downloader->addFilesForDownload({WebAddress::of(*pdf)}))
            co_return;
        const QStringList saved = co_await downloader->startDownload();
        // The button is pressed long after this coroutine has ended. It therefore holds its own
        // copy of the file list and catches the exception itself, as the handlers below no longer
        // cover it.
        NotificationButtonModel open{Tr::constantOpen(),
                                     [saved](const NotificationModel &) {
                                         try {
                                             FileOperations::open(saved);
                                         } catch (const AppException &e) {
                                             showNotification(
                                                 NotificationModel(NotificationType::error, {.body = e.message()}));
                                         }
                                     },
                                     true};
        showNotification(NotificationModel(NotificationType::success,
                                           {.body = partcode + QLatin1Char(' ') + Tr::buttonDatasheet()
                                                    + QLatin1Char(' ') + Tr::messageBannerDownloadComplete(),
                                            .buttons = QList<NotificationButtonModel>{open}}));
    } catch (const AppException &e) {
        showNotification(NotificationModel(NotificationType::error, {.body = e.message()}));
    } catch (...) {
        // Anything that is not an AppException has no message meant for the user, so it is
        // reported and a general text is shown.
        reportUnexpectedError(std::current_exception());
        fail();
    }
}

void ProductGuide::placeSearchBar()
{
    if (!m_searchBar)
        return;
    // The size must be settled before the width is used to centre the bar: 400 wide on a page of
    // 1000, it starts at 300.
    m_searchBar->adjustSize();
    m_searchBar->move((width() - m_searchBar->width()) / 2, ProductGuideStyle::defaults().searchBarTop);
}

void ProductGuide::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSearchBar();
}

void ProductGuide::mousePressEvent(QMouseEvent *event)
{
    // A click on the page takes the focus away from the search field.
    setFocus();
    QWidget::mousePressEvent(event);
}

bool ProductGuide::eventFilter(QObject *watched, QEvent *event)
{
    // While a query is typed the arrows step through the hits instead of moving the view's caret.
    if (watched == m_viewer && event->type() == QEvent::ShortcutOverride && !query().isEmpty()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true keeps the key from the viewer, which could claim it for its caret. The
        // event stays unaccepted, so the Up and Down shortcuts of the page can act on it.
        if (key == Qt::Key_Up || key == Qt::Key_Down)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
