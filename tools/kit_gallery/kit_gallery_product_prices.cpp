// Pages of the product price, stock and carton panels, the price-column chooser, the product
// editor's tabs and rounding settings, and the share dialog, with a sample product and the
// rights of the demo accounts (administrator: every right; staff: China stock only).
#include "kit_gallery_pages.h"

#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/store/app_database.h"
#include "widgets/custom/product_sharing_widget/product_share_dialog.h"
#include "widgets/custom/product_sharing_widget/product_share_external_apps_widget.h"
#include "widgets/products/edit_vtx_products_widgets/edit_product_settings_dialog_widget.h"
#include "widgets/products/edit_vtx_products_widgets/edit_vtx_products_widget.h"
#include "widgets/products/product_carton_widget.h"
#include "widgets/products/product_price_v2_country_currency_drop_down_widget.h"
#include "widgets/products/product_price_widget.h"
#include "widgets/products/product_stock_widget.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Every right of the administrator, or the staff account's China stock right.
void galleryUseRights(bool admin)
{
    // The store is loaded once per run, by the first page that asks for rights, into a folder of
    // its own under the temporary directory. The flag is kept across pages, so later calls only
    // change the rights.
    static bool loaded = false;
    if (!loaded) {
        const QString folder = QDir::temp().filePath(QStringLiteral("vtx_kit_gallery_prices"));
        QDir().mkpath(folder);
        AppDatabase::load(folder);
        loaded = true;
        // Reads the direction that main sets for --rtl, so this must not run before main has set
        // it. As part of the first load, the locale is chosen once and a later change of direction
        // would not reach it.
        if (QApplication::layoutDirection() == Qt::RightToLeft)
            SettingsController::instance().setLocale(QStringLiteral("ar"));
    }
    // Starts from a new entity on each call and replaces the whole value at the end, so no right
    // from an earlier page is carried over.
    AppAccessLevelEntity a;
    a.priceColumns = {{"uae", "AE", {{"usd", "$"}, {"aed", ""}}},
                      {"china", "CN", {{"usd", "$"}, {"rmb", "\u00a5"}}},
                      {"india", "IN", {{"inr", "\u20b9"}}}};
    // One inner list for each price column above and one flag for each of its currencies: two for
    // uae, two for china, one for india. A column or currency added above needs its flag here.
    a.priceGrid = {{true, true}, {true, true}, {true}};
    a.chinaStock = a.chinaIncoming = a.editStockChina = true;
    a.priceView = true;
    if (admin) {
        a.uaeStock = a.indiaStock = a.uaeIncoming = a.indiaIncoming = a.anyStock = a.uaeOfficeStock =
            a.uaeWarehouseStock = true;
        a.stockQty = a.stockColor = a.isAdminOrInternal = a.isAdmin = true;
        a.showL1price = a.showL2price = a.showL3price = a.showGpl = a.showDiscount = true;
        a.editStockUae = a.editStockUaeIncoming = a.editStockChinaIncoming = a.editStockIndia =
            a.editStockIndiaIncoming = true;
        a.canEditMinStock = a.editPrice = a.cartonEdit = a.canEditProductData = true;
    } else {
        // Together with the lines before the branch, staff get the price view, the price columns
        // and the China stock, incoming and edit rights; the other flags keep their defaults.
        a.stockQty = true;
    }
    AuthController::instance().bindableAccessLevel().setValue(a);
}

// Builds the sample product that the panels, the editor and the share dialog display. The number
// only changes the model: 1 gives vs-m101 with the part code VS-M101, and 2 gives vs-m102. The
// other values are the same for each product.
ProductLocalModelV2 galleryProduct(int n = 1)
{
    ProductLocalModelV2 p;
    p.modelId = QStringLiteral("vs-m10%1").arg(n);
    p.partcode = p.modelId.toUpper();
    p.onelineDescription = QStringLiteral("24-port managed PoE switch");
    p.category = QStringLiteral("Switch");
    // Quantities are held as text. The samples include a thousands separator and zeros, so the
    // widgets meet both forms.
    p.chinaStock = QStringLiteral("1,200");
    p.uaeStock = QStringLiteral("0");
    p.indiaStock = QStringLiteral("35");
    p.uaeOffice = QStringLiteral("4");
    p.uaeWh = QStringLiteral("12");
    p.minStock = QStringLiteral("10");
    p.transitToUae = QStringLiteral("40");
    p.transitToCn = QStringLiteral("5");
    p.transitToIn = QStringLiteral("0");
    p.transitToUaeColor = QStringLiteral("#FFCA00");
    // Two arrivals are separated by a bar. The first names 20 units, half of the 40 in transit
    // above, and the second has a remark in place of a quantity.
    p.transitToUaeETA = QStringLiteral("Jan 5, 2027 (20 units) | Feb 10, 2027, by sea");
    p.cartonQty = QStringLiteral("20");
    p.cartonWeight = QStringLiteral("12.345");
    p.productWeight = QStringLiteral("0.6");
    p.hardwareSpecification = QStringList{"24 ports", "Fanless"};
    // The details are JSON kept as text; the raw string lets its quotes stand without escapes.
    p.documentDetails =
        QStringLiteral(R"({"youtubelink":"https://video.example.test/1","gallerylink":"https://www.example.test/g"})");
    ProductPriceV2LocalModel price;
    ProductLevelPriceLocalModel uae{{}, "uae", "AE", {}};
    // The amounts are text with three, one or no decimals, such as 1234.567, 1172.5 and 1100, so
    // differences in rounding can be seen.
    uae.prices.append({{}, "usd", "$", "1234.567", "1172.5", "1100", "1500", "5"});
    uae.prices.append({{}, "aed", "", "4534", "4300", "4040", "5500", "5"});
    ProductLevelPriceLocalModel china{{}, "china", "CN", {}};
    china.prices.append({{}, "rmb", "\u00a5", "8700", "8300", "7900", "9900", "4"});
    // Only uae and china have prices, and china has rmb alone, while the administrator's columns
    // also list usd for china and inr for india. The product therefore has no amount for those
    // two.
    price.levelPrice = {uae, china};
    price.volumePrice.v1 = QStringLiteral("10");
    price.volumePrice.v2 = QStringLiteral("50");
    p.priceV2 = price;
    return p;
}

// Stacks the widgets in a page that takes them over as children. The height grows with their
// number: three give 120 + 3 * 140 = 540, two give 400. The stretch at the end keeps them together
// at the top.
QWidget *galleryColumn(const QList<QWidget *> &widgets, int width = 900)
{
    auto *page = new QWidget;
    page->resize(width, 120 + 140 * int(widgets.size()));
    auto *column = new QVBoxLayout(page);
    for (QWidget *w : widgets)
        column->addWidget(w);
    column->addStretch(1);
    return page;
}

// Prepares the shared controllers first and creates the editor afterwards, so that it starts with
// the administrator's rights and three selected products. Both are state of the whole program:
// they stay set when the page is deleted, until another page replaces them.
QWidget *galleryEditor(EditProductViewTabEnum tab, bool volume = false)
{
    galleryUseRights(true);
    ProductsController::instance().setSelectedProductsForEdit(
        QList<ProductLocalModelV2>{galleryProduct(1), galleryProduct(2), galleryProduct(3)});
    auto *editor = new EditVTXProductsWidget({}, tab);
    // Volume prices are a price type within the price tab, not a tab of their own, so the type is
    // switched once the editor exists.
    if (volume)
        editor->setPriceType(EditProductPriceTypeEnum::volume);
    editor->resize(1280, 560);
    return editor;
}

const KitGalleryRegistration galleryPanels{{QStringLiteral("product_panels"),
                                            [] {
                                                galleryUseRights(true);
                                                // Each panel gets its own copy of the sample
                                                // product, with equal contents. The page is 1900
                                                // wide instead of the default 900.
                                                return galleryColumn({new ProductPriceWidget(galleryProduct()),
                                                                      new ProductStockWidget(galleryProduct()),
                                                                      new ProductCartonWidget(galleryProduct())},
                                                                     1900);
                                            },
                                            {}}};

const KitGalleryRegistration galleryStaffPanels{
    {QStringLiteral("product_panels_staff"),
     [] {
         // The rights are set before the panels are created. This page shows the same price and
         // stock panels as the one above, under the staff rights, and leaves the carton panel out.
         galleryUseRights(false);
         return galleryColumn({new ProductPriceWidget(galleryProduct()), new ProductStockWidget(galleryProduct())});
     },
     {}}};

const KitGalleryRegistration galleryChooser{
    {QStringLiteral("product_price_chooser"),
     [] {
         galleryUseRights(true);
         auto *page = new QWidget;
         page->resize(420, 300);
         // The page is the chooser's parent and is larger than it, which leaves room for the menu
         // that the stage opens.
         auto *chooser = new ProductPriceV2CountryCurrencyDropDownWidget(1, 1, {}, page);
         chooser->move(200, 20);
         chooser->resize(chooser->sizeHint());
         return page;
     },
     [](QWidget *page) {
         // Found by type, since the page holds just one chooser and it has no object name. The
         // stage does nothing if there is none.
         if (auto *chooser = page->findChild<ProductPriceV2CountryCurrencyDropDownWidget *>())
             chooser->showCountryMenu();
     }}};

const KitGalleryRegistration galleryEditorStock{
    {QStringLiteral("product_editor_stock"), [] { return galleryEditor(EditProductViewTabEnum::stock); }, {}}};
const KitGalleryRegistration galleryEditorPrice{
    {QStringLiteral("product_editor_price"), [] { return galleryEditor(EditProductViewTabEnum::price); }, {}}};
// Opens the same tab as the page above; only the second argument makes it show volume prices.
const KitGalleryRegistration galleryEditorVolume{
    {QStringLiteral("product_editor_volume"), [] { return galleryEditor(EditProductViewTabEnum::price, true); }, {}}};
const KitGalleryRegistration galleryEditorCarton{
    {QStringLiteral("product_editor_carton"), [] { return galleryEditor(EditProductViewTabEnum::carton); }, {}}};
const KitGalleryRegistration galleryEditorColour{{QStringLiteral("product_editor_stock_color"),
                                                  [] { return galleryEditor(EditProductViewTabEnum::stockColor); },
                                                  {}}};
const KitGalleryRegistration galleryEditorNone{{QStringLiteral("product_editor_no_rights"),
                                                [] {
                                                    // Called for its first-time loading of the store,
                                                    // which this page may be the first to need. The
                                                    // administrator's rights it sets are replaced at
                                                    // once by an empty entity. The next page sets its
                                                    // own rights again.
                                                    galleryUseRights(true);
                                                    AuthController::instance().bindableAccessLevel().setValue(
                                                        AppAccessLevelEntity());
                                                    auto *editor = new EditVTXProductsWidget;
                                                    editor->resize(900, 500);
                                                    return static_cast<QWidget *>(editor);
                                                },
                                                {}}};

const KitGalleryRegistration galleryRounding{{QStringLiteral("product_editor_rounding"),
                                              [] {
                                                  galleryUseRights(true);
                                                  auto *dialog = new EditProductSettingsDialogWidget({});
                                                  // Switches a single key, so the picture shows one
                                                  // entry in a different state from when the dialog
                                                  // was created.
                                                  dialog->toggleKey(QStringLiteral("uae_usd_l1"));
                                                  dialog->resize(760, 660);
                                                  return static_cast<QWidget *>(dialog);
                                              },
                                              {}}};

const KitGalleryRegistration galleryShare{{QStringLiteral("product_share_dialog"),
                                           [] {
                                               galleryUseRights(true);
                                               // Sets the login state for the whole program.
                                               // Nothing here sets it back, so the page that
                                               // follows is also built while logged in.
                                               AuthController::instance().bindableIsLoggedIn().setValue(true);
                                               auto *dialog = new ProductShareDialog(galleryProduct());
                                               dialog->resize(500, 760);
                                               return static_cast<QWidget *>(dialog);
                                           },
                                           {}}};

// Needs only the text to share, so it sets no rights and runs with those left by the page before.
// VS-M101 matches the part code of the first sample product.
const KitGalleryRegistration galleryShareTargets{{QStringLiteral("product_share_targets"),
                                                  [] {
                                                      auto *panel = new ProductShareExternalAppsWidget(
                                                          QStringLiteral("*VS-M101*"));
                                                      panel->resize(440, 170);
                                                      return static_cast<QWidget *>(panel);
                                                  },
                                                  {}}};

} // namespace
