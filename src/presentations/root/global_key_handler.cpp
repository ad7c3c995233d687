#include "global_key_handler.h"

#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/shell_bridge_controller.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

struct SectionKey {
    Qt::Key key;
    SideBarEnum section;
    // Signed-in rows are tested only while signed in; the permission is checked by the route.
    bool signedInOnly;
};

// In the order they are tested; the first match wins.
constexpr SectionKey kSectionKeys[] = {
    {Qt::Key_G, SideBarEnum::gallery, false},
    {Qt::Key_D, SideBarEnum::dashboard, false},
    {Qt::Key_P, SideBarEnum::products, false},
    {Qt::Key_O, SideBarEnum::documents, false},
    {Qt::Key_C, SideBarEnum::crm, true},
    {Qt::Key_N, SideBarEnum::quoteTool, true},
    {Qt::Key_W, SideBarEnum::priceList, true},
    {Qt::Key_E, SideBarEnum::downloadPrice, true},
    {Qt::Key_J, SideBarEnum::orderMatrix, true},
    {Qt::Key_K, SideBarEnum::quoteMatrix, true},
    {Qt::Key_U, SideBarEnum::myPriceList, true},
    {Qt::Key_H, SideBarEnum::myOrderMatrix, true},
    {Qt::Key_M, SideBarEnum::profile, true},
    {Qt::Key_L, SideBarEnum::partnersLocator, false},
    {Qt::Key_F, SideBarEnum::favorites, false},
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
    auto &bridge = ShellBridgeController::instance();
    auto &root = RootController::instance();
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);

    if (bridge.appBusy.value() || root.rootView.value() != RootViews::home)
        return false;
    const bool signedIn = bridge.isLoggedIn.value();
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat())
        return false;
    const int key = event.key();

    if (ctrl && !shift && key == Qt::Key_F) {
        bridge.isSearchOpen = true;
        return true;
    }
    if (ctrl && shift) {
        for (const auto &row : kSectionKeys) {
            if (row.key != key || (row.signedInOnly && !signedIn))
                continue;
            if (!bridge.maySection(row.section))
                continue; // left to the focused view
            root.goToSection(row.section);
            return true;
        }
        if (key == Qt::Key_M && !signedIn) {
            root.goToSection(SideBarEnum::login);
            return true;
        }
    }
    // Main-row digits only: keypad digits carry the keypad modifier.
    if (alt && key >= Qt::Key_0 && key <= Qt::Key_9 && !mods.testFlag(Qt::KeypadModifier)) {
        if (bridge.openProductCategory && bridge.openProductCategory(key - Qt::Key_0))
            return true;
    }
    if (ctrl && key == Qt::Key_Comma) {
        SettingsController::instance().isSettingsOpen = true;
        return true;
    }
    return false;
}
