#pragma once

#include <QCoroTask>

class QDialog;

// Opens `dialog` (window-modal) and completes once it has finished. A dialog that deletes itself
// on close is deleted later, once the wait has ended: deleted on close, it would take the queued
// resumption with it and the wait would never end.
QCoro::Task<void> openDialogAndWait(QDialog *dialog);
