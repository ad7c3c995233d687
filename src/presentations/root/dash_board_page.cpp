#include "dash_board_page.h"

#include "presentations/root/welcome/welcome_page_widget.h"

#include <QVBoxLayout>

DashBoardPage::DashBoardPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DashBoardPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new WelcomePageWidget(this));
}
