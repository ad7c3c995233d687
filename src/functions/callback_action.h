#pragma once

#include <QAction>

#include <functional>

// An action that runs a stored callback whenever it is triggered; always enabled. Pages map
// their keys to these in their shortcut tables.
class CallbackAction final : public QAction {
    Q_OBJECT
public:
    CallbackAction(std::function<void()> callback, QObject *parent = nullptr);
    CallbackAction(const QKeySequence &keys, std::function<void()> callback, QWidget *scope);
    // Runs the callback.
    void invoke();

private:
    std::function<void()> m_callback;
};

// Escape closes what is open on top: pages, panels and dialogs bind it to their close action.
namespace EscapeIntent {
// Escape anywhere inside `scope` (its focus chain) runs `close`.
CallbackAction *bind(QWidget *scope, std::function<void()> close);
} // namespace EscapeIntent
