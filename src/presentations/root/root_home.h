#pragma once

#include <QWidget>

class AppBottomBarWidget;
class SideBarWidget;
class VDNavigator;

// The root page: the sidebar, the section area (the sidebar navigator) and the bottom bar.
class RootHome final : public QWidget {
    Q_OBJECT
public:
    explicit RootHome(QWidget *parent = nullptr);
    [[nodiscard]] VDNavigator *body() const { return m_body; }
    [[nodiscard]] SideBarWidget *sideBar() const { return m_sideBar; }
    [[nodiscard]] AppBottomBarWidget *bottomBar() const { return m_bottomBar; }

private:
    SideBarWidget *m_sideBar = nullptr;
    AppBottomBarWidget *m_bottomBar = nullptr;
    VDNavigator *m_body = nullptr;
};
