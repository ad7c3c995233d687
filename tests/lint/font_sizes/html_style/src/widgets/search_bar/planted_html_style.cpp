// A screen widget that writes its own size into a rich text, in capitals.
#include <QLabel>

void plantedHtmlStyle(QLabel *label, const QString &name)
{
    label->setText(QStringLiteral("<span style='FONT-SIZE:15.75px'>%1</span>").arg(name));
}
