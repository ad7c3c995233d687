#include "app_main.h"

#include "app/database_exit_hook.h"
#include "app/env.h"
#include "app/local_data_folder.h"
#include "data/store/app_database.h"
#include "platform/window_manager.h"
#include "controllers/root_controller.h"
#include "presentations/auth/auth_page.h"
#include "presentations/root/app_theme.h"
#include "presentations/root/vantorix_desk_app.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>
#include <QLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace AppMain {

bool start(QWidget *hostWindow, const QStringList &arguments)
{
    Q_UNUSED(arguments); // handed over by the host, not read
    if (!hostWindow)
        return false;

    WindowManager::instance().attach(hostWindow);
    DatabaseExitHook::install();

    try {
        Env::load();
        const QString appSupport = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        AppDatabase::load(LocalDataFolder::choose(appSupport, QDir::currentPath()));
    } catch (const std::exception &e) {
        qWarning().noquote() << "Start-up:" << e.what();
    }

    RootController::instance();
    AuthRoutes::registerPages();

    // The language: the stored choice, else the device's; "en" when that fails.
    QString locale = QStringLiteral("en");
    try {
        locale = VantorixDeskApp::startupLanguage({}, QLocale::system());
    } catch (const std::exception &e) {
        qWarning().noquote() << "Start-up language:" << e.what();
    }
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
