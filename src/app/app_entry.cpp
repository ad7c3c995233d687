// The library's one C entry point, called by the host program.
#include "app_main.h"

#include <QStringList>
#include <QWidget>
#include <QtGlobal>

extern "C" Q_DECL_EXPORT int vtx_app_main(void *hostWindow, int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(argv && argv[i] ? QString::fromUtf8(argv[i]) : QString());
    return AppMain::start(static_cast<QWidget *>(hostWindow), arguments) ? 0 : 1;
}
