#include "widgets/custom/products_data/products_list_view_pp_widget.h"

#include "catalog_screen_fixture.h"
#include "constants/app_scroll_behavior.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/catalog/products_data_visibility_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/controller_registry.h"
#include "data/models/entities/app_access_level_entity.h"
#include "widgets/custom/products_data/price_table_model.h"
#include "widgets/custom/products_data/product_carton_weights_picker_header_widget.h"
#include "widgets/custom/products_data/price_table_row_menu.h"
#include "widgets/custom/products_data/price_table_tooltip_card.h"
#include "widgets/shared/pop_up_tile.h"
#include "widgets/shared/widgets/single_category_pinned_products_length_label_widget.h"

#include <QHelpEvent>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

// The shared price table on screen: its columns, numbering, clicks, row menus and pinned badge.
class TestProductsListViewPPWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void columns_data();
    void columns();
    void numbering_data();
    void numbering();
    void clicksInBothModes();
    void pinButtonAndMenu();
    void hoverNeedsASecondEntry();
    void pinnedBadge();
    void localCurrencyFollowsTheRates();
    void convertedHeadersShowTheUsersFlag();
    void stockFiguresShowACard();
    void sidesFollowTheWidgetsDirection_data();
    void sidesFollowTheWidgetsDirection();
    void cellsMirrorRightToLeft_data();
    void cellsMirrorRightToLeft();
    void barsShownAtRest_data();
    void barsShownAtRest();
};

namespace {

using C = ProductDataColumnEnum;

AppAccessLevelEntity accessOf(const QString &who)
{
    AppAccessLevelEntity a;
    a.stockQty = a.stockColor = a.uaeStock = a.chinaStock = a.anyStock = true;
    a.uaeOfficeStock = a.uaeWarehouseStock = true;
    a.showL1price = a.showGpl = a.cartonView = true;
    if (who == QLatin1String("admin")) {
        a.isAdminOrInternal = a.showDiscount = a.quoteTool = true;
    } else if (who == QLatin1String("partner")) {
        a.isPartner = true;
        a.stockColor = false;
    }
    return a;
}

void useAccess(const AppAccessLevelEntity &access)
{
    AuthController::instance().bindableAccessLevel().setValue(access);
}

QList<ProductLocalModelV2> products(int count, const QString &prefix = QStringLiteral("P"))
{
    QList<ProductLocalModelV2> list;
    for (int i = 0; i < count; ++i)
        list.append(CatalogScreenFixture::product(prefix + QString::number(i), "switches", "managed",
                                                  "1.1." + QString::number(i)));
    return list;
}

ProductsListViewPPWidget::Params paramsOf(QList<ProductLocalModelV2> rows, QList<ProductLocalModelV2> pinned = {})
{
    ProductsListViewPPWidget::Params p;
    p.products = std::move(rows);
    p.pinnedProducts = std::move(pinned);
    p.categoryIndex = 1;
    return p;
}

// The leftmost and rightmost columns of `area` (in `image`) that hold ink darker than the
// cells' light fills; {-1, -1} when none does.
std::pair<int, int> inkColumns(const QImage &image, const QRect &area)
{
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 200) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

} // namespace

void TestProductsListViewPPWidget::cleanup()
{
    ControllerRegistry::clear();
}

void TestProductsListViewPPWidget::columns_data()
{
    QTest::addColumn<QString>("who");
    QTest::addColumn<QString>("switchOff"); // a switch turned off, "" for none
    QTest::addColumn<QList<C>>("expected");
    QTest::addColumn<QString>("l1Header");
    const QList<C> common{C::actions,  C::partcode,   C::description, C::series, C::chinaStock,
                          C::uaeStock, C::totalStock, C::uaeOffice,   C::uaeWh};
    QTest::newRow("administrator") << "admin"
                                   << "" << common + QList<C>{C::minStock, C::priceV2L1, C::gpl, C::discount, C::carton}
                                   << "L1";
    // A partner without the colour right: the quantity switch off hides the column.
    QTest::newRow("partner, China quantity off")
        << "partner"
        << "chinaStockColumn"
        << QList<C>{C::actions,   C::partcode, C::description, C::series, C::uaeStock, C::totalStock,
                    C::uaeOffice, C::uaeWh,    C::priceV2L1,   C::gpl,    C::carton}
        << "Price";
    // With the colour right the column stays while its colour switch is on.
    QTest::newRow("administrator, China quantity off")
        << "admin"
        << "chinaStockColumn" << common + QList<C>{C::minStock, C::priceV2L1, C::gpl, C::discount, C::carton} << "L1";
    QTest::newRow("no description, no carton")
        << "admin"
        << "descriptionColumn,cartonColumn"
        << QList<C>{C::actions,   C::partcode, C::series,   C::chinaStock, C::uaeStock, C::totalStock,
                    C::uaeOffice, C::uaeWh,    C::minStock, C::priceV2L1,  C::gpl,      C::discount}
        << "L1";
}

void TestProductsListViewPPWidget::columns()
{
    QFETCH(QString, who);
    QFETCH(QString, switchOff);
    QFETCH(QList<C>, expected);
    QFETCH(QString, l1Header);
    useAccess(accessOf(who));
    auto &switches = ProductsDataVisibilityController::instance();
    ProductsListViewPPWidget table(paramsOf(products(2)));
    for (const QString &name : switchOff.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        for (const auto &s : ProductsDataVisibilityController::switches()) {
            if (QLatin1String(s.name) == name)
                (switches.*(s.member))().setValue(false);
        }
    }
    QTRY_COMPARE(table.viewColumns(), expected);
    QCOMPARE(table.headerTexts().at(expected.indexOf(C::priceV2L1)), l1Header);
    // The description is 940 wide on the second tab.
    if (expected.contains(C::description))
        QCOMPARE(table.view()->columnWidth(int(expected.indexOf(C::description))), 940);
    // A change of rights hides a stock column at once and resets the price column choice.
    SettingsController::instance().setSelectedPriceCountryIndex(2);
    AppAccessLevelEntity fewer = accessOf(who);
    fewer.uaeStock = false;
    useAccess(fewer);
    QTRY_VERIFY(!table.viewColumns().contains(C::uaeStock));
    QCOMPARE(SettingsController::instance().selectedPriceCountryIndex(), 0);
}

void TestProductsListViewPPWidget::numbering_data()
{
    QTest::addColumn<int>("pinned");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("numbers"); // "P" and "C": the pinned and category label rows
    QTest::newRow("no pins") << 0 << 3 << QStringList{"1.", "2.", "3."};
    QTest::newRow("pins and rows") << 2 << 2 << QStringList{"P", "1.", "2.", "C", "1.", "2."};
    QTest::newRow("pins alone") << 3 << 0 << QStringList{"P", "1.", "2.", "3."};
    QTest::newRow("nothing: the header alone") << 0 << 0 << QStringList{};
}

void TestProductsListViewPPWidget::numbering()
{
    QFETCH(int, pinned);
    QFETCH(int, rows);
    QFETCH(QStringList, numbers);
    useAccess(accessOf("admin"));
    ProductsListViewPPWidget table(paramsOf(products(rows), products(pinned, "Q")));
    PriceTableModel *model = table.model();
    QStringList seen;
    for (int r = 0; r < model->rowCount(); ++r) {
        const auto kind = model->kind(r);
        seen.append(kind == PriceTableModel::RowKind::pinnedLabel     ? "P"
                    : kind == PriceTableModel::RowKind::categoryLabel ? "C"
                                                                      : table.delegate()->cellText(r, C::actions));
    }
    QCOMPARE(seen, numbers);
    if (pinned && rows) {
        // Each row shows its own product, whatever section it is in.
        QCOMPARE(table.hoveredProduct(1)->partcode, QStringLiteral("Q0"));
        QCOMPARE(table.hoveredProduct(pinned + 2)->partcode, QStringLiteral("P0"));
        QVERIFY(!table.hoveredProduct(pinned + 1));
    }
}

void TestProductsListViewPPWidget::clicksInBothModes()
{
    useAccess(accessOf("admin"));
    ProductsListViewPPWidget table(paramsOf(products(3)));
    table.resize(1400, 600);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QSignalSpy opened(&table, &ProductsListViewPPWidget::productOpened);
    const QPoint description = table.cellRect(1, C::description).center();
    table.clickAt(description);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).value<ProductLocalModelV2>().partcode, QStringLiteral("P1"));

    // In edit mode a click selects and a second click deselects; nothing opens.
    table.setEditMode(true);
    table.clickAt(description);
    auto &catalog = ProductsController::instance();
    QCOMPARE(catalog.selectedProductsForEdit().size(), 1);
    table.clickAt(table.cellRect(2, C::actions).center());
    QCOMPARE(catalog.selectedProductsForEdit().size(), 2);
    table.clickAt(description);
    QCOMPARE(catalog.selectedProductsForEdit().size(), 1);
    QCOMPARE(catalog.selectedProductsForEdit().at(0).partcode, QStringLiteral("P2"));
    QCOMPARE(opened.count(), 1);
    // The right-click menu still opens in edit mode.
    table.secondaryClickAt(description);
    QVERIFY(table.rowMenu());
    QCOMPARE(table.rowMenu()->captions(), (QStringList{"Pin", "Copy", "Like", "Add to Quote", "Share"}));
}

void TestProductsListViewPPWidget::pinButtonAndMenu()
{
    AppAccessLevelEntity access = accessOf("admin");
    access.quoteTool = false;
    useAccess(access);
    const QList<ProductLocalModelV2> pinned{products(1, "Q").at(0)};
    QList<QList<ProductLocalModelV2>> handed;
    ProductsListViewPPWidget::Params params = paramsOf(products(2), pinned);
    params.onPinnedProductsChanged = [&](QList<ProductLocalModelV2> next) { handed.append(next); };
    ProductsListViewPPWidget table(params);
    table.resize(1400, 600);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    // The pin button of a hovered product row appends its product, after the press.
    const int firstProductRow = 3;
    const QRect partcode = table.cellRect(firstProductRow, C::partcode);
    table.pointerMovedTo(partcode.center());
    table.clickAt(PriceTableDelegate::partCodeButtonRect(partcode, PriceTableDelegate::PartCodeButton::pin).center());
    QVERIFY(handed.isEmpty());
    QTRY_COMPARE(handed.size(), 1);
    QCOMPARE(handed.at(0).size(), 2);
    QCOMPARE(handed.at(0).at(1).partcode, QStringLiteral("P0"));

    // The menu of the pinned row unpins every entry of its model id; no quote entry without access.
    table.secondaryClickAt(table.cellRect(1, C::description).center());
    QVERIFY(table.rowMenu());
    QCOMPARE(table.rowMenu()->captions(), (QStringList{"Unpin", "Copy", "Like", "Share"}));
    QCOMPARE(PriceTableRowMenu::togglePinned(pinned + pinned, pinned.at(0)), QList<ProductLocalModelV2>());
    // A hovered entry keeps the text colour over the accent's light wash.
    PopUpTile *unpin = table.rowMenu()->entry("Unpin");
    QCOMPARE(unpin->captionColor(true), styles().colors().textColor);
    QCOMPARE(unpin->iconColorFor(true), styles().colors().textColor);
    QCOMPARE(unpin->washColor(false, true), styles().colors().accentTintColor);
    unpin->click();
    QTRY_COMPARE(handed.size(), 2);
    QVERIFY(handed.at(1).isEmpty());
    QCOMPARE(pinned.size(), 1);
}

void TestProductsListViewPPWidget::hoverNeedsASecondEntry()
{
    useAccess(accessOf("admin"));
    ProductsListViewPPWidget table(paramsOf(products(3)));
    table.resize(1400, 600);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.pointerMovedTo(table.cellRect(0, C::series).center());
    QCOMPARE(table.paintState().hoveringIndex, std::optional<int>(1));
    // The first row and column entered only record the offsets.
    QVERIFY(!table.paintState().yHover);
    QVERIFY(!table.paintState().xHover);
    table.pointerMovedTo(table.cellRect(1, C::description).center());
    QCOMPARE(table.paintState().yHover, std::optional<int>(1));
    QCOMPARE(table.paintState().xHover, std::optional<int>(int(table.viewColumns().indexOf(C::description))));
    // The part code column is never highlighted.
    table.pointerMovedTo(table.cellRect(1, C::partcode).center());
    QVERIFY(!table.paintState().xHover);
    table.pointerLeft();
    QVERIFY(!table.paintState().hoveringIndex);
    QCOMPARE(table.paintState().yHover, std::optional<int>(1));
}

void TestProductsListViewPPWidget::pinnedBadge()
{
    FiltersManagerController::instance().setCurrentPage(QStringLiteral("priceList"));
    FiltersController &filters = FiltersController::instance(QStringLiteral("priceList"));
    SingleCategoryPinnedProductsLengthLabelWidget badge(1, QStringLiteral("Routers"));
    QVERIFY(badge.countText().isEmpty());
    FiltersController::PinnedMap pins;
    pins.insert(0, products(2, "A"));
    pins.insert(1, products(1250, "B"));
    filters.setPinnedProducts(pins);
    QTRY_COMPARE(badge.countText(), QStringLiteral("1,250"));
    badge.showPinned(QStringLiteral("B7"));
    QCOMPARE(filters.searchText(), std::optional<QString>(QStringLiteral("B7")));
    QCOMPARE(filters.categoryIndex(), 1);
    badge.clearPins();
    QTRY_VERIFY(badge.countText().isEmpty());
    QCOMPARE(filters.pinnedProducts().value(0).size(), 2);
}

void TestProductsListViewPPWidget::localCurrencyFollowsTheRates()
{
    useAccess(accessOf("admin"));
    SettingsController &settings = SettingsController::instance();
    ProductsListViewPPWidget table(paramsOf(products(2)));
    // Switched on before any rates were asked for: prices stay as they are.
    settings.setShowLocalCurrency(true);
    QTRY_VERIFY(table.paintState().localCurrency.on);
    QVERIFY(!table.paintState().localCurrency.pending);
    QVERIFY(!table.paintState().localCurrency.rates);
    // Rates in: the table converts with them.
    QuoteToolCurrencyRemoteModel rates;
    rates.localCurrencyColumn = QStringLiteral("Price (AED)");
    rates.currencies.insert(VDCurrencyEnum::usd, 3.67);
    settings.setLocalCurrencyRates(SettingsController::LocalCurrencyRates::ready(rates));
    QTRY_VERIFY(table.paintState().localCurrency.rates);
    QCOMPARE(table.paintState().localCurrency.rates->currencies.value(VDCurrencyEnum::usd), 3.67);
    // Forgotten (a failure or a sign-out): back to the column's own currency.
    settings.setLocalCurrencyRates(std::nullopt);
    QTRY_VERIFY(!table.paintState().localCurrency.rates);
    settings.setShowLocalCurrency(false);
    QTRY_VERIFY(!table.paintState().localCurrency.on);
}

// Over dollars converted into the local currency the price headers show the user's country's
// flag, the column's flag when the lookup found none or it has no code; other currencies and
// the switch off keep the column's flag.
void TestProductsListViewPPWidget::convertedHeadersShowTheUsersFlag()
{
    AppAccessLevelEntity access = accessOf("admin");
    access.priceView = true;
    access.priceColumns = {ProductPriceV2ColumnFilterDataEntity{"uae", "ae", {{"usd", "$"}, {"aed", ""}}}};
    access.priceGrid = {{true, true}};
    useAccess(access);
    SettingsController &settings = SettingsController::instance();
    settings.setSelectedPriceCountryIndex(0);
    settings.setSelectedPriceCurrencyIndex(0);
    ProductsListViewPPWidget table(paramsOf(products(2)));
    using Flag = ProductsListViewPPWidget::HeaderFlag;
    QTRY_COMPARE(table.priceHeaderFlag(), std::optional<Flag>(Flag{"ae", "uae", false}));
    // Switched on, the table looks the user's country up once; with no countries list here the
    // lookup finds none and the column's flag stays.
    settings.setShowLocalCurrency(true);
    QTRY_VERIFY(table.paintState().localCurrency.on);
    QTRY_COMPARE(table.priceHeaderFlag(), std::optional<Flag>(Flag{"ae", "uae", false}));
    CountryRemoteModel india;
    india.countryName = QStringLiteral("India");
    india.iso2 = QStringLiteral("IN");
    table.userCountryFound(india);
    QCOMPARE(table.priceHeaderFlag(), std::optional<Flag>(Flag{"IN", "India", false}));
    // Dirhams are not converted: the column's flag.
    settings.setSelectedPriceCurrencyIndex(1);
    QTRY_COMPARE(table.priceHeaderFlag(), std::optional<Flag>(Flag{"ae", "uae", false}));
    settings.setSelectedPriceCurrencyIndex(0);
    QTRY_COMPARE(table.priceHeaderFlag(), std::optional<Flag>(Flag{"IN", "India", false}));
    // A lookup that found no country, or one without a code, keeps the column's flag.
    table.userCountryFound(std::nullopt);
    QCOMPARE(table.priceHeaderFlag(), std::optional<Flag>(Flag{"ae", "uae", false}));
    india.iso2.clear();
    table.userCountryFound(india);
    QCOMPARE(table.priceHeaderFlag(), std::optional<Flag>(Flag{"ae", "uae", false}));
    settings.setShowLocalCurrency(false);
    settings.setLocalCurrencyRates(std::nullopt);
}

void TestProductsListViewPPWidget::stockFiguresShowACard()
{
    useAccess(accessOf("admin"));
    ProductsListViewPPWidget table(paramsOf(products(2)));
    table.resize(1400, 600);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QWidget *viewport = table.view()->viewport();
    const QPoint at = table.cellRect(0, C::uaeStock).center();
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport, &help);
    QTRY_VERIFY(table.tooltipCard());
    QCOMPARE(qobject_cast<PriceTableTooltipCard *>(table.tooltipCard())->lines(), QStringList{"Out of Stock"});
    // Leaving the table takes the card away.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    QTRY_VERIFY(!table.tooltipCard());
}

// The room beside the table, the frozen columns and the vertical scrollbar lie on the sides the
// table's own direction gives, whatever the settings' language, and follow a later change.
void TestProductsListViewPPWidget::sidesFollowTheWidgetsDirection_data()
{
    QTest::addColumn<QString>("settingsLocale");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("changedLater");
    QTest::newRow("right to left, English settings") << "en" << true << false;
    QTest::newRow("left to right, Arabic settings") << "ar" << false << false;
    QTest::newRow("turned right to left when shown") << "ar" << true << true;
    QTest::newRow("turned back left to right") << "en" << false << true;
}

void TestProductsListViewPPWidget::sidesFollowTheWidgetsDirection()
{
    QFETCH(QString, settingsLocale);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, changedLater);
    useAccess(accessOf("admin"));
    SettingsController::instance().bindableLocale().setValue(settingsLocale);
    const Qt::LayoutDirection wanted = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    QWidget host;
    host.setLayoutDirection(changedLater ? (rightToLeft ? Qt::LeftToRight : Qt::RightToLeft) : wanted);
    auto *table = new ProductsListViewPPWidget(paramsOf(products(30)), &host);
    table->resize(1400, 500);
    host.resize(1400, 500);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    if (changedLater)
        host.setLayoutDirection(wanted);
    const int room = 20;
    const auto viewport = [&] { return table->view()->viewport()->geometry(); };
    QTRY_COMPARE(table->view()->geometry().left(), rightToLeft ? room : 0);
    QCOMPARE(table->width() - 1 - table->view()->geometry().right(), rightToLeft ? 0 : room);
    QCOMPARE(table->height() - 1 - table->view()->geometry().bottom(), 24);
    // The number and part-code columns at the start edge, the vertical bar at the end edge.
    QTRY_COMPARE(rightToLeft ? table->frozenView()->geometry().right() : table->frozenView()->geometry().left(),
                 rightToLeft ? viewport().right() : viewport().left());
    QScrollBar *bar = table->view()->verticalScrollBar();
    QCOMPARE(bar->mapTo(table->view(), bar->rect().center()).x() < viewport().center().x(), rightToLeft);
    SettingsController::instance().bindableLocale().setValue(QStringLiteral("en"));
}

// The cells follow the table's own direction, not the settings' language: the part code at the
// start edge, its buttons at the end edge (drawn and pressed there), and the carton unit menu
// under the header cell's end edge.
void TestProductsListViewPPWidget::cellsMirrorRightToLeft_data()
{
    QTest::addColumn<QString>("settingsLocale");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("right to left, English settings") << "en" << true;
    QTest::newRow("left to right, Arabic settings") << "ar" << false;
}

void TestProductsListViewPPWidget::cellsMirrorRightToLeft()
{
    QFETCH(QString, settingsLocale);
    QFETCH(bool, rightToLeft);
    AppAccessLevelEntity access = accessOf("admin");
    useAccess(access);
    SettingsController::instance().bindableLocale().setValue(settingsLocale);
    const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    QList<QList<ProductLocalModelV2>> handed;
    ProductsListViewPPWidget::Params params = paramsOf(products(3));
    params.onPinnedProductsChanged = [&](QList<ProductLocalModelV2> next) { handed.append(next); };
    ProductsListViewPPWidget table(params);
    table.setLayoutDirection(direction);
    table.resize(1400, 500);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    const int row = 1;
    const QRect cell = table.cellRect(row, C::partcode);
    QVERIFY(cell.isValid());
    QWidget *viewport = table.view()->viewport();
    const auto shot = [&] { return table.grab().toImage(); };
    const QRect inTable(viewport->mapTo(&table, cell.topLeft()), cell.size());
    // At rest the cell holds only the code, at its start edge.
    const auto [first, last] = inkColumns(shot(), inTable.adjusted(2, 4, -2, -4));
    QVERIFY(first >= 0);
    if (rightToLeft)
        QVERIFY2(first > inTable.center().x(), "the code sits at the cell's right edge");
    else
        QVERIFY2(last < inTable.center().x(), "the code sits at the cell's left edge");

    // Hovered, the buttons show at the end edge and the pin is pressed where it is drawn.
    table.pointerMovedTo(cell.center());
    const QRect pin = PriceTableDelegate::partCodeButtonRect(cell, PriceTableDelegate::PartCodeButton::pin, direction);
    QCOMPARE(pin.center().x() < cell.center().x(), rightToLeft);
    QTRY_VERIFY(inkColumns(shot(), QRect(viewport->mapTo(&table, pin.topLeft()), pin.size())).first >= 0);
    table.clickAt(pin.center());
    QTRY_COMPARE(handed.size(), 1);
    QCOMPARE(handed.at(0).value(0).partcode, QStringLiteral("P1"));

    ProductCartonWeightsPickerHeaderWidget *carton = table.cartonHeader();
    QVERIFY(carton);
    carton->showMenu();
    QVERIFY(carton->menu());
    const QRect menu = carton->menu()->geometry();
    const QPoint corner = carton->mapToGlobal(QPoint(0, carton->height()));
    QCOMPARE(menu.top(), corner.y());
    if (rightToLeft)
        QCOMPARE(menu.left(), corner.x());
    else
        QCOMPARE(menu.right(), corner.x() + carton->width() - 1);
    carton->hideMenu();
    SettingsController::instance().bindableLocale().setValue(QStringLiteral("en"));
}

// Wider and taller than its room, the table shows both scrollbars before anything scrolls: a
// user sees that columns lie beyond the window's edge and can drag them in.
void TestProductsListViewPPWidget::barsShownAtRest_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
}

void TestProductsListViewPPWidget::barsShownAtRest()
{
    QFETCH(bool, rightToLeft);
    useAccess(accessOf("admin"));
    ProductsListViewPPWidget table(paramsOf(products(30)));
    table.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    table.resize(1000, 400);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QScrollBar *across = table.view()->horizontalScrollBar();
    QScrollBar *down = table.view()->verticalScrollBar();
    QTRY_VERIFY(across->maximum() > 0 && down->maximum() > 0);
    QCOMPARE(across->value(), rightToLeft ? across->minimum() : 0);
    const QImage image = table.grab().toImage();
    for (QScrollBar *bar : {across, down}) {
        QVERIFY(bar->isVisible());
        QCOMPARE(AppScrollBehavior::scrollBarOpacity(bar), 1.0);
        QCOMPARE(bar == across ? bar->height() : bar->width(), bar == across ? 14 : 12);
        // The thumb is painted: ink darker than the page's background inside the bar.
        const QRect box(bar->mapTo(&table, QPoint(0, 0)), bar->size());
        QVERIFY2(inkColumns(image, box).first >= 0, bar == across ? "horizontal bar" : "vertical bar");
    }
}

QTEST_MAIN(TestProductsListViewPPWidget)
#include "test_products_list_view_pp_widget.moc"
