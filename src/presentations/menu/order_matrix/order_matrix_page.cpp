/*
 * Assembles the order matrix screen on top of the shared page base. The constructor hands the base
 * its configuration, adds the "Create PO" button, the orders page and one aggregate page per
 * further tab, starts the preloads and calls start() last. Chips, tab values and the companies
 * load all go through the one OrderMatrixController instance, so the page itself keeps only
 * pointers to two of its widgets.
 */
#include "order_matrix_page.h"

#include "l10n/text_accessors.h"
#include "order_matrix_orders_page.h"
#include "order_matrix_other_data_page.h"
#include "order_matrix_texts.h"

#include "constants/app_styles.h"
#include "controllers/analysis/orders_analysis_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "controllers/settings/settings_controller.h"
#include "presentations/menu/order_matrix/order_matrix_preloads.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_create_new_po_text_button.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/shared/order/customer_analysis_panels_host.h"

#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QuoteOrderMatrixPageBase::Config orderMatrixPageConfig()
{
    QuoteOrderMatrixPageBase::Config config;
    config.section = SideBarEnum::orderMatrix;
    config.title = Tr::sidebarTileOrderMatrix();
    // One caption per tab, orders first. The constructor gives the first tab to the orders page
    // and makes aggregate pages from tabValues().mid(1), so captions and tab values have to agree
    // in order and number.
    config.tabCaptions = {Tr::constantOrders(),  Tr::constantContinent(),   Tr::constantCountry(),
                          Tr::constantCompany(), Tr::sidebarTileProducts(), QStringLiteral("AM")};
    // Both callbacks ask the controller when they are called, so no chip list is fixed at the time
    // the page is built.
    config.chips = [] { return OrderMatrixController::getSubTabList(); };
    config.dropChipList = [] { OrderMatrixController::instance().setFilteredOrdersData(std::nullopt); };
    return config;
}

} // namespace

OrderMatrixPage::OrderMatrixPage(QWidget *parent)
    : QuoteOrderMatrixPageBase(OrderMatrixController::instance(), orderMatrixPageConfig(), parent)
{
    // updatePresentation() uses m_createPO without a null check, so the button has to exist before
    // anything can call that method.
    m_createPO = OrderMatrixCreateNewPOTextButton::make();
    addHeaderWidget(m_createPO);

    m_orders = new OrderMatrixOrdersPage(firstTab());
    firstTabColumn()->addWidget(m_orders, 1);
    for (const QString &tab : OrderMatrixController::tabValues().mid(1))
        tabBodies()->addWidget(new OrderMatrixOtherDataPage(tab, tabBodies()));
    startPreloads();
    start(m_orders->listView()->verticalScrollBar(),
          CustomerAnalysisPanelsHost::ordersPanel | CustomerAnalysisPanelsHost::otherTabPanel);
}

QWidget *OrderMatrixPage::createPOButton() const
{
    return m_createPO;
}

void OrderMatrixPage::loadCustomersAndPartners()
{
    using Result = OrderMatrixController::CompaniesResult;
    // The body captures nothing and looks the controller up when it runs. The started result goes
    // to the controller, not to the page, and each call replaces the one set before.
    const Result::Body body = [] { return OrderMatrixController::instance().loadCustomersAndPartners(); };
    OrderMatrixController::instance().setCustomersAndPartners(Result::start(body));
}

void OrderMatrixPage::startPreloads()
{
    OrderMatrixPreloads::countriesAndPartners(QStringLiteral("OrderMatrixPage"));
    // On every opening, whether or not one is held.
    loadCustomersAndPartners();
}

void OrderMatrixPage::reloadTab(int index)
{
    // The companies belong to no single tab, so they are asked for again whatever the index; only
    // the results of the tab at `index` are dropped.
    loadCustomersAndPartners();
    OrderMatrixController::dropTabResults(index);
    OrdersAnalysisController::instance().clearForReload();
}

bool OrderMatrixPage::chipsAllowed() const
{
    return !SettingsController::instance().presentationMode();
}

void OrderMatrixPage::updatePresentation()
{
    QuoteOrderMatrixPageBase::updatePresentation();
    // Read anew on each call, so the button follows the current rights: an editor who is no
    // administrator sees it until presentation mode is on.
    const AppAccessLevelEntity access = AuthController::instance().accessLevel();
    m_createPO->setVisible((access.isAdmin || access.orderMatrixEdit)
                           && !SettingsController::instance().presentationMode());
}
