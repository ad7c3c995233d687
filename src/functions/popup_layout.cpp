#include "functions/popup_layout.h"

BoxPosition getBoxPosition(QSizeF popup, QSizeF screen, QPointF target, QSizeF targetSize)
{
    BoxPosition p;
    if (popup.height() <= screen.height() - target.y())
        p.top = target.y();
    else if (target.y() >= popup.height())
        p.bottom = screen.height() - (target.y() + targetSize.height());
    else
        p.top = 0;
    if (popup.width() <= screen.width() - target.x())
        p.left = target.x();
    else if (target.x() >= popup.width())
        p.right = screen.width() - (target.x() + targetSize.width());
    else
        p.right = 0;
    return p;
}
