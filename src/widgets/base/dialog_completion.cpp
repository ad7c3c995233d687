#include "dialog_completion.h"

#include <QCoroSignal>
#include <QDialog>
#include <QPointer>
#include <QTimer>

QCoro::Task<void> openDialogAndWait(QDialog *dialog)
{
    QPointer<QDialog> guard(dialog);
    const bool deleteOnClose = dialog->testAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    // The end is relayed through a timer of this wait's own. A dialog can finish twice in one
    // turn of the event loop, and every awaited signal queues its own resumption on the object
    // that sends it: a second one queued on the dialog would resume this wait after it had ended.
    // Queued on the timer, it goes with the timer when the wait ends.
    QTimer relay;
    relay.setSingleShot(true);
    QObject::connect(dialog, &QDialog::finished, &relay, [&relay] { relay.start(0); });
    dialog->open();
    co_await qCoro(&relay, &QTimer::timeout);
    if (guard && deleteOnClose)
        guard->deleteLater();
}
