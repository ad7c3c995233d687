#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "data/models/remote/orders_analysis/customer_orders_detail_analysis_model.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"
#include "data/models/remote/quotes_analysis/customer_quotes_detail_analysis_model.h"

#include <QList>

// A customer analysis reply read into the records its tiles show. Every record is read before
// any is returned: one unreadable record fails the whole with the reader's message rather than
// leaving a gap.
namespace CustomerAnalysisRecords {

[[nodiscard]] QList<OrderMatrixOrderRemoteModel> orders(const CustomerOrdersDetailAnalysisModel &reply);
[[nodiscard]] QList<QuoteMatrixQuoteRemoteModel> quotes(const CustomerQuotesDetailAnalysisModel &reply);

} // namespace CustomerAnalysisRecords
