#include "dialog_completion.h"

#include <QCoroSignal>
#include <QDialog>
#include <QPointer>

QCoro::Task<void> openDialogAndWait(QDialog *dialog)
{
    QPointer<QDialog> guard(dialog);
    const bool deleteOnClose = dialog->testAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->open();
    (void)co_await qCoro(dialog, &QDialog::finished);
    if (guard && deleteOnClose)
        guard->deleteLater();
}
