#include "quote_status_selector_widget.h"

#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "data/models/remote/params/quote_matrix_params_models.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_status_enum.h"
#include "l10n/text_accessors.h"

namespace {

MatrixStatusSelectorWidget::Look quoteStatusSelectorLook()
{
    return {QuoteMatrixQuoteStatusEnum::values(),
            [](const std::optional<QString> &status) { return QuoteMatrixController::getQuoteStatusColor(status); },
            0.15, QStringLiteral("QuoteStatusSelectorWidget")};
}

} // namespace

QuoteStatusSelectorWidget::QuoteStatusSelectorWidget(std::optional<QString> status, QuoteMatrixQuoteRef quote,
                                                     std::function<void(const QString &)> onChanged, QWidget *parent)
    : MatrixStatusSelectorWidget(std::move(status), std::move(onChanged), quoteStatusSelectorLook(), parent),
      m_quote(std::move(quote))
{
    refresh();
}

std::optional<QString> QuoteStatusSelectorWidget::recordStatus() const
{
    return m_quote ? m_quote->status : std::nullopt;
}

QCoro::Task<void> QuoteStatusSelectorWidget::send(QString status)
{
    const QuoteMatrixUpdateQuoteStatusParamsModel params{m_quote ? m_quote->quoteId : QString(), status};
    co_await QuoteMatrixController::instance().updateQuoteStatus(params);
}

QString QuoteStatusSelectorWidget::updatedText() const
{
    return Tr::constantQuoteStatusUpdated();
}

QString QuoteStatusSelectorWidget::failedText() const
{
    return Tr::constantFailedToUpdateTheQuoteStatus();
}
