#pragma once

// Where the app's own update stands.
enum class VTXAppUpdateEnum {
    checking,  // an update check is running
    error,     // the last check or download failed
    available, // a newer version exists and its installer is not on disk
    downloading,
    install,  // the newer version's installer is on disk
    upToDate, // also the state before the first check
};
