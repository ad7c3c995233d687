#include "functions/popup_layout.h"

#include <algorithm>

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

DropListPlacement placeDropList(int wantedHeight, int windowHeight, int fieldTop, int fieldBottom, int gap)
{
    const int below = std::max(0, windowHeight - (fieldBottom + 1) - 2 * gap);
    const int above = std::max(0, fieldTop - 2 * gap);
    DropListPlacement p;
    p.above = wantedHeight > below && (wantedHeight <= above || above > below);
    p.height = std::min(wantedHeight, p.above ? above : below);
    p.top = p.above ? fieldTop - gap - p.height : fieldBottom + 1 + gap;
    return p;
}
