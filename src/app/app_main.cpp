#include "app_main.h"

#include "app/app_error_handler.h"
#include "core/app_exception.h"
#include "app/database_exit_hook.h"
#include "constants/app_fonts.h"
#include "constants/app_logo.h"
#include "constants/app_scroll_behavior.h"
#include "core/app_workers.h"
#include "core/env.h"
#include "l10n/text_accessors.h"
#include "platform/http_client.h"
#include "platform/http_transport.h"
#include "core/first_frame_gate.h"
#include "core/heap_room.h"
#include "app/force_logout_script.h"
#include "app/local_storage_cleanup.h"
#include "app/local_data_folder_chooser.h"
#include "app/start_set_aside_notice.h"
#include "core/local_data_folder.h"
#include "controllers/app_controller.h"
#include "controllers/app_recent_history_controller.h"
#include "controllers/app_update_controller.h"
#include "core/reactive.h"
#include "core/shared_task.h"
#include "core/detached_task.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/internet_connection_controller.h"
#include "controllers/notifications/notifications_controller.h"
#include "controllers/products_controller.h"
#include "controllers/root_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/subscription_ws_controller.h"
#include "data/models/remote/params/auth_session_update_params_model.h"
#include "data/store/app_database.h"
#include "functions/file_operations.h"
#include "l10n/short_timeago_messages.h"
#include "platform/window_manager.h"
#include "presentations/menu/crm/crm_section.h"
#include "presentations/menu/crm/home/crm_customer_list_tile_widget.h"
#include "presentations/auth/auth_section.h"
#include "presentations/auth/forget_pass/forget_pass_flow_widget.h"
#include "presentations/root/root_routes.h"
#include "presentations/dashboard/dashboard_section.h"
#include "presentations/gallery/gallery_section.h"
#include "presentations/menu/settings/settings_section.h"
#include "presentations/my_price_list/my_price_list_section.h"
#include "presentations/notifications/notifications_section.h"
#include "presentations/menu/download_price/download_price_section.h"
#include "presentations/menu/pricelist/price_list_section.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_order_add_edit_po_data_widget.h"
#include "presentations/menu/documents/documents_section.h"
#include "presentations/menu/favorites/favorites_section.h"
#include "presentations/menu/downloads/downloads_section.h"
#include "presentations/menu/quote_matrix/quote_matrix_section.h"
#include "presentations/menu/order_matrix/order_matrix_section.h"
#include "presentations/menu/my_order_matrix/my_order_matrix_section.h"
#include "presentations/quotes/quote_tool_section.h"
#include "presentations/partners_locator/partners_locator_section.h"
#include "presentations/products/products_section.h"
#include "presentations/profile/profile_section.h"
#include "presentations/root/app_theme.h"
#include "presentations/search/global_search_section.h"
#include "presentations/root/vantorix_desk_app.h"

#include <QUrl>
#include <QApplication>
#include <QGuiApplication>
#include <QCoroFuture>
#include <QCoroTimer>
#include <QDebug>
#include <QDir>
#include <QLayout>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWidget>

#include <thread>

namespace AppMain {

namespace {

// The session refresh of a restored sign-in; it reports its own failures.
QCoro::Task<void> refreshSession(AuthSessionUpdateParamsModel params)
{
    try {
        co_await AuthController::instance().updateSession(params);
    } catch (...) {
    }
}

// The forgotten-password dialog of the forced sign-out's notice, over the app's window (not
// whichever top-level widget, a tooltip or a notification card, happens to come first).
void openForcedPasswordDialog(const QString &prefill)
{
    ForgetPassFlowWidget::showFor(RootRoutes::appWindow(),
                                  prefill.isEmpty() ? std::nullopt : std::optional<QString>(prefill));
}

// The store's pages, read in full once the first window is up: a damaged store is set aside at
// the next start.
QCoro::Task<void> checkStoreAfterFirstFrame()
{
    co_await FirstFrameGate::instance().opened();
    (void)co_await AppDatabase::checkOpenStore();
}

// The network library, once the first window is up, on a worker: the first window is built and
// drawn without it (and its processor time), and the first request after it finds it loaded. A
// request before (the session refresh of a restored sign-in) loads it itself.
QCoro::Task<void> loadNetworkAfterFirstFrame()
{
    co_await FirstFrameGate::instance().opened();
    HttpTransport::loadAside();
}

// The fonts of the screens after the first window, once it is up: one a turn of the event loop,
// so that nothing waits for them, instead of on the paint of the screen that first shows them.
QCoro::Task<void> prepareLaterFontsAfterFirstFrame()
{
    co_await FirstFrameGate::instance().opened();
    for (const QFont &font : AppTheme::laterFonts()) {
        for (int step = 0; step < AppTheme::laterFontSteps; ++step) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            AppTheme::prepareLaterFont(font, step);
        }
    }
}

// The memory of a screenful of list row faces, once the first window is up: one block a turn, so
// that the first list draws its rows into touched pages, as the later ones do.
QCoro::Task<void> prepareFaceMemoryAfterFirstFrame()
{
    co_await FirstFrameGate::instance().opened();
    do
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    while (CrmCustomerListTileWidget::prepareFaceMemory());
}

// Room on the heap, once the first window is up: one step a turn, so that the first screens opened
// build their widgets in touched memory, as the later ones do.
QCoro::Task<void> prepareHeapRoomAfterFirstFrame()
{
    co_await FirstFrameGate::instance().opened();
    do
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    while (HeapRoom::prepare(HeapRoom::startBytes));
}

// The language, the theme, the sections and the root view in the host window, laid out and styled
// for its first paint.
QPointer<QWidget> buildRootView(QWidget *hostWindow)
{
    const QString locale = SettingsController::startupLanguage();
    ShortTimeagoMessages::registerAll();
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        AppTheme::apply(*app);
    AppScrollBehavior::install();
    registerSections();
    auto *layout = hostWindow->layout();
    if (!layout) {
        layout = new QVBoxLayout(hostWindow);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    auto *root = new VantorixDeskApp(locale, hostWindow);
    layout->addWidget(root);
    root->ensurePolished();
    layout->activate();
    return root;
}

QCoro::Task<void> runStartup(QPointer<QWidget> hostWindow)
{
    const QString appSupport = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The root view is built during the pause when nothing the rule does can change it, else after.
    QPointer<QWidget> root;
    std::function<void()> buildEarly = [&root, hostWindow] {
        if (!hostWindow)
            return;
        root = buildRootView(hostWindow);
        // The window's options before it shows, as far as they leave it hidden: laid out for the
        // size it shows at, showing it after the rule lays out nothing again.
        WindowManager::instance().prepareStartupWindow();
        // Drawn once while the pause lasts, the first paint after it finds the window's buffer,
        // glyphs and painting code at hand.
        WindowManager::instance().drawAheadOfShow();
    };
    co_await runGuardedSteps(appSupport, QDir::currentPath(), std::move(buildEarly));
    if (!hostWindow)
        co_return;
    if (!root)
        root = buildRootView(hostWindow);
    // The window-ready sequence runs on its own; the root view starts at once.
    QTimer::singleShot(0, hostWindow, [] { WindowManager::instance().applyStartupWindowOptions(); });
}

} // namespace

QCoro::Task<void> fixedPause(std::chrono::milliseconds length)
{
    // The event loop wakes for a timer only on a whole millisecond, after the one it is due in
    // (about 0.8 ms late at the start): a thread of the pause's own sleeps until the end instead,
    // and its finishing wakes the loop at once. Its own pool, so that the pause never takes a
    // thread from the work it is there for.
    static QThreadPool *sleeper = [] {
        auto *pool = new QThreadPool;
        pool->setMaxThreadCount(1);
        return pool;
    }();
    const auto end = std::chrono::steady_clock::now() + length;
    QFuture<void> ended = AppWorkers::runOn(*sleeper, [end] { std::this_thread::sleep_until(end); });
    co_await ended;
}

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
    SubscriptionWsController::instance();
}

void registerSections()
{
    AuthSection::registerSection();
    DashboardSection::registerSection();
    SettingsSection::registerSection();
    NotificationsSection::registerSection();
    ProductsSection::registerSection();
    MyPriceListSection::registerSection();
    GallerySection::registerSection();
    PriceListSection::registerSection();
    DocumentsSection::registerSection();
    FavoritesSection::registerSection();
    DownloadsSection::registerSection();
    DownloadPriceSection::registerSection();
    QuoteMatrixSection::registerSection();
    OrderMatrixSection::registerSection();
    MyOrderMatrixSection::registerSection();
    QuoteToolSection::registerSection();
    CrmSection::registerSection();
    PartnersLocatorSection::registerSection();
    ProfileSection::registerSection();
    GlobalSearchSection::registerSection();
    // The app's own: the forced sign-out's notice opens the auth section's password dialog.
    ForceLogoutScript::setHooks({.openPasswordDialog = &openForcedPasswordDialog});
}

// The back-end's endpoints carry the token, the sign-in form and passwords: an address that is
// neither https nor on this machine stops the start with a clear message.
void requireSecureBackend()
{
    for (const QString &key : Env::keys()) {
        if (!key.endsWith(QLatin1String("_API_URL")))
            continue;
        const QString address = Env::value(key).trimmed();
        if (!address.isEmpty() && !HttpClient::mayCarryCredentials(QUrl(address)))
            throw AppUnknownException(Tr::messageInsecureBackendAddress(), 0, key + QStringLiteral(" uses plain http"));
    }
}

QCoro::Task<void> runGuardedSteps(QString appSupportFolder, QString workingFolder, std::function<void()> duringPause)
{
    try {
        Env::load();
        requireSecureBackend();
        if (appSupportFolder.isEmpty())
            throw AppMissingPlatformDirectoryException(QStringLiteral("No application-support folder"), 404, QString());
        // The data folder is chosen from a zero-delay task, and the start waits for it.
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        const QString dataFolder = LocalDataFolderChooser::choose(appSupportFolder, workingFolder);
        AppController::instance().setExternalDirPath(dataFolder);
        AppDatabase::load(dataFolder);
        announceWhatTheStartSetAside();
        if (!AppDatabase::checkedAtLoad())
            launchDetached(checkStoreAfterFirstFrame(), QStringLiteral("start-up"), QStringLiteral("store check"));
        // Saves a killed app cut off left hidden part files in the Downloads folder; they go on a
        // worker, the start does not wait.
        if (const std::optional<QString> downloads = FileOperations::getFileDownloadsDirectory()) {
            const QFuture<int> sweep =
                AppWorkers::run([folder = *downloads] { return FileOperations::removeLeftoverPartFiles(folder); });
            Q_UNUSED(sweep);
        }

        AuthController &auth = AuthController::instance();
        co_await auth.autoLogin();
        if (auth.isLoggedIn()) {
            const std::optional<LoginLocalModel> record = auth.loginModel();
            AuthSessionUpdateParamsModel params;
            params.role = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::role);
            params.partnerId = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::partnerId);
            params.userId = LoginLocalModel::generalText(record, &LoginProfileGeneralLocalModel::userId);
            // Runs once the controllers exist; the start never waits for it.
            QTimer::singleShot(0, [params] {
                launchDetached(refreshSession(params), QStringLiteral("start-up"), QStringLiteral("session refresh"));
            });
        }

        initGetControllers();
        // Nothing else runs on the UI thread during the pause: the first window's fonts are made
        // ready meanwhile, and its logo drawn on a worker thread, instead of in the steps between
        // the pause and the first paint.
        QCoro::Task<void> pause = fixedPause(forceLogoutDelay);
        if (qGuiApp)
            AppLogo::prepare(VantorixDeskApp::firstWindowLogoSize(), qGuiApp->devicePixelRatio());
        AppTheme::prepareFonts(VantorixDeskApp::firstWindowFonts());
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            launchDetached(prepareLaterFontsAfterFirstFrame(), QStringLiteral("start-up"), QStringLiteral("fonts"));
            launchDetached(loadNetworkAfterFirstFrame(), QStringLiteral("start-up"), QStringLiteral("network"));
            launchDetached(prepareFaceMemoryAfterFirstFrame(), QStringLiteral("start-up"),
                           QStringLiteral("face memory"));
            launchDetached(prepareHeapRoomAfterFirstFrame(), QStringLiteral("start-up"), QStringLiteral("heap room"));
        }
        // What comes after the rule may be made meanwhile when the rule is to leave the session as
        // it is: the first window is then built as it would be after the pause.
        if (duringPause && !ForceLogoutScript::wouldSignOut()) {
            try {
                duringPause();
            } catch (...) {
                reportUnexpectedError(std::current_exception(), QStringLiteral("start-up"),
                                      QStringLiteral("root view"));
            }
        }
        co_await pause;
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
    FirstFrameGate::instance().watch(hostWindow);
    // The font files are read meanwhile on another core; the first window waits for them only if
    // they are not read by then.
    AppFonts::startRegistering();
    DatabaseExitHook::install();
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { AppDatabase::markEndedCleanly(); });
    AppController::instance().setStorageCleanup(
        [] { launchDetached(autoCleanLocalStorage(), QStringLiteral("AppController"), QStringLiteral("clean-up")); });
    launchDetached(runStartup(QPointer<QWidget>(hostWindow)), QStringLiteral("start-up"), QStringLiteral("start"));
    return true;
}

} // namespace AppMain
