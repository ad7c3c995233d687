#pragma once

#include "global_search_matrix_section.h"

// The quote matrix among the search results: the matrix's cached full list of quotes, found by
// customer, discount title, e-mails, number, country, total and the quote's account manager; a
// pick opens the quote matrix with the customer's quotes panel on the quote.
[[nodiscard]] GlobalSearchMatrixSection::Source quoteMatrixSearchSource();
