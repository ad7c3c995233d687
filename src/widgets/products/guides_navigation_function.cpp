#include "guides_navigation_function.h"

QCoro::Task<void> onTapCLIGuide(QWidget *, QString, QString)
{
    co_return;
}

QCoro::Task<void> onTapGUIGuide(QWidget *, QString, QString)
{
    co_return;
}

QCoro::Task<void> onTapDatasheet(QWidget *, QString, QString)
{
    co_return;
}
