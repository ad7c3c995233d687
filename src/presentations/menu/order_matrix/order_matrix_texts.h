#pragma once

#include "presentations/menu/quote_matrix/quote_matrix_texts.h"

#include <QString>

// The order matrix's text helpers, shared with the quote matrix.
namespace OrderMatrixTexts {

using QuoteMatrixTexts::failureMessage;
using QuoteMatrixTexts::sentenceCase;

} // namespace OrderMatrixTexts
