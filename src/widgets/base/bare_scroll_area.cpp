/*
 * Builds a frameless scroll area that resizes its content widget with the viewport, then applies
 * the requested traits; a non-null `parent` owns the result.
 */
#include "bare_scroll_area.h"

#include <QScrollArea>

namespace BareScrollArea {

QScrollArea *make(QWidget *parent, Traits traits)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    if (traits.testFlag(Trait::noSideways))
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (traits.testFlag(Trait::clearViewport))
        scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

} // namespace BareScrollArea
