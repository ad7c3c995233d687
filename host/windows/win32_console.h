#pragma once

// Attaches to the parent process's console; under a debugger without one, creates one.
void AttachOrCreateConsole();
// Creates a console and points standard output and standard error at it.
void CreateDebugConsole();
