#include "functions/popup_layout.h"

#include <algorithm>

namespace {

// Along one axis: from the target on when the pop-up fits after it, else up to the target's far
// edge when it fits before it, else against the screen's edge that `neither` names.
void placeAlong(qreal popup, qreal screen, qreal target, qreal targetExtent, std::optional<qreal> &after,
                std::optional<qreal> &before, std::optional<qreal> &neither)
{
    if (popup <= screen - target)
        after = target;
    else if (target >= popup)
        before = screen - (target + targetExtent);
    else
        neither = 0;
}

} // namespace

BoxPosition getBoxPosition(QSizeF popup, QSizeF screen, QPointF target, QSizeF targetSize)
{
    BoxPosition p;
    placeAlong(popup.height(), screen.height(), target.y(), targetSize.height(), p.top, p.bottom, p.top);
    placeAlong(popup.width(), screen.width(), target.x(), targetSize.width(), p.left, p.right, p.right);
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
