/*
 * Connects the shell to the controllers that own its data. followSession and followSync install
 * bindings that mirror sign-in, permissions, profile, busy state and synchronisation progress, and
 * fill the hooks the shell calls to sign out or synchronise. Values flow one way, from the owners
 * to the shell; actions go back through the hooks, whose coroutines handle their own failures
 * because nobody awaits them. maySection combines the mirrored sign-in state and flags into the
 * answer whether a section is open to the user.
 */
#include "shell_bridge_controller.h"

#include "app/app_error_handler.h"
#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/gallery_controller.h"
#include "controllers/products_controller.h"

#include <QCoroTask>
#include <QDebug>

namespace {

QString trimmedText(const std::optional<QString> &value)
{
    return value.value_or(QString()).trimmed();
}

ShellAccessFlags flagsOf(const AppAccessLevelEntity &level)
{
    // Copied field by field, so a new permission has no effect in the shell until it is added here
    // and in maySection.
    ShellAccessFlags flags;
    flags.productMatrixView = level.productMatrixView;
    flags.myProductMatrixView = level.myProductMatrixView;
    flags.downloadPrice = level.downloadPrice;
    flags.crmView = level.crmView;
    flags.orderMatrixView = level.orderMatrixView;
    flags.myOrderMatrix = level.myOrderMatrix;
    flags.quoteMatrix = level.quoteMatrix;
    flags.quoteTool = level.quoteTool;
    return flags;
}

ShellProfile profileOf(const std::optional<LoginLocalModel> &record)
{
    ShellProfile shown;
    // A missing record or profile gives an empty ShellProfile. The two parts below are
    // independent: a record with only the user part still fills the name, picture and email of
    // that part.
    if (!record || !record->profile)
        return shown;
    if (const auto &general = record->profile->general) {
        shown.role = trimmedText(general->role);
        shown.companyLogo = trimmedText(general->companyLogo);
        shown.name = trimmedText(general->name);
        shown.companyName = trimmedText(general->companyName);
        shown.email1 = trimmedText(general->email1);
    }
    if (const auto &user = record->profile->user) {
        shown.userPic = trimmedText(user->pic);
        shown.firstName = trimmedText(user->fname);
        shown.lastName = trimmedText(user->lname);
        shown.userEmail = trimmedText(user->email);
    }
    return shown;
}

QCoro::Task<void> signOutThen(AuthController *auth, std::function<void()> done)
{
    // The logout hook drops the returned task, so an exception leaving this coroutine would be
    // lost; it is logged here instead. After a failed sign-out `done` is not called.
    try {
        co_await auth->signOut();
    } catch (const std::exception &e) {
        qWarning().noquote() << "Sign-out failed:" << e.what();
        co_return;
    } catch (...) {
        qWarning().noquote() << "Sign-out failed";
        co_return;
    }
    // Outside the try block, so an exception from the callback is not logged as a failed sign-out.
    // Calling an empty std::function would throw, hence the test.
    if (done)
        done();
}

// A bar action: joins the running run or starts one; a failure goes to the global handler.
QCoro::Task<void> reportedSync(bool force, bool repairFirst)
{
    AppController &app = AppController::instance();
    try {
        // With repairFirst set, `force` plays no part. That is why retrySync passes false for it.
        if (repairFirst)
            co_await app.repairAndSync();
        else
            co_await app.syncOrJoin(force);
    } catch (...) {
        reportUnexpectedError(std::current_exception(), QStringLiteral("synchronisation"),
                              repairFirst ? QStringLiteral("retry") : QStringLiteral("sync"));
    }
}

} // namespace

ShellAccessFlags ShellAccessFlags::everything()
{
    // The values are positional, one for each of the eight flags that flagsOf copies; a further
    // flag needs its own entry here to be granted.
    return {true, true, true, true, true, true, true, true};
}

bool ShellBridgeController::maySection(SideBarEnum section) const
{
    // Both properties are read before the switch, so a binding that calls this method depends on
    // both, whichever section it asks about.
    const bool in = isLoggedIn.value();
    const ShellAccessFlags flags = access.value();
    switch (section) {
    case SideBarEnum::priceList:
        return in && flags.productMatrixView;
    case SideBarEnum::myPriceList:
        return in && flags.myProductMatrixView;
    case SideBarEnum::downloadPrice:
        return in && flags.downloadPrice;
    case SideBarEnum::crm:
        return in && flags.crmView;
    case SideBarEnum::orderMatrix:
        return in && flags.orderMatrixView;
    case SideBarEnum::myOrderMatrix:
        return in && flags.myOrderMatrix;
    case SideBarEnum::quoteMatrix:
        return in && flags.quoteMatrix;
    case SideBarEnum::quoteTool:
        return in && flags.quoteTool;
    case SideBarEnum::profile:
        return in;
    case SideBarEnum::dashboard:
    case SideBarEnum::documents:
    case SideBarEnum::gallery:
    case SideBarEnum::products:
    case SideBarEnum::favorites:
    case SideBarEnum::login:
    case SideBarEnum::partnersLocator:
        return true;
    }
    return false;
}

// The lambdas hold plain pointers to the controllers, which must therefore live as long as these
// bindings and the hook.
void ShellBridgeController::followSession()
{
    AuthController *auth = &AuthController::instance();
    isLoggedIn.setBinding([auth] { return auth->isLoggedIn(); });
    access.setBinding([auth] { return flagsOf(auth->accessLevel()); });
    profile.setBinding([auth] { return profileOf(auth->loginModel()); });
    AppController *app = &AppController::instance();
    // While busy() is true the right-hand side is not read. Once it turns false the binding runs
    // again and reads appBusy, so the result stays correct.
    appBusy.setBinding([auth, app] { return auth->busy() || app->appBusy.value(); });
    logout = [auth](std::function<void()> done) { signOutThen(auth, std::move(done)); };
}

void ShellBridgeController::followSync()
{
    AppController *app = &AppController::instance();
    GalleryController *gallery = &GalleryController::instance();
    syncStatus.setBinding([app] { return app->syncStatus.value(); });
    syncErrorText.setBinding([app] { return app->syncErrorText.value(); });
    ProductsController *catalog = &ProductsController::instance();
    // Both counts are read in one binding, so a change of either gives a new pair of processed and
    // total.
    productsProgress.setBinding([catalog] {
        return ShellProgress{catalog->processedProductsCount.value(), catalog->totalProductsCount.value()};
    });
    galleryProgress.setBinding(
        [gallery] { return ShellProgress{gallery->processedItems.value(), gallery->totalItems.value()}; });
    // Both hooks start the coroutine and drop its task; it runs on by itself and reportedSync
    // reports its failures.
    startSync = [](bool force) { reportedSync(force, false); };
    retrySync = [] { reportedSync(false, true); };
}
