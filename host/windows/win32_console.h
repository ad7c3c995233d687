#pragma once

// Where the process's console came from.
enum class ConsoleSource {
    parent,   // attached to the console of the process that started it
    debugger, // none to attach to, but a debugger: one of its own
    none,     // no console; output is lost
};

// Attaches to the parent process's console; under a debugger without one, creates one.
ConsoleSource AttachOrCreateConsole();
// Creates a console and points standard output and standard error at it.
void CreateDebugConsole();
