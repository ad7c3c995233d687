// The baseline of the cold-start benchmark: an empty Qt Widgets window, sized and shown like the
// host's, that reports its first paint through the same probe and quits.
#include "first_paint_probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    window.setGeometry(10, 10, 1280, 720);
    FirstPaintProbe::installIfAsked(&window);
    window.showMaximized();
    return application.exec();
}
