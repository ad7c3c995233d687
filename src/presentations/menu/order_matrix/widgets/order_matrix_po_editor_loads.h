#pragma once

#include "controllers/quote_order_matrix/order_matrix_controller.h"

#include <optional>

// The customers-and-partners load the PO editor's dialog, form and customer field share through
// the order matrix's controller.
namespace OrderMatrixPOEditorLoads {

// Stores a new load (always, or only when none is held) and gives the held one.
inline OrderMatrixController::CompaniesResult customersAndPartners(std::optional<QString> search, bool onlyWhenEmpty)
{
    OrderMatrixController &controller = OrderMatrixController::instance();
    if (onlyWhenEmpty && controller.customersAndPartners())
        return *controller.customersAndPartners();
    QPointer<OrderMatrixController> guarded(&controller);
    OrderMatrixController::CompaniesResult::Body body = [guarded,
                                                         search]() -> QCoro::Task<OrderMatrixController::Companies> {
        if (!guarded)
            co_return OrderMatrixController::Companies{};
        auto load = guarded->loadCustomersAndPartners(search.value_or(QString()));
        OrderMatrixController::Companies list = co_await std::move(load);
        co_return list;
    };
    const OrderMatrixController::CompaniesResult result =
        OrderMatrixController::CompaniesResult::start(std::move(body));
    controller.setCustomersAndPartners(result);
    return result;
}

} // namespace OrderMatrixPOEditorLoads
