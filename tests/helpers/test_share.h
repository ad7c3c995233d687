#pragma once

#include <QtGlobal>

// The share of a data-driven program's rows that one run takes. A long program is registered with
// CTest as several entries (VTX_TEST_SHARES_<name> in tests/CMakeLists.txt), each run with
// VTX_TEST_SHARE="k/n": the k-th of n runs of consecutive rows (k from 1), so that rows sharing a
// sign-in stay together and no entry keeps a core for minutes. Without it a run takes every row.
namespace TestShare {
[[nodiscard]] bool takes(qsizetype row, qsizetype rows);
}
