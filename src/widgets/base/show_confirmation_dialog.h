#pragma once

#include "confirmation_dialog_type_enum.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QWidget;

struct ConfirmationDialogOptions {
    std::optional<QString> confirmButtonTitle; // default by type
    std::optional<QString> cancelButtonTitle;  // default "Cancel"
    std::function<void()> onCancelled;         // after the cancel or close button closed it
};

// Opens the app's one modal confirmation over the window of `context`. `message` is rich text.
// `onConfirm` runs after the dialog has closed through the confirm button. The returned task
// completes when the dialog has closed, after the button's callback has run.
QCoro::Task<void> showConfirmationDialog(QWidget *context, QString title, QString message,
                                         ConfirmationDialogTypeEnum type, std::function<void()> onConfirm,
                                         ConfirmationDialogOptions options = {});
