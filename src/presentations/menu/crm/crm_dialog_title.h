#pragma once

#include <QString>
#include <QtGlobal>

class QDialog;
class QLabel;
struct HeadedColumn;

// The title bar of a CRM dialog, filled into `head`'s row: `title` in the text colour at
// `titleSize`, then at the far end the close glyph at `closeSize` in the text colour, named
// `closeName`, which rejects `dialog` (through its own reject, so a dialog with unsaved edits
// still asks). Returns the title's label.
QLabel *crmDialogTitle(QDialog *dialog, const HeadedColumn &head, const QString &title, qreal titleSize, int closeSize,
                       const QString &closeName);
