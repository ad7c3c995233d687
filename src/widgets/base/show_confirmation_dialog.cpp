/*
 * Gathers the arguments into the dialog's content, opens the dialog over the caller's window and
 * suspends the coroutine until the dialog signals that it has closed.
 */
#include "show_confirmation_dialog.h"

#include "confirmation_dialog_widget.h"

#include <QCoroSignal>
#include <QPointer>

QCoro::Task<void> showConfirmationDialog(QWidget *context, QString title, QString message,
                                         ConfirmationDialogTypeEnum type, std::function<void()> onConfirm,
                                         ConfirmationDialogOptions options)
{
    ConfirmationDialogContent content;
    content.title = std::move(title);
    content.message = std::move(message);
    content.type = type;
    content.onConfirm = std::move(onConfirm);
    content.onCancelled = std::move(options.onCancelled);
    content.confirmButtonTitle = std::move(options.confirmButtonTitle);
    content.cancelButtonTitle = std::move(options.cancelButtonTitle);
    // The context is read before the suspension and not after it; a null one gives a dialog
    // without a parent.
    auto *dialog = new ConfirmationDialogWidget(context ? context->window() : nullptr, std::move(content));
    dialog->open();
    // The wait begins after the dialog is opened, so it catches a closed signal sent from here on.
    co_await qCoro(dialog, &ConfirmationDialogWidget::closed);
}
