#include "app_main.h"

#include "app/app_error_handler.h"
#include "core/app_exception.h"
#include "app/database_exit_hook.h"
#include "constants/app_scroll_behavior.h"
#include "core/env.h"
#include "app/force_logout_script.h"
#include "core/local_data_folder.h"
#include "controllers/app_controller.h"
#include "controllers/app_recent_history_controller.h"
#include "controllers/app_update_controller.h"
#include "core/reactive.h"
#include "core/shared_task.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/internet_connection_controller.h"
#include "controllers/my_price_list_controller.h"
#include "controllers/notifications/notifications_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/subscription_ws_controller.h"
#include "data/models/remote/params/auth_session_update_params_model.h"
#include "data/store/app_database.h"
#include "l10n/short_timeago_messages.h"
#include "platform/window_manager.h"
#include "presentations/auth/auth_page.h"
#include "presentations/products/guides_routes.h"
#include "presentations/root/app_theme.h"
#include "presentations/root/vantorix_desk_app.h"

#include <QApplication>
#include <QCoroTimer>
#include <QDebug>
#include <QDir>
#include <QLayout>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace AppMain {

namespace {

constexpr std::chrono::milliseconds kForceLogoutDelay{50};

QString generalText(const std::optional<LoginLocalModel> &record,
                    std::optional<QString> LoginProfileGeneralLocalModel::*field)
{
    if (!record || !record->profile || !record->profile->general)
        return {};
    return ((*record->profile->general).*field).value_or(QString());
}

// The session refresh of a restored sign-in; it reports its own failures.
QCoro::Task<void> refreshSession(AuthSessionUpdateParamsModel params)
{
    try {
        co_await AuthController::instance().updateSession(params);
    } catch (...) {
    }
}

// The catalog takes part in the sign-in: the signed-in product list is fetched with the new
// record and set up once the user is signed in.
void addCatalogSignInStep(AuthController &auth)
{
    AuthController::SignInStep step;
    step.applies = [](const AppAccessLevelEntity &) { return true; };
    step.fetch = [](const LoginLocalModel &record) {
        const std::optional<LoginLocalModel> held = record;
        return ProductsController::instance().fetchProductsFromApi(
            generalText(held, &LoginProfileGeneralLocalModel::partnerId),
            generalText(held, &LoginProfileGeneralLocalModel::role), record.token, true);
    };
    step.setUp = [] { return ProductsController::instance().setupProducts(true, false); };
    auth.addSignInStep(step);
}

// The partner's own price list takes part in the sign-in: fetched with the new record, set up
// once the user is signed in.
void addPartnerPriceListSignInStep(AuthController &auth)
{
    AuthController::SignInStep step;
    step.applies = [](const AppAccessLevelEntity &level) { return level.isPartner || level.isPartnerUser; };
    step.fetch = [](const LoginLocalModel &record) {
        const std::optional<LoginLocalModel> held = record;
        return MyPriceListController::instance().fetchProductsFromApi(
            generalText(held, &LoginProfileGeneralLocalModel::countryIso),
            generalText(held, &LoginProfileGeneralLocalModel::partnerId), record.token.value_or(QString()));
    };
    step.setUp = [] { return MyPriceListController::instance().setupProducts(); };
    auth.addSignInStep(step);
}

QCoro::Task<void> runStartup(QPointer<QWidget> hostWindow)
{
    const QString appSupport = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    co_await runGuardedSteps(appSupport, QDir::currentPath());
    if (!hostWindow)
        co_return;

    const QString locale = SettingsController::startupLanguage();
    ShortTimeagoMessages::registerAll();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        AppTheme::apply(*app);
    AppScrollBehavior::install();
    AuthRoutes::registerPages();
    GuidesRoutes::registerPages();

    // The window-ready sequence runs on its own; the root view starts at once.
    QTimer::singleShot(0, hostWindow, [] { WindowManager::instance().applyStartupWindowOptions(); });
    auto *layout = hostWindow->layout();
    if (!layout) {
        layout = new QVBoxLayout(hostWindow);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(new VantorixDeskApp(locale, hostWindow));
}

} // namespace

void initGetControllers()
{
    AppController::instance();
    AppRecentHistoryController::instance();
    InternetConnectionController::instance();
    RootController::instance();
    AppUpdateController::instance();
    ProductsController::instance();
    GalleryController::instance();
    SettingsController::instance();
    NotificationsController::instance();

    FiltersManagerController::instance();

    // The change poll starts runs for changed data through the app's one running run.
    SubscriptionWsController::SyncHooks hooks;
    hooks.isSyncing = [] { return AppController::instance().isSyncing.value(); };
    hooks.isFirstSyncDone = [] { return AppController::instance().isFirstSyncDone.value(); };
    hooks.startNewDataSync = [] { return SharedTask::wait(AppController::instance().loadAndSyncAppData(false, true)); };
    SubscriptionWsController::instance().setSyncHooks(hooks);

    // The bottom bar and the sign-in follow the synchronisation.
    AuthController &auth = AuthController::instance();
    auth.setSyncWaiter([] { return AppController::instance().waitForRunningStages(); });
    addCatalogSignInStep(auth);
    addPartnerPriceListSignInStep(auth);
}

QCoro::Task<void> runGuardedSteps(QString appSupportFolder, QString workingFolder)
{
    try {
        Env::load();
        if (appSupportFolder.isEmpty())
            throw AppMissingPlatformDirectoryException(QStringLiteral("No application-support folder"), 404, QString());
        // The data folder is chosen from a zero-delay task, and the start waits for it.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        const QString dataFolder = LocalDataFolder::choose(appSupportFolder, workingFolder);
        AppController::instance().setExternalDirPath(dataFolder);
        AppDatabase::load(dataFolder);

        AuthController &auth = AuthController::instance();
        co_await auth.autoLogin();
        if (auth.isLoggedIn()) {
            const std::optional<LoginLocalModel> record = auth.loginModel();
            AuthSessionUpdateParamsModel params;
            params.role = generalText(record, &LoginProfileGeneralLocalModel::role);
            params.partnerId = generalText(record, &LoginProfileGeneralLocalModel::partnerId);
            params.userId = generalText(record, &LoginProfileGeneralLocalModel::userId);
            // Runs once the controllers exist; the start never waits for it.
            QTimer::singleShot(0, [params] { refreshSession(params); });
        }

        initGetControllers();
        co_await QCoro::sleepFor(kForceLogoutDelay);
        co_await forceLogoutAndForgetPasswordScript();
    } catch (...) {
        reportUnexpectedError(std::current_exception(), QStringLiteral("start-up"), QStringLiteral("main"));
    }
}

bool start(QWidget *hostWindow, const QStringList &arguments)
{
    Q_UNUSED(arguments); // handed over by the host, not read
    if (!hostWindow)
        return false;
    WindowManager::instance().attach(hostWindow);
    DatabaseExitHook::install();
    runStartup(QPointer<QWidget>(hostWindow));
    return true;
}

} // namespace AppMain
