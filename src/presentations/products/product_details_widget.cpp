/*
 * Builds the product page's data panel from the access level and up to two records, a catalog
 * product and a partner product. A watch on the access level sets the available views and the
 * selected one, and rebuild() then replaces the whole content. Choosing a view, crossing the
 * narrow width and closing an editor also end in rebuild(), so the block builders never update
 * existing widgets. Both editors receive their product through a controller, and the panel reads
 * the result back from that controller once they close.
 */
#include "product_details_widget.h"

#include "widgets/base/plain_label.h"
#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/my_price_list_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/reactive.h"
#include "functions/format_text.h"
#include "l10n/text_accessors.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/products/edit_vtx_products_widgets/edit_vtx_products_dialog.h"
#include "widgets/products/product_carton_widget.h"
#include "widgets/products/product_price_v2_country_currency_drop_down_widget.h"
#include "widgets/products/product_price_widget.h"
#include "widgets/products/product_stock_widget.h"
#include "widgets/products/product_tile_style.h"
#include "core/detached_task.h"
#include "presentations/my_price_list/my_prict_list_edit_products_widget.h"
#include "widgets/shared/product_weight_type_selector_widget.h"
#include "presentations/products/products_style.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <algorithm>

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
QLabel *cell(const QString &text, int size, int weight, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    label->setFont(ProductTileStyle::tileFont(size, weight));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(ProductsStyle::defaults().cellWidth);
    return label;
}

// Without a label the button would not say what it does, so the icon-only form carries the word as
// its tooltip.
VDPrimaryTextButton *editButton(bool iconOnly, QWidget *parent)
{
    auto *button = new VDPrimaryTextButton(iconOnly ? QString() : Tr::constantEdit(), parent);
    button->setIconGlyph(styles().icons().edit.glyph());
    VDPrimaryTextButtonStyle style = VDPrimaryTextButtonStyle::danger();
    style.foreground = styles().colors().backgroundColor;
    button->setStyle(style);
    if (iconOnly)
        button->setTooltipText(Tr::constantEdit());
    return button;
}
} // namespace

ProductDetailsWidget::ProductDetailsWidget(std::optional<ProductLocalModelV2> product,
                                           std::optional<PartnerProductLocalModel> partner, QWidget *parent)
    : QWidget(parent), m_product(std::move(product)), m_partner(std::move(partner)), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    Reactive::watch<AppAccessLevelEntity>(
        this, [] { return AuthController::instance().accessLevel(); },
        [this](const AppAccessLevelEntity &access) {
            // A change of access drops the user's choice and returns to the first view, as the
            // chosen one may no longer be allowed.
            m_views = availableViews(access);
            m_selected = m_views.isEmpty() ? std::nullopt : std::optional(m_views.first());
            rebuild();
        });
}

// The order here is the order of the selector's segments, and the first entry is the default view.
// One stock or incoming flag of any region is enough for the stock view. With only chinaIncoming
// and cartonView set, the result is stock and carton, with stock selected.
QList<ProductDataViewEnum> ProductDetailsWidget::availableViews(const AppAccessLevelEntity &a)
{
    QList<ProductDataViewEnum> views;
    if (a.uaeStock || a.chinaStock || a.usaStock || a.indiaStock || a.uaeIncoming || a.chinaIncoming || a.usaIncoming
        || a.indiaIncoming)
        views.append(ProductDataViewEnum::stock);
    if (a.priceView || a.showGpl)
        views.append(ProductDataViewEnum::price);
    if (a.cartonView)
        views.append(ProductDataViewEnum::carton);
    return views;
}

std::optional<double> ProductDetailsWidget::getValue(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1String("null")))
        return std::nullopt;
    bool ok = false;
    const double value = trimmed.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

QString ProductDetailsWidget::partnerStockText(const PartnerProductLocalModel &product)
{
    // A missing or unreadable stock counts as 0. The number is rounded to a whole one before it is
    // formatted, so "12.6" is passed on as "13".
    const double stock = getValue(product.stock).value_or(0);
    FormatTextOptions options;
    options.isQuantity = true;
    return formatText(QString::number(stock, 'f', 0), options);
}

QString ProductDetailsWidget::partnerPriceText(const PartnerProductLocalModel &product)
{
    const std::optional<double> price = getValue(product.price);
    // Unlike the stock, a missing price does not become 0, which would read as a real price.
    if (!price)
        return QStringLiteral("N/A");
    const QString symbol = product.symbol.value_or(QString()).trimmed();
    // The text "null" counts as no symbol. A price of "8" with the symbol "null" therefore gets
    // "$", and one with " € " gets "€".
    const bool ownSymbol = !symbol.isEmpty() && symbol != QLatin1String("null");
    return (ownSymbol ? symbol : QStringLiteral("$")) + formatAmount(*price);
}

void ProductDetailsWidget::selectView(ProductDataViewEnum view)
{
    // Keeps m_selected within m_views, whatever view a caller asks for.
    if (!m_views.contains(view))
        return;
    m_selected = view;
    rebuild();
}

// The settings are written first because rebuild() creates the new chooser from them. If the price
// view is not available, the choice is still stored but nothing is rebuilt.
void ProductDetailsWidget::chooseCountryCurrency(int region, int currency)
{
    SettingsController &settings = SettingsController::instance();
    settings.setSelectedPriceCountryIndex(region);
    settings.setSelectedPriceCurrencyIndex(currency);
    selectView(ProductDataViewEnum::price);
}

void ProductDetailsWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout depends on the width only through isNarrow(), so a rebuild is needed only when
    // the limit is crossed: going from 950 to 949 rebuilds, going from 949 to 800 does not.
    if (isNarrow() != m_builtNarrow)
        rebuild();
}

void ProductDetailsWidget::rebuild()
{
    m_builtNarrow = isNarrow();
    if (m_content) {
        // rebuild() can run from a press on a button inside this content, such as a selector
        // segment. Deleting the content at once would destroy that button during its own handler.
        VDLayoutItems::hideThenDeleteLater(m_content);
    }
    // These pointers lead into the old content and would dangle after its deletion. The builders
    // set only those they create, so null afterwards means that the part is not shown.
    m_content = nullptr;
    m_partnerTable = nullptr;
    m_chooser = nullptr;
    m_selector = nullptr;
    m_weightSelector = nullptr;
    m_partnerColumns.clear();
    // Without a view the partner block is left out as well, and the panel takes no height in the
    // page.
    if (m_views.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    // Undoes the fixed height of 0 from an earlier rebuild without views; setFixedHeight() sets
    // both the minimum and the maximum.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    m_content = new QWidget(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, ProductsStyle::defaults().detailsTop, 0, 0);
    column->setSpacing(0);
    if (m_product)
        column->addWidget(catalogBlock(access));
    // Requiring the price or the stock right here guarantees that the partner table has at least
    // one column.
    if (m_partner && (access.isPartner || access.isPartnerUser) && (access.myPriceView || access.myStockView)) {
        column->addSpacing(ProductsStyle::defaults().partnerBlockGap);
        column->addWidget(partnerBlock(access));
    }
    m_column->addWidget(m_content);
}

// Needs m_product, which rebuild() checks before the call. The views and the two editors reached
// from here read it without a check of their own.
QWidget *ProductDetailsWidget::catalogBlock(const AppAccessLevelEntity &access)
{
    auto *block = new QWidget(m_content);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    // With a single view there is nothing to choose, so m_selector stays null.
    if (m_views.size() > 1) {
        m_selector = new QWidget(block);
        m_selector->setMaximumWidth(ProductsStyle::defaults().viewSelectorWidth);
        auto *segments = VDLayoutItems::tight(new QHBoxLayout(m_selector));
        for (ProductDataViewEnum view : std::as_const(m_views)) {
            const QString label = view == ProductDataViewEnum::stock   ? Tr::constantStocks()
                                  : view == ProductDataViewEnum::price ? Tr::constantPricing()
                                                                       : Tr::constantCarton();
            auto *segment = new VDSecondaryTextButton(label, m_selector);
            segment->setObjectName(label);
            segment->setTooltipText(label);
            segment->setFontSize(AppTypeScale::control);
            if (m_selected == view) {
                VDSecondaryTextButtonStyle style = VDSecondaryTextButtonStyle::defaults();
                style.background = AppColors::withOpacity(styles().colors().accentColor, 0.2);
                segment->setStyle(style);
            }
            segment->setOnPressed([this, view] { selectView(view); });
            segments->addWidget(segment);
        }
        top->addWidget(m_selector);
    }
    top->addStretch(1);
    const bool narrow = isNarrow();
    QWidget *chooser = nullptr;
    // One permitted cell in the price grid is enough for the chooser, even without priceView and
    // showGpl.
    const bool anyPriceCell = std::any_of(access.priceGrid.begin(), access.priceGrid.end(),
                                          [](const QList<bool> &row) { return row.contains(true); });
    if (access.priceView || access.showGpl || anyPriceCell) {
        const SettingsController &settings = SettingsController::instance();
        auto *dropDown = new ProductPriceV2CountryCurrencyDropDownWidget(
            settings.selectedPriceCountryIndex(), settings.selectedPriceCurrencyIndex(),
            [this](int region, int currency) { chooseCountryCurrency(region, currency); }, block);
        chooser = dropDown;
        m_chooser = dropDown;
    }
    QWidget *weight = nullptr;
    // The weight type matters only to the carton view, so this selector comes and goes with the
    // selected view.
    if (access.cartonView && m_selected == ProductDataViewEnum::carton) {
        weight = new ProductWeightTypeSelectorWidget(block);
        m_weightSelector = weight;
    }
    // The two selectors are already built; the width only decides where they go. From 950 up they
    // share the top row with the segments, and below that they get a second row under it.
    if (!narrow && weight) {
        top->addWidget(weight);
        top->addSpacing(ProductsStyle::defaults().selectorsGap);
    }
    if (!narrow && chooser)
        top->addWidget(chooser);
    top->addSpacing(ProductsStyle::defaults().editGap);
    if (access.productMatrixEdit) {
        auto *edit = editButton(false, block);
        edit->setOnPressed([this] { openEditor(); });
        top->addWidget(edit);
    }
    column->addLayout(top);
    if (narrow && (chooser || weight)) {
        column->addSpacing(ProductsStyle::defaults().narrowRowGap);
        auto *second = new QHBoxLayout;
        if (weight) {
            second->addWidget(weight);
            second->addSpacing(ProductsStyle::defaults().selectorsGap);
        }
        if (chooser)
            second->addWidget(chooser);
        second->addStretch(1);
        column->addLayout(second);
    }
    column->addSpacing(ProductsStyle::defaults().viewBodyGap);
    if (m_selected)
        column->addWidget(viewBody(*m_selected, access));
    return block;
}

// Dereferences m_product, so it may only be called when there is a catalog product. The last
// branch stands for the carton view, and a new view in the enum would end up there too.
QWidget *ProductDetailsWidget::viewBody(ProductDataViewEnum view, const AppAccessLevelEntity &)
{
    QWidget *body = nullptr;
    if (view == ProductDataViewEnum::stock)
        body = new ProductStockWidget(*m_product, m_content);
    else if (view == ProductDataViewEnum::price)
        body = new ProductPriceWidget(*m_product, m_content);
    else
        body = new ProductCartonWidget(*m_product, m_content);
    body->setObjectName(QStringLiteral("productDataView"));
    return body;
}

// Needs m_partner, which rebuild() checks before the call.
QWidget *ProductDetailsWidget::partnerBlock(const AppAccessLevelEntity &access)
{
    auto *block = new QWidget(m_content);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    QString company;
    // The login record, its profile and the general part may each be absent. The heading then
    // falls back to the general word for a partner, as it does for a blank company name.
    if (const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
        record && record->profile && record->profile->general)
        company = record->profile->general->companyName.value_or(QString()).trimmed();
    auto *heading = PlainLabel::make(company.isEmpty() ? Tr::constantPartner() : company, block);
    heading->setFont(ProductTileStyle::tileFont(AppTypeScale::sectionTitle));
    head->addWidget(heading, 1);
    if (access.myProductMatrixEdit) {
        auto *edit = editButton(isNarrow(), block);
        edit->setOnPressed([this] { openPartnerEditor(); });
        head->addWidget(edit);
    }
    column->addLayout(head);
    column->addSpacing(ProductsStyle::defaults().viewBodyGap);

    m_partnerTable = new QWidget(block);
    m_partnerTable->setObjectName(QStringLiteral("partnerTable"));
    m_partnerTable->setMaximumWidth(ProductsStyle::defaults().partnerTableWidth);
    // The selector by object name keeps the border on the table itself; a rule without it would
    // also apply to the cells inside.
    m_partnerTable->setStyleSheet(
        QStringLiteral("#partnerTable { border: 1px solid %1; border-radius: %2px; }")
            .arg(AppColors::toCss(AppColors::withOpacity(styles().colors().mutedTextColor, 0.75)),
                 QString::number(ProductsStyle::defaults().partnerTableRadius)));
    auto *grid = new QGridLayout(m_partnerTable);
    // The column moves on only after the value cell, so a title and its value share one column.
    // With only the price allowed, the price takes column 0.
    int col = 0;
    if (access.myStockView) {
        m_partnerColumns.append(Tr::constantStock());
        grid->addWidget(cell(Tr::constantStock(), 15, 600, m_partnerTable), 0, col);
        grid->addWidget(cell(partnerStockText(*m_partner), 15, 400, m_partnerTable), 1, col++);
    }
    if (access.myPriceView) {
        m_partnerColumns.append(Tr::constantPrice());
        grid->addWidget(cell(Tr::constantPrice(), 15, 600, m_partnerTable), 0, col);
        grid->addWidget(cell(partnerPriceText(*m_partner), 15, 400, m_partnerTable), 1, col++);
    }
    column->addWidget(m_partnerTable, 0, Qt::AlignLeading);
    return block;
}

// Callable from outside, and it reads m_partner without a check, so the panel must have been given
// a partner product. The controller's selection is set before the editor opens, because the editor
// is given no product directly.
void ProductDetailsWidget::openPartnerEditor()
{
    MyPriceListController &list = MyPriceListController::instance();
    list.setSelectedProducts(QList<PartnerProductLocalModel>{*m_partner});
    MyPrictListEditProductsWidget *editor = MyPrictListEditProductsWidget::open(this);
    // QDialog::finished comes for an accepted and a cancelled dialog alike, so the record is read
    // again in both cases. If no stored product has this part code, the old values stay. Passing
    // the panel as context ends the connection when the panel is destroyed.
    connect(editor, &QDialog::finished, this, [this] {
        // The editor stores what it changed; show the stored values.
        for (const auto &[code, stored] : MyPriceListController::instance().products()) {
            if (stored.partcode == m_partner->partcode) {
                m_partner = stored;
                break;
            }
        }
        rebuild();
    });
    // m_partnerEditor is a QPointer, so it turns null by itself when the editor is destroyed.
    m_partnerEditor = editor;
}

// The product is handed over through the controller, so the selection must be set before the
// dialog is started.
void ProductDetailsWidget::openEditor()
{
    ProductsController &catalog = ProductsController::instance();
    catalog.setSelectedProductsForEdit(QList<ProductLocalModelV2>{*m_product});
    launchDetached(showEditorAndRebuild(), QStringLiteral("product_details_widget"), QStringLiteral("edit"));
}

QCoro::Task<void> ProductDetailsWidget::showEditorAndRebuild()
{
    // The panel can be destroyed while the dialog is open, for instance when the user leaves the
    // page. After the wait the members are reached only through this guard.
    QPointer<ProductDetailsWidget> self(this);
    co_await EditVTXProductsDialog::show(this);
    if (!self)
        co_return;
    // The edited values are in the catalog now.
    const ProductsCatalogMap catalog = ProductsController::instance().products();
    // A product that is no longer in the catalog keeps its old values here; the rebuild follows
    // either way.
    if (const auto updated = catalog.value(self->m_product->modelId))
        self->m_product = *updated;
    self->rebuild();
}
