#include "root_home.h"

#include "controllers/root_controller.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/bottom_bar/app_bottom_bar_widget.h"
#include "presentations/root/global_key_handler.h"
#include "presentations/root/root_routes.h"
#include "presentations/root/sidebar/side_bar_widget.h"
#include "widgets/base/vd_horizontal_divider_widget.h"
#include "widgets/base/vd_vertical_divider_widget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

RootHome::RootHome(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RootHome"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_sideBar = new SideBarWidget(this);
    row->addWidget(m_sideBar);
    row->addWidget(new VDVerticalDividerWidget(this));
    m_body = new VDNavigator(&RootRoutes::sidebarNavigator(), SideBarSections::routeName(SideBarEnum::dashboard),
                             &RootRoutes::onGenerateRouteForSidebar, this);
    m_body->setObjectName(QStringLiteral("AppBody"));
    row->addWidget(m_body, 1);
    column->addLayout(row, 1);
    column->addWidget(new VDHorizontalDividerWidget(this));
    m_bottomBar = new AppBottomBarWidget(this);
    column->addWidget(m_bottomBar);
    new GlobalKeyHandler(this);
}
