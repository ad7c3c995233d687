#pragma once

#include <QStringList>

class QWidget;

// The app's start-up, run once on the UI thread after the host made its hidden window.
namespace AppMain {

// Returns false when the app cannot run in the given window.
bool start(QWidget *hostWindow, const QStringList &arguments);

} // namespace AppMain
