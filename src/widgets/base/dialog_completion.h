#pragma once

#include <QCoroTask>

class QDialog;

// Opens `dialog` (window-modal) and completes once it has finished. A dialog that deletes itself
// on close is deleted only after the waiting code has resumed: deleted at once, it would take the
// queued resumption with it and the wait would never end.
QCoro::Task<void> openDialogAndWait(QDialog *dialog);
