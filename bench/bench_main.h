#pragma once

#include <functional>

// Every benchmark program starts in bench_main.cpp: the offscreen platform, the application
// object, the program's own preparation steps, then the benchmark library with its command line.
// A program that needs something ready before its first benchmark (a store, a filled catalog)
// registers it at file scope:
//   const BenchPreparation prepareStore([] { ... });
// Steps run in the order their files register them, after the application exists.
class BenchPreparation {
public:
    explicit BenchPreparation(std::function<void()> step);
};

// Ends what a preparation step or a benchmark made that must end while the application object
// exists (a child process, say): registered at file scope like a preparation step, run after the
// last benchmark, the last registered first.
class BenchCleanup {
public:
    explicit BenchCleanup(std::function<void()> step);
};

// Opens the app's object database in a temporary folder that lasts as long as the program: for
// programs whose screens and controllers read or write the store, so that their figures count that
// work (and not an error thrown on the first read). Call it from a preparation step.
void openBenchStore();
