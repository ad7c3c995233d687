/*
 * Empties layouts, disposes of widgets and strips a layout's spacing.
 */
#include "vd_layout_items.h"

#include <QLayout>
#include <QWidget>

void VDLayoutItems::clear(QLayout *layout, Widgets widgets)
{
    // Each item leaves the layout before its widget goes; takeAt returns null once the layout is
    // empty, which ends the loop.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            switch (widgets) {
            case Widgets::deleteNow: delete widget; break;
            case Widgets::hideThenDeleteLater: hideThenDeleteLater(widget); break;
            case Widgets::deleteLater: widget->deleteLater(); break;
            }
        }
        // Deleting a widget's item leaves the widget itself alone.
        delete item;
    }
}

void VDLayoutItems::hideThenDeleteLater(QWidget *widget)
{
    widget->hide();
    widget->deleteLater();
}

void VDLayoutItems::setTight(QLayout *layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}
