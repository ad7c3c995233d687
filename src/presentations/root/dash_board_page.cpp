#include "dash_board_page.h"

#include <QVBoxLayout>

DashBoardPage::DashBoardPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DashBoardPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}
