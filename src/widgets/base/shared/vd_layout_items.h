#pragma once

class QLayout;
class QWidget;

namespace VDLayoutItems {

// What becomes of the widgets a cleared layout held.
enum class Widgets {
    // Deleted at once (nothing of theirs is on the call stack).
    deleteNow,
    // Deleted on the next turn of the event loop (the call may come from one of them).
    deleteLater,
    // As deleteLater, hidden at once so that they are not painted once more where they stood.
    hideThenDeleteLater,
};

// Takes every item out of `layout` and deletes it, the widgets they hold as `widgets` says; the
// layout is left empty for the caller to fill again.
void clear(QLayout *layout, Widgets widgets);

// Hides `widget` at once, so that it is not painted once more where it stood, and deletes it on
// the next turn of the event loop (the call may come from it).
void hideThenDeleteLater(QWidget *widget);

// Gives `layout` no margins and no spacing, so that it adds no room of its own round or between
// its items.
void setTight(QLayout *layout);
// The same, handing the layout back: `auto *row = VDLayoutItems::tight(new QHBoxLayout(owner));`.
template<class Layout>
Layout *tight(Layout *layout)
{
    setTight(layout);
    return layout;
}

} // namespace VDLayoutItems
