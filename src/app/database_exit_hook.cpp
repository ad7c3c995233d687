#include "database_exit_hook.h"

#include "data/store/app_database.h"
#include "platform/window_manager.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

namespace {

bool answering = false;

QCoro::Task<void> answer()
{
    if (answering)
        co_return;
    answering = true;
    co_await AppDatabase::answerExitRequest();
    answering = false;
    auto &windows = WindowManager::instance();
    windows.setPreventClose(false);
    // Queued: this runs inside the close event the hook refused, and a close started while one
    // is still being handled is dropped, which left the window open after the first close.
    if (QPointer<QWidget> window = windows.window())
        QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
}

} // namespace

void DatabaseExitHook::install()
{
    auto &windows = WindowManager::instance();
    windows.setPreventClose(true);
    QObject::connect(&windows, &WindowManager::closeRequested, &windows, [] { answer(); });
}
