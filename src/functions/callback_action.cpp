/*
 * Turns a triggered action into a call of its stored callback; the Escape binding is the shortcut
 * form with a fixed key.
 */
#include "callback_action.h"

#include <QWidget>

CallbackAction::CallbackAction(std::function<void()> callback, QObject *parent)
    : QAction(parent), m_callback(std::move(callback))
{
    connect(this, &QAction::triggered, this, [this] { invoke(); });
}

CallbackAction::CallbackAction(const QKeySequence &keys, std::function<void()> callback, QWidget *scope)
    : CallbackAction(std::move(callback), scope)
{
    setShortcut(keys);
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Being its parent is not enough: the shortcut works only once the action is added to a
    // widget.
    if (scope)
        scope->addAction(this);
}

void CallbackAction::invoke()
{
    if (m_callback)
        m_callback();
}

namespace EscapeIntent {

CallbackAction *bind(QWidget *scope, std::function<void()> close)
{
    return new CallbackAction(QKeySequence(Qt::Key_Escape), std::move(close), scope);
}

} // namespace EscapeIntent
