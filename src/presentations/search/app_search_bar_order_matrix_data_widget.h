#pragma once

#include "global_search_matrix_section.h"

// The order matrix among the search results: the orders of the matrix's cached full list, found
// by company, discount title, country, e-mails, remark, billing address, total, number and
// account manager; a pick opens the order matrix with the customer's orders panel on the order.
[[nodiscard]] GlobalSearchMatrixSection::Source orderMatrixSearchSource();
