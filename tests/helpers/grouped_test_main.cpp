#include "grouped_test_main.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Names the test a program started by a test runs when it is this executable again, started
// with test function names only (a test re-running itself in a child process).
constexpr const char *kSelectedTestVariable = "VTX_GROUPED_TEST";

std::map<std::string, GroupedTests::TestMain> &registeredTests()
{
    static std::map<std::string, GroupedTests::TestMain> tests;
    return tests;
}

std::string baseName(const char *path, bool dropExtension)
{
    std::string name(path);
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const auto dot = name.find('.');
    if (dropExtension && dot != std::string::npos)
        name.erase(dot);
    return name;
}

GroupedTests::TestMain find(const std::string &name)
{
    const auto found = registeredTests().find(name);
    return found == registeredTests().end() ? nullptr : found->second;
}

} // namespace

bool GroupedTests::add(const char *sourceFile, TestMain testMain)
{
    const std::string name = baseName(sourceFile, true);
    if (!registeredTests().emplace(name, testMain).second) {
        std::fprintf(stderr, "two tests named %s in one test program\n", name.c_str());
        std::abort();
    }
    return true;
}

// Runs one test: the one named like the program (tests/test_<name> links to its area's
// executable), else the one named by the first argument, which is dropped before QtTest sees the
// rest; a child started again with test function names only runs the test its parent ran.
int main(int argc, char *argv[])
{
    if (const auto testMain = find(baseName(argv[0], false)))
        return testMain(argc, argv);
    if (argc > 1) {
        if (const auto testMain = find(argv[1])) {
            setenv(kSelectedTestVariable, argv[1], 1);
            std::vector<char *> arguments{argv[0]};
            arguments.insert(arguments.end(), argv + 2, argv + argc);
            arguments.push_back(nullptr);
            return testMain(argc - 1, arguments.data());
        }
    }
    if (const char *selected = std::getenv(kSelectedTestVariable)) {
        if (const auto testMain = find(selected))
            return testMain(argc, argv);
    }
    std::fprintf(stderr, "usage: %s <test> [QtTest arguments]\ntests:\n", argv[0]);
    for (const auto &[name, testMain] : registeredTests())
        std::fprintf(stderr, "  %s\n", name.c_str());
    return 2;
}
