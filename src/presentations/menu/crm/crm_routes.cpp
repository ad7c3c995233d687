/*
 * Maps route names to the CRM's pages and opens a customer's details. openCustomerDetails pushes
 * the details route, for which onGenerateRouteForCRM makes the page, then takes the navigator's
 * current page to attach the caller's callback.
 */
#include "crm_routes.h"

#include "presentations/menu/crm/details/crm_customer_details_page.h"
#include "presentations/menu/crm/home/crm_home_page.h"
#include "presentations/navigation/vd_navigator.h"

namespace CrmRoutes {

VDNavigatorKey &crmNavigator()
{
    static VDNavigatorKey key(QStringLiteral("Navigator Key for CRM"));
    return key;
}

QWidget *onGenerateRouteForCRM(const VDRouteSettings &settings, QWidget *parent)
{
    if (settings.name == QLatin1String(crmCustomerDetailRoute)) {
        // Checked first because value() gives a default-made entity for a wrong type and does not
        // fail.
        if (!settings.arguments.canConvert<CrmCustomerDetailPageArgumentsEntity>())
            return nullptr;
        return new CRMCustomerDetailsPage(settings.arguments.value<CrmCustomerDetailPageArgumentsEntity>(), parent);
    }
    return new CRMHomePage(parent);
}

bool openCustomerDetails(const CrmCustomerDetailPageArgumentsEntity &arguments,
                         std::function<void(const CrmDetailPageResponseEntity &)> onClosed)
{
    VDNavigator *navigator = crmNavigator().navigator();
    if (!navigator
        || !navigator->pushNamed(QString::fromLatin1(crmCustomerDetailRoute), QVariant::fromValue(arguments)))
        return false;
    auto *page = qobject_cast<CRMCustomerDetailsPage *>(navigator->currentPage());
    // The page is both sender and context, so the connection and the callback it holds go with the
    // page.
    if (page && onClosed)
        QObject::connect(page, &CRMCustomerDetailsPage::closedWith, page, std::move(onClosed));
    return true;
}

} // namespace CrmRoutes
