#pragma once

#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

#include <QCoroTask>

#include <chrono>
#include <functional>

// Asks whether the working quote, which holds lines or a customer, may be replaced.
using QuoteMatrixConfirmReplace = std::function<QCoro::Task<bool>()>;

// The pauses of a reopen that let the interface redraw; tests shorten them.
struct QuoteMatrixReopenPauses {
    std::chrono::milliseconds beforeLines{100};
    std::chrono::milliseconds beforeImport{200};
    std::chrono::milliseconds afterSwitch{300};
};

// Reopens a saved quote (with its lines) as the quote tool's working quote and shows the quote
// tool. Lines and discount are read first: one that does not read fails the reopen with its
// message (QuoteMatrixImportError) and leaves the working quote as it was; so does a refused
// `confirm`, which is asked only when the working quote holds lines or a customer. The app's
// busy flag is set for the whole reopen and cleared at its end, also on failure. A customer the
// search does not find is rebuilt from the quote. Any failure is passed on for the caller to
// report.
QCoro::Task<void> onEditQMQuote(QuoteMatrixQuoteRef quote, QuoteMatrixConfirmReplace confirm,
                                QuoteMatrixReopenPauses pauses = {});
