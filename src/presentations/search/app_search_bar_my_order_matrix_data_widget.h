#pragma once

#include "global_search_matrix_section.h"

// The partner's own orders among the search results: the My Order Matrix's cached list, found
// as the order matrix finds its orders, under the same title; a pick opens the My Order Matrix.
[[nodiscard]] GlobalSearchMatrixSection::Source myOrderMatrixSearchSource();
