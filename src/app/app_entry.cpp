// The library's C entry points, called by the host program.
#include "app_main.h"

#include "constants/app_fonts.h"
#include "core/failure_report.h"

#include <QStringList>
#include <QWidget>
#include <QtGlobal>

#include <exception>

extern "C" Q_DECL_EXPORT int vtx_app_main(void *hostWindow, int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(argv && argv[i] ? QString::fromUtf8(argv[i]) : QString());
    return AppMain::start(static_cast<QWidget *>(hostWindow), arguments) ? 0 : 1;
}

// A failure that escaped an event handler or a slot, caught by the host's application object:
// `failure` is a const std::exception_ptr *, `where` names the event and its receiver.
extern "C" Q_DECL_EXPORT void vtx_app_report_failure(const void *failure, const char *where)
{
    if (!failure)
        return;
    reportUnexpectedError(*static_cast<const std::exception_ptr *>(failure), QStringLiteral("event loop"),
                          QString::fromUtf8(where ? where : ""));
}

// The desktop's installed fonts changed (the host's window was told so).
extern "C" Q_DECL_EXPORT void vtx_app_fonts_changed()
{
    AppFonts::reloadSystemFonts();
}
