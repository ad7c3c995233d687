/*
 * Fills a MatrixStatusSelectorWidget::Look for a quote, with its statuses, colours and texts, and
 * routes picked statuses to QuoteMatrixController. Nothing is sent until the selector calls
 * `send`.
 */
#include "quote_status_selector_widget.h"

#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "data/models/remote/params/quote_matrix_params_models.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_status_enum.h"
#include "l10n/text_accessors.h"

MatrixStatusSelectorWidget::Look quoteStatusSelectorLook(const QuoteMatrixQuoteRef &quote)
{
    MatrixStatusSelectorWidget::Look look;
    look.statuses = QuoteMatrixQuoteStatusEnum::values();
    look.colourOf = [](const std::optional<QString> &status) {
        return QuoteMatrixController::getQuoteStatusColor(status);
    };
    look.backgroundOpacity = 0.15;
    look.library = QStringLiteral("QuoteStatusSelectorWidget");
    // Reads the status through the captured handle when a pick starts, not when the look is built.
    // A null quote yields no status, so there is nothing to restore after a refusal.
    look.recordStatus = [quote] { return quote ? quote->status : std::nullopt; };
    look.send = [quote](QString status) {
        const QuoteMatrixUpdateQuoteStatusParamsModel params{quote ? quote->quoteId : QString(), status};
        return QuoteMatrixController::instance().updateQuoteStatus(params);
    };
    look.updatedText = &Tr::constantQuoteStatusUpdated;
    look.failedText = &Tr::constantFailedToUpdateTheQuoteStatus;
    return look;
}
