#pragma once

#include "data/models/remote/orders_analysis/customer_orders_detail_analysis_model.h"
#include "data/models/remote/orders_analysis/order_other_tab_detail_analysis_model.h"
#include "data/models/remote/params/analysis_params_models.h"
#include "data/models/remote/quotes_analysis/customer_quotes_detail_analysis_model.h"

#include <QCoroTask>

// The three analysis calls. Each posts the request's form with the role fields and the token
// header of the signed-in request builder; a reply whose "status" is "0" is refused with its
// "message"; anything but HTTP 200 is a ReplyFormatError; the reply object is decoded and read
// in a worker thread on a copy of the body. A reply of the wrong shape fails as a whole with
// ReplyFormatError; transport failures become the AppException family.
class AnalysisRemoteRepository final {
public:
    QCoro::Task<CustomerOrdersDetailAnalysisModel> getCustomerOrdersAnalysis(CustomerAnalysisParamsModel params);
    QCoro::Task<OrderOtherTabDetailAnalysisModel>
    getOrderOtherTabDetailAnalysis(OrderOtherTabAnalysisParamsModel params);
    QCoro::Task<CustomerQuotesDetailAnalysisModel> getCustomerQuotesAnalysis(CustomerAnalysisParamsModel params);
};
