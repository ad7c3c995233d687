/*
 * Fills a scrolling page with switches bound to the column properties of
 * ProductsDataVisibilityController, the shared state behind them. The constructor makes the page
 * and hands it to build(), which drives a short-lived ColumnsList: a row is made first, then
 * addTop() places it, and finish() closes the list. A flip goes back to the controller either
 * straight through setOnly() or through ProductsColumnVisibilityRules, which also needs the user's
 * access level. The rows are chosen once, while the level texts in the price group keep changing
 * with the settings.
 */
#include "products_columns_visibility_widget.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/products_column_visibility_rules.h"
#include "controllers/catalog/products_data_visibility_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "widgets/base/bare_scroll_area.h"
#include "widgets/shared/products_filters/products_filters_look.h"
#include "widgets/shared/products_filters/products_filters_memory.h"
#include "widgets/shared/products_filters/products_price_column_label.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Child rows and plain top rows share this size; group headers use AppTypeScale::toggle instead.
constexpr qreal kColumnsRowTextSize = AppTypeScale::optionRow;
constexpr qreal kColumnsSwitchWidth = 40;

namespace VisibilityRules = ProductsColumnVisibilityRules;
using C = ProductsDataVisibilityController;

// A group's child row: whether the user sees it, its text, its column's switch and what a flip does.
struct ColumnsGroupChild {
    // Read once while the group is built. When false no widget is made at all, so the row can't be
    // found by label later either.
    bool shown;
    QString text;
    // A pointer to the accessor, not the bindable itself, so the table of children can be written
    // without a controller at hand; group() resolves it against the shared instance.
    QBindable<bool> (C::*member)();
    std::function<void(bool)> onChange;
};

// Builds the list of column switches the access level allows: the top rows apart by dividers, a
// group a header row with its children 8 below with 2 between them.
class ColumnsList final {
public:
    // Installs the layout on `content`, so this must be the only layout given to that widget. `al`
    // is kept by reference and has to outlive the list object.
    ColumnsList(QWidget *content, const AppAccessLevelEntity &al)
        : m_content(content), m_al(al), m_list(new QVBoxLayout(content))
    {
        m_list->setContentsMargins(AppSpacing::cardPadding, AppSpacing::cardPadding, AppSpacing::cardPadding,
                                   AppSpacing::cardPadding);
        m_list->setSpacing(0);
    }

    // Puts the divider before a row rather than after it, and not before the first. Because
    // callers skip rows the user may not see, the dividers stay right for any selection: with
    // Series followed directly by Carton there is still exactly one divider between them.
    void addTop(QWidget *w)
    {
        if (!m_first) {
            m_list->addSpacing(AppSpacing::sectionGap);
            m_list->addWidget(ProductsFiltersLook::divider(m_content));
            m_list->addSpacing(AppSpacing::sectionGap);
        }
        m_first = false;
        m_list->addWidget(w);
    }

    // The stretch takes up spare height so that the rows stay together at the top. It has to come
    // after the last addTop(), or later rows would be pushed to the bottom.
    void finish() { m_list->addStretch(1); }

    // Only creates the row; it stays outside the layout until it is passed to addTop().
    [[nodiscard]] QWidget *plainRow(const QString &text, QBindable<bool> value, std::function<void(bool)> onChange)
    {
        return ProductsFiltersLook::switchRow(text, kColumnsRowTextSize, m_rowColor, value, kColumnsSwitchWidth,
                                              std::move(onChange), m_content);
    }

    // A flip that sets the one column alone.
    [[nodiscard]] static std::function<void(bool)> setOnly(QBindable<bool> (C::*member)())
    {
        // Captures just the member pointer and looks the controller up at each flip, so the
        // handler doesn't depend on the ColumnsList that made it.
        return [member](bool v) { (C::instance().*member)().setValue(v); };
    }
    // The handlers of this and the next two methods copy the access level. They run long after
    // build() has returned and the ColumnsList with its reference is gone, so capturing `this` or
    // m_al by reference would leave them dangling.
    [[nodiscard]] std::function<void(bool)> stock(VisibilityRules::StockChild child) const
    {
        return [al = m_al, child](bool v) { VisibilityRules::setStockChild(C::instance(), al, child, v); };
    }
    [[nodiscard]] std::function<void(bool)> price(VisibilityRules::PriceChild child) const
    {
        return [al = m_al, child](bool v) { VisibilityRules::setPriceChild(C::instance(), al, child, v); };
    }
    [[nodiscard]] std::function<void(bool)> colour(VisibilityRules::StockColorChild child) const
    {
        return [al = m_al, child](bool v) { VisibilityRules::setStockColorChild(C::instance(), al, child, v); };
    }

    // The group itself is added by build() only with the stockQty right; the flags here then
    // choose its children.
    [[nodiscard]] QWidget *stockGroup()
    {
        using S = VisibilityRules::StockChild;
        // One right can open several rows: uaeStock governs the UAE total, the UAE office and the
        // UAE warehouse. A user with uaeStock as the only flag set here gets the header and those
        // three children. The list order is the order on screen.
        return group(
            m_stockWord, &C::bindableStockColumn,
            [al = m_al](bool v) { VisibilityRules::setStockParent(C::instance(), al, v); },
            {
                {m_al.chinaStock, QStringLiteral("China ") + m_stockWord, &C::bindableChinaStockColumn,
                 stock(S::chinaStock)},
                {m_al.uaeStock, QStringLiteral("UAE ") + m_stockWord, &C::bindableUaeStockColumn, stock(S::uaeStock)},
                {m_al.indiaStock, QStringLiteral("India ") + m_stockWord, &C::bindableIndiaStockColumn,
                 stock(S::indiaStock)},
                {m_al.anyStock, m_totalStock, &C::bindableTotalStockColumn, stock(S::totalStock)},
                {m_al.uaeStock, QStringLiteral("UAE ") + Tr::constantOffice(), &C::bindableUaeOfficeColumn,
                 stock(S::uaeOfficeStock)},
                {m_al.uaeStock, QStringLiteral("UAE ") + Tr::constantWarehouse(), &C::bindableUaeWarehouseColumn,
                 stock(S::uaeWhStock)},
                {m_al.uaeIncoming, m_incoming + QStringLiteral(" UAE"), &C::bindableUaeIncomingColumn,
                 stock(S::uaeIncomingStock)},
                {m_al.chinaIncoming, m_incoming + QStringLiteral(" China"), &C::bindableChinaIncomingColumn,
                 stock(S::chinaIncomingStock)},
                {m_al.indiaIncoming, m_incoming + QStringLiteral(" India"), &C::bindableIndiaIncomingColumn,
                 stock(S::indiaIncomingStock)},
                {m_al.isAdminOrInternal, Tr::constantMinStock(), &C::bindableMinStockColumn, stock(S::minStock)},
            });
    }

    // The price levels the user may see.
    [[nodiscard]] QWidget *priceGroup()
    {
        using P = VisibilityRules::PriceChild;
        // The children must stay in the order L3, L2, L1, since the label update below finds the
        // rows by position and not by level.
        QWidget *box = group(Tr::constantPrice(), &C::bindablePriceColumn,
                             [al = m_al](bool v) { VisibilityRules::setPriceParent(C::instance(), al, v); },
                             {
                                 {m_al.showL3price, ProductsPriceColumnLabel::levelLabel(m_al, 3),
                                  &C::bindableL3PriceColumn, price(P::l3)},
                                 {m_al.showL2price, ProductsPriceColumnLabel::levelLabel(m_al, 2),
                                  &C::bindableL2PriceColumn, price(P::l2)},
                                 {m_al.showL1price, ProductsPriceColumnLabel::levelLabel(m_al, 1),
                                  &C::bindableL1PriceColumn, price(P::l1)},
                             });
        // The level labels name the chosen country and currency and follow them.
        SettingsController &settings = SettingsController::instance();
        // Only the levels the user may see have rows, from L3 down.
        QList<int> levels;
        // Has to match the order and the conditions of the children above. With L3 and L1 allowed
        // but not L2, `levels` is {3, 1}, just as the group has two child rows in that order.
        for (const auto &[level, shown] :
             {std::pair{3, m_al.showL3price}, {2, m_al.showL2price}, {1, m_al.showL1price}})
            if (shown)
                levels << level;
        // Tied to `box`, which the second function also captures, so the watch belongs to the
        // widget it updates. The first function holds its own copies of the access level and the
        // levels, as this ColumnsList won't exist when it runs again.
        Reactive::watch<QStringList>(
            box,
            [&settings, al = m_al, levels] {
                (void)settings.selectedPriceCountryIndex();
                (void)settings.selectedPriceCurrencyIndex();
                QStringList labels;
                // Gives one label per visible level, in row order, so that label n belongs to
                // child row n + 1.
                for (int level : levels)
                    labels << ProductsPriceColumnLabel::levelLabel(al, level);
                return labels;
            },
            [box](const QStringList &labels) {
                // For levels {3, 1} the rows are header, L3, L1: row 1 takes labels[0] and row 2
                // takes labels[1]. The double bound ends the loop at the shorter of the two lists,
                // so a mismatch can't index past either.
                const QList<QWidget *> rows = ProductsFiltersLook::switchRows(box);
                // Row 0 is the header.
                for (int i = 1; i < rows.size() && i - 1 < labels.size(); ++i) {
                    // The visible text and the accessible name change together; otherwise a screen
                    // reader would go on announcing the former country or currency.
                    if (auto *text = rows.at(i)->findChild<QLabel *>()) {
                        text->setText(labels.at(i - 1));
                        rows.at(i)->setAccessibleName(labels.at(i - 1));
                    }
                }
            },
            false);
        return box;
    }

    [[nodiscard]] QWidget *stockColourGroup()
    {
        using K = VisibilityRules::StockColorChild;
        // All seven texts also occur in stockGroup(), but the switches are bound to separate
        // colour properties. When both groups are shown, a label alone therefore doesn't tell
        // which group a row belongs to.
        return group(Tr::constantStockColor(), &C::bindableStockColorColumn,
                     [al = m_al](bool v) { VisibilityRules::setStockColorParent(C::instance(), al, v); },
                     {
                         {m_al.uaeStock, QStringLiteral("UAE ") + m_stockWord, &C::bindableUaeStockColorColumn,
                          colour(K::uaeStock)},
                         {m_al.chinaStock, QStringLiteral("China ") + m_stockWord, &C::bindableChinaStockColorColumn,
                          colour(K::chinaStock)},
                         {m_al.indiaStock, QStringLiteral("India ") + m_stockWord, &C::bindableIndiaStockColorColumn,
                          colour(K::indiaStock)},
                         {m_al.anyStock, m_totalStock, &C::bindableTotalStockColorColumn, colour(K::totalStock)},
                         {m_al.uaeIncoming, m_incoming + QStringLiteral(" UAE"), &C::bindableUaeIncomingColorColumn,
                          colour(K::uaeIncomingStock)},
                         {m_al.chinaIncoming, m_incoming + QStringLiteral(" China"),
                          &C::bindableChinaIncomingColorColumn, colour(K::chinaIncomingStock)},
                         {m_al.indiaIncoming, m_incoming + QStringLiteral(" India"),
                          &C::bindableIndiaIncomingColorColumn, colour(K::indiaIncomingStock)},
                     });
    }

private:
    // Binds the header to the parent column and each child to its own column. Nothing here ties
    // parent and children together: that is left to the handlers, which call the rules. The header
    // is made even if no child is shown, so with priceView set and all three level flags off the
    // price group is a lone header.
    [[nodiscard]] QWidget *group(const QString &header, QBindable<bool> (C::*parent)(),
                                 std::function<void(bool)> onParent, const QList<ColumnsGroupChild> &children)
    {
        C &c = C::instance();
        auto *box = new QWidget(m_content);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(AppSpacing::textGap);
        column->addWidget(ProductsFiltersLook::switchRow(header, AppTypeScale::toggle, m_headerColor, (c.*parent)(),
                                                         kColumnsSwitchWidth, std::move(onParent), box));
        column->addSpacing(AppSpacing::itemGap);
        // `children` is a const list, so each handler is copied into its row, unlike the parent's
        // handler, which is moved.
        for (const ColumnsGroupChild &child : children)
            if (child.shown)
                column->addWidget(ProductsFiltersLook::switchRow(child.text, kColumnsRowTextSize, m_rowColor,
                                                                 (c.*child.member)(), kColumnsSwitchWidth,
                                                                 child.onChange, box));
        return box;
    }

    QWidget *m_content;
    // Refers to the widget's own m_al during build(). Anything that must live longer than this
    // object has to take a copy.
    const AppAccessLevelEntity &m_al;
    QVBoxLayout *m_list;
    // True until the first addTop(); it tells that call to leave out the divider.
    bool m_first = true;
    // Colours and words are read once when the list is made and handed to the rows as plain
    // values.
    const QColor m_rowColor = styles().colors().textColor;
    const QColor m_headerColor = styles().colors().mutedTextColor;
    const QString m_stockWord = Tr::constantStock();
    const QString m_incoming = Tr::constantIncoming();
    const QString m_totalStock = Tr::constantTotalStock();
};

} // namespace

// The access level is moved into m_al first, because build() reads it from there. `content` starts
// without a parent and passes to the scroll area in setWidget().
ProductsColumnsVisibilityWidget::ProductsColumnsVisibilityWidget(ProductsFiltersResetSignal *reset,
                                                                 AppAccessLevelEntity accessLevel, QWidget *parent)
    : QWidget(parent), m_al(std::move(accessLevel))
{
    setObjectName(QStringLiteral("ProductsColumnsVisibilityWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = BareScrollArea::make(this, BareScrollArea::Trait::clearViewport);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    // Comes before setWidget(), since QScrollArea needs the widget's layout to be in place by
    // then; a layout added later would leave the content invisible.
    build(content);
    m_scroll->setWidget(content);
    outer->addWidget(m_scroll);
    // Uses the key of this page alone; the ex-works half remembers its position under another one.
    ProductsFiltersMemory::rememberScroll(m_scroll, QString::fromLatin1(ProductsFiltersMemory::columnsPageKey));
    // Without a reset signal the page works as usual but has no reset. The handler changes only
    // the controller, not the switches, and the connection ends with this widget.
    if (reset)
        connect(reset, &ProductsFiltersResetSignal::flipped, this,
                [] { ProductsColumnVisibilityRules::resetColumns(ProductsDataVisibilityController::instance()); });
}

// Searches the rows that were actually built, so a column withheld by the user's rights isn't
// found.
QWidget *ProductsColumnsVisibilityWidget::row(const QString &label) const
{
    return ProductsFiltersLook::switchRowOf(this, label);
}

QStringList ProductsColumnsVisibilityWidget::rowLabels() const
{
    return ProductsFiltersLook::switchRowLabels(this);
}

// Description and Series are there for everyone; each further entry depends on a right. The order
// of the calls is the order on the page.
void ProductsColumnsVisibilityWidget::build(QWidget *content)
{
    C &c = C::instance();
    const AppAccessLevelEntity &al = m_al;
    // A local helper: the layout and rows it makes belong to `content` and remain after it goes
    // out of scope.
    ColumnsList list(content, al);
    list.addTop(list.plainRow(Tr::constantDescription(), c.bindableDescriptionColumn(),
                              ColumnsList::setOnly(&C::bindableDescriptionColumn)));
    list.addTop(
        list.plainRow(Tr::constantSeries(), c.bindableSeriesColumn(), ColumnsList::setOnly(&C::bindableSeriesColumn)));
    // Two levels of rights apply here: this flag decides on the whole group, and the flags inside
    // stockGroup() decide on each child.
    if (al.stockQty)
        list.addTop(list.stockGroup());
    if (al.priceView)
        list.addTop(list.priceGroup());
    // GPL and Discount stand as top rows but flip through the price rules, as children of the
    // price group do. They don't depend on priceView: with showGpl alone the GPL row appears
    // without any price group above it.
    if (al.showGpl)
        list.addTop(
            list.plainRow(QStringLiteral("GPL"), c.bindableGplColumn(), list.price(VisibilityRules::PriceChild::gpl)));
    if (al.showDiscount)
        list.addTop(list.plainRow(Tr::constantDiscount(), c.bindableDiscountColumn(),
                                  list.price(VisibilityRules::PriceChild::discount)));
    if (al.cartonView)
        list.addTop(list.plainRow(Tr::constantCarton(), c.bindableCartonColumn(),
                                  ColumnsList::setOnly(&C::bindableCartonColumn)));
    // Depends on stockColor and not on stockQty, so a user may get the colour switches without the
    // stock ones.
    if (al.stockColor)
        list.addTop(list.stockColourGroup());
    list.finish();
}
