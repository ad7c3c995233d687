#pragma once

#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"
#include "matrix_status_selector_widget.h"

// The stand-alone status control of a saved quote, offering the five statuses. The host decides
// who may use it and changes its record through `onChanged`.
class QuoteStatusSelectorWidget final : public MatrixStatusSelectorWidget {
    Q_OBJECT
public:
    QuoteStatusSelectorWidget(std::optional<QString> status, QuoteMatrixQuoteRef quote,
                              std::function<void(const QString &)> onChanged, QWidget *parent = nullptr);
};
