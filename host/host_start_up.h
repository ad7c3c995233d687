#pragma once

#include <functional>
#include <string>
#include <vector>

// The host's start-up, in its order, free of Qt and of the Windows headers: the shipped entry
// (main.cpp) runs it with the platform's steps, and the Windows test program with the same Win32
// step functions around a bare window.
struct HostStartUp {
    // The main window as the program makes it: its title, and its place and size in logical pixels
    // (96 per inch).
    static constexpr const char *kWindowTitle = "vantorixdesk";
    static constexpr int kWindowX = 10;
    static constexpr int kWindowY = 10;
    static constexpr int kWindowWidth = 1280;
    static constexpr int kWindowHeight = 720;

    std::function<void()> setUpConsole;
    std::function<void()> enterComApartment;
    // The arguments without the program path, as UTF-8.
    std::function<std::vector<std::string>()> arguments;
    // Makes the hidden main window and hands it and the arguments to the app; false when either
    // cannot be made.
    std::function<bool(const std::vector<std::string> &arguments)> createWindow;
    // Runs the message loop until the main window has been closed.
    std::function<void()> runLoop;
    std::function<void()> leaveComApartment;

    // Console, apartment, arguments, window, loop; the apartment is left on both ways out. 0 once the
    // loop has ended, 1 when the window could not be made (no loop runs then).
    [[nodiscard]] int run() const;
};
