/*
 * Runs the check of a document's number and then the save as one coroutine, turning what either
 * throws into an outcome instead of letting it escape. The caller awaits that outcome and, when it
 * is not saved, hands it to showFailure, which picks the message.
 */
#include "order_matrix_editor_save.h"

#include "controllers/quote_order_matrix/order_matrix_controller.h"
#include "core/app_exception.h"
#include "core/failure_report.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_editor_form_parts.h"
#include "presentations/menu/order_matrix/widgets/order_matrix_po_editor_texts.h"

namespace OrderMatrixEditorSave {

// Both parameters are taken by value, so they live in the coroutine's frame across its
// suspensions.
QCoro::Task<OrderMatrixEditorSaveOutcome> validateThenSave(OrderMatrixValidateOrderAndShipmentNumberParamsModel check,
                                                           std::function<QCoro::Task<void>()> save)
{
    OrderMatrixEditorSaveOutcome outcome;
    try {
        const bool valid = co_await OrderMatrixController::instance().validateOrderOrShipmentNumber(std::move(check));
        if (!valid) {
            outcome.numberTaken = true;
        } else {
            co_await save();
            outcome.saved = true;
        }
    } catch (const AppException &error) {
        outcome.failure = error.message();
    } catch (...) {
        // Keeps the exception alive past this handler, so showFailure can still report it.
        outcome.unexpected = std::current_exception();
    }
    co_return outcome;
}

void showFailure(const OrderMatrixEditorSaveOutcome &outcome, const QString &numberTaken, const QString &what)
{
    if (outcome.numberTaken) {
        OrderMatrixEditorFormParts::showError(numberTaken);
    } else if (outcome.failure) {
        OrderMatrixEditorFormParts::showError(*outcome.failure);
    } else {
        // Reached with neither flag nor message set, so call this only for an outcome that is not
        // saved.
        OrderMatrixEditorFormParts::showError(Tr::messageBannerSomethingWentWrong());
        reportUnexpectedError(outcome.unexpected, QStringLiteral("order_matrix"), what);
    }
}

} // namespace OrderMatrixEditorSave
