#include "app_main.h"

#include "app/database_exit_hook.h"
#include "app/app_error_handler.h"
#include "app/env.h"
#include "app/force_logout_script.h"
#include "app/local_data_folder.h"
#include "data/store/app_database.h"
#include "platform/window_manager.h"
#include "controllers/auth_controller.h"
#include "controllers/notifications/notifications_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/shell_bridge_controller.h"
#include "presentations/auth/auth_page.h"
#include "presentations/root/app_theme.h"
#include "presentations/root/vantorix_desk_app.h"

#include <QApplication>
#include <QCoroTimer>
#include <QDebug>
#include <QDir>
#include <QStandardPaths>
#include <QLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace AppMain {

namespace {

// Creates one app-wide controller; a failure is logged and the start goes on without it.
template <class C>
void createController(const char *what)
{
    try {
        C::instance();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Start-up:" << what << "failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << "Start-up:" << what << "failed";
    }
}

// Restores the stored sign-in (a failure leaves the app signed out), then, 50 ms later, applies
// the forced sign-out rule; its failures go to the global error handler.
QCoro::Task<void> restoreSession()
{
    try {
        co_await AuthController::instance().autoLogin();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Start-up: restoring the sign-in failed:" << e.what();
    } catch (...) {
        qWarning().noquote() << "Start-up: restoring the sign-in failed";
    }
    co_await QCoro::sleepFor(std::chrono::milliseconds(50));
    try {
        co_await forceLogoutAndForgetPasswordScript();
    } catch (...) {
        reportUnexpectedError(std::current_exception(), QStringLiteral("start-up"),
                              QStringLiteral("forced sign-out"));
    }
}

} // namespace

bool start(QWidget *hostWindow, const QStringList &arguments)
{
    Q_UNUSED(arguments); // handed over by the host, not read
    if (!hostWindow)
        return false;

    WindowManager::instance().attach(hostWindow);
    DatabaseExitHook::install();

    bool databaseOpen = false;
    try {
        Env::load();
        const QString appSupport = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        AppDatabase::load(LocalDataFolder::choose(appSupport, QDir::currentPath()));
        databaseOpen = true;
    } catch (const std::exception &e) {
        qWarning().noquote() << "Start-up:" << e.what();
    }

    RootController::instance();
    createController<AuthController>("the session");
    createController<SettingsController>("the settings");
    createController<NotificationsController>("the notifications");
    try {
        ShellBridgeController::instance().followSession();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Start-up: the shell does not follow the session:" << e.what();
    }
    if (databaseOpen)
        restoreSession();
    AuthRoutes::registerPages();

    const QString locale = SettingsController::startupLanguage();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        AppTheme::apply(*app);

    // The window-ready sequence runs on its own; the root view starts at once.
    QTimer::singleShot(0, hostWindow, [] { WindowManager::instance().applyStartupWindowOptions(); });

    auto *layout = hostWindow->layout();
    if (!layout) {
        layout = new QVBoxLayout(hostWindow);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(new VantorixDeskApp(locale, hostWindow));
    return true;
}

} // namespace AppMain
