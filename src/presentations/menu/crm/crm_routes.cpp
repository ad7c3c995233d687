#include "crm_routes.h"

#include "presentations/menu/crm/crm_home_placeholder_page.h"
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
        if (!settings.arguments.canConvert<CrmCustomerDetailPageArgumentsEntity>())
            return nullptr;
        return new CrmHomePlaceholderPage(settings.arguments.value<CrmCustomerDetailPageArgumentsEntity>(), parent);
    }
    return new CRMHomePage(parent);
}

bool openCustomerDetails(const CrmCustomerDetailPageArgumentsEntity &arguments)
{
    VDNavigator *navigator = crmNavigator().navigator();
    return navigator && navigator->pushNamed(QString::fromLatin1(crmCustomerDetailRoute), QVariant::fromValue(arguments));
}

} // namespace CrmRoutes
