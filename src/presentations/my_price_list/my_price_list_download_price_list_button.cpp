/*
 * Exports the partner price list as a spreadsheet, for a set of products that depends on the
 * page's search and pins. The helpers read the shared filter and price list controllers at each
 * call, so the button keeps no product lists of its own. A watch on those controllers runs
 * refresh(), which sets the enabled state, the arrow and the tooltip. A press on the main part or
 * on a card entry resolves its products at that moment and starts runMyPriceListExport() as a
 * detached task.
 */
#include "my_price_list_download_price_list_button.h"

#include "l10n/text_accessors.h"

#include "constants/app_spacing.h"
#include "constants/app_styles.h"
#include "presentations/my_price_list/my_price_list_style.h"
#include "controllers/app_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/my_price_list_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/app_exception.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "core/failure_report.h"
#include "data/models/general/notification_model.h"
#include "data/models/remote/my_price_list_downloaded_file_response_remote_model.h"
#include "data/models/remote/params/my_price_list_download_file_params_model.h"
#include "data/models/remote/params/my_price_list_product_params_model.h"
#include "functions/file_operations.h"
#include "functions/show_notification.h"
#include "widgets/base/buttons/vd_split_menu_button.h"
#include "widgets/shared/row_actions_menu.h"

#include <QHBoxLayout>
#include <QPointer>

namespace {

// Looks up the filters of the page that is current at the time of the call, so the button has to
// be built and used while its own page is current.
FiltersController &myPriceListDownloadFilters()
{
    return FiltersController::instance(FiltersManagerController::instance().currentPage());
}

QList<PartnerProductLocalModel> myPriceListAllProducts()
{
    QList<PartnerProductLocalModel> all;
    for (const auto &entry : MyPriceListController::instance().products())
        all.append(entry.second);
    return all;
}

// A missing search text and an empty one both count as no search; a single pin is enough to count
// as filtering.
bool myPriceListIsFiltering()
{
    FiltersController &filters = myPriceListDownloadFilters();
    return !filters.searchText().value_or(QString()).isEmpty() || !filters.pinnedPartnerProducts().isEmpty();
}

// The pins as the list holds them now (a pin is a copy made when pinned).
QList<PartnerProductLocalModel> myPriceListPinned()
{
    return MyPriceListController::instance().currentRecordsOf(myPriceListDownloadFilters().pinnedPartnerProducts());
}

// The pins come first, and the home page publishes its filtered list without them, so a pinned
// product is not exported twice: 2 pins and 5 other hits give 7 rows. With pins but no search the
// published list is empty and the pins alone remain.
QList<PartnerProductLocalModel> myPriceListPinnedThenFiltered()
{
    QList<PartnerProductLocalModel> rows = myPriceListPinned();
    rows.append(MyPriceListController::instance().filteredProducts());
    return rows;
}

// One partner price-list export, with the window covered while it runs.
QCoro::Task<void> runMyPriceListExport(QList<PartnerProductLocalModel> products)
{
    // The coroutine owns its product list by value and uses no member of the button, so it can run
    // on after the button is destroyed.
    AppController::instance().setAppBusy(true);
    // Clears the busy state when the coroutine ends, also when the request throws, so a failure
    // does not leave the window covered.
    struct Release {
        ~Release() { AppController::instance().setAppBusy(false); }
    } release;
    try {
        MyPriceListDownloadFileParamsModel params;
        for (const PartnerProductLocalModel &product : products)
            params.productList.append(convertPriceListProductModel(product));
        const MyPriceListDownloadedFileResponseRemoteModel file =
            co_await MyPriceListController::instance().download(params);
        AppController::instance().setAppBusy(false);
        (void)FileOperations::saveServerFile(file.file, file.fileName, QStringLiteral("xlsx"));
    } catch (const AppException &error) {
        // An AppException's own message goes to the user; anything else is reported and shown as a
        // general text.
        showNotification(NotificationModel(NotificationType::error, {.body = error.message()}));
    } catch (...) {
        reportUnexpectedError(std::current_exception(), QStringLiteral("my_price_list_download"));
        showNotification(NotificationModel(NotificationType::error, {.body = Tr::messageBannerSomethingWentWrong()}));
    }
}

// A scope pairs its title with a function, not a list, so the products are gathered only when the
// scope is chosen.
struct MyPriceListScope {
    QString title;
    QList<PartnerProductLocalModel> (*products)();
};

// The order fixes the entry numbers: with pins 0 is pinned, 1 filtered and 2 all; with a search
// alone 0 is filtered and 1 all; with neither 0 is all.
QList<MyPriceListScope> myPriceListScopes()
{
    QList<MyPriceListScope> scopes;
    if (myPriceListIsFiltering()) {
        if (!myPriceListDownloadFilters().pinnedPartnerProducts().isEmpty())
            scopes.append({Tr::constantAllPinnedProducts(), &myPriceListPinned});
        scopes.append({Tr::constantAllFilteredProducts(), &myPriceListPinnedThenFiltered});
    }
    scopes.append({Tr::constantAllProducts(), &myPriceListAllProducts});
    return scopes;
}

// The scope card: black at 12 % behind it; corners 14, raised by 14, 8 around the entries, and
// at most the window's height less 300.
RowActionsMenu::Look myPriceListScopeLook()
{
    const AppColors &colors = styles().colors();
    return {.barrier = AppColors::withOpacity(colors.black, 0.12),
            .radius = AppSpacing::cardPadding,
            .elevation = AppSpacing::cardPadding,
            .padding = AppSpacing::gap,
            .windowRoom = 300,
            .highlightColor = colors.accentTintColor};
}

} // namespace

MyPriceListDownloadPriceListButton::MyPriceListDownloadPriceListButton(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    VDSplitMenuButtonOptions options;
    options.text = Tr::buttonDownload();
    options.iconGlyph = styles().icons().download.glyph();
    const AppColors &colors = styles().colors();
    options.style.background = colors.successColor;
    options.style.foreground = colors.lightTextColor;
    options.style.disabledBackground = AppColors::withOpacity(colors.mutedTextColor, 0.7);
    options.iconSize = MyPriceListStyle::defaults().downloadIcon;
    options.height = MyPriceListStyle::defaults().downloadHeight;
    options.dividerColor = colors.lightTextColor;
    options.menuGapUnderButton = AppSpacing::gap;
    options.onArrowPressed = [this] { showDownloadDropDown(); };
    m_split = new VDSplitMenuButton(
        options, [this] { onDownloadPressed(); }, nullptr, this);
    mainButton()->setObjectName(QStringLiteral("myPriceListDownload"));
    row->addWidget(m_split);
    FiltersController &filters = myPriceListDownloadFilters();
    auto *watch = new CoalescedChangeWatch(this, [this] { refresh(); });
    watch->watch(filters.bindableSearchText()).watch(filters.bindablePinnedPartnerProducts());
    watch->watch(MyPriceListController::instance().bindableProducts())
        .watch(MyPriceListController::instance().bindableFilteredProducts());
    refresh();
}

VDPrimaryTextButton *MyPriceListDownloadPriceListButton::mainButton() const
{
    return m_split->mainButton();
}
VDPrimaryTextButton *MyPriceListDownloadPriceListButton::arrowButton() const
{
    return m_split->arrowButton();
}

// Products decide whether both parts are enabled, filtering whether the arrow shows. The two are
// independent, so an empty list with a search has an arrow that is disabled.
void MyPriceListDownloadPriceListButton::refresh()
{
    const bool hasProducts = !MyPriceListController::instance().products().isEmpty();
    const bool filtering = myPriceListIsFiltering();
    const bool pinned = !myPriceListDownloadFilters().pinnedPartnerProducts().isEmpty();
    mainButton()->setEnabled(hasProducts);
    arrowButton()->setEnabled(hasProducts);
    m_split->setMenuShown(filtering);
    // Three texts joined by spaces: the download verb, pinned or filtered, and the products noun.
    // Pinned wins when there is a search as well; without filtering or without products the
    // tooltip is empty.
    m_tooltip = filtering && hasProducts ? (Tr::buttonDownload() + QLatin1Char(' ')
                                            + (pinned ? Tr::constantPinned() : Tr::constantFiltered())
                                            + QLatin1Char(' ') + Tr::sidebarTileProducts())
                                               .trimmed()
                                         : QString();
    // The tooltip covers the whole block, the arrow too.
    mainButton()->setTooltipText(m_tooltip);
    arrowButton()->setTooltipText(m_tooltip);
    // The arrow gone, its card goes too.
    if (!filtering && m_menu)
        m_menu->closeMenu();
}

QStringList MyPriceListDownloadPriceListButton::menuTitles() const
{
    QStringList titles;
    for (const MyPriceListScope &scope : myPriceListScopes())
        titles.append(scope.title);
    return titles;
}

// While filtering this matches the card's filtered entry, otherwise its all-products entry.
QList<PartnerProductLocalModel> MyPriceListDownloadPriceListButton::primaryProducts()
{
    return myPriceListIsFiltering() ? myPriceListPinnedThenFiltered() : myPriceListAllProducts();
}

// Builds the scopes again and takes the number as an index into them; a number outside the list
// does nothing. The products are read here, before the export starts to wait.
void MyPriceListDownloadPriceListButton::chooseMenuEntry(int entry)
{
    const QList<MyPriceListScope> scopes = myPriceListScopes();
    if (entry < 0 || entry >= scopes.size())
        return;
    launchDetached(runMyPriceListExport(scopes.at(entry).products()), QStringLiteral("my price list"),
                   QStringLiteral("menu"));
}

void MyPriceListDownloadPriceListButton::onDownloadPressed()
{
    launchDetached(runMyPriceListExport(primaryProducts()), QStringLiteral("my price list"), QStringLiteral("primary"));
}

void MyPriceListDownloadPriceListButton::showDownloadDropDown()
{
    if (!SettingsController::instance().productSidebar() || !window())
        return;
    // A card still open is closed first, so a second press on the arrow does not stack another.
    if (m_menu)
        m_menu->closeMenu();
    m_menu = new RowActionsMenu(window(), myPriceListScopeLook());
    const QList<MyPriceListScope> scopes = myPriceListScopes();
    // The card is created on the window, not on the button, so the entries hold a guarded pointer:
    // once the button is gone, choosing one does nothing.
    QPointer<MyPriceListDownloadPriceListButton> self(this);
    for (int i = 0; i < scopes.size(); ++i) {
        // Chosen after the card has gone, as a task of its own.
        m_menu->addEntry({std::nullopt, 22, styles().colors().textColor, scopes.at(i).title, [self, i] {
                              if (self)
                                  self->chooseMenuEntry(i);
                          }});
    }
    m_menu->placeUnder(m_split, AppSpacing::gap);
    m_menu->open();
}
