/*
 * Hosts the CRM navigator and decides when the CRM record is loaded. The constructor queues the
 * first load; a list refresh while signed in clears the controller's held load and then starts
 * another, and a changed lead-import permission clears it too.
 */
#include "crm_page.h"

#include "controllers/auth_controller.h"
#include "controllers/crm/crm_controller.h"
#include "core/shared_task.h"
#include "presentations/menu/crm/crm_routes.h"
#include "presentations/navigation/vd_navigator.h"
#include "widgets/base/shared/vd_value.h"

#include <QTimer>
#include <QVBoxLayout>

CRMPage::CRMPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CRMPage"));
    AuthController &auth = AuthController::instance();
    CRMController &crm = CRMController::instance();
    m_leadsImport = auth.accessLevel().crmLeadsImport;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_navigator = new VDNavigator(&CrmRoutes::crmNavigator(), QString::fromLatin1(CrmRoutes::crmHomeRoute),
                                  &CrmRoutes::onGenerateRouteForCRM, this);
    layout->addWidget(m_navigator);

    m_accessNotifier = auth.bindableAccessLevel().addNotifier([this] {
        const bool leadsImport = AuthController::instance().accessLevel().crmLeadsImport;
        // The access level holds more than this flag, so a notification that leaves the flag as it
        // was ends here.
        if (!VDValue::replaced(m_leadsImport, leadsImport))
            return;
        if (auto *controller = ControllerRegistry::find<CRMController>())
            controller->clearLoadCrmFuture();
    });
    // Both notifiers are members, so their callbacks end with the page and can use `this`.
    m_refreshNotifier = crm.bindableRefreshLists().addNotifier([this] {
        if (!AuthController::instance().isLoggedIn())
            return;
        if (auto *controller = ControllerRegistry::find<CRMController>())
            controller->clearLoadCrmFuture();
        startLoading();
    });
    // Runs once the event loop is reached, after the constructor has finished, and is dropped if
    // the page is destroyed before that.
    QTimer::singleShot(0, this, &CRMPage::startLoading);
}

void CRMPage::startLoading()
{
    CRMController *crm = ControllerRegistry::find<CRMController>();
    if (!crm)
        crm = &CRMController::instance();
    // Failures go to the global error handler inside loadCRM.
    crm->startLoadCrm();
}
