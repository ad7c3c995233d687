/*
 * Opens a product's CLI guide, GUI guide or data sheet as a page. Each of the three tap handlers
 * passes its kind to one shared coroutine, which awaits the stored sections and then either shows
 * a notification, when there are none, or pushes the guide route with their titles and paths. The
 * root view follows the page: productGuide after a successful push, home again once the page is
 * destroyed.
 */
#include "guides_navigation_function.h"

#include "controllers/app_controller.h"
#include "controllers/catalog/stored_guides.h"
#include "controllers/root_controller.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "functions/show_notification.h"
#include "l10n/text_accessors.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_routes.h"
#include "widgets/products/product_guide_args.h"

namespace {

struct OpenerTexts {
    QString kindLabel;
    QString notDownloaded;
    QString notFound;
};

OpenerTexts textsFor(StoredGuides::Kind kind)
{
    switch (kind) {
    case StoredGuides::Kind::cli:
        return {QStringLiteral("CLI Guide"), Tr::messageBannerCLIGuideHasNotDownloadedYet(),
                Tr::messageBannerCLIGuideNotFound()};
    case StoredGuides::Kind::gui:
        return {QStringLiteral("GUI Guide"), Tr::messageBannerGUIGuideHasNotDownloadedYet(),
                Tr::messageBannerGUIGuideNotFound()};
    // Falls out to the return below, which also serves a value outside the three kinds.
    case StoredGuides::Kind::datasheet: break;
    }
    return {QStringLiteral("Data Sheet"), Tr::messageBannerDataSheetHasNotDownloadedYet(),
            Tr::messageBannerDataSheetNotFound()};
}

void setRootView(RootViews view)
{
    RootController::instance().updateRootView(view);
}

// The strings are taken by value so that the coroutine's frame owns them across the co_await, when
// the caller's own may be gone.
QCoro::Task<void> openGuide(StoredGuides::Kind kind, QString modelId, QString partcode)
{
    std::optional<StoredGuides::Sections> sections;
    try {
        sections = co_await StoredGuides::sections(kind, modelId);
    } catch (...) {
        // A store that cannot be read is reported like any unexpected failure; nothing opens.
        reportUnexpectedError(std::current_exception());
        co_return;
    }
    const OpenerTexts texts = textsFor(kind);
    if (!sections) {
        // The same missing result is told as information during a sync and as a warning otherwise.
        const bool syncing = AppController::instance().isSyncing();
        showNotification(NotificationModel(syncing ? NotificationType::info : NotificationType::warning,
                                           {.body = syncing ? texts.notDownloaded : texts.notFound}));
        co_return;
    }
    VDNavigator *navigator = RootRoutes::rootNavigator().navigator();
    if (!navigator)
        co_return;
    const ProductGuideArgs args{texts.kindLabel, modelId, partcode, sections->titles, sections->paths};
    // After a failed push there is no new page to watch, so home is set here directly.
    if (!navigator->pushNamed(QString::fromLatin1(RootRoutes::rootProductGuideRoute), QVariant::fromValue(args))) {
        setRootView(RootViews::home);
        co_return;
    }
    setRootView(RootViews::productGuide);
    // The lambda captures nothing, so it depends on no object that might be gone when the page is
    // destroyed.
    if (QWidget *page = navigator->currentPage())
        QObject::connect(page, &QObject::destroyed, [] { setRootView(RootViews::home); });
}

} // namespace

QCoro::Task<void> onTapCLIGuide(QWidget *, QString modelId, QString partcode)
{
    co_await openGuide(StoredGuides::Kind::cli, std::move(modelId), std::move(partcode));
}

QCoro::Task<void> onTapGUIGuide(QWidget *, QString modelId, QString partcode)
{
    co_await openGuide(StoredGuides::Kind::gui, std::move(modelId), std::move(partcode));
}

QCoro::Task<void> onTapDatasheet(QWidget *, QString modelId, QString partcode)
{
    co_await openGuide(StoredGuides::Kind::datasheet, std::move(modelId), std::move(partcode));
}
