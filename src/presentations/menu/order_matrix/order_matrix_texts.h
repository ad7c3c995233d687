#pragma once

#include "presentations/menu/quote_matrix/quote_matrix_texts.h"

#include <QString>

// The order matrix's text helpers, shared with the quote matrix.
namespace OrderMatrixTexts {

using QuoteMatrixTexts::failureMessage;
using QuoteMatrixTexts::sentenceCase;

// An order's details that did not come: the title, then after `error` a refusal's own message,
// "Something went wrong" for anything unexpected, or for a lost connection the tip to retry.
inline QString orderDetailsFailure(const std::exception_ptr &error)
{
    return Tr::constantFailedToFetchTheOrderDetails() + QStringLiteral(".\n")
           + FailureReason::textFor(error, Tr::constantTip() + QStringLiteral(": ")
                                               + Tr::constantPleaseCheckYourInternetConnectionIsStable()
                                               + QStringLiteral(" & ") + Tr::constantRetry() + QLatin1Char('.'));
}

} // namespace OrderMatrixTexts
