// A screen that writes its own size into a style sheet.
#include <QLabel>

void plantedStyleSheet(QLabel *label)
{
    label->setStyleSheet(QStringLiteral("color: #202020; font-size: 14px;"));
}
