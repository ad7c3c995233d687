/*
 * Picks one of the test programs linked into this executable by its name and calls its main() with
 * that name taken out of the arguments.
 */
#include "test_batch_runner.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace vtx {

int runBatchedTest(int argc, char *argv[], std::initializer_list<BatchedTest> tests)
{
    const char *wanted = argc > 1 ? argv[1] : nullptr;
    for (const BatchedTest &test : tests) {
        if (wanted && std::strcmp(test.name, wanted) == 0) {
            std::vector<char *> arguments;
            arguments.push_back(argv[0]);
            for (int i = 2; i < argc; ++i)
                arguments.push_back(argv[i]);
            // A real main() finds a null pointer at argv[argc], so the copy ends likewise: `prog t
            // -v` hands on {prog, -v, null} with argc 2.
            arguments.push_back(nullptr);
            return test.main(argc - 1, arguments.data());
        }
    }
    std::fprintf(stderr, "usage: %s TEST [QtTest options]\ntests in this program:\n", argv[0]);
    for (const BatchedTest &test : tests)
        std::fprintf(stderr, "  %s\n", test.name);
    return 2;
}

} // namespace vtx
