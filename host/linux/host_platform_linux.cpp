#include "host_platform.h"

#include <QGuiApplication>
#include <QPalette>
#include <QStringDecoder>
#include <QWidget>

#include <cstring>

namespace HostPlatform {

void setUpConsole()
{
    // A terminal start already has standard output and error; a desktop start has none.
}

void enterComApartment()
{
    // No COM here.
}

void leaveComApartment() {}

QList<QByteArray> commandLineArgumentsUtf8(int argc, char **argv)
{
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i) {
        const char *raw = argv ? argv[i] : nullptr;
        if (!raw) {
            arguments.append(QByteArray());
            continue;
        }
        const QByteArray bytes(raw, qsizetype(std::strlen(raw)));
        QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = strict(bytes);
        arguments.append(strict.hasError() ? QByteArray() : text.toUtf8());
    }
    return arguments;
}

void placeHiddenWindow(QWidget *window, QRect logical)
{
    // Qt scales logical pixels for the screen itself; the window manager places the frame.
    if (window)
        window->setGeometry(logical);
}

void applyProgramIcon(QWidget *window)
{
    // A Linux program file has no icon; the desktop entry names one.
    Q_UNUSED(window);
}

bool prefersDarkMode()
{
    if (!qGuiApp)
        return false;
    // Qt follows the desktop's colour scheme in the default palette.
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

void applyTitleBarTheme(QWidget *window)
{
    // The window manager draws the title bar here and follows the desktop scheme itself.
    Q_UNUSED(window);
}

void followWindowMessages(QWidget *window, std::function<void()> fontsChanged)
{
    // Qt follows a move to another screen here, and the window manager the desktop's scheme; no
    // font change is announced to a window.
    Q_UNUSED(window);
    Q_UNUSED(fontsChanged);
}

} // namespace HostPlatform
