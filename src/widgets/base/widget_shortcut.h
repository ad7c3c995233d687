#pragma once

#include <QKeySequence>

#include <functional>

class QShortcut;
class QWidget;

namespace WidgetShortcut {

// A shortcut of `owner`: `keys` run `action` while the focus is in `owner` or one of its
// children. The shortcut is `owner`'s child and goes with it.
QShortcut *add(QWidget *owner, const QKeySequence &keys, std::function<void()> action);

} // namespace WidgetShortcut
