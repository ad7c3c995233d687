#pragma once

#include <QFunctionPointer>
#include <QString>
#include <QStringView>

// The libraries the app loads when first needed (the network, chart and web view libraries) sit
// beside the app library. Each is found through the app library's own file, so neither the working
// folder nor the system's library search decides which file is loaded.
namespace AppLibraryFolder {

// The folder the app library was loaded from; empty when it cannot be told.
[[nodiscard]] QString path();

// The file of the app's library `name` ("vtx_network") in that folder, named as the build names it
// on this system ("libvtx_network.so", "libvtx_network.dll"); empty when the folder cannot be told.
[[nodiscard]] QString libraryPath(QStringView name);

// A function one of those libraries exports, or why it could not be had.
struct ResolvedFunction {
    QFunctionPointer function = nullptr;
    QString error; // empty while function is set
};

// The function `symbol` of the app's library `name`. The library is never unloaded: what it makes
// runs its code to the process's end. `unlocated` is the error when the folder cannot be told;
// otherwise a failure carries the loader's own reason.
[[nodiscard]] ResolvedFunction resolve(QStringView name, const char *symbol, const QString &unlocated);

} // namespace AppLibraryFolder
