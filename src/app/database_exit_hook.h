#pragma once

// Answers the window's close request: waits for the database repair (when a corruption was seen
// in this run), then always lets the window close.
class DatabaseExitHook final {
public:
    static void install();
};
