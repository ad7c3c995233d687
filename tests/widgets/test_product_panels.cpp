/*
 * Checks product panels by building access levels and products by hand and comparing the columns,
 * texts and dots computed from them. Some tests call the widgets' static helpers with explicit
 * arguments; others construct a widget, change the AuthController or SettingsController singleton
 * and expect that same widget to have followed. The singletons are shared between tests, so
 * cleanup() resets the access level after each case, and a test that moves a settings value away
 * from its start sets it back at its end. The database is opened before the first test, and the
 * controller registry is cleared after the last.
 */
#include "controllers/auth_controller.h"
#include "controllers/settings/settings_controller.h"
#include "temporary_database.h"
#include "widgets/products/product_carton_widget.h"
#include "widgets/products/product_price_v2_country_currency_drop_down_widget.h"
#include "widgets/products/product_price_widget.h"
#include "widgets/products/product_stock_widget.h"

#include <QMenu>
#include <QtTest>

namespace {

// En dash, not a hyphen: the text expected wherever a stored figure is missing or cannot be read
// as a number.
const QString kDash = QStringLiteral("\u2013");

// Access levels as the tests need them; prices for the given columns, every currency visible.
AppAccessLevelEntity accessWith(const QList<ProductPriceV2ColumnFilterDataEntity> &columns = {})
{
    AppAccessLevelEntity access;
    access.priceColumns = columns;
    // One grid row per column, as wide as that column's currency list; kUaeChina gives {{true,
    // true}, {true}}.
    for (const auto &column : columns)
        access.priceGrid.append(QList<bool>(column.currencies.size(), true));
    return access;
}

// The two countries differ in currency count, so a currency index of 1 is valid for the first and
// out of range for the second. The codes are lower case on purpose of the lookup test, because
// pricedProduct() stores most of them in upper case.
const QList<ProductPriceV2ColumnFilterDataEntity> kUaeChina{
    {"uae", "AE", {{"usd", "$"}, {"aed", "AED"}}},
    {"china", "CN", {{"rmb", "\u00a5"}}},
};

// Both arguments go into the USD entry alone; the AED and RMB entries have the fixed first-level
// amounts 367 and 700, so a wrong lookup shows up as a wrong number.
ProductLocalModelV2 pricedProduct(const QString &l1, const QString &discount = QStringLiteral("5"))
{
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("m1");
    p.partcode = QStringLiteral("VS-1");
    ProductPriceV2LocalModel price;
    ProductLevelPriceLocalModel uae{{}, "UAE", "AE", {}};
    uae.prices.append({{}, "USD", "$", l1, "90", "80", "150", discount});
    // No symbol is stored here, and the price is expected as a bare 367 even though the access
    // column has the symbol AED.
    uae.prices.append({{}, "aed", "", "367", {}, {}, {}, {}});
    ProductLevelPriceLocalModel china{{}, "China", "CN", {}};
    china.prices.append({{}, "RMB", "\u00a5", "700", {}, {}, {}, {}});
    price.levelPrice = {uae, china};
    p.priceV2 = price;
    return p;
}

// Folds heading and flag mark into one string per column, so that a single comparison covers the
// number of columns, their order, their headings and which of them has the flag.
QStringList headings(const QList<ProductPriceWidget::Column> &columns)
{
    QStringList list;
    for (const auto &c : columns)
        list.append(c.heading + (c.withFlag ? QStringLiteral("+flag") : QString()));
    return list;
}

} // namespace

// The price, stock and carton panels and the price-column chooser: what each shows for the
// access levels and stored figures, and how they follow the settings.
class TestProductPanels final : public QObject {
    Q_OBJECT
private:
    // A member, so it lives as long as the test object and still exists when cleanupTestCase()
    // clears the controllers.
    TemporaryDatabase m_database;

private Q_SLOTS:
    void initTestCase() { m_database.open(); }
    // Qt Test runs this after every data row too, so rights given in one row do not reach the
    // next.
    void cleanup() { AuthController::instance().bindableAccessLevel().setValue(AppAccessLevelEntity()); }
    void cleanupTestCase() { ControllerRegistry::clear(); }

    void priceColumnsFollowTheAccessLevels_data()
    {
        QTest::addColumn<bool>("partner");
        QTest::addColumn<bool>("priceView");
        QTest::addColumn<bool>("gpl");
        QTest::addColumn<QStringList>("expected");
        // The partner flag changes the first heading from L1 to Price, and the flag stays on that
        // column, not on GPL.
        QTest::newRow("partner level 1 and GPL") << true << true << true << QStringList{"Price+flag", "GPL"};
        QTest::newRow("GPL without price view") << false << false << true << QStringList{"GPL"};
        QTest::newRow("admin level 1") << false << true << false << QStringList{"L1+flag"};
        QTest::newRow("nothing") << false << false << false << QStringList{};
    }
    void priceColumnsFollowTheAccessLevels()
    {
        QFETCH(bool, partner);
        QFETCH(bool, priceView);
        QFETCH(bool, gpl);
        QFETCH(QStringList, expected);
        AppAccessLevelEntity access = accessWith(kUaeChina);
        access.isPartner = partner;
        access.priceView = priceView;
        // On in every row, so the rows without priceView prove that the L1 right alone shows
        // nothing, while GPL does not depend on priceView.
        access.showL1price = true;
        access.showGpl = gpl;
        QCOMPARE(headings(ProductPriceWidget::columns(pricedProduct("1"), access, 0, 0)), expected);
    }

    // Amounts are grouped in thousands, rounded to two decimals and stripped of trailing zeros:
    // 12.50 becomes $12.5 and 1234.567 becomes $1,234.57. Zero is a real price and keeps its
    // symbol.
    void priceTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "12.00"
                               << "$12";
        QTest::newRow("one decimal") << "12.50"
                                     << "$12.5";
        QTest::newRow("rounded to two") << "1234.567"
                                        << "$1,234.57";
        QTest::newRow("zero") << "0"
                              << "$0";
        // This is the stored word null, not a null string. Like blank or non-numeric text it gives
        // the dash without a currency symbol.
        QTest::newRow("null") << "null" << kDash;
        QTest::newRow("blank") << " " << kDash;
        QTest::newRow("no number") << "abc" << kDash;
    }
    void priceTexts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(ProductPriceWidget::priceText(stored, QStringLiteral("$")), shown);
    }

    void pricesAreFoundByNameAndCodeInAnyCase()
    {
        // The access level says uae and usd where the product says UAE and USD, so a
        // case-sensitive match would find no price. The last two arguments of columns() are the
        // country index and the currency index.
        AppAccessLevelEntity access = accessWith(kUaeChina);
        access.priceView = access.showL1price = access.showDiscount = true;
        const auto uae = ProductPriceWidget::columns(pricedProduct("1234.5", "null"), access, 0, 0);
        QCOMPARE(uae.at(0).value, QStringLiteral("$1,234.5"));
        QCOMPARE(uae.at(1).value, kDash); // discount "null"
        // Country 0 with currency 1 is the AED entry, whose first level is 367 whatever L1 was
        // passed in.
        QCOMPARE(ProductPriceWidget::columns(pricedProduct("1"), access, 0, 1).at(0).value, QStringLiteral("367"));
        // China has one currency: any currency index gives it.
        QCOMPARE(ProductPriceWidget::columns(pricedProduct("1"), access, 1, 1).at(0).value,
                 QStringLiteral("\u00a5700"));
        // An index outside the allowed list counts as 0.
        QCOMPARE(ProductPriceWidget::columns(pricedProduct("1"), access, 7, 9).at(0).value, QStringLiteral("$1"));
        QCOMPARE(ProductPriceWidget::discountText(QStringLiteral("5")), QStringLiteral("5%"));
    }

    void pricePanelFollowsTheSettings()
    {
        AppAccessLevelEntity access = accessWith(kUaeChina);
        access.priceView = access.showL1price = true;
        AuthController::instance().bindableAccessLevel().setValue(access);
        SettingsController &settings = SettingsController::instance();
        // The panel takes its column from these shared settings, so both are fixed before it is
        // built.
        settings.setSelectedPriceCountryIndex(0);
        settings.setSelectedPriceCurrencyIndex(0);
        ProductPriceWidget panel(pricedProduct("10"));
        QCOMPARE(panel.shownColumns().at(0).value, QStringLiteral("$10"));
        QCOMPARE(panel.flagIso2(), QStringLiteral("ae"));
        // Only the country changes, and the panel is not rebuilt: the new price and flag must come
        // from the panel reacting to the setting.
        settings.setSelectedPriceCountryIndex(1);
        QCOMPARE(panel.shownColumns().at(0).value, QStringLiteral("\u00a5700"));
        QCOMPARE(panel.flagIso2(), QStringLiteral("cn"));
        settings.setSelectedPriceCountryIndex(0);
    }

    // Rights are listed by name and turned into fields by stockColumns(). The rows show that
    // stockQty and isAdminOrInternal add no column by themselves; Min Stock appears when the
    // internal right comes together with visible stock.
    void stockColumns_data()
    {
        QTest::addColumn<QStringList>("flags");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("india incoming only")
            << QStringList{"indiaIncoming", "stockQty"} << QStringList{"India Incoming"};
        QTest::newRow("usa only") << QStringList{"usaStock", "anyStock", "stockQty"} << QStringList{"Total Stock"};
        QTest::newRow("usa, internal") << QStringList{"usaStock", "anyStock", "isAdminOrInternal"}
                                       << QStringList{"Total Stock", "Min Stock"};
        QTest::newRow("nothing") << QStringList{"stockQty", "isAdminOrInternal"} << QStringList{};
    }
    void stockColumns()
    {
        QFETCH(QStringList, flags);
        QFETCH(QStringList, expected);
        AppAccessLevelEntity a;
        // A name that matches no branch is ignored without an error, so a new right needs a branch
        // here before a row can use it.
        for (const QString &flag : flags) {
            if (flag == "indiaIncoming")
                a.indiaIncoming = true;
            if (flag == "stockQty")
                a.stockQty = true;
            if (flag == "usaStock")
                a.usaStock = true;
            if (flag == "anyStock")
                a.anyStock = true;
            if (flag == "isAdminOrInternal")
                a.isAdminOrInternal = true;
        }
        QStringList shown;
        // Total and minimum columns have an empty region; leaving out the space then gives "Total
        // Stock" rather than " Total Stock".
        for (const auto &c : ProductStockWidget::columns(ProductLocalModelV2(), a, {}))
            shown.append((c.region.isEmpty() ? QString() : c.region + QLatin1Char(' ')) + c.word);
        QCOMPARE(shown, expected);
    }

    // The checks address columns by position: China stock is 0, UAE stock 1, UAE incoming 3, the
    // total 4, the office 5 and China incoming 6. Adding or reordering columns in the widget
    // shifts these indexes.
    void stockFiguresDotsAndHovers()
    {
        AppAccessLevelEntity a;
        a.chinaStock = a.uaeStock = a.indiaStock = a.uaeIncoming = a.chinaIncoming = a.anyStock = true;
        a.uaeOfficeStock = a.stockColor = true; // colours without quantities
        ProductLocalModelV2 p;
        p.modelId = QStringLiteral("m1");
        // Stored with a group separator, which must be dropped when parsing; the stock check below
        // expects 1200.
        p.chinaStock = QStringLiteral("1,200");
        p.uaeStock = QStringLiteral("0");
        p.indiaStock = QStringLiteral("3");
        p.transitToUae = QStringLiteral("4");
        p.transitToCn = QStringLiteral("5");
        p.uaeOffice = QStringLiteral("123456");
        // The bar separates the dates, since a date itself contains a comma, and the spaces around
        // each piece are trimmed away.
        p.transitToCnETA = QStringLiteral(" Mar 1, 2027 |Mar 20, 2027 ");
        OpenOrderLocalModel order;
        // The same model id as the product, so the order belongs to it. Its china quantity of 4
        // becomes the allocated figure of the China column.
        order.modelId = QStringLiteral("m1");
        order.china = QStringLiteral("4");
        order.dubai = QStringLiteral(" ");
        const auto columns = ProductStockWidget::columns(p, a, {order});
        QCOMPARE(columns.size(), 7);
        const auto &china = columns.at(0);
        QCOMPARE(china.dotColor, QStringLiteral("#00D748"));
        QCOMPARE(china.quantity, std::nullopt); // no stockQty
        QVERIFY(china.openOrder);
        QCOMPARE(china.allocated, std::optional<double>(4));
        // The number is present although its text is withheld, so the dot can be coloured without
        // revealing a quantity.
        QCOMPARE(china.stock, 1200.0);
        QCOMPARE(columns.at(1).dotColor, QStringLiteral("#FF3D57"));
        QVERIFY(!columns.at(1).openOrder); // a blank regional quantity
        const auto &uaeIncoming = columns.at(3);
        QCOMPARE(uaeIncoming.dotColor, QStringLiteral("#FFCA00"));
        QCOMPARE(uaeIncoming.dotCaption, QString()); // no stored colour code
        const auto &total = columns.at(4);
        QCOMPARE(total.dotColor, QStringLiteral("#00D748"));
        QCOMPARE(total.dotCaption, QStringLiteral("Ready Stock"));
        // Grouped the Indian way, the last three digits and then pairs: 123456 becomes 1,23,456.
        QCOMPARE(columns.at(5).quantity, std::optional<QString>("1,23,456")); // office shows always
        QCOMPARE(columns.at(6).arrivalNotes, QStringList({"Mar 1, 2027", "Mar 20, 2027"}));

        a.stockQty = true;
        const auto counted = ProductStockWidget::columns(p, a, {});
        // The office's 123456 is left out of the total.
        QCOMPARE(counted.at(4).quantity, std::optional<QString>("1,212")); // 1200 + 0 + 3 + 4 + 5
        // For quantities the stored word null reads as zero, whereas a price shows the dash.
        QCOMPARE(ProductStockWidget::quantityText(QStringLiteral("null")), QStringLiteral("0"));
    }

    void cartonFollowsTheWeightUnit()
    {
        ProductLocalModelV2 p;
        p.cartonQty = QStringLiteral("1200");
        p.cartonWeight = QStringLiteral("12.345");
        SettingsController &settings = SettingsController::instance();
        // The first unit shows the weight as stored, rounded from 12.345 to 12.35.
        settings.setProductWeightType(SettingsController::productWeightTypeList().at(0));
        ProductCartonWidget panel(p);
        QCOMPARE(panel.shownColumns().at(0).value, kDash);
        QCOMPARE(panel.shownColumns().at(1).value, QStringLiteral("1,200"));
        QCOMPARE(panel.shownColumns().at(2).value, QStringLiteral("12.35"));
        settings.setProductWeightType(SettingsController::productWeightTypeList().at(1));
        QCOMPARE(panel.shownColumns().at(2).heading, QStringLiteral("Carton Weight (lbs)"));
        // Converted from the stored weight and rounded once: 12.345 kg is about 27.216 lbs, so
        // 27.22. Converting the already rounded 12.35 would give 27.23.
        QCOMPARE(panel.shownColumns().at(2).value, QStringLiteral("27.22"));
        settings.setProductWeightType(SettingsController::productWeightTypeList().at(0));
    }

    void chooserReportsEachIndex()
    {
        AuthController::instance().bindableAccessLevel().setValue(accessWith(kUaeChina));
        // Declared before the chooser, whose callback holds a reference to it.
        QList<QPair<int, int>> reports;
        ProductPriceV2CountryCurrencyDropDownWidget chooser(0, 1, [&](int c, int r) { reports.append({c, r}); });
        QVERIFY(!chooser.isHidden());
        QCOMPARE(chooser.label(), QStringLiteral("(AED)"));
        chooser.chooseCountry(1);
        // The currency goes back to 0 before the country moves. Reporting {1, 1} on the way would
        // name a second currency that China does not have.
        QCOMPARE(reports, (QList<QPair<int, int>>{{0, 0}, {1, 0}}));
        reports.clear();
        chooser.chooseCurrency(0, 1);
        // From {1, 0} the country is reported first and the currency after it, one index per
        // report.
        QCOMPARE(reports, (QList<QPair<int, int>>{{0, 0}, {0, 1}}));
        reports.clear();
        chooser.chooseCurrency(0, 1); // unchanged: nothing
        QVERIFY(reports.isEmpty());
        chooser.showCountryMenu();
        QVERIFY(chooser.isOpened());
        QCOMPARE(chooser.countryMenu()->actions().size(), 2);
        chooser.countryMenu()->close();
        // Polled, because the opened state may be cleared after close() has returned.
        QTRY_VERIFY(!chooser.isOpened());
    }

    // A country with several currencies opens its currency menu at once beside its row, away
    // from the menu's end side, and the menu closes 150 ms after the pointer leaves it.
    void chooserCurrencyMenuBesideTheCountry_data()
    {
        QTest::addColumn<bool>("rtl");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void chooserCurrencyMenuBesideTheCountry()
    {
        QFETCH(bool, rtl);
        SettingsController &settings = SettingsController::instance();
        const QString locale = settings.locale();
        settings.setLocale(rtl ? QStringLiteral("ar") : QStringLiteral("en"));
        AuthController::instance().bindableAccessLevel().setValue(accessWith(kUaeChina));
        QWidget window;
        // Keeps the chooser away from the screen's left edge, so the left-to-right case has room
        // for a currency menu on that side.
        window.setGeometry(250, 100, 300, 200);
        auto *chooser = new ProductPriceV2CountryCurrencyDropDownWidget(0, 0, {}, &window);
        chooser->move(100, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        chooser->showCountryMenu();
        QMenu *menu = chooser->countryMenu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // QMenu asks its own style for these delays with itself as the widget, so the test asks in
        // the same way.
        QCOMPARE(menu->style()->styleHint(QStyle::SH_Menu_SubMenuPopupDelay, nullptr, menu), 0);
        QCOMPARE(menu->style()->styleHint(QStyle::SH_Menu_SubMenuSloppyCloseTimeout, nullptr, menu), 150);
        // UAE is the one country here with several currencies, so there is a single currency menu
        // to find.
        auto *sub = menu->findChild<QMenu *>(QStringLiteral("priceCurrencyMenu"));
        QVERIFY(sub);
        // Makes the row current without a real pointer, which is enough to open its currency menu.
        menu->setActiveAction(sub->menuAction());
        QTRY_VERIFY(sub->isVisible());
        const QRect row = menu->actionGeometry(sub->menuAction());
        // The row starts at its left edge, or at its right edge in right-to-left layout.
        // QRect::right() is the last pixel inside, hence the + 1.
        const QPoint rowStart = menu->mapToGlobal(rtl ? QPoint(row.right() + 1, row.top()) : row.topLeft());
        QTRY_COMPARE(sub->geometry().top(), rowStart.y());
        // With the row starting at x = 400, the right-to-left menu begins at 402, while the
        // left-to-right menu ends at 402 and so overlaps the row by two pixels.
        if (rtl)
            QCOMPARE(sub->geometry().left(), rowStart.x() + 2);
        else
            QCOMPARE(sub->geometry().right() + 1, rowStart.x() + 2);
        // Takes the real pointer off the menus before the leave event is sent by hand; the
        // one-second limit is well above the 150 ms delay.
        QCursor::setPos(0, 0);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(sub, &leave);
        QTRY_VERIFY_WITH_TIMEOUT(!sub->isVisible(), 1000);
        menu->close();
        settings.setLocale(locale);
    }

    // One country with one currency leaves no alternative, so the chooser hides. A second currency
    // arriving through the access level must bring the same widget back.
    void chooserHidesWithNothingToChoose()
    {
        AuthController::instance().bindableAccessLevel().setValue(accessWith({{"china", "CN", {{"rmb", ""}}}}));
        ProductPriceV2CountryCurrencyDropDownWidget chooser(0, 0, {});
        QVERIFY(chooser.isHidden());
        AuthController::instance().bindableAccessLevel().setValue(
            accessWith({{"china", "CN", {{"rmb", ""}, {"usd", "$"}}}}));
        QVERIFY(!chooser.isHidden());
        QCOMPARE(chooser.label(), QStringLiteral("(rmb)")); // the code as stored without a symbol
    }
};

// Supplies main() with the application object that widgets need. The include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestProductPanels)
#include "test_product_panels.moc"
