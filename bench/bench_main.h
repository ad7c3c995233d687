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
