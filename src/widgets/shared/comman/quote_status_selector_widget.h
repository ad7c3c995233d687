#pragma once

#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"
#include "matrix_status_selector_widget.h"

// The stand-alone status control of a saved quote, offering the five statuses. The host decides
// who may use it and changes its record through the selector's `onChanged`.
[[nodiscard]] MatrixStatusSelectorWidget::Look quoteStatusSelectorLook(const QuoteMatrixQuoteRef &quote);
