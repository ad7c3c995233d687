#pragma once

class QLineEdit;

// The Delete key for a text field that binds it itself: removes the selection, or the character
// after the cursor; nothing at the end of the text or in an empty field.
void handleTextfieldDeleteIntent(QLineEdit *field);
