// A screen that hands a number to a font.
#include <QLabel>

void plantedFontCall(QLabel *label)
{
    QFont font = label->font();
    font.setPixelSize(18);
    label->setFont(font);
}
