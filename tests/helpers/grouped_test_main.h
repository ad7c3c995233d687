#pragma once

// The test programs of one tests/<area>/ folder are linked into one executable. Each file's
// QTEST_MAIN (or QTEST_GUILESS_MAIN, QTEST_APPLESS_MAIN) registers its test under the file's name
// instead of defining main(); grouped_test_main.cpp picks the test to run. This header reaches every
// test file through the shared precompiled header, after <QtTest> has defined the macros it replaces.

#include <QtTest>

namespace GroupedTests {
using TestMain = int (*)(int argc, char *argv[]);
// Registers the test of the given source file under its base name (test_<name>).
bool add(const char *sourceFile, TestMain testMain);
} // namespace GroupedTests

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                \
    static int vtxGroupedTestMain(int argc, char *argv[])                                                  \
    {                                                                                                      \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                            \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                \
        __VA_ARGS__                                                                                        \
        TestObject tc;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                         \
        return QTest::qExec(&tc, argc, argv);                                                              \
    }                                                                                                      \
    [[maybe_unused]] static const bool vtxGroupedTestAdded = GroupedTests::add(__FILE__, &vtxGroupedTestMain);
