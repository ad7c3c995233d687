/*
 * Binds keys to an action, with the owner as both the shortcut's parent and the connection's
 * context, so neither outlives it.
 */
#include "widgets/base/widget_shortcut.h"

#include <QShortcut>
#include <QWidget>

namespace WidgetShortcut {

QShortcut *add(QWidget *owner, const QKeySequence &keys, std::function<void()> action)
{
    auto *shortcut = new QShortcut(keys, owner);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, owner, std::move(action));
    return shortcut;
}

} // namespace WidgetShortcut
