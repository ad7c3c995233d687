#include "vantorix_desk_app.h"

#include <QVBoxLayout>

VantorixDeskApp::VantorixDeskApp(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("VantorixDeskApp"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}
