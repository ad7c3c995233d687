#include "my_price_list_download_price_list_button.h"

#include "my_price_list_texts.h"

#include "constants/app_styles.h"
#include "controllers/app_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/catalog/filters_manager_controller.h"
#include "controllers/my_price_list_controller.h"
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
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/entities/vd_drop_down_tile_entity.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"

#include <QHBoxLayout>
#include <QPointer>

namespace {

FiltersController &myPriceListDownloadFilters()
{
    return FiltersController::instance(FiltersManagerController::instance().currentPage.value());
}

QList<PartnerProductLocalModel> myPriceListAllProducts()
{
    QList<PartnerProductLocalModel> all;
    for (const auto &entry : MyPriceListController::instance().products.value())
        all.append(entry.second);
    return all;
}

bool myPriceListIsFiltering()
{
    FiltersController &filters = myPriceListDownloadFilters();
    return !filters.searchText.value().value_or(QString()).isEmpty() || !filters.pinnedPartnerProducts.value().isEmpty();
}

QList<PartnerProductLocalModel> myPriceListPinnedThenFiltered()
{
    QList<PartnerProductLocalModel> rows = myPriceListDownloadFilters().pinnedPartnerProducts.value();
    rows.append(MyPriceListController::instance().filteredProducts.value());
    return rows;
}

// One partner price-list export, with the window covered while it runs.
QCoro::Task<void> runMyPriceListExport(QList<PartnerProductLocalModel> products)
{
    AppController::instance().appBusy = true;
    struct Release {
        ~Release() { AppController::instance().appBusy = false; }
    } release;
    try {
        MyPriceListDownloadFileParamsModel params;
        for (const PartnerProductLocalModel &product : products)
            params.productList.append(convertPriceListProductModel(product));
        const MyPriceListDownloadedFileResponseRemoteModel file = co_await MyPriceListController::instance().download(params);
        AppController::instance().appBusy = false;
        (void)FileOperations::saveServerFile(AppLocalizations::current(), file.file, file.fileName);
    } catch (const AppException &error) {
        showNotification(NotificationModel(NotificationType::error, {.body = error.message()}));
    } catch (...) {
        reportUnexpectedError(std::current_exception(), QStringLiteral("my_price_list_download"));
        showNotification(NotificationModel(NotificationType::error, {.body = MyPriceListTexts::somethingWentWrong()}));
    }
}

struct MyPriceListScope {
    QString title;
    QList<PartnerProductLocalModel> (*products)();
};

QList<MyPriceListScope> myPriceListScopes()
{
    QList<MyPriceListScope> scopes;
    if (myPriceListIsFiltering()) {
        if (!myPriceListDownloadFilters().pinnedPartnerProducts.value().isEmpty())
            scopes.append({MyPriceListTexts::allPinnedProducts(),
                           [] { return myPriceListDownloadFilters().pinnedPartnerProducts.value(); }});
        scopes.append({MyPriceListTexts::allFilteredProducts(), &myPriceListPinnedThenFiltered});
    }
    scopes.append({MyPriceListTexts::allProducts(), &myPriceListAllProducts});
    return scopes;
}

} // namespace

MyPriceListDownloadPriceListButton::MyPriceListDownloadPriceListButton(QWidget *parent)
    : QWidget(parent), m_controller(new VDDropDownController(this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    VDPrimaryTextButtonStyle style = VDPrimaryTextButtonStyle::defaults();
    style.background = styles().colors().successColor;
    m_main = new VDPrimaryTextButton(MyPriceListTexts::download(), this);
    m_main->setObjectName(QStringLiteral("myPriceListDownload"));
    m_main->setStyle(style);
    m_main->setIconGlyph(styles().icons().download.glyph());
    m_main->setIconSize(22);
    m_main->setFixedButtonHeight(44);
    m_main->setOnPressed([this] { onDownloadPressed(); });
    m_arrow = new VDPrimaryTextButton(QString(), this);
    m_arrow->setType(VDPrimaryButtonTypeEnum::secondary);
    m_arrow->setStyle(style);
    m_arrow->setIconGlyph(styles().icons().chevronDown.glyph());
    m_arrow->setIconSize(22);
    m_arrow->setFixedButtonHeight(44);
    m_dropDown = new VDDropdownWidget(m_arrow, this);
    m_dropDown->setController(m_controller);
    m_dropDown->setContext(m_arrow);
    m_arrow->setOnPressed([this] {
        refresh();
        m_controller->show();
    });
    m_main->setTrailing(m_dropDown);
    row->addWidget(m_main);
    FiltersController &filters = myPriceListDownloadFilters();
    auto *watch = new CoalescedChangeWatch(this, [this] { refresh(); });
    watch->watch(filters.searchText).watch(filters.pinnedPartnerProducts);
    watch->watch(MyPriceListController::instance().products).watch(MyPriceListController::instance().filteredProducts);
    refresh();
}

MyPriceListDownloadPriceListButton::~MyPriceListDownloadPriceListButton()
{
    m_controller->dispose();
}

void MyPriceListDownloadPriceListButton::refresh()
{
    const bool hasProducts = !MyPriceListController::instance().products.value().isEmpty();
    const bool filtering = myPriceListIsFiltering();
    const bool pinned = !myPriceListDownloadFilters().pinnedPartnerProducts.value().isEmpty();
    m_main->setEnabled(hasProducts);
    m_arrow->setEnabled(hasProducts);
    m_dropDown->setVisible(filtering);
    m_tooltip = filtering && hasProducts
                    ? (MyPriceListTexts::download() + QLatin1Char(' ')
                       + (pinned ? MyPriceListTexts::pinned() : MyPriceListTexts::filtered()) + QLatin1Char(' ')
                       + MyPriceListTexts::products())
                          .trimmed()
                    : QString();
    m_main->setTooltipText(m_tooltip);
    VDDropDownEntries entries;
    const QList<MyPriceListScope> scopes = myPriceListScopes();
    for (int i = 0; i < scopes.size(); ++i) {
        VDDropDownTileDataEntity tile;
        tile.title = scopes.at(i).title;
        QPointer<MyPriceListDownloadPriceListButton> self(this);
        tile.onTap = [self, i](const QVariant &) {
            if (self)
                self->chooseMenuEntry(i);
        };
        entries.append(tile);
    }
    m_dropDown->setEntries(entries);
}

QStringList MyPriceListDownloadPriceListButton::menuTitles() const
{
    QStringList titles;
    for (const MyPriceListScope &scope : myPriceListScopes())
        titles.append(scope.title);
    return titles;
}

QList<PartnerProductLocalModel> MyPriceListDownloadPriceListButton::primaryProducts()
{
    return myPriceListIsFiltering() ? myPriceListPinnedThenFiltered() : myPriceListAllProducts();
}

void MyPriceListDownloadPriceListButton::chooseMenuEntry(int entry)
{
    const QList<MyPriceListScope> scopes = myPriceListScopes();
    if (entry < 0 || entry >= scopes.size())
        return;
    launchDetached(runMyPriceListExport(scopes.at(entry).products()), QStringLiteral("my price list"), QStringLiteral("menu"));
}

void MyPriceListDownloadPriceListButton::onDownloadPressed()
{
    launchDetached(runMyPriceListExport(primaryProducts()), QStringLiteral("my price list"), QStringLiteral("primary"));
}
