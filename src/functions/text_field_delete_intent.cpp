/*
 * Edits a copy of the field's text, then writes text and cursor back.
 */
#include "text_field_delete_intent.h"

#include <QLineEdit>

void handleTextfieldDeleteIntent(QLineEdit *field)
{
    if (!field)
        return;
    QString text = field->text();
    if (text.isEmpty())
        return;
    int cursor = field->cursorPosition();
    if (!field->hasSelectedText()) {
        if (cursor < 0 || cursor >= text.size())
            return;
        text.remove(cursor, 1);
    } else {
        // The cursor may stand at either end of the selection; its start is where the remaining
        // text joins.
        const int start = field->selectionStart();
        const int length = field->selectedText().size();
        text.remove(start, length);
        cursor = start;
    }
    field->setText(text);
    // Has to follow setText(), which moves the cursor to the end.
    field->setCursorPosition(cursor);
}
