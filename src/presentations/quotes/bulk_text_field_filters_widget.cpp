/*
 * Lets the user pick catalog products in bulk by category and facet value and add the ticked ones
 * to the working quote. The choices live partly here, as the selected categories, and partly in
 * the current page's filter controller, as the facet maps and the pinned matches. Every change of
 * a choice ends in a rematch, which pins the new matches, carries the ticks over and redraws both
 * the panel and the results. A change of a tick alone redraws only the results. Adding copies the
 * ticked products, closes the dialog and finishes in a detached task that no longer needs the
 * widget.
 */
#include "bulk_text_field_filters_widget.h"

#include "widgets/base/bare_scroll_area.h"
#include "widgets/shared/dialog_actions.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/app_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/products_controller.h"
#include "controllers/quote_tool/quote_tool_controller.h"
#include "controllers/quote_tool_manager/quote_tool_manager_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/product_priority_order.h"
#include "functions/quote_tool/quote_bulk_addition.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "widgets/base/shared/shell_modal_dialog.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/vd_chip_widget.h"
#include "widgets/products/product_action_icon_button.h"
#include "widgets/shared/centered_flow_layout.h"
#include "presentations/quotes/quote_tool_style.h"
#include "widgets/shared/card_ground.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using BulkFacetMap = FiltersController::FacetMap;

// The seven facets in the panel's order: the page map, the stored values' list and the label.
struct BulkFacet {
    // A pointer to the accessor, not to the map: call it on a controller with ->* to get the
    // bindable, then read or write through that. One group builder can thus serve every facet.
    QBindable<BulkFacetMap> (FiltersController::*map)();
    std::optional<QStringList> SingleProductFilterLocalModel::*values;
    QString label;
};

// Built anew on each call. A position in this list is what the panel passes to buildFacetGroup,
// which calls this function again and looks the facet up by that index, so the order must not vary
// between calls.
QList<BulkFacet> bulkFacets()
{
    return {{&FiltersController::bindableTypeFilter, &SingleProductFilterLocalModel::type, Tr::constantType()},
            {&FiltersController::bindableSeriesFilter, &SingleProductFilterLocalModel::series, Tr::constantSeries()},
            {&FiltersController::bindablePoeFilter, &SingleProductFilterLocalModel::poe, QStringLiteral("Poe")},
            {&FiltersController::bindablePortFilter, &SingleProductFilterLocalModel::port, QStringLiteral("Port")},
            {&FiltersController::bindablePowerBudgetFilter, &SingleProductFilterLocalModel::powerBudget,
             QStringLiteral("Power Budget")},
            {&FiltersController::bindableSpeedFilter, &SingleProductFilterLocalModel::speed, QStringLiteral("Speed")},
            {&FiltersController::bindableDistanceFilter, &SingleProductFilterLocalModel::distance,
             QStringLiteral("Distance")}};
}

// Without a sidebar tree the list is empty: the panel then shows no category chips, and selecting
// all selects nothing.
QStringList bulkCategoryTitles()
{
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    return tree ? tree->productTabs : QStringList();
}

// The values a facet offers in one category. Missing stored filters, an index outside the list, an
// empty slot and an unset facet list all give an empty list, so callers need only one check. The
// order of the tests matters: the range is checked before at(), and the slot before it is
// dereferenced. With 4 stored categories, index 4 or -1 returns an empty list.
QStringList bulkStoredValues(const BulkFacet &facet, int category)
{
    const std::optional<ProductFiltersLocalModel> stored = FiltersManagerController::instance().filters();
    if (!stored || category < 0 || category >= stored->filtersList.size() || !stored->filtersList.at(category))
        return {};
    return ((*stored->filtersList.at(category)).*(facet.values)).value_or(QStringList());
}

QLabel *bulkCaption(const QString &text, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    VDKitPalette::setPixelSize(label, AppTypeScale::note);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(styles().colors().mutedTextColor)));
    return label;
}

VDTertiaryTextButton *bulkTextButton(const QString &text, const QColor &color, std::function<void()> onPressed,
                                     QWidget *parent)
{
    auto *button = new VDTertiaryTextButton(text, parent);
    button->setColor(color);
    button->setOnPressed(std::move(onPressed));
    return button;
}

} // namespace

BulkTextFieldFiltersWidget::BulkTextFieldFiltersWidget(QWidget *parent) : QWidget(parent)
{
    // The matching works on this copy of the catalog's products, taken once when the widget is
    // built.
    m_products = ProductsController::instance().products().values();
    m_filters = &FiltersController::instance(FiltersManagerController::instance().currentPage());
    // The controller belongs to the page and may hold earlier choices. They are cleared before the
    // first match, so the dialog does not open already narrowed by them.
    m_filters->clearFilters();

    const QuoteToolStyle &style = QuoteToolStyle::defaults();
    CardGround::apply(this, QStringLiteral("bulkAdditionDialog"), style.dialogRadius);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(style.dialogPadding);
    column->setSpacing(style.dialogGap);
    column->addLayout(buildHead());

    auto *body = new QHBoxLayout;
    body->setSpacing(style.dialogGap);
    auto *scroll = BareScrollArea::make(this);
    m_panel = new QWidget(scroll);
    m_panelLayout = new QVBoxLayout(m_panel);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelLayout->setSpacing(style.dialogGap);
    scroll->setWidget(m_panel);
    body->addWidget(scroll, 2);
    body->addLayout(buildResultsColumn());
    column->addLayout(body, 1);

    // Assigned directly because the controller already has this category index. The rematch has to
    // stay last: it fills the panel layout, the list layout and the results stack, which must all
    // exist by then.
    m_selectedCategories = {m_filters->categoryIndex()};
    rematch();
}

QLayout *BulkTextFieldFiltersWidget::buildHead()
{
    const AppColors &colors = styles().colors();
    auto *head = new QHBoxLayout;
    auto *title = PlainLabel::make(Tr::constantBulkAddition(), this);
    VDKitPalette::setPixelFont(title, AppTypeScale::headline, QFont::Medium);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(colors.textColor)));
    head->addWidget(title, 1);
    QPointer<BulkTextFieldFiltersWidget> self(this);
    // The button only emits the signal. The widget does not know its dialog; open() connects the
    // signal to the dialog's reject.
    head->addWidget(new ProductActionIconButton(
        styles().icons().close.glyph(), colors.textColor, Tr::buttonTooltipCloseWithEsc(),
        [self] {
            if (self)
                Q_EMIT self->closeRequested();
        },
        32, this));
    return head;
}

QLayout *BulkTextFieldFiltersWidget::buildResultsColumn()
{
    const AppColors &colors = styles().colors();
    QPointer<BulkTextFieldFiltersWidget> self(this);
    const QuoteToolStyle &style = QuoteToolStyle::defaults();
    auto *right = new QVBoxLayout;
    right->setSpacing(style.resultsGap);
    // The order in which pages are added is a contract with rebuildResults: index 0 is the hint
    // for an empty result, index 1 the scrolling checklist.
    m_results = new QStackedWidget(this);
    m_results->setObjectName(QStringLiteral("bulkAdditionResults"));
    m_results->setFixedWidth(style.resultsWidth);
    // The selector by object name keeps the background and border on the stack itself, so the
    // labels and buttons inside do not inherit them. The arguments follow the place numbers and
    // not their order in the text: %2 is the border's colour although %3, its width, is written
    // first.
    m_results->setStyleSheet(
        QStringLiteral("#bulkAdditionResults { background: %1; border: %3px solid %2; border-radius: %4px; }")
            .arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.025)),
                 AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.15)), QString::number(style.resultsBorder),
                 QString::number(style.dialogRadius)));
    auto *empty = PlainLabel::make(Tr::constantApplyFiltersToAddProductsInBulk(), m_results);
    empty->setObjectName(QStringLiteral("bulkAdditionEmpty"));
    empty->setWordWrap(true);
    empty->setAlignment(Qt::AlignCenter);
    VDKitPalette::setPixelFont(empty, AppTypeScale::sectionTitle, QFont::Medium);
    empty->setStyleSheet(QStringLiteral("color: %1; padding: %2px;")
                             .arg(AppColors::toCss(colors.mutedTextColor), QString::number(style.resultsEmptyPadding)));
    m_results->addWidget(empty);
    auto *listScroll = BareScrollArea::make(m_results);
    m_list = new QWidget(listScroll);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(style.resultsInset, style.resultsInset, style.resultsInset, style.resultsInset);
    m_listLayout->setSpacing(0);
    listScroll->setWidget(m_list);
    m_results->addWidget(listScroll);
    right->addWidget(m_results, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    DialogActions::addResetAnd(buttons, this,
                               [self] {
                                   if (self)
                                       self->reset();
                               },
                               0.05,
                               {Tr::constantAdd(),
                                [self] {
                                    if (self)
                                        self->onApply();
                                },
                                QStringLiteral("bulkAdditionAdd")});
    right->addLayout(buttons);
    right->addSpacing(style.resultsEnd);
    return right;
}

BulkTextFieldFiltersWidget::~BulkTextFieldFiltersWidget() = default;

// QDialog::open() does not block, so the caller gets the content back while the dialog is still
// showing. With a null context the size is left to the layout.
BulkTextFieldFiltersWidget *BulkTextFieldFiltersWidget::open(QWidget *context)
{
    auto *content = new BulkTextFieldFiltersWidget;
    auto *dialog = new ShellModalDialog(content, context);
    if (QWidget *window = context ? context->window() : nullptr) {
        // A share of the window, in hundredths, the width between a least and a most.
        const QuoteToolStyle &style = QuoteToolStyle::defaults();
        // Multiplying before dividing keeps the integer arithmetic exact enough: a share of 60 on
        // a 1000 pixel window gives 60000 / 100 = 600, while 60 / 100 first would give 0.
        const int width =
            std::clamp(window->width() * style.dialogWidthPercent / 100, style.dialogMinWidth, style.dialogMaxWidth);
        const int height = window->height() * style.dialogHeightPercent / 100;
        content->setFixedSize(width, height);
    }
    connect(content, &BulkTextFieldFiltersWidget::closeRequested, dialog, &QDialog::reject);
    dialog->open();
    return content;
}

// Returns ticked and unticked products alike, in the checklist's order; the ticked ones alone are
// in m_selectedProducts.
QList<ProductLocalModelV2> BulkTextFieldFiltersWidget::listedProducts() const
{
    QList<ProductLocalModelV2> products;
    for (const auto &[product, ticked] : m_checklist)
        products.append(product);
    return products;
}

// Duplicates are dropped and the first occurrence keeps its place, so {2, 0, 2} becomes {2, 0}.
// The order matters to the panel, which lists each facet's categories in it. An empty list is
// accepted.
void BulkTextFieldFiltersWidget::setSelectedCategories(QList<int> categories)
{
    QList<int> unique;
    for (const int c : categories) {
        if (!unique.contains(c))
            unique.append(c);
    }
    m_selectedCategories = unique;
    // Only a single category moves the controller's index; with none or several it stays where it
    // was, which gives the Reset of the categories a place to return to. It must be set before the
    // rematch, because the rebuilt panel compares the selection with it.
    if (unique.size() == 1 && m_filters)
        m_filters->setCategoryIndex(unique.first());
    rematch();
}

void BulkTextFieldFiltersWidget::reset()
{
    if (!m_filters)
        return;
    m_filters->clearFilters();
    // Selects the first category, whereas the Reset beside the categories goes to the controller's
    // current one. Ticks are not reset as such: a product that was unticked and is found again
    // stays unticked.
    m_selectedCategories = {0};
    rematch();
}

// The one route from choices to display. Callers change the categories or a facet map first and
// then call this; the steps below depend on their order.
void BulkTextFieldFiltersWidget::rematch()
{
    if (!m_filters)
        return;
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    // Without the sidebar tree there are no category filters to match against, so the products
    // pinned before stay and the checklist is rebuilt from them.
    if (tree) {
        const QuoteBulkAdditionChoices choices{m_filters->facetChoices(), m_selectedCategories};
        m_filters->setPinnedProducts(QuoteBulkAddition::match(m_products, tree->categoryFilters, choices));
    }
    // The checklist: new products arrive ticked, unticked ones stay unticked; after an empty
    // result every product starts ticked again.
    QList<ProductLocalModelV2> found;
    for (const QList<ProductLocalModelV2> &list : m_filters->pinnedProducts())
        found += list;
    // The sort is stable, so products of equal priority keep their pinned order and do not swap
    // places between two matches.
    std::stable_sort(found.begin(), found.end(), &ProductPriorityOrder::lessThan);
    // Collected before the checklist is cleared, and so it remembers just the previous match. With
    // A ticked and B unticked, a result of B and C gives B unticked and C ticked. If B drops out
    // of one result and returns in a later one, it comes back ticked.
    QSet<QString> unticked;
    for (const auto &[product, ticked] : std::as_const(m_checklist)) {
        if (!ticked)
            unticked.insert(product.modelId);
    }
    m_checklist.clear();
    if (!found.isEmpty()) {
        for (const ProductLocalModelV2 &product : std::as_const(found))
            m_checklist.append({product, !unticked.contains(product.modelId)});
    }
    rebuildPanel();
    rebuildResults();
}

// Changes every entry with this id and then redraws the results. No rematch is needed, since ticks
// do not affect the filters; an unknown id changes no tick.
void BulkTextFieldFiltersWidget::setTicked(const QString &modelId, bool ticked)
{
    for (auto &entry : m_checklist) {
        if (entry.first.modelId == modelId)
            entry.second = ticked;
    }
    rebuildResults();
}

void BulkTextFieldFiltersWidget::setAllTicked(bool ticked)
{
    for (auto &entry : m_checklist)
        entry.second = ticked;
    rebuildResults();
}

void BulkTextFieldFiltersWidget::rebuildPanel()
{
    // Deletion is deferred because a rebuild usually starts in the press callback of a chip or
    // button in this very panel. Deleting it at once would destroy the widget and its running
    // callback.
    VDLayoutItems::clear(m_panelLayout, VDLayoutItems::Widgets::deleteLater);
    const QStringList titles = bulkCategoryTitles();
    m_panelLayout->addWidget(buildCategories(titles));
    const QList<BulkFacet> facets = bulkFacets();
    for (int facet = 0; facet < facets.size(); ++facet) {
        // A facet without values in the selected categories returns null and takes no room in the
        // panel.
        if (QWidget *group = buildFacetGroup(facet, titles))
            m_panelLayout->addWidget(group);
    }
    m_panelLayout->addStretch(1);
}

QWidget *BulkTextFieldFiltersWidget::buildCategories(const QStringList &titles)
{
    const AppColors &colors = styles().colors();
    QPointer<BulkTextFieldFiltersWidget> self(this);
    auto *categories = new QWidget(m_panel);
    auto *categoryColumn = new QVBoxLayout(categories);
    categoryColumn->setContentsMargins(0, 0, 0, 0);
    auto *categoryHead = new QHBoxLayout;
    categoryHead->addWidget(bulkCaption(Tr::constantCategory(), categories), 1);
    categoryHead->addWidget(bulkTextButton(
        Tr::constantSelectAll(), colors.accentColor,
        [self, titles] {
            if (!self)
                return;
            QList<int> all;
            for (int i = 0; i < titles.size(); ++i)
                all.append(i);
            self->setSelectedCategories(all);
        },
        categories));
    const int pageCategory = m_filters->categoryIndex();
    // Reset is offered only when it would change something. The default of value() makes an empty
    // selection count as the page's category: with page category 2, {} and {2} hide the button,
    // while {2, 3} shows it.
    if (!(m_selectedCategories.size() <= 1 && m_selectedCategories.value(0, pageCategory) == pageCategory))
        categoryHead->addWidget(bulkTextButton(
            Tr::constantReset(), colors.errorColor,
            [self] {
                if (self)
                    self->setSelectedCategories({self->m_filters->categoryIndex()});
            },
            categories));
    categoryColumn->addLayout(categoryHead);
    auto *chips = new QWidget(categories);
    auto *chipFlow = new CenteredFlowLayout(12, 12, chips);
    chipFlow->setRowAlignment(Qt::AlignLeading);
    for (int i = 0; i < titles.size(); ++i) {
        const bool selected = m_selectedCategories.contains(i);
        // The callback keeps the chip's state from when it was built. That stays right because
        // each change of the selection rebuilds the chips. It edits a copy and passes it on, so
        // deduplication and the controller's index are handled in one place.
        chipFlow->addWidget(new VDChipWidget(
            selected,
            [self, i, selected] {
                if (!self)
                    return;
                QList<int> next = self->m_selectedCategories;
                if (selected)
                    next.removeAll(i);
                else
                    next.append(i);
                self->setSelectedCategories(next);
            },
            titles.at(i), chips));
    }
    categoryColumn->addWidget(chips);
    return categories;
}

// Builds one facet's heading and its chips, grouped by selected category, or returns null when
// none of those categories has stored values. The buttons and chips write to the controller's map
// and then rematch, which replaces this whole group.
QWidget *BulkTextFieldFiltersWidget::buildFacetGroup(int facetIndex, const QStringList &titles)
{
    const AppColors &colors = styles().colors();
    QPointer<BulkTextFieldFiltersWidget> self(this);
    const BulkFacet facet = bulkFacets().at(facetIndex);
    QList<std::pair<int, QStringList>> entries;
    bool any = false;
    for (const int category : std::as_const(m_selectedCategories)) {
        const QStringList values = bulkStoredValues(facet, category);
        any = any || !values.isEmpty();
        // Categories without values are kept here too; they are skipped only when the chips are
        // drawn.
        entries.append({category, values});
    }
    if (!any)
        return nullptr;
    const BulkFacetMap current = (m_filters->*(facet.map))().value();
    auto *group = new QWidget(m_panel);
    auto *groupColumn = new QVBoxLayout(group);
    groupColumn->setContentsMargins(0, 0, 0, 0);
    auto *groupHead = new QHBoxLayout;
    groupHead->addWidget(bulkCaption(facet.label, group), 1);
    const auto map = facet.map;
    groupHead->addWidget(bulkTextButton(
        Tr::constantSelectAll(), colors.accentColor,
        [self, map, entries] {
            if (!self)
                return;
            BulkFacetMap next = (self->m_filters->*map)().value();
            // Empties the lists of all categories first, so choices in categories no longer
            // selected do not linger. With {0: [a], 1: [b]} and only category 1 selected, offering
            // b and c, the result is {0: [], 1: [b, c]}.
            for (auto it = next.begin(); it != next.end(); ++it)
                it.value().clear();
            for (const auto &[category, values] : entries)
                next[category] = values;
            (self->m_filters->*map)().setValue(next);
            self->rematch();
        },
        group));
    // Looks at every category in the map and not just the selected ones, so a choice left in an
    // unselected category can still be reset.
    const bool chosen = std::any_of(current.begin(), current.end(), [](const QStringList &l) { return !l.isEmpty(); });
    if (chosen)
        groupHead->addWidget(bulkTextButton(
            Tr::constantReset(), colors.errorColor,
            [self, map] {
                if (!self)
                    return;
                // Empties the lists but keeps the keys, which is why the test for showing this
                // button looks for a non-empty list and not for a non-empty map.
                BulkFacetMap next = (self->m_filters->*map)().value();
                for (auto it = next.begin(); it != next.end(); ++it)
                    it.value().clear();
                (self->m_filters->*map)().setValue(next);
                self->rematch();
            },
            group));
    groupColumn->addLayout(groupHead);
    for (const auto &[category, values] : entries) {
        if (values.isEmpty())
            continue;
        groupColumn->addWidget(bulkCaption(titles.value(category), group));
        auto *valueChips = new QWidget(group);
        auto *flow = new CenteredFlowLayout(12, 12, valueChips);
        flow->setRowAlignment(Qt::AlignLeading);
        for (const QString &value : values) {
            const bool on = current.value(category).contains(value);
            flow->addWidget(new VDChipWidget(
                on,
                [self, map, category, value, on] {
                    if (!self)
                        return;
                    // The map is read again at the click instead of using the one captured for
                    // drawing, so other changes made meanwhile are kept. The copy is edited and
                    // written back whole through the bindable; operator[] creates the list if the
                    // category has none yet.
                    BulkFacetMap next = (self->m_filters->*map)().value();
                    if (on)
                        next[category].removeAll(value);
                    else
                        next[category].append(value);
                    (self->m_filters->*map)().setValue(next);
                    self->rematch();
                },
                value, valueChips));
        }
        groupColumn->addWidget(valueChips);
    }
    return group;
}

// Derives the ticked products and the tiles from the checklist; the checklist is the source, so
// change that and call this instead of editing m_selectedProducts.
void BulkTextFieldFiltersWidget::rebuildResults()
{
    // Cleared ahead of the early return, so after an empty match Add has no products left over
    // from the one before.
    m_selectedProducts.clear();
    VDLayoutItems::clear(m_listLayout, VDLayoutItems::Widgets::deleteLater);
    if (m_checklist.isEmpty()) {
        m_results->setCurrentIndex(0);
        return;
    }
    m_results->setCurrentIndex(1);
    const AppColors &colors = styles().colors();
    const bool all = std::all_of(m_checklist.begin(), m_checklist.end(), [](const auto &e) { return e.second; });
    QPointer<BulkTextFieldFiltersWidget> self(this);
    // The helper captures by reference and is used only within this call. The tap callbacks
    // outlive it and therefore capture by value.
    const auto tile = [&](const QString &text, bool ticked, std::function<void()> onTap) {
        auto *button = new VDTertiaryTextButton(
            QString(ticked ? QStringLiteral("\u25C9  ") : QStringLiteral("\u25CB  ")) + text, m_list);
        button->setColor(ticked ? colors.accentColor : colors.textColor);
        button->setOnPressed(std::move(onTap));
        m_listLayout->addWidget(button, 0, Qt::AlignLeading);
    };
    // Flips the whole list: when everything is ticked a tap unticks all, and from a mixed or empty
    // state it ticks all.
    tile(all ? Tr::constantUnselectAll() : Tr::constantSelectAll(), all, [self, all] {
        if (self)
            self->setAllTicked(!all);
    });
    for (const auto &[product, ticked] : std::as_const(m_checklist)) {
        if (ticked)
            m_selectedProducts.append(product);
        // Copied because the loop variables refer into the checklist, which a later rematch clears
        // while the callback may still exist.
        const QString id = product.modelId;
        const bool on = ticked;
        tile(product.partcode, ticked, [self, id, on] {
            if (self)
                self->setTicked(id, !on);
        });
    }
    m_listLayout->addStretch(1);
}

void BulkTextFieldFiltersWidget::onApply()
{
    // Copied before the signal, since closing may end the widget's life. Nothing after the signal
    // reads a member.
    const QList<ProductLocalModelV2> chosen = m_selectedProducts;
    Q_EMIT closeRequested();
    // The products come in as a parameter and the lambda captures nothing. A coroutine's
    // parameters are kept in its frame, but captures would stay in the lambda object, which is
    // gone when onApply returns, while the task is still waiting.
    auto add = [](QList<ProductLocalModelV2> chosen) -> QCoro::Task<void> {
        AppController &app = AppController::instance();
        app.setAppBusy(true);
        try {
            QuoteToolController &quote = QuoteToolController::instance();
            const QPointer<QuoteToolController> guard(&quote);
            // Currency, terms, price format and access are read once, before the first wait, so
            // all added lines are priced on the same basis.
            const QuoteBulkPricing pricing{quote.currency().code, quote.exwork().code, quote.priceFormat(),
                                           quote.priceAccess()};
            const QList<QuoteSingleProductModel> all = QuoteBulkAddition::addLines(
                quote.products(), chosen, ProductsController::instance().products(), pricing);
            co_await QCoro::sleepFor(std::chrono::milliseconds(250));
            // The event loop runs during the wait and the working quote may be destroyed in it, so
            // the pointer is tested before use. The exception goes to the handler below, which
            // also ends the busy state.
            if (!guard)
                throw std::runtime_error("The working quote was replaced while adding products");
            guard->setProducts(all);
            co_await QCoro::sleepFor(std::chrono::milliseconds(50));
            app.setAppBusy(false);
            // Comes after setProducts so that editors refreshing on this flag read the new lines;
            // flipped earlier, they would redraw the old ones.
            QuoteToolManagerController::instance().flipProductsEditorRefresh();
        } catch (...) {
            // Catches every exception, including the one thrown above. The busy state is cleared
            // first, so no failure leaves the application busy, and then the error is reported and
            // the user told.
            app.setAppBusy(false);
            reportUnexpectedError(std::current_exception(), QStringLiteral("bulk_text_field_filters_widget"),
                                  QStringLiteral("add"));
            showNotification(
                NotificationModel(NotificationType::error, {.body = Tr::constantFailedToAddProductToQuote()}));
        }
    };
    // The task runs on by itself after the dialog has closed, which is why it uses the controllers
    // and never this widget.
    launchDetached(add(chosen), QStringLiteral("bulk_text_field_filters_widget"), QStringLiteral("add"));
}
