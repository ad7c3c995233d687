#pragma once

#include "data/models/remote/customer/customer_remote_model.h"

#include <QCoroTask>

class QuoteToolController;

// The defaults a working quote takes from its customer: currency, ex-works with its sender
// branch, the local-currency column and the tax with its switch. The second half waits for the
// settings' countries list; it is dropped when the quote is gone or has another customer by then.
class QuoteToolCustomerApplication final {
public:
    // Starts without waiting; `applyLocation` also sets currency and ex-works.
    static void start(QuoteToolController *controller, const CustomerRemoteModel &customer, bool applyLocation);
    static QCoro::Task<void> updateQuoteToolPropertyAsPerSelectedCustomer(CustomerRemoteModel customer,
                                                                          bool applyLocation,
                                                                          QuoteToolController *controller);
};
