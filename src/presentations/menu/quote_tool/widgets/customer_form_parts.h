#pragma once

#include "data/models/general/notification_model.h"
#include "widgets/base/form/vd_form_field.h"

#include <QColor>
#include <QString>

#include <exception>

class QEvent;
class QLabel;
class QObject;
class QWidget;
class WidgetGlow;

namespace textfields {
class VDTextField;
}

// The pieces the customer and sender company dialogs build their forms from, so that both look
// and close alike: the labelled fields, the title, the required-field glows, the notifications
// and the rules by which the shell's Escape and a press beside the card close the form.
namespace CustomerFormParts {

// A labelled field of `lines` lines, without a clear button, named for tests.
[[nodiscard]] textfields::VDTextField *textField(const QString &label, const QString &hint, int lines, const char *name,
                                                 QWidget *parent);
// A form field whose label is its own (inside the field), with a hint of its own.
[[nodiscard]] VDFormField formField(const QString &key, VDFormFieldKind kind, std::function<QString()> label,
                                    std::function<QString()> hint);
// The label of a required field: the text and a star.
[[nodiscard]] std::function<QString()> requiredLabel(QString (*label)());
// The dialog's title in the title size and text colour.
[[nodiscard]] QLabel *title(const QString &text, const char *name, QWidget *parent);
// A glow around a required field, transparent and still until `setGlowing` turns it on.
[[nodiscard]] WidgetGlow *restingGlow(QWidget *child, QWidget *parent);
// The glow runs in `colour` while `on`, and rests transparent otherwise.
void setGlowing(WidgetGlow *glow, bool on, const QColor &colour);
void notify(NotificationType type, const QString &text);
// Whether the event asks the form to close: Escape in the shell's dialog, or a press in the
// dialog beside the form. `watched` is the object the form's event filter was given.
[[nodiscard]] bool shellAsksToClose(const QWidget *form, QObject *watched, QEvent *event);
// Whether a key press is Escape without modifiers.
[[nodiscard]] bool isPlainEscape(const QEvent *event);

} // namespace CustomerFormParts
