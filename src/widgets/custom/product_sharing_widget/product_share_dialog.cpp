/*
 * Shows a card where the user picks which prices, links and highlights of a product to share, then
 * copies the composed text or hands it to the external apps widget. The constructor reads the
 * login state, links and price column, seeds the selection and builds the body. From then on each
 * click changes the selected items, the marked prices or the column, and rebuild replaces the
 * whole body from that state, so the rows keep nothing of their own. Copying and sharing compose
 * the text from the same state through textInput, and do so before the dialog closes.
 */
#include "product_share_dialog.h"

#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/vd_fade_effect.h"
#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/env.h"
#include "core/failure_report.h"
#include "core/reactive.h"
#include "data/models/general/notification_model.h"
#include "constants/app_enumerations.h"
#include "functions/format_text.h"
#include "functions/text_conversions.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "product_share_external_apps_widget.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/product_image_widget.h"
#include "widgets/products/product_price_v2_country_currency_drop_down_widget.h"
#include "widgets/shared/card_ground.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// A left-pointing hand, the text of the button that marks a price.
const QString kShareHand = QStringLiteral("\U0001F448");

QString shareItemCaption(ShareItemEnum item)
{
    // There is no default case, so a compiler that checks enum switches can point out an item
    // added without a caption.
    switch (item) {
    case ShareItemEnum::l1: return QStringLiteral("L1");
    case ShareItemEnum::l2: return QStringLiteral("L2");
    case ShareItemEnum::l3: return QStringLiteral("L3");
    case ShareItemEnum::gpl: return QStringLiteral("GPL");
    case ShareItemEnum::youtubeVideo: return Tr::constantYoutubeVideoLink();
    case ShareItemEnum::hardwareHighlights: return Tr::constantHardwareHighlights();
    case ShareItemEnum::softwareHighlights: return Tr::constantSoftwareHighlights();
    case ShareItemEnum::compareModels: return Tr::constantCompareModels();
    case ShareItemEnum::datasheet: return Tr::buttonDatasheet();
    case ShareItemEnum::cli: return Tr::buttonCLIGuide();
    case ShareItemEnum::gui: return Tr::buttonGUIGuide();
    case ShareItemEnum::gallery: return Tr::sidebarTileGallery();
    }
    return {};
}

// Only these four items can carry a hand mark, so toggleItem uses this to decide whether a mark
// has to go.
bool isSharePriceItem(ShareItemEnum item)
{
    return item == ShareItemEnum::l1 || item == ShareItemEnum::l2 || item == ShareItemEnum::l3
           || item == ShareItemEnum::gpl;
}

void notifyShareError(const QString &body)
{
    showNotification(NotificationModel(NotificationType::error, {.body = body}));
}

// The items of a table of (whether it is there, item) rows that are there, in the table's order.
QList<ShareItemEnum> itemsThere(std::initializer_list<std::pair<bool, ShareItemEnum>> rows)
{
    QList<ShareItemEnum> items;
    for (const auto &[there, item] : rows)
        if (there)
            items.append(item);
    return items;
}

bool hasHardwareHighlights(const ProductLocalModelV2 &product)
{
    // A missing list counts the same as an empty one: no highlights, so no row.
    return !product.hardwareSpecification.value_or(QStringList()).isEmpty();
}

bool hasSoftwareHighlights(const ProductLocalModelV2 &product)
{
    return !product.softwareSpecification.value_or(QList<SoftwareSpecificationLocalModel>()).isEmpty();
}

// A price level of the price section: whether the rights show it, and its amount in the chosen column.
struct SharePriceLevel {
    bool shown = false;
    ShareItemEnum item = ShareItemEnum::l1;
    // A level without an amount is passed over when the first selection is made, but it keeps its
    // row as long as shown is true.
    std::optional<double> amount;
};

// The price levels as the section lists them, dearest first, the GPL last.
std::array<SharePriceLevel, 4> sharePriceLevels(const AppAccessLevelEntity &access,
                                                const ProductShareText::Amounts &amounts)
{
    // The order has two effects: initSelectedItems stops at the first usable level, and
    // priceSection fills its grid from the top in this order.
    return {{{access.showL3price, ShareItemEnum::l3, amounts.l3},
             {access.showL2price, ShareItemEnum::l2, amounts.l2},
             {access.showL1price, ShareItemEnum::l1, amounts.l1},
             {access.showGpl, ShareItemEnum::gpl, amounts.gpl}}};
}

} // namespace

ProductShareDialog::ProductShareDialog(ProductLocalModelV2 product, QWidget *parent)
    : QWidget(parent), m_product(std::move(product))
{
    setObjectName(QStringLiteral("ProductShareDialog"));
    setFixedWidth(500);
    CardGround::fill(this, styles().colors().backgroundColor);
    SettingsController &settings = SettingsController::instance();
    m_countryIdx = settings.selectedPriceCountryIndex();
    m_currencyIdx = settings.selectedPriceCurrencyIndex();
    m_isLoggedIn = AuthController::instance().isLoggedIn();
    m_links = ProductShareLinks::fromDocumentDetails(m_product.documentDetails);
    // Has to come after the lines above: it reads m_links and m_isLoggedIn, and through textInput
    // also the country and currency indexes that decide the amounts.
    initSelectedItems();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::blockGap, AppSpacing::sectionGap, AppSpacing::blockGap,
                               AppSpacing::sectionGap);
    auto *header = new QHBoxLayout;
    auto *title = PlainLabel::make(Tr::constantShare(), this);
    VDKitPalette::setPixelFont(title, AppTypeScale::panelTitle, QFont::Medium);
    header->addWidget(title);
    header->addStretch(1);
    m_selectAll = new QToolButton(this);
    m_selectAll->setObjectName(QStringLiteral("shareSelectAll"));
    m_selectAll->setAutoRaise(true);
    // A click flips the checked state by itself; the rebuild that follows sets it again from
    // allSelected().
    m_selectAll->setCheckable(true);
    m_selectAll->setIcon(styles().icons().checklist.icon(24, styles().colors().textColor));
    connect(m_selectAll, &QToolButton::clicked, this, [this] { toggleSelectAll(); });
    header->addWidget(m_selectAll);
    auto *close = new QToolButton(this);
    close->setAutoRaise(true);
    close->setIcon(styles().icons().close.icon(24, styles().colors().textColor));
    close->setToolTip(Tr::buttonTooltipCloseWithEsc());
    connect(close, &QToolButton::clicked, this, [this] { closeDialog(); });
    header->addWidget(close);
    column->addLayout(header);

    auto *scroll = BareScrollArea::make(this);
    // The holder and its layout stay for the dialog's lifetime; rebuild swaps only the content
    // widget inside them.
    auto *holder = new QWidget(scroll);
    m_body = new QVBoxLayout(holder);
    m_body->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(holder);
    scroll->setMinimumHeight(420);
    column->addWidget(scroll, 1);

    auto *footer = new QHBoxLayout;
    auto *copyButton = new VDSecondaryTextButton(Tr::buttonCopy(), this);
    copyButton->setObjectName(QStringLiteral("shareCopy"));
    copyButton->setOnPressed([this] { copy(); });
    auto *shareButton = new VDPrimaryTextButton(Tr::constantShare(), this);
    shareButton->setObjectName(QStringLiteral("shareShare"));
    VDPrimaryTextButtonStyle shareStyle = VDPrimaryTextButtonStyle::defaults();
    shareStyle.background = styles().colors().darkBlueColor;
    shareButton->setStyle(shareStyle);
    shareButton->setOnPressed([this] { share(); });
    footer->addWidget(copyButton, 1);
    footer->addWidget(shareButton, 1);
    column->addLayout(footer);

    // When the access level changes, the body is rebuilt on the next turn of the event loop and
    // not in the middle of the notification. With this dialog as the timer's context, a pending
    // rebuild is dropped if the dialog is destroyed first.
    Reactive::watch<AppAccessLevelEntity>(
        this, [] { return AuthController::instance().accessLevel(); },
        [this](const AppAccessLevelEntity &) { QTimer::singleShot(0, this, [this] { rebuild(); }); }, false);
    rebuild();
}

// Fills two lists: m_selectedItems, what is ticked when the dialog opens, and m_allSelectedItems,
// what "select all" ticks later.
void ProductShareDialog::initSelectedItems()
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    if (!m_links.youtube.isEmpty())
        m_selectedItems.append(ShareItemEnum::youtubeVideo);
    if (!m_links.gallery.isEmpty())
        m_selectedItems.append(ShareItemEnum::gallery);
    const bool prices = m_isLoggedIn && access.priceView;
    if (prices && !access.getAccessLevelDataList().isEmpty()) {
        // The dearest level shown with an amount starts selected, and marked when nothing is; never the GPL.
        const ProductShareText::Amounts amounts = ProductShareText::amounts(textInput(), access);
        // If L3 is shown without an amount and L2 is shown with one, L3 is skipped, L2 is selected
        // and marked, and the loop ends before L1. If no level has an amount, no price starts
        // selected.
        for (const SharePriceLevel &level : sharePriceLevels(access, amounts)) {
            if (level.item != ShareItemEnum::gpl && level.shown && level.amount) {
                m_selectedItems.append(level.item);
                if (m_markPrices.isEmpty())
                    m_markPrices.append(level.item);
                break;
            }
        }
    }
    // A price needs the login, the right to view prices and the flag of its own level. The other
    // items depend only on the product having the content or the link, and comparing models is
    // possible for every product.
    m_allSelectedItems = itemsThere({{prices && access.showL1price, ShareItemEnum::l1},
                                     {prices && access.showL2price, ShareItemEnum::l2},
                                     {prices && access.showL3price, ShareItemEnum::l3},
                                     {prices && access.showGpl, ShareItemEnum::gpl},
                                     {hasHardwareHighlights(m_product), ShareItemEnum::hardwareHighlights},
                                     {hasSoftwareHighlights(m_product), ShareItemEnum::softwareHighlights},
                                     {!m_links.youtube.isEmpty(), ShareItemEnum::youtubeVideo},
                                     {true, ShareItemEnum::compareModels},
                                     {!m_links.datasheet.isEmpty(), ShareItemEnum::datasheet},
                                     {!m_links.cli.isEmpty(), ShareItemEnum::cli},
                                     {!m_links.gui.isEmpty(), ShareItemEnum::gui},
                                     {!m_links.gallery.isEmpty(), ShareItemEnum::gallery}});
}

// Gathers the dialog's state into one value. The price rows and the composed text both start from
// it, so they use the same country and currency.
ProductShareTextInput ProductShareDialog::textInput() const
{
    ProductShareTextInput input;
    input.product = m_product;
    input.links = m_links;
    input.selected = m_selectedItems;
    input.marked = m_markPrices;
    input.isLoggedIn = m_isLoggedIn;
    input.countryIndex = m_countryIdx;
    input.currencyIndex = m_currencyIdx;
    input.webSite = Env::value(QStringLiteral("VTX_PUBLIC_WEB_URL"));
    input.upperCaseCountries = SettingsController::instance().upperCaseCountries;
    return input;
}

QString ProductShareDialog::composeText() const
{
    // The access level is read at the time of the call, so the text follows the rights as they are
    // when the user copies or shares.
    return ProductShareText::getShareContentText(textInput(), AuthController::instance().accessLevel());
}

QString ProductShareDialog::formatPrice(double amount)
{
    // Rounding comes first, and the decimal range is worked out from the rounded text: 99.999
    // becomes "100.00", and both the range and the final format are based on that.
    const QString twoDecimals = QString::number(amount, 'f', 2);
    FormatTextOptions options;
    options.decimalRange = SettingsController::getDecimalRange(twoDecimals);
    return formatText(twoDecimals, options);
}

// The rows below the dividing line, top to bottom; prices are left out because priceSection builds
// them. A document row needs both the product's flag and a link, so hasCLI with an empty CLI link
// gives no row.
QList<ShareItemEnum> ProductShareDialog::shownItems() const
{
    return itemsThere({{hasHardwareHighlights(m_product), ShareItemEnum::hardwareHighlights},
                       {hasSoftwareHighlights(m_product), ShareItemEnum::softwareHighlights},
                       {!m_links.youtube.isEmpty(), ShareItemEnum::youtubeVideo},
                       {true, ShareItemEnum::compareModels},
                       {m_product.hasDatasheet && !m_links.datasheet.isEmpty(), ShareItemEnum::datasheet},
                       {m_product.hasCLI && !m_links.cli.isEmpty(), ShareItemEnum::cli},
                       {m_product.hasGUI && !m_links.gui.isEmpty(), ShareItemEnum::gui},
                       {!m_links.gallery.isEmpty(), ShareItemEnum::gallery}});
}

QStringList ProductShareDialog::optionCaptions() const
{
    QStringList captions;
    for (const ShareItemEnum item : shownItems())
        captions.append(shareItemCaption(item));
    return captions;
}

// Builds one row: a tick button with the title and, when given, a small label above it and a
// suffix widget at the far end. Price rows pass the price as title and the level's name as label.
// The row has no parent yet; the layout it is added to provides one.
QWidget *ProductShareDialog::optionRow(bool selected, const QString &title, ShareItemEnum item, const QString &label,
                                       QWidget *suffix)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("shareOption"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, AppSpacing::inlineGap, 0, AppSpacing::inlineGap);
    auto *mark = new QToolButton(row);
    mark->setObjectName(title);
    mark->setCheckable(true);
    mark->setChecked(selected);
    mark->setAutoRaise(true);
    mark->setIcon((selected ? styles().icons().tickCircle : styles().icons().checklist)
                      .icon(24, selected ? styles().colors().accentColor
                                         : AppColors::withOpacity(styles().colors().textColor, 0.7)));
    mark->setText(title);
    mark->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    mark->setCursor(Qt::PointingHandCursor);
    // The row does not restyle itself after a click. toggleItem changes the state and rebuild
    // makes a new row with the right icon. The item is captured by value because the connection
    // outlives this call.
    connect(mark, &QToolButton::clicked, this, [this, item] { toggleItem(item); });
    if (!label.isEmpty()) {
        auto *column = new QVBoxLayout;
        auto *small = PlainLabel::make(label, row);
        VDKitPalette::setPixelSize(small, AppTypeScale::badge);
        column->addWidget(small);
        column->addWidget(mark);
        layout->addLayout(column);
    } else {
        layout->addWidget(mark);
    }
    layout->addStretch(1);
    if (suffix) {
        // The row takes ownership here, so the suffix is destroyed along with it at the next
        // rebuild.
        suffix->setParent(row);
        layout->addWidget(suffix);
    }
    return row;
}

// Returns null when there is nothing to show: no right to view prices, no allowed column, a
// product without price data, a column without currencies, or no amounts found. On success the
// caller has to give the section a parent.
QWidget *ProductShareDialog::priceSection()
{
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    const QList<ProductPriceV2ColumnFilterDataEntity> allowed = access.getAccessLevelDataList();
    // Cleared before the early returns, so the flag is true only when a section is really built.
    m_showsPrices = false;
    if (!access.priceView || allowed.isEmpty() || !m_product.priceV2)
        return nullptr;
    // An index outside the list falls back to the first column: with 3 columns, both -1 and 5 give
    // column 0. The emptiness check above is what makes at(0) valid, and the reference points into
    // the local list allowed.
    const auto &column = allowed.at(m_countryIdx >= 0 && m_countryIdx < allowed.size() ? m_countryIdx : 0);
    if (column.currencies.isEmpty())
        return nullptr;
    const ProductShareText::Amounts amounts = ProductShareText::amounts(textInput(), access);
    if (!amounts.found)
        return nullptr;
    m_showsPrices = true;
    // The same fallback for the currency; it relies on the check that the column has at least one.
    const auto &currency =
        column.currencies.at(m_currencyIdx >= 0 && m_currencyIdx < column.currencies.size() ? m_currencyIdx : 0);
    const VDCurrencyEnum code = SettingsController::getCurrencyEnum(currency.currency);
    const bool aed = code == VDCurrencyEnum::aed;
    // AED has no symbol in front; the price text gets " AED" at its end instead. Other currencies
    // put their symbol before the number.
    const QString symbol = aed ? QString() : TextConversions::currencySymbol(code);

    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("sharePrices"));
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, AppSpacing::controlPadding, 0, AppSpacing::controlPadding);
    auto *heading = new QHBoxLayout;
    heading->addWidget(PlainLabel::make(Tr::constantPrices(), section));
    heading->addStretch(1);
    // The drop-down calls back later, so the callback checks that the dialog still exists.
    QPointer<ProductShareDialog> self(this);
    heading->addWidget(new ProductPriceV2CountryCurrencyDropDownWidget(
        m_countryIdx, m_currencyIdx,
        [self](int country, int currencyIndex) {
            if (self)
                self->chooseColumn(country, currencyIndex);
        },
        section));
    layout->addLayout(heading);
    auto *grid = new QGridLayout;
    grid->setSpacing(AppSpacing::gap);
    // Counts only the levels drawn, so a hidden one leaves no gap in the two columns. With L2
    // hidden, L3 goes to row 0 column 0, L1 to row 0 column 1 and GPL to row 1 column 0.
    int at = 0;
    for (const SharePriceLevel &level : sharePriceLevels(access, amounts)) {
        if (!level.shown)
            continue;
        const ShareItemEnum item = level.item;
        // A level without an amount shows two dashes in place of a price.
        const QString price = level.amount
                                  ? symbol + formatPrice(*level.amount) + (aed ? QStringLiteral(" AED") : QString())
                                  : QStringLiteral("\t\t\t\u2013\u2013");
        auto *hand = new QToolButton;
        hand->setObjectName(QStringLiteral("shareHand"));
        hand->setAutoRaise(true);
        hand->setText(kShareHand);
        auto *opacity = new VDFadeEffect(hand);
        // The hand is fully visible for a marked price and faint for the rest, which can still be
        // clicked.
        opacity->setOpacity(m_markPrices.contains(item) ? 1.0 : 0.3);
        hand->setGraphicsEffect(opacity);
        connect(hand, &QToolButton::clicked, this, [this, item] { toggleMark(item); });
        grid->addWidget(optionRow(m_selectedItems.contains(item), price, item, shareItemCaption(item), hand), at / 2,
                        at % 2);
        ++at;
    }
    layout->addLayout(grid);
    return section;
}

void ProductShareDialog::rebuild()
{
    // The click that led here often comes from a button inside the old body. Deleting it at once
    // would destroy that button while its signal is still being delivered, so deletion waits for
    // the event loop.
    if (m_bodyContent)
        m_bodyContent->deleteLater();
    // Created without a parent; adding it to m_body at the end puts it under the scroll area's
    // holder.
    m_bodyContent = new QWidget;
    auto *column = new QVBoxLayout(m_bodyContent);
    column->setContentsMargins(0, 0, 0, 0);
    auto *productRow = new QHBoxLayout;
    ProductImageParams image;
    image.width = 150;
    productRow->addWidget(new ProductImageWidget(m_product, image, m_bodyContent));
    auto *texts = new QVBoxLayout;
    auto *code = PlainLabel::make(m_product.partcode, m_bodyContent);
    VDKitPalette::setPixelFont(code, AppTypeScale::subtitle, QFont::Medium);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(code);
    auto *description = PlainLabel::make(m_product.onelineDescription.value_or(QString()), m_bodyContent);
    description->setWordWrap(true);
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    VDKitPalette::setTextColor(description, styles().colors().mutedTextColor);
    texts->addWidget(description);
    texts->addStretch(1);
    productRow->addLayout(texts, 1);
    column->addLayout(productRow);
    // Reset here as well, because priceSection is not called when the user is logged out.
    m_showsPrices = false;
    if (m_isLoggedIn) {
        if (QWidget *prices = priceSection()) {
            prices->setParent(m_bodyContent);
            column->addWidget(prices);
        }
    }
    auto *line = new QFrame(m_bodyContent);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    for (const ShareItemEnum item : shownItems())
        column->addWidget(optionRow(m_selectedItems.contains(item), shareItemCaption(item), item));
    // Takes up the spare height, so a short list of rows stays at the top.
    column->addStretch(1);
    m_body->addWidget(m_bodyContent);
    const bool all = allSelected();
    m_selectAll->setChecked(all);
    // The tooltip names what the next click will do, not the present state.
    m_selectAll->setToolTip(PlainLabel::toolTip(all ? Tr::constantUnselectAll() : Tr::constantSelectAll()));
}

void ProductShareDialog::toggleItem(ShareItemEnum item)
{
    // Ticking or unticking a price drops its mark either way. A marked and selected L2 loses both
    // on the first click and comes back selected but unmarked on the second.
    if (isSharePriceItem(item))
        m_markPrices.removeAll(item);
    if (m_selectedItems.contains(item))
        m_selectedItems.removeAll(item);
    else
        m_selectedItems.append(item);
    rebuild();
}

void ProductShareDialog::toggleMark(ShareItemEnum item)
{
    if (m_markPrices.contains(item))
        m_markPrices.removeAll(item);
    else
        m_markPrices.append(item);
    // The item ends up selected whether the mark was added or removed, so taking a mark away does
    // not untick the price.
    if (!m_selectedItems.contains(item))
        m_selectedItems.append(item);
    rebuild();
}

void ProductShareDialog::toggleSelectAll()
{
    // A partial selection is completed first: with 3 of 8 items ticked, one click ticks all 8 and
    // the next clears them.
    if (allSelected())
        m_selectedItems.clear(); // marks stay
    else
        m_selectedItems = m_allSelectedItems;
    rebuild();
}

void ProductShareDialog::chooseColumn(int countryIndex, int currencyIndex)
{
    m_countryIdx = countryIndex;
    m_currencyIdx = currencyIndex;
    // The call comes from the drop-down, which is part of the body being replaced, so the rebuild
    // waits until its callback has returned. The indexes are already set, so a text composed in
    // between uses the new column.
    QTimer::singleShot(0, this, [this] { rebuild(); });
}

void ProductShareDialog::closeDialog()
{
    // Acts only when the card sits inside a QDialog; in any other window the call does nothing.
    if (auto *dialog = qobject_cast<QDialog *>(window()); dialog && dialog != nullptr && window() != this)
        dialog->accept();
}

void ProductShareDialog::copy()
{
    // Composed before closing, since closing may destroy this widget. The delayed step holds its
    // own copy of the text and runs in the context of qApp, so it does not need the dialog any
    // more.
    const QString text = composeText();
    closeDialog();
    QTimer::singleShot(0, qApp, [text] {
        QClipboard *clipboard = QApplication::clipboard();
        if (clipboard)
            clipboard->setText(text);
        // QClipboard::setText reports no result, so the text is read back to find out whether the
        // copy worked.
        if (!clipboard || clipboard->text() != text) {
            notifyShareError(Tr::constantFailedToCopy());
            return;
        }
        showNotification(NotificationModel(NotificationType::success, {.body = Tr::messageBannerCopied()}));
    });
}

void ProductShareDialog::share()
{
    try {
        const QString text = composeText();
        // Looked up before the dialog closes: the external apps widget is anchored to the parent
        // of the dialog's window, which stays when the dialog goes.
        QWidget *anchor = window() != this ? window()->parentWidget() : parentWidget();
        closeDialog();
        ProductShareExternalAppsWidget::open(anchor, text);
    } catch (...) {
        // An exception from composing the text arrives here with the dialog still open; one from
        // opening the apps widget arrives after it has closed. Both are reported and shown as an
        // error.
        reportUnexpectedError(std::current_exception(), QStringLiteral("product_share_dialog"),
                              QStringLiteral("share"));
        notifyShareError(Tr::constantFailedToShare());
    }
}

void ProductShareDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        closeDialog();
        // Returning without the base call leaves the event accepted, so Escape does not travel on
        // to the parent. QWidget ignores the other keys, which lets the surrounding dialog handle
        // them.
        return;
    }
    QWidget::keyPressEvent(event);
}
