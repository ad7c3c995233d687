#pragma once

#include "data/models/remote/params/order_matrix_params_models.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

// How a save of either order-matrix editor ended: saved, or the number was taken, or the
// back-end refused it (its message), or it failed otherwise.
struct OrderMatrixEditorSaveOutcome {
    bool saved = false;
    bool numberTaken = false;
    std::optional<QString> failure;
    std::exception_ptr unexpected;
};

// The save step the PO and the shipment editor share.
namespace OrderMatrixEditorSave {

// Asks the back-end whether the document's number is free, then runs `save`; every failure
// comes back in the outcome.
[[nodiscard]] QCoro::Task<OrderMatrixEditorSaveOutcome>
validateThenSave(OrderMatrixValidateOrderAndShipmentNumberParamsModel check, std::function<QCoro::Task<void>()> save);

// Tells the user why a save failed: `numberTaken` for a taken number, the back-end's message,
// or that something went wrong (the failure reported to the error handler as `what`).
void showFailure(const OrderMatrixEditorSaveOutcome &outcome, const QString &numberTaken, const QString &what);

} // namespace OrderMatrixEditorSave
