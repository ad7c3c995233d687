#pragma once

#include "data/models/entities/crm/crm_route_entities.h"

#include <QMetaType>
#include <QString>

#include <functional>

class QWidget;
class VDNavigatorKey;
struct VDRouteSettings;

// The CRM section's own navigator and its two routes. A customer opens by pushing the details
// route on crmNavigator() with a CrmCustomerDetailPageArgumentsEntity as its arguments.
namespace CrmRoutes {

// The home route (no leading slash: the navigator starts with this one route).
inline constexpr auto crmHomeRoute = "crm-screen-sb";
inline constexpr auto crmCustomerDetailRoute = "crm-screen-sb/crmcustomer-detail";

// "Navigator Key for CRM", one for the process.
[[nodiscard]] VDNavigatorKey &crmNavigator();
// The details route's page for arguments that are a CrmCustomerDetailPageArgumentsEntity (no route
// for any other); the home page for every other name.
[[nodiscard]] QWidget *onGenerateRouteForCRM(const VDRouteSettings &settings, QWidget *parent = nullptr);

// Pushes the details route of the customer on the CRM navigator; false while it is not shown.
// `onClosed` receives what the page hands back when the user leaves it with its back button.
bool openCustomerDetails(const CrmCustomerDetailPageArgumentsEntity &arguments,
                         std::function<void(const CrmDetailPageResponseEntity &)> onClosed = {});

} // namespace CrmRoutes

Q_DECLARE_METATYPE(CrmCustomerDetailPageArgumentsEntity)
