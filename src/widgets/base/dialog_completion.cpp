#include "dialog_completion.h"

#include <QCoroSignal>
#include <QDialog>
#include <QPointer>
#include <QSignalMapper>

QCoro::Task<void> openDialogAndWait(QDialog *dialog)
{
    QPointer<QDialog> guard(dialog);
    const bool deleteOnClose = dialog->testAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // The end is relayed through an object of this wait's own. A dialog can finish twice in one
    // turn of the event loop, and every awaited signal queues its own resumption on the object
    // that sends it: a second one queued on the dialog would resume this wait after it had ended.
    // Queued on the relay, it goes with the relay when the wait ends.
    QSignalMapper relay;
    relay.setMapping(dialog, 0);
    QObject::connect(dialog, &QDialog::finished, &relay, qOverload<>(&QSignalMapper::map));
    dialog->open();
    (void)co_await qCoro(&relay, &QSignalMapper::mappedInt);
    if (guard && deleteOnClose)
        guard->deleteLater();
}
