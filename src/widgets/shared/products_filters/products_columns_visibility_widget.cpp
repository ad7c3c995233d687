#include "products_columns_visibility_widget.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/catalog/products_column_visibility_rules.h"
#include "controllers/catalog/products_data_visibility_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "l10n/text_accessors.h"
#include "widgets/shared/products_filters/products_filters_look.h"
#include "widgets/shared/products_filters/products_filters_memory.h"
#include "widgets/shared/products_filters/products_price_column_label.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr qreal kColumnsRowTextSize = AppTypeScale::optionRow;
constexpr qreal kColumnsSwitchWidth = 40;

} // namespace

ProductsColumnsVisibilityWidget::ProductsColumnsVisibilityWidget(ProductsFiltersResetSignal *reset,
                                                                 AppAccessLevelEntity accessLevel, QWidget *parent)
    : QWidget(parent), m_al(std::move(accessLevel))
{
    setObjectName(QStringLiteral("ProductsColumnsVisibilityWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    build(content);
    m_scroll->setWidget(content);
    outer->addWidget(m_scroll);
    ProductsFiltersMemory::rememberScroll(m_scroll, QString::fromLatin1(ProductsFiltersMemory::columnsPageKey));
    if (reset)
        connect(reset, &ProductsFiltersResetSignal::flipped, this,
                [] { ProductsColumnVisibilityRules::resetColumns(ProductsDataVisibilityController::instance()); });
}

QWidget *ProductsColumnsVisibilityWidget::row(const QString &label) const
{
    for (QWidget *w : findChildren<QWidget *>(QStringLiteral("switchRow")))
        if (w->accessibleName() == label)
            return w;
    return nullptr;
}

QStringList ProductsColumnsVisibilityWidget::rowLabels() const
{
    QStringList out;
    for (QWidget *w : findChildren<QWidget *>(QStringLiteral("switchRow")))
        out << w->accessibleName();
    return out;
}

void ProductsColumnsVisibilityWidget::build(QWidget *content)
{
    namespace R = ProductsColumnVisibilityRules;
    using C = ProductsDataVisibilityController;
    C &c = C::instance();
    const AppAccessLevelEntity al = m_al;
    const QColor rowColor = styles().colors().textColor;
    const QColor headerColor = styles().colors().mutedTextColor;
    auto *list = new QVBoxLayout(content);
    list->setContentsMargins(AppSpacing::cardPadding, AppSpacing::cardPadding, AppSpacing::cardPadding,
                             AppSpacing::cardPadding);
    list->setSpacing(0);

    bool first = true;
    auto addTop = [&](QWidget *w) {
        if (!first) {
            list->addSpacing(AppSpacing::sectionGap);
            list->addWidget(ProductsFiltersLook::divider(content));
            list->addSpacing(AppSpacing::sectionGap);
        }
        first = false;
        list->addWidget(w);
    };
    auto plainRow = [&](const QString &text, QBindable<bool> value, std::function<void(bool)> onChange) {
        return ProductsFiltersLook::switchRow(text, kColumnsRowTextSize, rowColor, value, kColumnsSwitchWidth,
                                              std::move(onChange), content);
    };
    auto setOnly = [&c](QBindable<bool> (C::*member)()) { return [&c, member](bool v) { (c.*member)().setValue(v); }; };
    // A group: its header row, then the children 8 below with 2 between them.
    struct GroupChild {
        bool shown;
        QString text;
        QBindable<bool> (C::*member)();
        std::function<void(bool)> onChange;
    };
    auto group = [&](const QString &header, QBindable<bool> (C::*parent)(), std::function<void(bool)> onParent,
                     const QList<GroupChild> &children) {
        auto *box = new QWidget(content);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(AppSpacing::textGap);
        column->addWidget(ProductsFiltersLook::switchRow(header, AppTypeScale::toggle, headerColor, (c.*parent)(),
                                                         kColumnsSwitchWidth, std::move(onParent), box));
        column->addSpacing(AppSpacing::itemGap);
        for (const GroupChild &child : children)
            if (child.shown)
                column->addWidget(ProductsFiltersLook::switchRow(child.text, kColumnsRowTextSize, rowColor,
                                                                 (c.*child.member)(), kColumnsSwitchWidth,
                                                                 child.onChange, box));
        return box;
    };
    auto stock = [&c, al](R::StockChild child) {
        return [&c, al, child](bool v) { R::setStockChild(c, al, child, v); };
    };
    auto price = [&c, al](R::PriceChild child) {
        return [&c, al, child](bool v) { R::setPriceChild(c, al, child, v); };
    };
    auto colour = [&c, al](R::StockColorChild child) {
        return [&c, al, child](bool v) { R::setStockColorChild(c, al, child, v); };
    };

    const QString stockWord = Tr::constantStock();
    const QString incoming = Tr::constantIncoming();
    const QString totalStock = Tr::constantTotalStock();

    addTop(plainRow(Tr::constantDescription(), c.bindableDescriptionColumn(), setOnly(&C::bindableDescriptionColumn)));
    addTop(plainRow(Tr::constantSeries(), c.bindableSeriesColumn(), setOnly(&C::bindableSeriesColumn)));
    if (al.stockQty) {
        using S = R::StockChild;
        addTop(
            group(stockWord, &C::bindableStockColumn, [&c, al](bool v) { R::setStockParent(c, al, v); },
                  {
                      {al.chinaStock, QStringLiteral("China ") + stockWord, &C::bindableChinaStockColumn,
                       stock(S::chinaStock)},
                      {al.uaeStock, QStringLiteral("UAE ") + stockWord, &C::bindableUaeStockColumn, stock(S::uaeStock)},
                      {al.indiaStock, QStringLiteral("India ") + stockWord, &C::bindableIndiaStockColumn,
                       stock(S::indiaStock)},
                      {al.anyStock, totalStock, &C::bindableTotalStockColumn, stock(S::totalStock)},
                      {al.uaeStock, QStringLiteral("UAE ") + Tr::constantOffice(), &C::bindableUaeOfficeColumn,
                       stock(S::uaeOfficeStock)},
                      {al.uaeStock, QStringLiteral("UAE ") + Tr::constantWarehouse(), &C::bindableUaeWarehouseColumn,
                       stock(S::uaeWhStock)},
                      {al.uaeIncoming, incoming + QStringLiteral(" UAE"), &C::bindableUaeIncomingColumn,
                       stock(S::uaeIncomingStock)},
                      {al.chinaIncoming, incoming + QStringLiteral(" China"), &C::bindableChinaIncomingColumn,
                       stock(S::chinaIncomingStock)},
                      {al.indiaIncoming, incoming + QStringLiteral(" India"), &C::bindableIndiaIncomingColumn,
                       stock(S::indiaIncomingStock)},
                      {al.isAdminOrInternal, Tr::constantMinStock(), &C::bindableMinStockColumn, stock(S::minStock)},
                  }));
    }
    if (al.priceView) {
        using P = R::PriceChild;
        QWidget *box = group(
            Tr::constantPrice(), &C::bindablePriceColumn, [&c, al](bool v) { R::setPriceParent(c, al, v); },
            {
                {al.showL3price, ProductsPriceColumnLabel::levelLabel(al, 3), &C::bindableL3PriceColumn, price(P::l3)},
                {al.showL2price, ProductsPriceColumnLabel::levelLabel(al, 2), &C::bindableL2PriceColumn, price(P::l2)},
                {al.showL1price, ProductsPriceColumnLabel::levelLabel(al, 1), &C::bindableL1PriceColumn, price(P::l1)},
            });
        // The level labels name the chosen country and currency and follow them.
        SettingsController &settings = SettingsController::instance();
        // Only the levels the user may see have rows, from L3 down.
        QList<int> levels;
        for (const auto &[level, shown] : {std::pair{3, al.showL3price}, {2, al.showL2price}, {1, al.showL1price}})
            if (shown)
                levels << level;
        Reactive::watch<QStringList>(
            box,
            [&settings, al, levels] {
                (void)settings.selectedPriceCountryIndex();
                (void)settings.selectedPriceCurrencyIndex();
                QStringList labels;
                for (int level : levels)
                    labels << ProductsPriceColumnLabel::levelLabel(al, level);
                return labels;
            },
            [box](const QStringList &labels) {
                const QList<QWidget *> rows = box->findChildren<QWidget *>(QStringLiteral("switchRow"));
                // Row 0 is the header.
                for (int i = 1; i < rows.size() && i - 1 < labels.size(); ++i) {
                    if (auto *text = rows.at(i)->findChild<QLabel *>()) {
                        text->setText(labels.at(i - 1));
                        rows.at(i)->setAccessibleName(labels.at(i - 1));
                    }
                }
            },
            false);
        addTop(box);
    }
    if (al.showGpl)
        addTop(plainRow(QStringLiteral("GPL"), c.bindableGplColumn(), price(R::PriceChild::gpl)));
    if (al.showDiscount)
        addTop(plainRow(Tr::constantDiscount(), c.bindableDiscountColumn(), price(R::PriceChild::discount)));
    if (al.cartonView)
        addTop(plainRow(Tr::constantCarton(), c.bindableCartonColumn(), setOnly(&C::bindableCartonColumn)));
    if (al.stockColor) {
        using K = R::StockColorChild;
        addTop(group(
            Tr::constantStockColor(), &C::bindableStockColorColumn,
            [&c, al](bool v) { R::setStockColorParent(c, al, v); },
            {
                {al.uaeStock, QStringLiteral("UAE ") + stockWord, &C::bindableUaeStockColorColumn, colour(K::uaeStock)},
                {al.chinaStock, QStringLiteral("China ") + stockWord, &C::bindableChinaStockColorColumn,
                 colour(K::chinaStock)},
                {al.indiaStock, QStringLiteral("India ") + stockWord, &C::bindableIndiaStockColorColumn,
                 colour(K::indiaStock)},
                {al.anyStock, totalStock, &C::bindableTotalStockColorColumn, colour(K::totalStock)},
                {al.uaeIncoming, incoming + QStringLiteral(" UAE"), &C::bindableUaeIncomingColorColumn,
                 colour(K::uaeIncomingStock)},
                {al.chinaIncoming, incoming + QStringLiteral(" China"), &C::bindableChinaIncomingColorColumn,
                 colour(K::chinaIncomingStock)},
                {al.indiaIncoming, incoming + QStringLiteral(" India"), &C::bindableIndiaIncomingColorColumn,
                 colour(K::indiaIncomingStock)},
            }));
    }
    list->addStretch(1);
}
