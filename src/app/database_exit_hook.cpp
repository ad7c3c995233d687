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
    if (QPointer<QWidget> window = windows.window())
        window->close();
}

} // namespace

void DatabaseExitHook::install()
{
    auto &windows = WindowManager::instance();
    windows.setPreventClose(true);
    QObject::connect(&windows, &WindowManager::closeRequested, &windows, [] { answer(); });
}
