/*
 * Builds the page as one column and connects its section area to the sidebar navigator's key and
 * route table, so that RootRoutes can switch sections from outside. After construction the only
 * work left here is the reaction to a language change, which pushes the current section's route
 * again to get a freshly built page.
 */
#include "root_home.h"

#include "controllers/root_controller.h"
#include "core/reactive.h"
#include "l10n/app_localizations.h"
#include "presentations/navigation/side_bar_body.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/bottom_bar/app_bottom_bar_widget.h"
#include "presentations/root/global_key_handler.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/sidebar/side_bar_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QFrame>
#include <QVBoxLayout>

RootHome::RootHome(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RootHome"));
    auto *column = VDLayoutItems::tight(new QVBoxLayout(this));
    m_sideBar = new SideBarWidget(this);
    // The key passed here is the one goToSection() asks for its navigator; without it a switch
    // would change only the recorded section and not the page.
    m_body = new VDNavigator(&RootRoutes::sidebarNavigator(), SideBarSections::routeName(SideBarEnum::dashboard),
                             &RootRoutes::onGenerateRouteForSidebar, this);
    m_body->setObjectName(QStringLiteral("AppBody"));
    SideBarBody::add(column, m_sideBar, m_body);
    column->addWidget(new VDHorizontalDividerWidget(this));
    m_bottomBar = new AppBottomBarWidget(this);
    column->addWidget(m_bottomBar);
    new GlobalKeyHandler(this);
    // Every view follows a change of the interface's language: the section shown is built again
    // in it (its state lives in its controllers); the sidebar and the bottom bar follow by themselves.
    Reactive::watch<const AppLocalizations *>(
        this, [] { return AppLocalizations::current(); },
        [this](const AppLocalizations *const &) {
            const SideBarEnum section = RootController::instance().sideBarEnum();
            // Pushed directly because goToSection() returns early for the section that is already
            // current. With only the bottom route on the stack, nothing is pushed.
            if (m_body->routeNames().size() > 1)
                m_body->pushNamedAndRemoveAboveFirst(SideBarSections::routeName(section));
        },
        false);
}
