#pragma once

#include "presentations/menu/quote_matrix/quote_matrix_texts.h"
#include "widgets/shared/list_page/list_page.h"

// The texts of a matrix's list (the quote matrix's quotes, the order matrix's orders): the
// failure under the title `failureTitle` gives in the language of the moment, Retry, and
// `emptyText` when no record is left; `loaderRows` placeholder rows while it loads.
[[nodiscard]] inline ListPage::Config quoteOrderMatrixListConfig(QString (*failureTitle)(), const QString &emptyText,
                                                                 int loaderRows)
{
    ListPage::Config config;
    config.failureMessage = QuoteMatrixTexts::failureMessage(failureTitle());
    config.failureText = [failureTitle](std::exception_ptr error) {
        return QuoteMatrixTexts::failureMessage(failureTitle(), error);
    };
    config.retryCaption = Tr::constantRetry();
    config.emptyMessage = QuoteMatrixTexts::sentenceCase(emptyText);
    config.loaderRows = loaderRows;
    return config;
}
