/*
 * Works out where a menu and its sub-menus go from plain sizes and rectangles, touching no widget
 * and keeping no state. Each function picks a side, flips to the other when the box would cross an
 * edge, and ends with the same vertical clamp, which has the last word on top and height. The side
 * that menu() reports in opensLeft is the kind of flag subMenu() takes to choose its own.
 */
#include "widgets/base/vd_drop_down/vd_drop_down_placement.h"

#include <algorithm>

namespace VDDropDownPlacement {

namespace {

// Keeps every row reachable: the box is never taller than the window nor pushed past it.
void clampVertically(VDMenuPlacement &p, int windowHeight, int boxHeight)
{
    p.height = std::min(boxHeight, windowHeight);
    if (p.top + p.height > windowHeight)
        p.top = windowHeight - p.height;
    if (p.top < 0)
        p.top = 0;
}

} // namespace

VDMenuPlacement menu(QSize window, QSize box, std::optional<QPoint> click, QRect anchor, bool rtl,
                     VDMenuAnchoring anchoring)
{
    const int gap = anchoring.gap;
    // An end-aligned box lines up as a start-aligned one of the other direction does.
    const bool fromRight = rtl != anchoring.endAligned;
    const int W = window.width(), H = window.height(), w = box.width();
    const int h = std::min(box.height(), H);
    VDMenuPlacement p;
    if (click) {
        p.top = click->y();
        p.left = click->x();
        p.opensLeft = false;
        if (click->y() + h > H)
            p.top = click->y() - h;
        if (click->x() + w > W) {
            p.left = click->x() - w;
            p.opensLeft = true;
        }
    } else if (!fromRight) {
        const int ax = anchor.left(), ay = anchor.top() + anchor.height();
        // In a window 600 high, an anchor from 470 to 500 and a box of 120 would end past the edge
        // (620), so the box goes above: 470 - 120 - 4 = 346.
        p.top = ay + gap;
        p.left = ax;
        p.opensLeft = false;
        if (ay + h > H)
            p.top = anchor.top() - h - gap;
        if (ax + w > W) {
            p.left = anchor.left() + anchor.width() - w;
            p.opensLeft = true;
        }
    } else {
        const int ax = anchor.left() + anchor.width(), ay = anchor.top() + anchor.height();
        p.top = ay + gap;
        p.left = ax - w;
        p.opensLeft = true;
        if (ay + h > H)
            p.top = anchor.top() - h - gap;
        if (p.left <= 0) {
            p.left = anchor.left();
            p.opensLeft = false;
        }
    }
    clampVertically(p, H, box.height());
    return p;
}

VDMenuPlacement subMenu(QSize window, QSize box, QRect row, bool opensLeft)
{
    const int W = window.width(), H = window.height(), w = box.width();
    const int h = std::min(box.height(), H);
    VDMenuPlacement p;
    p.opensLeft = opensLeft;
    // A row at 550, 31 high, with a box of 100 in a window of 600: the box would end at 650, so
    // top becomes 550 - 100 + 31 = 481 and both end at 581.
    p.top = row.top();
    if (row.top() + h > H)
        p.top = row.top() - h + row.height();
    if (opensLeft) {
        p.left = row.left() - w;
        if (p.left <= 0)
            p.left = row.left() + row.width();
    } else {
        p.left = row.left() + row.width();
        if (p.left + w > W)
            p.left = row.left() - w;
    }
    clampVertically(p, H, box.height());
    return p;
}

} // namespace VDDropDownPlacement
