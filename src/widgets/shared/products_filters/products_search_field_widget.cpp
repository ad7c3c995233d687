/*
 * Joins a page's search text, its suggestions, its pinned products and its facet filters in one
 * search field. Suggestions arrive as variants, are split into candidates by kind, and are put
 * together with pins and facets each time the bar asks for a query's hits. Changes of the pins or
 * facets come in through property watches, which update the assembly and then have the bar ask
 * again. A typed query that has catalog hits also starts a timer that moves the page to the first
 * hit's category; choosing a row stops that timer. A badge with a card of pinned products and a
 * bulk search overlay hang on the same field.
 */
#include "products_search_field_widget.h"

#include "widgets/base/bare_scroll_area.h"
#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/coalesced_change_watch.h"
#include "functions/filters/product_pins.h"
#include "functions/string_advanced_contains.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/shared/centered_flow_layout.h"
#include "widgets/shared/hover_tooltip.h"
#include "widgets/shared/products_filters/products_bulk_search_widget.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QFont searchBadgeFont()
{
    return AppTextStyle{styles().colors().errorColor, 500, AppTypeScale::note}.font();
}

// A flat text button of the pinned card, in the link colour while hovered.
QPushButton *pinnedCardLink(const QString &text, const QColor &color, const QColor &hover, qreal size, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Without a focus policy, a click on the link doesn't take the keyboard focus.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(AppTextStyle{color, 500, size}.font());
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0; }"
                                         "QPushButton:hover { color: %2; }")
                              .arg(AppColors::toCss(color), AppColors::toCss(hover)));
    return button;
}

} // namespace

// The count of the page's pinned catalog products in a red pill; its hover card lists them.
class ProductsPinnedBadge final : public QWidget {
public:
    ProductsPinnedBadge(QString page, HoverTooltip::ContentFactory card, QWidget *parent)
        : QWidget(parent), m_page(std::move(page))
    {
        setObjectName(QStringLiteral("productsPinnedBadge"));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_tooltip = new HoverTooltip(this, std::move(card), 250, 6);
        // The card holds links to click and a title to select, so it has to accept the mouse.
        m_tooltip->setInteractive(true);
        refresh();
    }

    void refresh()
    {
        // Counts catalog pins only; pinned partner products don't add to the badge. An empty text
        // stands for nothing to show and hides the badge.
        m_count = ProductPins::countText(ProductPins::count(FiltersController::instance(m_page).pinnedProducts()));
        setVisible(!m_count.isEmpty());
        // The width follows the count's text, so the layout has to ask for the size hint again.
        updateGeometry();
        update();
    }
    [[nodiscard]] QString countText() const { return m_count; }
    [[nodiscard]] HoverTooltip *tooltip() const { return m_tooltip; }

    [[nodiscard]] QSize sizeHint() const override
    {
        if (m_count.isEmpty())
            return {0, 0};
        // Left margin, pin, gap, text and right margin: a count 8 pixels wide gives 6 + 12 + 3 + 8
        // + 7 = 36. paintEvent places the pin and the text with the same numbers, so change both
        // together.
        return {6 + 12 + 3 + QFontMetrics(searchBadgeFont()).horizontalAdvance(m_count) + 7, 20};
    }

protected:
    void mousePressEvent(QMouseEvent *) override
    {
        // A press drops the field's focus, so the suggestions close and the card stays readable.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
    }
    void paintEvent(QPaintEvent *) override
    {
        if (m_count.isEmpty())
            return;
        const AppColors &colors = styles().colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half-pixel inset keeps the smoothed edge inside the widget, and a radius of half the
        // height rounds the ends into a pill.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), height() / 2.0, height() / 2.0);
        painter.fillPath(path, colors.errorColor);
        const QPixmap pin = styles().icons().pin.pixmap(12, colors.backgroundColor, devicePixelRatioF());
        painter.save();
        // Moves the origin to the pin's centre, 12 pixels from the left, so the rotation turns the
        // pin in place; the pixmap is then drawn from -6 to 6 around it. Without the restore
        // below, the text would be turned too.
        painter.translate(6 + 6, height() / 2.0);
        painter.rotate(45);
        painter.drawPixmap(QRectF(-6, -6, 12, 12), pin, QRectF(pin.rect()));
        painter.restore();
        painter.setFont(searchBadgeFont());
        painter.setPen(colors.backgroundColor);
        // The pin has a fixed place on the left, so AlignAbsolute keeps the text beside it in
        // right-to-left layouts as well.
        painter.drawText(QRectF(6 + 12 + 3, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute,
                         m_count);
    }

private:
    QString m_page;
    HoverTooltip *m_tooltip = nullptr;
    QString m_count;
};

// The page is read once here, and filters() keeps using it, so the field stays with its page when
// the current page changes later. The kit has to be complete before it is moved into the bar, and
// the watches come last because their refreshes reach for the bar.
ProductsSearchFieldWidget::ProductsSearchFieldWidget(VDInPageSearchBarOptions kit, ProductsSearchFieldOptions options,
                                                     QWidget *parent)
    : QWidget(parent), m_page(FiltersManagerController::instance().currentPage()), m_allowPinning(options.allowPinning),
      m_applyFilters(options.applyFilters), m_partnerProducts(options.partnerProducts),
      m_onCategorySwitched(std::move(options.onCategorySwitched))
{
    setObjectName(QStringLiteral("ProductsSearchFieldWidget"));
    m_categorySwitch = new QTimer(this);
    m_categorySwitch->setSingleShot(true);
    m_categorySwitch->setInterval(categorySwitchMs);
    connect(m_categorySwitch, &QTimer::timeout, this, &ProductsSearchFieldWidget::switchCategory);
    // The callbacks given to the kit and to the buttons hold this guarded pointer, so a call that
    // comes after the field is gone does nothing.
    QPointer<ProductsSearchFieldWidget> self(this);
    m_badge = new ProductsPinnedBadge(
        m_page, [self](QWidget *p) { return self ? self->createPinnedCard(p) : nullptr; }, nullptr);
    kit.leadingWidgets << m_badge;
    // Bulk search is offered only where catalog products can be pinned, not on a partner's own
    // price list.
    if (m_allowPinning && !m_partnerProducts) {
        m_bulkButton = new VDTertiaryTextButton(QString(), nullptr);
        m_bulkButton->setObjectName(QStringLiteral("productsBulkSearchButton"));
        m_bulkButton->setIconGlyph(styles().icons().checklist.glyph());
        m_bulkButton->setIconSize(18);
        m_bulkButton->setFixedSize(30, 30);
        m_bulkButton->setColor(styles().colors().mutedTextColor);
        // The same colour is returned for every button state, so hovering or pressing doesn't
        // change it.
        m_bulkButton->setColorProperty(
            [c = QColor(styles().colors().mutedTextColor)](const VDButtonState &) { return c; });
        m_bulkButton->setTooltipText(Tr::constantBulkSearch());
        m_bulkButton->setOnPressed([self] {
            if (!self)
                return;
            // The focus and the suggestion list are dropped before the overlay is made.
            self->m_bar->field()->clearInputFocus();
            self->m_bar->hideSuggestions();
            self->showBulkSearch();
        });
        kit.trailingWidgets << m_bulkButton;
    }
    kit.suggestionsFor = [self](const QString &query) {
        return self ? self->suggestionsFor(query) : VDSearchSuggestionHits();
    };
    if (m_allowPinning)
        kit.rowSuffix = [self](const VDSearchSuggestion &s, QWidget *row) -> QWidget * {
            return self ? self->pinArea(s, row) : nullptr;
        };
    // A selection also moves the page to the product's category.
    std::function<void(const QVariant &)> pageSelected = std::move(kit.onSelected);
    // Wraps the page's own handler. The category is set first, so the page's handler already finds
    // the new one; partner products carry no catalog category and skip that step. The field is
    // tested again afterwards because the page's handler may have destroyed it.
    kit.onSelected = [self, pageSelected](const QVariant &value) {
        if (self && value.canConvert<ProductLocalModelV2>()) {
            const auto index = ProductPins::categoryIndex(value.value<ProductLocalModelV2>(),
                                                          SettingsController::instance().productSidebar());
            // A product whose category isn't found in the sidebar sends the page to category 0,
            // whereas switchCategory leaves the category alone in that case.
            self->filters().setCategoryIndex(index.value_or(0));
        }
        if (pageSelected)
            pageSelected(value);
        // The choice decides the category: a switch the reopened list scheduled would lead the
        // catalog page away from the product just opened.
        if (!self)
            return;
        self->m_categorySwitch->stop();
        // The first stop ends a switch already waiting; this one, on the next pass of the event
        // loop, ends one started while the current event was still being handled.
        QTimer::singleShot(0, self, [self] {
            if (self)
                self->m_categorySwitch->stop();
        });
    };
    // Has to run before the kit is moved into the bar, since it reads the kit's suggestions.
    setSuggestions(kit.suggestions);
    auto *box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // The bar gets the page's search text property itself, the same one the links of the pinned
    // card write to.
    m_bar = new VDInPageSearchBarWidget(QBindable<std::optional<QString>>(filters().bindableSearchText()),
                                        std::move(kit), this);
    box->addWidget(m_bar);
    connect(m_bar, &VDInPageSearchBarWidget::rowHighlighted, this, &ProductsSearchFieldWidget::onRowHighlighted);

    (new CoalescedChangeWatch(this, [this] { refreshPins(); }))
        ->watch(filters().bindablePinnedProducts())
        .watch(filters().bindablePinnedPartnerProducts());
    // One watch serves all seven facet filters, as refreshFacets reads them together.
    auto *facets = new CoalescedChangeWatch(this, [this] { refreshFacets(); });
    facets->watch(filters().bindableTypeFilter())
        .watch(filters().bindableSeriesFilter())
        .watch(filters().bindablePoeFilter());
    facets->watch(filters().bindablePortFilter())
        .watch(filters().bindablePowerBudgetFilter())
        .watch(filters().bindableSpeedFilter());
    facets->watch(filters().bindableDistanceFilter());
    // The badge has read its count in its own constructor, so only the assembly needs the pins
    // here; the refreshFacets call that follows also refreshes the bar.
    m_assembly.setPins(ProductPins::flatten(filters().pinnedProducts()));
    refreshFacets();
}

ProductsSearchFieldWidget::~ProductsSearchFieldWidget()
{
    // The field's end takes its overlays with it.
    if (m_bulk)
        delete m_bulk.data();
}

FiltersController &ProductsSearchFieldWidget::filters() const
{
    return FiltersController::instance(m_page);
}

QWidget *ProductsSearchFieldWidget::badge() const
{
    return m_badge;
}

ProductsBulkSearchWidget *ProductsSearchFieldWidget::bulkSearch() const
{
    return m_bulk;
}

QWidget *ProductsSearchFieldWidget::bulkSearchButton() const
{
    return m_bulkButton;
}

// Keeps only the suggestions of the kind this field works with and drops the others silently. The
// catalog products and m_candidateValues must grow in step, because suggestionsFor uses a
// product's place in the one list to find its value in the other.
void ProductsSearchFieldWidget::setSuggestions(const QList<VDSearchSuggestion> &suggestions)
{
    QList<ProductLocalModelV2> products;
    products.reserve(suggestions.size());
    m_partnerCandidates.clear();
    m_candidateValues.clear();
    for (const VDSearchSuggestion &s : suggestions) {
        if (m_partnerProducts && s.value.canConvert<PartnerProductLocalModel>()) {
            m_partnerCandidates.append(s.value.value<PartnerProductLocalModel>());
        } else if (!m_partnerProducts && s.value.canConvert<ProductLocalModelV2>()) {
            products.append(s.value.value<ProductLocalModelV2>());
            // A variant that already holds exactly this type is kept as the page gave it; one that
            // only converts to it is wrapped anew from the converted product.
            m_candidateValues.append(s.value.metaType() == QMetaType::fromType<ProductLocalModelV2>()
                                         ? s.value
                                         : QVariant::fromValue(products.last()));
        }
    }
    m_assembly.setCandidates(products);
    // The constructor calls this before the bar exists, so the bar is checked first.
    if (m_bar)
        m_bar->refreshSuggestions();
}

// Answers the bar for one query. The pin buttons belong to the rows of the previous answer, so
// they are forgotten before new rows add theirs.
VDSearchSuggestionHits ProductsSearchFieldWidget::suggestionsFor(const QString &query)
{
    m_pinButtons.clear();
    m_highlighted.reset();
    const QString needle = query.trimmed();
    if (m_partnerProducts) {
        // The pinned partner products first, in pinning order, then the others without their codes.
        const QList<PartnerProductLocalModel> pins = filters().pinnedPartnerProducts();
        // Codes already shown as pins are left out of the second pass, so no product is listed
        // both as pin and as candidate. With B pinned and candidates A, B, C, an empty query gives
        // B, A, C.
        QSet<QString> pinnedCodes;
        for (const PartnerProductLocalModel &p : pins)
            pinnedCodes.insert(p.partcode);
        const auto keep = [&needle](const QString &code) {
            return needle.isEmpty() || StringAdvancedContains::containsQuery(code, needle);
        };
        QList<VDSearchSuggestion> shown;
        for (const PartnerProductLocalModel &p : pins)
            if (keep(p.partcode))
                shown.append(VDSearchSuggestion{p.partcode, QVariant::fromValue(p)});
        for (const PartnerProductLocalModel &p : std::as_const(m_partnerCandidates))
            if (!pinnedCodes.contains(p.partcode) && keep(p.partcode))
                shown.append(VDSearchSuggestion{p.partcode, QVariant::fromValue(p)});
        return shown;
    }
    const ProductSuggestionAssembly::List products = m_assembly.suggestions(query);
    // Only typed text moves the category; opening the list with an empty field must not.
    if (!needle.isEmpty() && !products.isEmpty())
        scheduleCategorySwitch(products.first());
    // The bar reads the rows it makes from the kept places; a row's value is the page's own.
    const qsizetype count = products.size();
    // Rows are made on demand, so the function captures its own copies of the products and values;
    // a later setSuggestions can't shift the places it refers to. A product at source place 2
    // returns the third candidate value, and a negative place means it has none, so its value is
    // made from the product.
    return VDSearchSuggestionHits(count, [products, values = m_candidateValues](qsizetype i) {
        const ProductLocalModelV2 &p = products.at(i);
        const qsizetype source = products.sourceAt(i);
        return VDSearchSuggestion{p.partcode, source >= 0 ? values.at(source) : QVariant::fromValue(p)};
    });
}

bool ProductsSearchFieldWidget::isCategorySwitchPending() const
{
    return m_categorySwitch->isActive();
}

void ProductsSearchFieldWidget::scheduleCategorySwitch(const ProductLocalModelV2 &product)
{
    // Only the last product scheduled is switched to.
    m_switchProduct = product;
    // Starting a running timer begins its interval again, so while typing goes on the switch keeps
    // waiting and happens once, categorySwitchMs after the last query with a hit.
    m_categorySwitch->start();
}

// Runs when the timer fires. An unknown category ends it without any change; otherwise the
// category is set, and then the page's callback or, failing that, the gallery's tab change
// follows.
void ProductsSearchFieldWidget::switchCategory()
{
    if (!m_switchProduct)
        return;
    const ProductLocalModelV2 product = *m_switchProduct;
    // Cleared before the calls below, since they can lead to new suggestions; a product scheduled
    // by those must not be wiped afterwards.
    m_switchProduct.reset();
    const std::optional<int> index =
        ProductPins::categoryIndex(product, SettingsController::instance().productSidebar());
    if (!index)
        return;
    // Written only when it differs, while the callback below runs even if the category was already
    // right.
    if (filters().categoryIndex() != *index)
        filters().setCategoryIndex(*index);
    if (m_onCategorySwitched) {
        // The catalog page opens the product's node; the field keeps the focus and the text.
        m_onCategorySwitched(product);
        // Waits for the next pass of the event loop, so the focus is taken back after the page's
        // own handling of the switch has returned.
        QTimer::singleShot(0, this, [this] { refocusWithPageText(); });
        return;
    }
    // Only a gallery standing on tab 0 is moved; on the other tabs the category change is enough.
    // The focus returns after another categorySwitchMs here, not on the next pass.
    if (m_page == QLatin1String("gallery") && GalleryController::instance().tabIndex() == 0) {
        GalleryController::instance().setTabIndex(3);
        QTimer::singleShot(categorySwitchMs, this, [this] { refocusWithPageText(); });
    }
}

// Puts the field back as it was while typing: focus, the page's text, cursor at the end. Text and
// focus are touched only where they differ, and the cursor goes last because the earlier calls may
// move it.
void ProductsSearchFieldWidget::refocusWithPageText()
{
    textfields::VDTextField *field = m_bar->field();
    if (!field->lineEdit()->hasFocus())
        field->focusInput();
    const QString text = filters().searchText().value_or(QString());
    if (field->controller()->text() != text)
        field->controller()->setText(text);
    field->controller()->setCursorPosition(int(text.size()));
}

bool ProductsSearchFieldWidget::isPartnerPinned(const QString &partcode) const
{
    const QList<PartnerProductLocalModel> pins = filters().pinnedPartnerProducts();
    return std::any_of(pins.cbegin(), pins.cend(),
                       [&partcode](const PartnerProductLocalModel &p) { return p.partcode == partcode; });
}

// Also runs for changes of partner pins. The assembly gets the new pins before the bar asks for
// suggestions again, or the rows would still show the old order.
void ProductsSearchFieldWidget::refreshPins()
{
    m_badge->refresh();
    m_assembly.setPins(ProductPins::flatten(filters().pinnedProducts()));
    if (m_bar)
        m_bar->refreshSuggestions();
}

// Hands over the facets together with the page's m_applyFilters flag, then has the bar ask for its
// suggestions again.
void ProductsSearchFieldWidget::refreshFacets()
{
    m_assembly.setFacets(ProductFacetPools::pool(filters().typeFilter(), filters().seriesFilter(),
                                                 filters().poeFilter(), filters().portFilter(),
                                                 filters().powerBudgetFilter(), filters().speedFilter(),
                                                 filters().distanceFilter()),
                         m_applyFilters);
    if (m_bar)
        m_bar->refreshSuggestions();
}

// Makes the pin at the end of a suggestion row. Whether it is pinned is settled when the row is
// made and kept in the press handler; a change of pins makes new rows rather than altering this
// one.
QWidget *ProductsSearchFieldWidget::pinArea(const VDSearchSuggestion &suggestion, QWidget *row)
{
    const AppColors &colors = styles().colors();
    // The row places its end components by their size hints: the box gives the pin's.
    auto *area = new QWidget(row);
    auto *areaBox = new QHBoxLayout(area);
    areaBox->setContentsMargins(0, 0, 0, 0);
    auto *button = new VDTertiaryTextButton(QString(), area);
    areaBox->addWidget(button);
    button->setObjectName(QStringLiteral("productsPinArea"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconGlyph(styles().icons().pin.glyph());
    button->setIconSize(16);
    button->setFixedSize(18, 18);
    // The suggestion's title is its part code, which is what both kinds of pins are compared by.
    const bool pinned = m_partnerProducts ? isPartnerPinned(suggestion.title)
                                          : ProductPins::isPinned(filters().pinnedProducts(), suggestion.title);
    button->setColor(pinned ? colors.errorColor : colors.accentColor);
    button->setColorProperty(
        [c = QColor(pinned ? colors.errorColor : colors.accentColor)](const VDButtonState &) { return c; });
    button->setTooltipText(pinned ? Tr::constantUnpin() : Tr::constantPin());
    // These two properties are read back by onRowHighlighted and pinButton, so their names must
    // match there.
    button->setProperty("pinned", pinned);
    button->setProperty("partcode", suggestion.title);
    // Not pinned: only the highlighted row shows its pin.
    button->setVisible(pinned);
    QPointer<ProductsSearchFieldWidget> self(this);
    const QVariant value = suggestion.value;
    button->setOnPressed([self, value, pinned] {
        if (!self)
            return;
        // After the press: the pins' change rebuilds the rows, this one included.
        QTimer::singleShot(0, self, [self, value, pinned] {
            if (self)
                self->togglePin(value, pinned);
        });
    });
    // onRowHighlighted compares a button's place in this list with the row number, so buttons have
    // to be added in row order.
    m_pinButtons.append(button);
    return area;
}

// Shows a pin on the pinned rows and on the highlighted one. With three rows and only the second
// pinned, highlighting row 0 shows the pins of rows 0 and 1; without a highlighted row only row 1
// keeps its pin.
void ProductsSearchFieldWidget::onRowHighlighted(std::optional<int> index)
{
    m_highlighted = index;
    for (int i = 0; i < m_pinButtons.size(); ++i)
        if (VDTertiaryTextButton *b = m_pinButtons.at(i))
            b->setVisible(b->property("pinned").toBool() || (index && *index == i));
}

VDTertiaryTextButton *ProductsSearchFieldWidget::pinButton(const QString &partcode) const
{
    for (const auto &b : m_pinButtons)
        if (b && b->property("partcode").toString() == partcode)
            return b;
    return nullptr;
}

// Does the opposite of the state the row showed when it was made. Writing the pins sets off the
// watch that refreshes the badge and the rows, so neither is touched here; the focus then goes
// back to the field so typing can go on.
void ProductsSearchFieldWidget::togglePin(const QVariant &value, bool pinned)
{
    if (m_partnerProducts) {
        if (!value.canConvert<PartnerProductLocalModel>())
            return;
        const PartnerProductLocalModel product = value.value<PartnerProductLocalModel>();
        QList<PartnerProductLocalModel> pins = filters().pinnedPartnerProducts();
        if (pinned) {
            // By code, so a reloaded list still unpins.
            const auto it = std::find_if(pins.begin(), pins.end(), [&product](const PartnerProductLocalModel &p) {
                return p.partcode == product.partcode;
            });
            if (it != pins.end())
                pins.erase(it);
        } else {
            // Added at the end, which gives the pinning order that suggestionsFor lists partner
            // pins in.
            pins.append(product);
        }
        filters().setPinnedPartnerProducts(pins);
        m_bar->field()->focusInput();
        return;
    }
    if (!value.canConvert<ProductLocalModelV2>())
        return;
    const ProductLocalModelV2 product = value.value<ProductLocalModelV2>();
    const FiltersController::PinnedMap pins = filters().pinnedProducts();
    const std::optional<FiltersController::PinnedMap> next =
        pinned ? ProductPins::unpin(pins, product.partcode)
               : ProductPins::pin(pins, product, SettingsController::instance().productSidebar());
    // Without a new map there is nothing to write, so the watch isn't set off, but the field still
    // gets the focus.
    if (next)
        filters().setPinnedProducts(*next);
    m_bar->field()->focusInput();
}

// Builds the badge's hover card, or returns null when the sidebar tree is absent or has no tabs,
// since the section names come from it.
QWidget *ProductsSearchFieldWidget::createPinnedCard(QWidget *parent)
{
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    if (!tree || tree->productTabs.isEmpty())
        return nullptr;
    const AppColors &colors = styles().colors();
    auto *card = new QWidget(parent);
    card->setObjectName(QStringLiteral("productsPinnedCard"));
    card->setFixedWidth(560);
    card->setStyleSheet(
        QStringLiteral("#productsPinnedCard { background: %1; border-radius: 14px; border: 1px solid %2; }")
            .arg(AppColors::toCss(colors.backgroundColor),
                 AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.15))));
    // Taken from the field, so the card reads in the field's direction whatever its parent uses.
    card->setLayoutDirection(layoutDirection());
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(12);
    QPointer<ProductsSearchFieldWidget> self(this);
    auto *header = new QHBoxLayout;
    auto *title = PlainLabel::make(Tr::constantPinned() + QLatin1Char(' ') + Tr::sidebarTileProducts(), card);
    title->setFont(AppTextStyle{colors.textColor, 600, AppTypeScale::subtitle}.font());
    title->setTextInteractionFlags(Qt::TextSelectableByMouse);
    header->addWidget(title, 1);
    QPushButton *clearAll = pinnedCardLink(Tr::buttonClearAll(), colors.errorColor, colors.errorColor, 14, card);
    clearAll->setObjectName(QStringLiteral("pinnedCardClearAll"));
    connect(clearAll, &QPushButton::clicked, this,
            [this] { filters().setPinnedProducts(ProductPins::cleared(filters().pinnedProducts())); });
    header->addWidget(clearAll);
    column->addLayout(header);

    auto *scroll = BareScrollArea::make(card);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    auto *list = new QWidget(scroll);
    list->setObjectName(QStringLiteral("productsPinnedCardList"));
    list->setStyleSheet(QStringLiteral("#productsPinnedCardList { background: transparent; }"));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(12);
    const FiltersController::PinnedMap pins = filters().pinnedProducts();
    for (auto it = pins.cbegin(); it != pins.cend(); ++it) {
        // Clearing a category leaves its key with an empty list, so such entries get no section.
        // With category 0 empty and two products under category 2, the card shows one section with
        // two links.
        if (it->isEmpty())
            continue;
        const int category = it.key();
        auto *line = new QHBoxLayout;
        // A category that has no tab in the tree gets the general products title.
        const QString name = tree->productTabs.value(category, Tr::sidebarTileProducts());
        auto *caption = PlainLabel::make(name, list);
        caption->setFont(AppTextStyle{colors.mutedTextColor, 500, AppTypeScale::bodyLarge}.font());
        line->addWidget(caption, 1);
        QPushButton *clear = pinnedCardLink(Tr::buttonClear(), colors.errorColor, colors.errorColor, 13, list);
        clear->setObjectName(QStringLiteral("pinnedCardClear%1").arg(category));
        connect(clear, &QPushButton::clicked, this, [this, category] {
            // The pins are read again at the click rather than captured, so changes made while the
            // card was open aren't overwritten.
            FiltersController::PinnedMap next = filters().pinnedProducts();
            next.insert(category, {});
            filters().setPinnedProducts(next);
        });
        line->addWidget(clear);
        rows->addLayout(line);
        auto *codes = new QWidget(list);
        auto *flow = new CenteredFlowLayout(20, 10, codes);
        for (const ProductLocalModelV2 &p : *it) {
            // Copied, because the click handler runs long after the local map that p refers to is
            // gone.
            const QString code = p.partcode;
            QPushButton *link = pinnedCardLink(code, colors.textColor, colors.accentColor, 14, codes);
            connect(link, &QPushButton::clicked, this, [this, code, category] {
                // The text goes in before the cursor is placed at its end.
                filters().setSearchText(code);
                filters().setCategoryIndex(category);
                if (m_bar)
                    m_bar->field()->controller()->setCursorPosition(int(code.size()));
            });
            flow->addWidget(link);
        }
        rows->addWidget(codes);
    }
    rows->addStretch();
    scroll->setWidget(list);
    const int windowHeight = window() ? window()->height() : 900;
    // Leaves room in the window but never shrinks below 80: a window 900 high allows 540, one 400
    // high would allow 40 and gets 80.
    scroll->setMaximumHeight(std::max(80, windowHeight - 300 - 60));
    column->addWidget(scroll);
    return card;
}

// One overlay at a time: a second call while it is open does nothing.
void ProductsSearchFieldWidget::showBulkSearch()
{
    if (m_bulk)
        return;
    QPointer<ProductsSearchFieldWidget> self(this);
    m_bulk = new ProductsBulkSearchWidget(m_bar->field(), [self] {
        if (self)
            self->hideBulkSearch();
    });
}

void ProductsSearchFieldWidget::hideBulkSearch()
{
    if (!m_bulk)
        return;
    ProductsBulkSearchWidget *bulk = m_bulk;
    // Cleared first, so a further hide finds nothing to do and a new overlay can be opened. The
    // overlay asks for its own closing through the callback given to it, so deleting it directly
    // here would destroy it while its code is still running; hence the deferred deletion.
    m_bulk = nullptr;
    VDLayoutItems::hideThenDeleteLater(bulk);
}
