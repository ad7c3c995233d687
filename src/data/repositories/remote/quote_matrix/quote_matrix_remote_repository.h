#pragma once

#include "data/models/remote/quote_matrix/quote_matrix_other_data_remote_model.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

#include <QCoroTask>
#include <QList>

struct QuoteMatrixDeleteQuoteParamsModel;
struct QuoteMatrixQuoteDetailsParams;
struct QuoteMatrixTabParamsModel;
struct QuoteMatrixUpdateQuoteStatusParamsModel;

// The quote matrix's back-end calls: signed-in multipart posts through the one request builder,
// a reply whose "status" is "0" refused with its message first. Keeps no state.
//
// Success tests of their own fail with ReplyFormatError, which no layer translates: the tab and
// details calls need HTTP 200; a status change needs "status" "1"; a deletion needs HTTP 200 and
// "status" "1" (text or number). A reply of another shape fails the same way.
class QuoteMatrixRemoteRepository final {
public:
    // The tab's quotes ("quote_list" entries: "quote_detail" with "from_company", "customer" and
    // "am" beside it), without lines, in reply order.
    QCoro::Task<QuoteMatrixQuoteList> getQuotes(QuoteMatrixTabParamsModel params) const;
    // The aggregate rows of the tab's list, in reply order.
    QCoro::Task<QList<QuoteMatrixOtherDataRemoteModel>> getOtherTabData(QuoteMatrixTabParamsModel params) const;
    // One quote ("order_detail", its parts inside it) with its lines ("product_list").
    QCoro::Task<QuoteMatrixQuoteRef> getQuoteDetails(QuoteMatrixQuoteDetailsParams params) const;
    QCoro::Task<void> updateQuoteStatus(QuoteMatrixUpdateQuoteStatusParamsModel params) const;
    QCoro::Task<void> deleteQuote(QuoteMatrixDeleteQuoteParamsModel params) const;
};
