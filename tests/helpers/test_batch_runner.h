#pragma once

#include <initializer_list>

namespace vtx {

// One test program of a batch: its file name and the main() its QTEST_MAIN defined.
struct BatchedTest {
    const char *name;
    int (*main)(int argc, char *argv[]);
};

// Runs the test named by argv[1] with the remaining arguments (argv[0] stays the program), as its
// own program would run; without a known name, lists the batch's tests and fails.
int runBatchedTest(int argc, char *argv[], std::initializer_list<BatchedTest> tests);

} // namespace vtx
