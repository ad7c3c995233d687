#include "global_key_handler.h"

#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/vantorix_desk_app.h"
#include "presentations/root/shell_entries.h"
#include "widgets/base/vd_modal_layer.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

struct SectionKey {
    Qt::Key key;
    SideBarEnum section;
    // Signed-in rows are tested only while signed in, and only with their permission.
    bool signedInOnly;
};

// In the order they are tested; the first match wins.
constexpr SectionKey kSectionKeys[] = {
    {Qt::Key_G, SideBarEnum::gallery, false},         {Qt::Key_S, SideBarEnum::softwareDownloads, false},
    {Qt::Key_D, SideBarEnum::dashboard, false},       {Qt::Key_P, SideBarEnum::products, false},
    {Qt::Key_O, SideBarEnum::documents, false},       {Qt::Key_C, SideBarEnum::crm, true},
    {Qt::Key_N, SideBarEnum::quoteTool, true},        {Qt::Key_W, SideBarEnum::priceList, true},
    {Qt::Key_E, SideBarEnum::downloadPrice, true},    {Qt::Key_J, SideBarEnum::orderMatrix, true},
    {Qt::Key_K, SideBarEnum::quoteMatrix, true},      {Qt::Key_U, SideBarEnum::myPriceList, true},
    {Qt::Key_H, SideBarEnum::myOrderMatrix, true},    {Qt::Key_M, SideBarEnum::profile, true},
    {Qt::Key_L, SideBarEnum::partnersLocator, false}, {Qt::Key_F, SideBarEnum::favorites, false},
};

} // namespace

GlobalKeyHandler::GlobalKeyHandler(QObject *parent) : QObject(parent)
{
    if (qApp)
        qApp->installEventFilter(this);
}

GlobalKeyHandler::~GlobalKeyHandler()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool GlobalKeyHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
        return onGlobalKeyPressed(*static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}

bool GlobalKeyHandler::onGlobalKeyPressed(const QKeyEvent &event)
{
    auto &root = RootController::instance();
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);

    if (VantorixDeskApp::isAppBusy() || root.rootView() != RootViews::home)
        return false;
    const bool signedIn = AuthController::instance().isLoggedIn();
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat())
        return false;
    // A modal dialog or editor over the page has the keyboard: no key of the app changes the page
    // under it or opens another overlay over it.
    if ((ctrl || alt) && VDModalLayer::isOpen())
        return false;
    const int key = event.key();

    if (ctrl && !shift && key == Qt::Key_F) {
        // A page with a search of its own (its "ownsFindShortcut" property) takes Ctrl+F while it
        // or one of its children has the focus.
        for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w->property("ownsFindShortcut").toBool())
                return false;
        AppController::instance().setSearchOpen(true);
        return true;
    }
    if (ctrl && shift) {
        for (const auto &row : kSectionKeys) {
            if (row.key != key || (row.signedInOnly && !signedIn))
                continue;
            if (!RootRoutes::maySidebarSection(row.section))
                continue; // left to the focused view
            RootRoutes::goToSection(row.section);
            return true;
        }
        if (key == Qt::Key_M && !signedIn) {
            RootRoutes::goToSection(SideBarEnum::login);
            return true;
        }
    }
    // Main-row digits only: keypad digits carry the keypad modifier.
    if (alt && key >= Qt::Key_0 && key <= Qt::Key_9 && !mods.testFlag(Qt::KeypadModifier)) {
        if (toProductsCategory(key - Qt::Key_0))
            return true;
    }
    if (ctrl && key == Qt::Key_Comma) {
        SettingsController::instance().setSettingsOpen(true);
        return true;
    }
    return false;
}

bool GlobalKeyHandler::toProductsCategory(int number)
{
    // The tree numbers its top-level categories from 1 in menu order: Alt+0 matches nothing.
    const std::optional<ProductSidebarEntity> tree = SettingsController::instance().productSidebar();
    if (!tree || number < 1 || number > tree->children.size())
        return false;
    const ProductSidebarTileDataEntity tile = tree->children.at(number - 1);

    auto &root = RootController::instance();
    if (root.sideBarEnum() != SideBarEnum::products && !RootRoutes::goToSection(SideBarEnum::products))
        return true;
    const QString route =
        tile.isSeriesPage ? QStringLiteral("/product-series-screen-sb") : QStringLiteral("/product-card-screen-sb");
    auto &catalog = ProductsController::instance();
    if (catalog.selectedSideBarValue() == std::optional<QString>(tile.value))
        return true;
    // Right after the switch the catalog's navigator does not exist yet: the catalog opens the
    // recorded position itself when it is first built.
    const VDNavigatorKey *key = ShellEntries::productsNavigator();
    if (VDNavigator *navigator = key ? key->navigator() : nullptr)
        navigator->pushNamedAndRemoveAboveFirst(route, QVariant::fromValue(tile));
    catalog.updateSideBarEnumInfo(tile.value, route, tile);
    return true;
}
